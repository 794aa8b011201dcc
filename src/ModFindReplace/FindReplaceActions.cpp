/*
 * Fills the command group in its constructor, giving the four search commands their ids,
 * translated texts and the platform's standard shortcuts.
 */
#include "ModFindReplace/FindReplaceActions.h"

#include <QAction>
#include <QKeySequence>

namespace nsModFindReplace
{

FindReplaceActions::FindReplaceActions(QObject* parent)
    : CommandActionGroup(parent)
{
    // Queued connections can carry the enum in the triggered signal once it is registered by name.
    qRegisterMetaType<FindReplaceActions::eAction_t>("nsModFindReplace::FindReplaceActions::eAction_t");
    auto add = [this](eAction_t id, const QString& text, QKeySequence::StandardKey key) {
        addCommand(id, text, text)->setShortcuts(key);
    };
    add(eActionFind, tr("Find"), QKeySequence::Find);
    add(eActionFindPrev, tr("Find previous"), QKeySequence::FindPrevious);
    add(eActionFindNext, tr("Find next"), QKeySequence::FindNext);
    add(eActionReplace, tr("Replace"), QKeySequence::Replace);
}

} // namespace nsModFindReplace
