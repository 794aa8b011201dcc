/*
 * Declares the edit commands as a typed layer over CommandActionGroup, which works with plain int
 * ids. setEnabled() and action() pass an enum value down as the id, and emitTriggered() casts the
 * id back for the signal.
 */
#ifndef EDITORACTIONSEDIT_H
#define EDITORACTIONSEDIT_H

#include "Common/CommandActionGroup.h"

namespace nsModEditor
{

/// The editor's Edit menu and tool-bar entries.
class EditorActionsEdit : public CommandActionGroup
{
    Q_OBJECT

public:
    // The values are the command ids, so they must stay distinct.
    enum eAction_t {
        eActionUndo = 0,
        eActionRedo = 1,
        eActionIndent = 2,
        eActionDeindent = 3,
        eActionCommentOut = 4,
        eActionCommentIn = 5,
        eActionDuplicateLine = 6,
        eActionMoveLineUp = 7,
        eActionMoveLineDown = 8
    };
    Q_ENUM(eAction_t)

    explicit EditorActionsEdit(QObject* parent = nullptr);

    using CommandActionGroup::setEnabled;
    // This overload would hide the base class's setEnabled() without the using declaration above.
    void setEnabled(eAction_t action, bool enabled) { setCommandEnabled(action, enabled); }
    QList<QAction*> toolBarActions();
    QAction* action(eAction_t action) const { return commandAction(action); }

signals:
    void triggered(nsModEditor::EditorActionsEdit::eAction_t action);

protected:
    void emitTriggered(int id) override { emit triggered(eAction_t(id)); }
};

} // namespace nsModEditor

#endif // EDITORACTIONSEDIT_H
