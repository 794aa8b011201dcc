#ifndef PRJMNGROPENWIDGET_H
#define PRJMNGROPENWIDGET_H

#include <QWidget>

class MyButton;
class MyFileSelectOpen;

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

private:
    MyButton* addButton;
    MyButton* openButton;
    MyFileSelectOpen* fileSelect;
};

} // namespace nsModPrj

#endif // PRJMNGROPENWIDGET_H
