// The Mico8 plug-in's simulator side: enabling and disabling the simulator
// and turning the simulator actions into its operations.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3x.h"

#include "Common/EventRuns.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfigWidget.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimBinding.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

#include <QLabel>

namespace nsLMico8v3x
{

using Action = nsLMico::LMicoActionsSim;

void LMico8v3x::dispatch(int action)
{
    // Handled before the test for a simulator, because this is the action that creates one. Every
    // other action is dropped while there is none.
    if (action == Action::eActionSimEn) {
        simEnableDisable();
        return;
    }
    if (!sim)
        return;
    switch (action) {
    case Action::eActionRun:
    case Action::eActionNextLine:
    case Action::eActionToEndOfCall:
    case Action::eActionToCursor:
        runCommand(Action::eAction_t(action));
        break;
    case Action::eActionReset:
        simRst();
        break;
    case Action::eActionSetPc:
        setPcFromCursor();
        break;
    case Action::eActionBaseDec:
        setBaseDec();
        break;
    case Action::eActionBaseHex:
        setBaseHex();
        break;
    case Action::eActionBaseOct:
        setBaseOct();
        break;
    case Action::eActionNextInstruction:
        stepCommand();
        break;
    case Action::eActionInterrupt:
        // Goes directly to the simulator, without the command wrapper that runs and steps use.
        sim->simInt();
        break;
    default:
        break;
    }
}

// Starts one of the four run commands, or stops the one under way. If Run is active and Next Line
// is triggered, the simulator is told to stop and no second run begins inside the first.
void LMico8v3x::runCommand(nsLMico::LMicoActionsSim::eAction_t action)
{
    if (commands.running()) {
        sim->simStop();
        return;
    }
    // Set before the command starts, so the entries suit a run while it lasts; enableAll restores
    // them in commandReturned.
    if (actionsSim)
        actionsSim->setRunEntries(action);
    commands.asRun(action, [this, action] {
        switch (action) {
        case Action::eActionRun:
            sim->simRun();
            break;
        case Action::eActionNextLine:
            sim->simNextLine();
            break;
        case Action::eActionToEndOfCall:
            sim->simToEndOfCall();
            break;
        // Stands for eActionToCursor, the only one of the four actions dispatch sends here that
        // has no case of its own.
        default:
            sim->simToCursor();
            break;
        }
    });
    commandReturned(true);
}

void LMico8v3x::stepCommand()
{
    commands.asStep([this] { sim->simNextInstruction(); });
    // A step did not change the entries through setRunEntries, so false tells commandReturned that
    // there is nothing to restore.
    commandReturned(false);
}

// Clean-up after a command. With a run still active further out it does nothing, so the work is
// left to the outermost return. A pending disable comes first, because once the simulator is gone
// there are no entries to restore for it.
void LMico8v3x::commandReturned(bool run)
{
    if (commands.runDepth() > 0)
        return;
    if (disablePending && sim) {
        destroySim();
    } else if (sim && run) {
        // The order matters: enableAll turns on everything, so the step entries of a refused
        // reload have to be turned off after it.
        enableAll();
        if (reloadRefusedInRun)
            setStepActionsEnabled(false);
    }
    // Cleared for the next run, which must not inherit the refusal of this one.
    reloadRefusedInRun = false;
}

// Without an action set there is nothing to show, and the simulator works on without it.
void LMico8v3x::enableAll()
{
    if (!actionsSim)
        return;
    actionsSim->setEnabled(true);
    // Comes after setEnabled(true), which would otherwise override the state of the current base's
    // entry. Any base other than decimal or octal is shown as hexadecimal.
    actionsSim->setBaseShown(base == LMico8v3xSim::eBaseDec   ? Action::eActionBaseDec
                             : base == LMico8v3xSim::eBaseOct ? Action::eActionBaseOct
                                                              : Action::eActionBaseHex);
}

void LMico8v3x::setStepActionsEnabled(bool enabled)
{
    if (!actionsSim)
        return;
    actionsSim->setStepEntriesEnabled(enabled);
    // A request can be made whenever the simulator exists.
    actionsSim->setEnabled(Action::eActionInterrupt, sim != nullptr);
}

// Acts as a toggle: an existing simulator is disabled, otherwise a new one is created, bound to
// the plug-in hooks and initialised, in that order.
void LMico8v3x::simEnableDisable()
{
    if (sim) {
        simDisable();
        return;
    }
    sim = new LMico8v3xSim;
    nsProc::bindSimulator(sim, ModAsmFePluginIfBackend::hook, ModMsgPluginIf::hook, ModGuiPluginIf::hook,
                          ModEditorPluginIf::hook, true);
    // A failed start takes the same way out as a normal disable, so binding, entries and pointer
    // are undone in one place.
    if (!sim->simInit(this)) {
        simDisable();
        return;
    }
    // Set before enableAll, which reads it to choose the entry shown. A newly enabled simulator
    // therefore starts in hexadecimal, even if the last one was left in octal.
    base = LMico8v3xSim::eBaseHex;
    enableAll();
    sim->setBase(base);
}

void LMico8v3x::simDisable()
{
    if (!sim)
        return;
    if (commands.running()) {
        sim->simStop();
        return;
    }
    destroySim();
}

// Needs an existing simulator; both callers test for it. The steps mirror the start in reverse:
// exit, unbind, delete.
void LMico8v3x::destroySim()
{
    disablePending = false;
    if (actionsSim) {
        actionsSim->setEnabled(false);
        // Everything was just turned off, but this entry has to stay usable, as it is the way to
        // enable the simulator again.
        actionsSim->setEnabled(Action::eActionSimEn, true);
    }
    sim->simExit();
    nsProc::bindSimulator(sim, ModAsmFePluginIfBackend::hook, ModMsgPluginIf::hook, ModGuiPluginIf::hook,
                          ModEditorPluginIf::hook, false);
    delete sim;
    // The other methods test this pointer to learn whether a simulator exists, so it must not keep
    // the deleted address.
    sim = nullptr;
}

void LMico8v3x::setPcFromCursor()
{
    // The result decides about the step entries: false turns them off until a later call, such as
    // a reload that succeeds, turns them on.
    if (sim)
        setStepActionsEnabled(sim->setPcFromCursor());
}

void LMico8v3x::simRst()
{
    if (!sim)
        return;
    sim->simRst();
    // Every command again, the current base's own entry excepted; during a
    // run the wrapper does so when the run has ended. Without a program a
    // reset arms nothing (the simulator said why).
    if (!commands.running() && sim->hasProgram())
        enableAll();
}

void LMico8v3x::setBaseDec()
{
    if (!sim)
        return;
    // Remembered here as well as in the simulator, because enableAll needs it to show the right
    // entry again after a run. The hexadecimal and octal versions work alike.
    base = LMico8v3xSim::eBaseDec;
    if (actionsSim)
        actionsSim->setBaseShown(Action::eActionBaseDec);
    sim->setBase(LMico8v3xSim::eBaseDec);
}

void LMico8v3x::setBaseHex()
{
    if (!sim)
        return;
    base = LMico8v3xSim::eBaseHex;
    if (actionsSim)
        actionsSim->setBaseShown(Action::eActionBaseHex);
    sim->setBase(LMico8v3xSim::eBaseHex);
}

void LMico8v3x::setBaseOct()
{
    if (!sim)
        return;
    base = LMico8v3xSim::eBaseOct;
    if (actionsSim)
        actionsSim->setBaseShown(Action::eActionBaseOct);
    sim->setBase(LMico8v3xSim::eBaseOct);
}

// The argument is not read: the reload is tried either way, and its own result decides what is
// enabled.
void LMico8v3x::setAssembled(bool)
{
    simReload();
    // The run's SET directives and memory layout went into the record.
    if (cfgWidget && cfgWidget->hook)
        cfgWidget->hook->configChanged(cfgWidget);
}

void LMico8v3x::simReload()
{
    if (!sim)
        return;
    const bool ok = sim->simReload(this);
    setStepActionsEnabled(ok);
    // Within a run the result is kept for commandReturned, whose enableAll would otherwise turn
    // the step entries back on. After several reloads in one run the last one counts: a refusal
    // followed by a success leaves false.
    if (commands.runDepth() > 0)
        reloadRefusedInRun = !ok;
}

bool LMico8v3x::simAction(int action)
{
    return commands.trigger(actionsSim, action);
}

// Collects the state by name from the widgets. The map is empty when there is no simulator or no
// core view, so a caller has to expect missing keys.
QVariantMap LMico8v3x::simState()
{
    QVariantMap state;
    if (!sim || !sim->core())
        return state;
    sim->syncViews(); // read in a pause of a run: what the run has come to
    LMico8v3xSimCore* core = sim->core();
    state.insert(QStringLiteral("pc"), core->pc());
    state.insert(QStringLiteral("page"), core->pageLabel()->text());
    QVariantList regs;
    for (int i = 0; i < sim->config().regCount; ++i) {
        nsProc::ProcSimEdtNumeric* field = core->registers()->valueField(i);
        // A missing field adds 0 instead of being skipped, so position i in the list is always
        // register i.
        regs << (field ? field->value() : 0);
    }
    state.insert(QStringLiteral("registers"), regs);
    state.insert(QStringLiteral("carry"), core->carryBit() ? 1 : 0);
    state.insert(QStringLiteral("zero"), core->zeroBit() ? 1 : 0);
    state.insert(QStringLiteral("interrupt"), int(core->interrupt()));
    // Clock and depth fall back to 0 when their widget does not exist, so both keys are present in
    // every filled map.
    state.insert(QStringLiteral("clock"), sim->statusBar() ? sim->statusBar()->clockCount() : 0);
    state.insert(QStringLiteral("depth"), sim->callStack() ? sim->callStack()->count() : 0);
    state.insert(QStringLiteral("running"), sim->isRunning());
    return state;
}

} // namespace nsLMico8v3x
