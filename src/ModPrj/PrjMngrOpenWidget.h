#ifndef PRJMNGROPENWIDGET_H
#define PRJMNGROPENWIDGET_H

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace nsModPrj
{

/// Tab "Open" of the project manager: an existing project file.
class PrjMngrOpenWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PrjMngrOpenWidget(QWidget* parent);

    QString file() const;

signals:
    void add(QString file);
    void open(QString file);

public slots:
    void add();
    void open();

private slots:
    void checkFile(const QString& text);
    void selectFile();

private:
    QPushButton* addButton;
    QPushButton* openButton;
    QLineEdit* fileEdit;
    QPushButton* fileButton;
};

} // namespace nsModPrj

#endif // PRJMNGROPENWIDGET_H
