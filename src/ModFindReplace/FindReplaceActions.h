/*
 * Declares the group of find and replace commands; an id comes back through emitTriggered, which
 * turns it into the typed triggered signal.
 */
#ifndef FINDREPLACEACTIONS_H
#define FINDREPLACEACTIONS_H

#include "Common/CommandActionGroup.h"

namespace nsModFindReplace
{

/// The find commands of the Edit menu.
class FindReplaceActions : public CommandActionGroup
{
    Q_OBJECT

public:
    // The values double as command ids, so emitTriggered can cast an id straight back.
    enum eAction_t {
        eActionFind = 0,
        eActionFindNext = 1,
        eActionFindPrev = 2,
        eActionReplace = 3
    };
    Q_ENUM(eAction_t)

    explicit FindReplaceActions(QObject* parent = nullptr);

    using CommandActionGroup::setEnabled;
    // The using declaration keeps the base class overloads visible, which this one would hide.
    void setEnabled(eAction_t action, bool enabled) { setCommandEnabled(action, enabled); }
    QList<QAction*> toolBarActions() const { return menuActions(); }
    QAction* action(eAction_t action) const { return commandAction(action); }

signals:
    void triggered(nsModFindReplace::FindReplaceActions::eAction_t action);

protected:
    void emitTriggered(int id) override { emit triggered(eAction_t(id)); }
};

} // namespace nsModFindReplace

#endif // FINDREPLACEACTIONS_H
