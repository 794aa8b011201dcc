#include "ModProcessor/LatticeMico/LMicoActions/LMicoActionsSim.h"

#include "Common/EventRuns.h"

#include <QAction>

namespace nsLMico
{

LMicoActionsSim::LMicoActionsSim(QObject* parent)
    : nsProc::ProcSimActions(parent)
{
    connect(this, &QActionGroup::triggered, this, &LMicoActionsSim::handleAction);
}

void LMicoActionsSim::handleAction(QAction* action)
{
    // A separator carries no command; read as 0 it would toggle the simulator.
    if (!action || !action->data().isValid())
        return;
    // A command the user chose (or a script's simAction): what a script's
    // handler would take away meanwhile waits until it has returned.
    const nsEventRuns::Scope command(nsEventRuns::eCommand, nullptr);
    emit triggered(eAction_t(action->data().toInt()));
}

} // namespace nsLMico
