// The Mico8 plug-in's simulator side: enabling and disabling the simulator
// and turning the simulator actions into its operations.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3x.h"

#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace nsLMico8v3x
{

using Action = nsLMico::LMicoActionsSim;

void LMico8v3x::handleActionsSim(nsLMico::LMicoActionsSim::eAction_t action)
{
    if (action == Action::eActionSimEn) {
        if (sim && running()) {
            sim->simStop();
            return;
        }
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
        runCommand(action);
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
        sim->simNextInstruction();
        break;
    case Action::eActionInterrupt:
        sim->simInt();
        break;
    default:
        break;
    }
}

void LMico8v3x::runCommand(nsLMico::LMicoActionsSim::eAction_t action)
{
    if (running()) {
        sim->simStop();
        return;
    }
    if (actionsSim) {
        for (Action::eAction_t a : {Action::eActionRun, Action::eActionNextLine, Action::eActionToEndOfCall,
                                    Action::eActionToCursor})
            actionsSim->setEnabled(a, a == action);
        actionsSim->setEnabled(Action::eActionNextInstruction, false);
        actionsSim->setEnabled(Action::eActionSetPc, false);
    }
    ++runDepth;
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
    default:
        sim->simToCursor();
        break;
    }
    --runDepth;
    if (runDepth > 0)
        return;
    if (disablePending && sim)
        destroySim();
    else if (sim)
        enableAll();
    if (closeWindow) {
        // Back in the event loop first: closing runs the exit passes, which
        // delete what this call still stands in (the action group's signal).
        QPointer<QWidget> window = closeWindow;
        closeWindow.clear();
        QTimer::singleShot(0, window, [window] {
            if (window)
                window->close();
        });
    }
    if (retiredActions) {
        // Still inside the group's signal: it goes when control is back in the event loop.
        retiredActions->deleteLater();
        retiredActions = nullptr;
    }
}

void LMico8v3x::enableAll()
{
    if (!actionsSim)
        return;
    actionsSim->setEnabled(true);
    actionsSim->setEnabled(Action::eActionBaseHex, base != LMico8v3xSim::eBaseHex);
    actionsSim->setEnabled(Action::eActionBaseDec, base != LMico8v3xSim::eBaseDec);
    actionsSim->setEnabled(Action::eActionBaseOct, base != LMico8v3xSim::eBaseOct);
}

void LMico8v3x::setStepActionsEnabled(bool enabled)
{
    if (!actionsSim)
        return;
    for (Action::eAction_t a : {Action::eActionRun, Action::eActionNextLine, Action::eActionNextInstruction,
                                Action::eActionToEndOfCall, Action::eActionToCursor})
        actionsSim->setEnabled(a, enabled);
    // A request can be made whenever the simulator exists.
    actionsSim->setEnabled(Action::eActionInterrupt, sim != nullptr);
}

void LMico8v3x::simEnableDisable()
{
    if (sim) {
        simDisable();
        return;
    }
    sim = new LMico8v3xSim;
    if (ModAsmFePluginIfBackend::hook)
        ModAsmFePluginIfBackend::hook->registerPlugin(static_cast<ModAsmFePluginIfInterMod*>(sim));
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->registerPlugin(static_cast<ModMsgPluginIf*>(sim));
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->registerPlugin(static_cast<ModGuiPluginIf*>(sim));
    if (ModEditorPluginIf::hook)
        ModEditorPluginIf::hook->registerPlugin(static_cast<ModEditorPluginIfSimulator*>(sim));
    if (!sim->simInit(this)) {
        simDisable();
        return;
    }
    base = LMico8v3xSim::eBaseHex;
    enableAll();
    sim->setBase(base);
}

void LMico8v3x::simDisable()
{
    if (!sim)
        return;
    if (running()) {
        sim->simStop();
        return;
    }
    destroySim();
}

void LMico8v3x::destroySim()
{
    disablePending = false;
    if (actionsSim) {
        actionsSim->setEnabled(false);
        actionsSim->setEnabled(Action::eActionSimEn, true);
    }
    sim->simExit();
    if (ModAsmFePluginIfBackend::hook)
        ModAsmFePluginIfBackend::hook->unregisterPlugin(static_cast<ModAsmFePluginIfInterMod*>(sim));
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->unregisterPlugin(static_cast<ModMsgPluginIf*>(sim));
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->unregisterPlugin(static_cast<ModGuiPluginIf*>(sim));
    if (ModEditorPluginIf::hook)
        ModEditorPluginIf::hook->unregisterPlugin(static_cast<ModEditorPluginIfSimulator*>(sim));
    delete sim;
    sim = nullptr;
}

void LMico8v3x::setPcFromCursor()
{
    if (sim)
        setStepActionsEnabled(sim->setPcFromCursor());
}

void LMico8v3x::simRst()
{
    if (!sim)
        return;
    sim->simRst();
    // Every command again, the current base's own entry excepted; during a
    // run the wrapper does so when the run has ended.
    if (!running())
        enableAll();
}

void LMico8v3x::setBaseDec()
{
    if (!sim)
        return;
    base = LMico8v3xSim::eBaseDec;
    if (actionsSim) {
        actionsSim->setEnabled(Action::eActionBaseDec, false);
        actionsSim->setEnabled(Action::eActionBaseHex, true);
        actionsSim->setEnabled(Action::eActionBaseOct, true);
    }
    sim->setBase(LMico8v3xSim::eBaseDec);
}

void LMico8v3x::setBaseHex()
{
    if (!sim)
        return;
    base = LMico8v3xSim::eBaseHex;
    if (actionsSim) {
        actionsSim->setEnabled(Action::eActionBaseHex, false);
        actionsSim->setEnabled(Action::eActionBaseDec, true);
        actionsSim->setEnabled(Action::eActionBaseOct, true);
    }
    sim->setBase(LMico8v3xSim::eBaseHex);
}

void LMico8v3x::setBaseOct()
{
    if (!sim)
        return;
    base = LMico8v3xSim::eBaseOct;
    if (actionsSim) {
        actionsSim->setEnabled(Action::eActionBaseOct, false);
        actionsSim->setEnabled(Action::eActionBaseDec, true);
        actionsSim->setEnabled(Action::eActionBaseHex, true);
    }
    sim->setBase(LMico8v3xSim::eBaseOct);
}

void LMico8v3x::setAssembled(bool)
{
    simReload();
}

void LMico8v3x::simReload()
{
    if (sim)
        setStepActionsEnabled(sim->simReload(this));
}

bool LMico8v3x::simStopForExit()
{
    if (!sim || runDepth == 0)
        return false;
    sim->simStop();
    if (sim->core())
        closeWindow = sim->core()->window();
    return true;
}

bool LMico8v3x::simAction(int action)
{
    if (!actionsSim)
        return false;
    for (QAction* entry : actionsSim->menuActions()) {
        if (entry->isSeparator() || !entry->data().isValid() || entry->data().toInt() != action)
            continue;
        if (!entry->isEnabled())
            return false;
        entry->trigger();
        return true;
    }
    return false;
}

QVariantMap LMico8v3x::simState()
{
    QVariantMap state;
    if (!sim || !sim->core())
        return state;
    LMico8v3xSimCore* core = sim->core();
    state.insert(QStringLiteral("pc"), core->pc());
    state.insert(QStringLiteral("page"), core->pageLabel()->text());
    QVariantList regs;
    for (int i = 0; i < sim->config().regCount; ++i) {
        nsProc::ProcSimEdtNumeric* field = core->registers()->valueField(i);
        regs << (field ? field->value() : 0);
    }
    state.insert(QStringLiteral("registers"), regs);
    state.insert(QStringLiteral("carry"), core->carryBit() ? 1 : 0);
    state.insert(QStringLiteral("zero"), core->zeroBit() ? 1 : 0);
    state.insert(QStringLiteral("interrupt"), int(core->interrupt()));
    state.insert(QStringLiteral("clock"), sim->statusBar() ? sim->statusBar()->clockCount() : 0);
    state.insert(QStringLiteral("depth"), sim->callStack() ? sim->callStack()->count() : 0);
    state.insert(QStringLiteral("running"), sim->isRunning());
    return state;
}

} // namespace nsLMico8v3x
