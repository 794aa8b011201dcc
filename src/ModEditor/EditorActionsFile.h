/*
 * Declares the file commands as a typed layer over the int ids of CommandActionGroup: enum values
 * go down as ids in setEnabled() and action(), and come back as enum values through
 * emitTriggered().
 */
#ifndef EDITORACTIONSFILE_H
#define EDITORACTIONSFILE_H

#include "Common/CommandActionGroup.h"

namespace nsModEditor
{

/// The editor's File menu and tool-bar entries.
class EditorActionsFile : public CommandActionGroup
{
    Q_OBJECT

public:
    // Each value is a command id and must stay unique within this group.
    enum eAction_t {
        eActionNew = 0,
        eActionOpen = 1,
        eActionSaveAll = 2,
        eActionSave = 3,
        eActionSaveAs = 4,
        eActionReloadAll = 5,
        eActionReload = 6,
        eActionPrint = 7,
        eActionClose = 8,
        eActionCloseAll = 9,
        eActionCloseOthers = 10
    };
    Q_ENUM(eAction_t)

    explicit EditorActionsFile(QObject* parent = nullptr);

    using CommandActionGroup::setEnabled;
    // The using declaration above keeps the base class's own setEnabled() callable beside this
    // overload.
    void setEnabled(eAction_t action, bool enabled) { setCommandEnabled(action, enabled); }
    QList<QAction*> toolBarActions();
    QAction* action(eAction_t action) const { return commandAction(action); }

signals:
    void triggered(nsModEditor::EditorActionsFile::eAction_t action);

protected:
    void emitTriggered(int id) override { emit triggered(eAction_t(id)); }
};

} // namespace nsModEditor

#endif // EDITORACTIONSFILE_H
