/*
 * Owns the simulator's lifetime and turns menu or script actions into calls on it. An action
 * enters through handleActionsSim or triggerAction, passes m_commands and comes back to dispatch,
 * which calls the simulator directly or through runCommand and stepCommand. Both of these end in
 * commandReturned, where work put off during execution is caught up. A null m_sim means disabled,
 * and a null m_actions turns the helpers for the action states into no-ops.
 */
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

namespace nsXPBlze6
{

using Act = nsXPBlze::XPBlzeActionsSim;

// m_commands gets three callbacks: how to carry out an action, how to stop a run and how to tell
// that one is going on. They test m_sim at the time of the call, since the simulator comes and
// goes while m_commands stays.
XPBlze6SimCtrl::XPBlze6SimCtrl(nsXPBlze::XPBlzeActionsSim* actions, XPBlze6Config* config, QObject* parent)
    : QObject(parent)
    , m_actions(actions)
    , m_config(config)
    , m_commands({this, [this](int action) { dispatch(action); },
                  [this] {
                      if (m_sim)
                          stopRun();
                  },
                  [this] { return m_sim && m_sim->isRunning(); }})
{
}

XPBlze6SimCtrl::~XPBlze6SimCtrl()
{
    // Reached at program end at the earliest: the project (and with it the
    // simulator) is normally closed by then; the services may be gone, so
    // nothing is unregistered and the views stay with the window.
    if (m_commands.runDepth() == 0)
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
    // A copy is kept so that destroySim unregisters from the very services used here, even if
    // setHooks has changed m_hooks meanwhile.
    m_registered = m_hooks;
    nsProc::bindSimulator(m_sim, m_registered.asmFe, m_registered.msg, m_registered.gui, m_registered.editor, true);
    if (!m_sim->simInit(simConfig())) {
        simDisable();
        return;
    }
    enableAll(true);
    // The menu mark and the simulator's base are set together, so both start at hexadecimal.
    if (m_actions)
        m_actions->setBaseShown(Act::eActionBaseHex);
    m_sim->setBase(XPBlze6Sim::eBaseHex);
}

void XPBlze6SimCtrl::simDisable()
{
    if (!m_sim)
        return;
    // During a run this only stops it and leaves no disable pending: the simulator stays enabled,
    // and a further request after the run has returned removes it.
    if (m_commands.running()) {
        stopRun();
        return;
    }
    destroySim();
}

// Needs a simulator: m_sim is used without a test, so callers check it first.
void XPBlze6SimCtrl::stopRun()
{
    m_sim->simStop();
    enableAll(true);
}

void XPBlze6SimCtrl::destroySim()
{
    // All entries go off first and then the enable entry alone comes back, as it is the one that
    // works without a simulator.
    enableAll(false);
    setEnabled(Act::eActionSimEn, true);
    XPBlze6Sim* sim = m_sim;
    // Cleared before simExit, so whatever calls back into the control during the exit already
    // finds it disabled.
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
    if (m_commands.running()) {
        // The instruction list goes with the project: nothing may run on it.
        m_sim->simAbort();
        enableAll(true);
        // commandReturned picks this up once the run call has left the stack, and only then
        // deletes the simulator.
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
    // The end of a run enables all entries again, which would undo the refusal above; the flag
    // lets commandReturned switch the step entries off once more. A later successful reload in the
    // same run clears it.
    if (m_commands.runDepth() > 0)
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

// A run entry chosen while a run is going on stops that run instead of starting another.
void XPBlze6SimCtrl::runCommand(eAction_t action)
{
    if (m_commands.running()) {
        stopRun();
        return;
    }
    if (m_actions)
        m_actions->setRunEntries(action);
    m_commands.asRun(action, [this, action] {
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
        // Stands for eActionToCursor, the only other action dispatch sends here.
        default:
            m_sim->simToCursor();
            break;
        }
    });
    commandReturned(true);
}

void XPBlze6SimCtrl::stepCommand()
{
    m_commands.asStep([this] { m_sim->simNextInstruction(); });
    // A step has not changed the entries through setRunEntries, so they need no restoring; a
    // pending disable is still carried out.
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
    // Kept while an outer command is still on the stack, because that one restores the entries
    // again when it returns.
    if (m_commands.runDepth() == 0)
        m_reloadRefusedInRun = false;
}

bool XPBlze6SimCtrl::retireActions()
{
    if (m_commands.retire(m_actions))
        return true;
    // From here the control must not touch the group, which m_commands now has to delete; the null
    // pointer makes setEnabled and its like do nothing.
    m_actions = nullptr;
    return false;
}

void XPBlze6SimCtrl::handleActionsSim(nsXPBlze::XPBlzeActionsSim::eAction_t action, const QString& route)
{
    // An empty route means the entry was asked for directly, so the menu's name for it is used if
    // there is a group to ask.
    m_commands.handle(action, route.isEmpty() && m_actions ? m_actions->menuName(action) : route);
}

void XPBlze6SimCtrl::dispatch(int command)
{
    // Handled before the test for a simulator, because this is the action that creates one.
    if (command == Act::eActionSimEn) {
        simEnableDisable();
        return;
    }
    // The range is tested on the plain integer, before the cast to the enumeration.
    if (!m_sim || command > Act::eActionBaseOct || command < 0)
        return;
    const auto action = eAction_t(command);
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
        // The step entries follow the result: a cursor that gives no PC leaves nothing to step
        // from.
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
    return m_commands.trigger(m_actions, action);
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
    // A view that does not exist counts as 0, so the key is present whenever the map is not empty.
    state.insert(QStringLiteral("clock"), m_sim->statusBar() ? m_sim->statusBar()->clockCount() : 0);
    state.insert(QStringLiteral("depth"), m_sim->callStackView() ? m_sim->callStackView()->count() : 0);
    state.insert(QStringLiteral("running"), m_sim->isRunning());
    return state;
}

} // namespace nsXPBlze6
