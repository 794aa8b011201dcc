#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCtrl.h"

#include "Common/EventRuns.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimBinding.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"

#include <QLabel>
#include <QVariantList>

#include <optional>

namespace nsXPBlze6
{

using Act = nsXPBlze::XPBlzeActionsSim;

XPBlze6SimCtrl::XPBlze6SimCtrl(nsXPBlze::XPBlzeActionsSim* actions, XPBlze6Config* config, QObject* parent)
    : QObject(parent), m_actions(actions), m_config(config)
{
}

XPBlze6SimCtrl::~XPBlze6SimCtrl()
{
    // Reached at program end at the earliest: the project (and with it the
    // simulator) is normally closed by then; the services may be gone, so
    // nothing is unregistered and the views stay with the window.
    if (m_runDepth == 0)
        delete m_sim;
}

XPBlze6Sim* XPBlze6SimCtrl::createSim()
{
    return new XPBlze6Sim;
}

void XPBlze6SimCtrl::simEnableDisable()
{
    if (m_sim) {
        simDisable();
        return;
    }
    m_sim = createSim();
    m_registered = m_hooks;
    nsProc::bindSimulator(m_sim, m_registered.asmFe, m_registered.msg, m_registered.gui, m_registered.editor, true);
    if (!m_sim->simInit(simConfig())) {
        simDisable();
        return;
    }
    enableAll(true);
    if (m_actions)
        m_actions->setBaseShown(Act::eActionBaseHex);
    m_sim->setBase(XPBlze6Sim::eBaseHex);
}

void XPBlze6SimCtrl::simDisable()
{
    if (!m_sim)
        return;
    if (m_sim->isRunning() || m_runDepth > 0) {
        stopRun();
        return;
    }
    destroySim();
}

void XPBlze6SimCtrl::stopRun()
{
    m_sim->simStop();
    enableAll(true);
}

void XPBlze6SimCtrl::destroySim()
{
    enableAll(false);
    setEnabled(Act::eActionSimEn, true);
    XPBlze6Sim* sim = m_sim;
    m_sim = nullptr;
    m_disablePending = false;
    sim->simExit();
    nsProc::bindSimulator(sim, m_registered.asmFe, m_registered.msg, m_registered.gui, m_registered.editor, false);
    m_registered = sHooks_t();
    delete sim;
}

void XPBlze6SimCtrl::prjClose()
{
    if (!m_sim)
        return;
    if (m_sim->isRunning() || m_runDepth > 0) {
        // The instruction list goes with the project: nothing may run on it.
        m_sim->simAbort();
        enableAll(true);
        m_disablePending = true;
        return;
    }
    destroySim();
}

void XPBlze6SimCtrl::setAssembled()
{
    if (!m_sim)
        return;
    const bool ok = m_sim->simReload(simConfig());
    if (ok) {
        setStepEntriesEnabled(true);
        setEnabled(Act::eActionSetPc, true);
    } else {
        setStepEntriesEnabled(false);
    }
    if (m_runDepth > 0)
        m_reloadRefusedInRun = !ok;
}

bool XPBlze6SimCtrl::configWidgetCloseRequest()
{
    if (!m_sim)
        return true;
    if (m_hooks.msg)
        m_hooks.msg->showErrorMessage(tr("The simulator must be disabled before closing the configuration dialog."),
                                      QUrl(), nsModMsg::MsgUrl());
    return false;
}

void XPBlze6SimCtrl::runCommand(eAction_t action)
{
    if (m_sim->isRunning() || m_runDepth > 0) {
        stopRun();
        return;
    }
    if (m_actions)
        m_actions->setRunEntries(action);
    ++m_runDepth;
    switch (action) {
    case Act::eActionRun:
        m_sim->simRun();
        break;
    case Act::eActionNextLine:
        m_sim->simNextLine();
        break;
    case Act::eActionToEndOfCall:
        m_sim->simToEndOfCall();
        break;
    default:
        m_sim->simToCursor();
        break;
    }
    --m_runDepth;
    commandReturned(true);
}

bool XPBlze6SimCtrl::runOnStack() const
{
    return m_sim && (m_sim->isRunning() || m_runDepth > m_stepDepth);
}

void XPBlze6SimCtrl::stepCommand()
{
    ++m_runDepth;
    ++m_stepDepth;
    m_sim->simNextInstruction();
    --m_stepDepth;
    --m_runDepth;
    commandReturned(false);
}

void XPBlze6SimCtrl::commandReturned(bool run)
{
    if (m_disablePending && m_sim) {
        destroySim();
    } else if (run) {
        enableAll(true);
        if (m_reloadRefusedInRun)
            setStepEntriesEnabled(false);
    }
    if (m_runDepth == 0)
        m_reloadRefusedInRun = false;
}

bool XPBlze6SimCtrl::retireActions()
{
    if (m_dispatchDepth == 0 || !m_actions)
        return true;
    m_afterRun.deleteActionsLater(m_actions);
    m_actions = nullptr;
    return false;
}

void XPBlze6SimCtrl::handleActionsSim(nsXPBlze::XPBlzeActionsSim::eAction_t action)
{
    // Switching the simulator on or off and a reset take the views, the
    // program and the state from under a call on the stack (this
    // simulator's own command, an assembly run, a dialog being closed): they
    // wait until it has returned, whoever asks, and a run on the stack stops
    // first. During a run the switch only stops it, unless a script's handler
    // asks for it inside the run.
    std::optional<nsEventRuns::Operation> taking;
    if (action == Act::eActionReset || (action == Act::eActionSimEn && !nsProc::switchOnlyStops(runOnStack()))) {
        taking.emplace(nsProc::takingSimulator(this, [this, action] { handleActionsSim(action); }));
        if (taking->putOff())
            return;
    }
    ++m_dispatchDepth;
    {
        // A command lets events in: the pauses of a run, its views' signals,
        // a page-choice dialog. What would take the program, the views or the
        // processor from under it waits until the command has returned.
        nsEventRuns::Scope scope(nsEventRuns::eSimulator, [this] {
            if (m_sim)
                stopRun();
        });
        // Once the end is due nothing starts. A command that comes while an
        // operation waits for a run is made all the same: a run it begins
        // stops at its first pause.
        if (!nsEventRuns::endDue())
            dispatch(action);
    }
    --m_dispatchDepth;
    if (m_dispatchDepth == 0)
        m_afterRun.runReturned();
}

void XPBlze6SimCtrl::dispatch(eAction_t action)
{
    if (action == Act::eActionSimEn) {
        if (runOnStack())
            stopRun();
        else
            simEnableDisable();
        return;
    }
    if (!m_sim || int(action) > int(Act::eActionBaseOct) || int(action) < 0)
        return;
    switch (action) {
    case Act::eActionRun:
    case Act::eActionNextLine:
    case Act::eActionToEndOfCall:
    case Act::eActionToCursor:
        runCommand(action);
        break;
    case Act::eActionNextInstruction:
        stepCommand();
        break;
    case Act::eActionInterrupt:
        m_sim->simInt();
        break;
    case Act::eActionReset:
        m_sim->simRst();
        // Without a program a reset arms nothing (the simulator said why).
        if (m_sim->hasProgram())
            enableAll(true);
        break;
    case Act::eActionSetPc: {
        const bool ok = m_sim->setPcFromCursor();
        setStepEntriesEnabled(ok);
        break;
    }
    case Act::eActionBaseDec:
    case Act::eActionBaseHex:
    case Act::eActionBaseOct:
        if (m_actions)
            m_actions->setBaseShown(action);
        m_sim->setBase(action == Act::eActionBaseDec   ? XPBlze6Sim::eBaseDec
                       : action == Act::eActionBaseOct ? XPBlze6Sim::eBaseOct
                                                       : XPBlze6Sim::eBaseHex);
        break;
    default:
        break;
    }
}

bool XPBlze6SimCtrl::triggerAction(int action)
{
    return m_actions && m_actions->trigger(action);
}

QVariantMap XPBlze6SimCtrl::simState() const
{
    QVariantMap state;
    if (!m_sim || !m_sim->coreView())
        return state;
    m_sim->syncViews(); // read in a pause of a run: what the run has come to
    XPBlze6SimCore* core = m_sim->coreView();
    state.insert(QStringLiteral("pc"), core->pcEditor()->value());
    state.insert(QStringLiteral("page"), core->pageLabel()->text());
    const int bank = core->bank();
    state.insert(QStringLiteral("bank"), bank == 0 ? QStringLiteral("A") : QStringLiteral("B"));
    QVariantList regs;
    for (int i = 0; i < 16; ++i)
        regs << core->regValue(bank, i);
    state.insert(QStringLiteral("registers"), regs);
    state.insert(QStringLiteral("carry"), core->carryBit() ? 1 : 0);
    state.insert(QStringLiteral("zero"), core->zeroBit() ? 1 : 0);
    state.insert(QStringLiteral("interrupt"), int(core->interrupt()));
    state.insert(QStringLiteral("clock"), m_sim->statusBar() ? m_sim->statusBar()->clockCount() : 0);
    state.insert(QStringLiteral("depth"), m_sim->callStackView() ? m_sim->callStackView()->count() : 0);
    state.insert(QStringLiteral("running"), m_sim->isRunning());
    return state;
}

} // namespace nsXPBlze6
