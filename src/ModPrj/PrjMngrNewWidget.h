#ifndef PRJMNGRNEWWIDGET_H
#define PRJMNGRNEWWIDGET_H

#include <QWidget>

class MyButton;
class MyFileSelectSave;
class QLineEdit;

namespace nsModPrj
{

/// Tab "New" of the project manager: a new project file and its title.
class PrjMngrNewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PrjMngrNewWidget(QWidget* parent);

    /// The project file as typed or chosen.
    QString file() const;
    /// Whether the file can be created: its folder exists and it names a file.
    bool fileIsValid() const;

signals:
    void generateAdd(QString file, QString title);
    void generateOpen(QString file, QString title);

public slots:
    void checkFile();
    void checkTitle(QString title);
    void generateAdd();
    void generateOpen();
    void checkForSaveFile();

private:
    void enableButtons();

    MyButton* generateAddButton;
    MyButton* generateOpenButton;
    MyFileSelectSave* fileSelect;
    QLineEdit* titleEdit;
};

} // namespace nsModPrj

#endif // PRJMNGRNEWWIDGET_H
