#ifndef PRJACTIONS_H
#define PRJACTIONS_H

#include <QActionGroup>
#include <QList>

class QAction;

namespace nsModPrj
{

/// The three project commands of the configuration menu.
class PrjActions : public QActionGroup
{
    Q_OBJECT

public:
    enum eAction_t { eActionNew = 0, eActionOpen = 1, eActionClose = 2 };
    Q_ENUM(eAction_t)

    explicit PrjActions(QObject* parent);

    QList<QAction*> menuActions() const;
    QList<QAction*> toolBarActions() const;

    void setEnabled(eAction_t action, bool enabled);
    void setEnabled(bool enabled);

    QAction* action(eAction_t action) const;

signals:
    void triggered(nsModPrj::PrjActions::eAction_t action);

private slots:
    void handleAction(QAction* action);

private:
    QList<QAction*> actionList;
};

} // namespace nsModPrj

#endif // PRJACTIONS_H
