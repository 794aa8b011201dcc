/*
 * Fills the import action group with its one command and hands the group's actions to a toolbar.
 */
#include "ModImport/ImportActions.h"

#include <QAction>

namespace nsModImport
{

ImportActions::ImportActions(QObject* parent)
    : CommandActionGroup(parent)
{
    addCommand(eActionImportFiles, tr("Import files..."), tr("Starts import files dialog."));
}

QList<QAction*> ImportActions::toolBarActions()
{
    return actions();
}

} // namespace nsModImport
