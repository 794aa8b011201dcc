/*
 * Declares a card that holds the path of its project and passes the user's wishes to its owner.
 * The names open and remove each stand for a signal with the card and a slot without arguments, so
 * a connect by member pointer must pick the overload with qOverload.
 */
#ifndef PRJMNGRLISTELEMENTWIDGET_H
#define PRJMNGRLISTELEMENTWIDGET_H

#include <QFrame>

class QLabel;
class QMouseEvent;
class MyButton;
class QTextBrowser;

namespace nsModPrj
{

/// One card of the project collection.
class PrjMngrListElementWidget : public QFrame
{
    Q_OBJECT

public:
    explicit PrjMngrListElementWidget(QWidget* parent);

    void setPrjInfo(QString file, QString title, QString version, QString comment);
    QString prjFile() const { return prjFilePath; }

signals:
    void open(QWidget* card);
    void remove(QWidget* card);

public slots:
    void remove();
    void open();
    void openByDoubleClick(QMouseEvent* event);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Full path, even when the label shows only its end; empty until setPrjInfo is called.
    QString prjFilePath;
    QLabel* fileLabel;
    QLabel* titleLabel;
    QLabel* versionLabel;
    QTextBrowser* commentBrowser;
    MyButton* removeButton;
    MyButton* openButton;
};

} // namespace nsModPrj

#endif // PRJMNGRLISTELEMENTWIDGET_H
