/*
 * Puts a typed face on the integer command ids of CommandActionGroup. Enum values go in as ids,
 * and emitTriggered casts an id back before it emits the signal, so commands may only be added
 * with values of eAction_t.
 */
#ifndef PRJACTIONS_H
#define PRJACTIONS_H

#include "Common/CommandActionGroup.h"

namespace nsModPrj
{

/// The three project commands of the configuration menu.
class PrjActions : public CommandActionGroup
{
    Q_OBJECT

public:
    enum eAction_t { eActionNew = 0, eActionOpen = 1, eActionClose = 2 };
    Q_ENUM(eAction_t)

    explicit PrjActions(QObject* parent);

    QList<QAction*> toolBarActions() const;

    using CommandActionGroup::setEnabled;
    void setEnabled(eAction_t action, bool enabled) { setCommandEnabled(action, enabled); }
    QAction* action(eAction_t action) const { return commandAction(action); }

signals:
    void triggered(nsModPrj::PrjActions::eAction_t action);

protected:
    void emitTriggered(int id) override { emit triggered(static_cast<eAction_t>(id)); }
};

} // namespace nsModPrj

#endif // PRJACTIONS_H
