#include "ModGui/GuiActions.h"

namespace nsModGui
{

GuiActions::GuiActions(QObject* parent)
    : QActionGroup(parent)
{
    // The group is not exclusive: it only bundles plain commands.
    setExclusive(false);
    actionSetDefaultWindowSize = addAction(tr("Set default window size."));
    actionSetDefaultWindowSize->setToolTip(tr("Sets default window size for presentation screenshots"));
    actionSetDefaultWindowSize->setData(int(eActionSetDefaultWindowSize));
    connect(this, &QActionGroup::triggered, this, &GuiActions::handleAction);
}

QList<QAction*> GuiActions::menuActions() const
{
    return actions();
}

void GuiActions::setEnabled(bool enabled)
{
    for (QAction* action : actions())
        action->setEnabled(enabled);
}

void GuiActions::handleAction(QAction* pQAction)
{
    emit triggered(eAction_t(pQAction->data().toInt()));
}

} // namespace nsModGui
