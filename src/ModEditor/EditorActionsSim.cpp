/*
 * Adds the editor's simulator commands under their enum ids, without icon or shortcut.
 * toolBarActions() hands out the group's whole action list, so a command added here appears there
 * too.
 */
#include "ModEditor/EditorActionsSim.h"

namespace nsModEditor
{

EditorActionsSim::EditorActionsSim(QObject* parent)
    : CommandActionGroup(parent)
{
    qRegisterMetaType<EditorActionsSim::eAction_t>("nsModEditor::EditorActionsSim::eAction_t");
    addCommand(eActionClearBreakpoints, tr("Clear all breakpoints"), tr("Clear all breakpoints"));
    addCommand(eActionClearStartPointer, tr("Set simulator start address to zero"),
               tr("Set simulator start address to zero"));
}

QList<QAction*> EditorActionsSim::toolBarActions()
{
    return actions();
}

} // namespace nsModEditor
