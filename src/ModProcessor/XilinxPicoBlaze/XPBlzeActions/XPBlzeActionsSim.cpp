#include "ModProcessor/XilinxPicoBlaze/XPBlzeActions/XPBlzeActionsSim.h"

#include "Common/EventRuns.h"

#include <QAction>

namespace nsXPBlze
{

XPBlzeActionsSim::XPBlzeActionsSim(QObject* parent)
    : nsProc::ProcSimActions(parent)
{
    connect(this, &QActionGroup::triggered, this, &XPBlzeActionsSim::handleAction);
}

void XPBlzeActionsSim::handleAction(QAction* action)
{
    // A separator carries no command; read as 0 it would toggle the simulator.
    if (!action || !action->data().isValid())
        return;
    // A command the user chose (or a script's simAction): what a script's
    // handler would take away meanwhile waits until it has returned.
    const nsEventRuns::Scope command(nsEventRuns::eCommand, nullptr);
    emit triggered(eAction_t(action->data().toInt()));
}

} // namespace nsXPBlze
