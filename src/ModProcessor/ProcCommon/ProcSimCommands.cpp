#include "ModProcessor/ProcCommon/ProcSimCommands.h"

#include "Common/EventRuns.h"
#include "ModProcessor/ProcCommon/ProcSimActions.h"

#include <optional>

namespace nsProc
{

namespace
{

/// The wait of a command that takes the simulator's views, program and
/// state away (switching it on or off, a reset): made later only while
/// `control` is there; once the program's end is due it is not made, and
/// `route` names it as not done.
nsEventRuns::Operation takingSimulator(const QObject* control, const QString& route, std::function<void()> again)
{
    return nsEventRuns::Operation(nsEventRuns::takeAway, nsEventRuns::eRefused, control, route, std::move(again));
}

/// Whether the simulator's switch only stops the run on the stack, as its
/// button does during a run. Asked for by a script's handler inside the run,
/// it stops the run and is made once the outermost call has returned.
bool switchOnlyStops(bool runOnStack)
{
    return runOnStack && !nsEventRuns::handlerInside(nsEventRuns::eSimulator);
}

} // namespace

ProcSimCommands::ProcSimCommands(sControl_t control)
    : m_control(std::move(control))
{
}

void ProcSimCommands::handle(int action, const QString& route)
{
    // Switching the simulator on or off and a reset take the views, the
    // program and the state from under a call on the stack (this
    // simulator's own command, an assembly run, a dialog being closed): they
    // wait until it has returned, whoever asks, and a run on the stack stops
    // first.
    std::optional<nsEventRuns::Operation> taking;
    if (action == ProcSimActions::eActionReset
        || (action == ProcSimActions::eActionSimEn && !switchOnlyStops(runOnStack()))) {
        taking.emplace(takingSimulator(m_control.control, route, [this, action, route] { handle(action, route); }));
        if (taking->putOff())
            return;
    }
    ++m_dispatchDepth;
    {
        // A command lets events in: the pauses of a run, its views' signals,
        // a page-choice dialog. What would take the program, the views or the
        // processor from under it waits until the command has returned.
        nsEventRuns::Scope scope(nsEventRuns::eSimulator, m_control.stop);
        // Once the end is due nothing starts. A command that comes while an
        // operation waits for a run is made all the same: a run it begins
        // stops at its first pause.
        if (!nsEventRuns::endDue()) {
            if (action == ProcSimActions::eActionSimEn && runOnStack())
                m_control.stop(); // as its button during a run
            else
                m_control.dispatch(action);
        }
    }
    --m_dispatchDepth;
    if (m_dispatchDepth > 0)
        return;
    // The outermost command has returned: the groups retired meanwhile go
    // once control is back in the event loop, out of their own signals.
    for (const QPointer<QObject>& actions : qAsConst(m_retired))
        if (actions)
            actions->deleteLater();
    m_retired.clear();
}

bool ProcSimCommands::trigger(ProcSimActions* actions, int action)
{
    if (!actions)
        return false;
    // During a run, of the runs and steps only the run's own entry is lit,
    // and a click on it stops the run: a script asking for any of them
    // stops the run the same way.
    if (m_runAction >= 0 && ProcSimActions::runsProgram(action))
        action = m_runAction;
    return actions->trigger(action);
}

void ProcSimCommands::asRun(int action, const std::function<void()>& run)
{
    const int outer = m_runAction;
    m_runAction = action;
    ++m_runDepth;
    run();
    --m_runDepth;
    m_runAction = outer;
}

void ProcSimCommands::asStep(const std::function<void()>& step)
{
    ++m_runDepth;
    ++m_stepDepth;
    step();
    --m_stepDepth;
    --m_runDepth;
}

bool ProcSimCommands::retire(QObject* actions)
{
    if (m_dispatchDepth == 0 || !actions)
        return true;
    m_retired.append(actions);
    return false;
}

} // namespace nsProc
