#include "ModImport/ImportActions.h"

#include <QAction>

namespace nsModImport
{

ImportActions::ImportActions(QObject* parent)
    : QActionGroup(parent)
{
    // Not exclusive: the group only bundles the entry, it is no choice.
    setExclusive(false);
    QAction* action = new QAction(tr("Import files..."), this);
    action->setToolTip(tr("Starts import files dialog."));
    action->setData(static_cast<int>(eActionImportFiles));
    addAction(action);
    connect(this, &QActionGroup::triggered, this, &ImportActions::handleAction);
}

QList<QAction*> ImportActions::menuActions()
{
    return actions();
}

QList<QAction*> ImportActions::toolBarActions()
{
    return actions();
}

void ImportActions::setEnabled(bool enabled)
{
    for (QAction* action : actions())
        action->setEnabled(enabled);
}

void ImportActions::handleAction(QAction* pQAction)
{
    emit triggered(static_cast<eAction_t>(pQAction->data().toInt()));
}

} // namespace nsModImport
