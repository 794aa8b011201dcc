#include "ModPrj/PrjActions.h"

#include <QAction>

namespace nsModPrj
{

PrjActions::PrjActions(QObject* parent)
    : CommandActionGroup(parent)
{
    // Known by name, so that queued connections and scripts can carry it.
    qRegisterMetaType<PrjActions::eAction_t>("nsModPrj::PrjActions::eAction_t");
    addCommand(eActionNew, tr("New project..."), tr(""));
    addCommand(eActionOpen, tr("Open project..."), tr(""));
    addCommand(eActionClose, tr("Close project"), tr(""));
}

QList<QAction*> PrjActions::toolBarActions() const
{
    return QList<QAction*>();
}

} // namespace nsModPrj
