#ifndef PRJMNGRLISTWIDGET_H
#define PRJMNGRLISTWIDGET_H

#include <QFrame>
#include <QList>
#include <QStringList>

class QScrollArea;
class QVBoxLayout;

namespace nsModPrj
{

class PrjMngrListElementWidget;

/// The project collection as a list of cards, the newest on top.
class PrjMngrListWidget : public QFrame
{
    Q_OBJECT

public:
    explicit PrjMngrListWidget(QWidget* parent);
    ~PrjMngrListWidget() override;

    void addValid(QString file, QString title, QString version, QString comment);
    /// The project files of the cards in the order they were added.
    QStringList prjCollection() const;
    /// True when no card holds this file yet.
    bool checkIfAlreadyAdded(QString file) const;

    QList<PrjMngrListElementWidget*> cards() const { return elementList; }

signals:
    void open(QString file);

public slots:
    void remove(QWidget* card);
    void open(QWidget* card);

private:
    QVBoxLayout* elementLayout;
    QScrollArea* scrollArea;
    QList<PrjMngrListElementWidget*> elementList;
};

} // namespace nsModPrj

#endif // PRJMNGRLISTWIDGET_H
