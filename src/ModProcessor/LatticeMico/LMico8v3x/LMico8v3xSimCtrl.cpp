// The Mico8 plug-in's simulator side: enabling and disabling the simulator
// and turning the simulator actions into its operations.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3x.h"

#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

namespace nsLMico8v3x
{

using Action = nsLMico::LMicoActionsSim;

void LMico8v3x::handleActionsSim(nsLMico::LMicoActionsSim::eAction_t action)
{
    if (action == Action::eActionSimEn) {
        simEnableDisable();
        return;
    }
    if (!sim)
        return;
    switch (action) {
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
        // The run modes come with the run loops.
        break;
    }
}

void LMico8v3x::setStepActionsEnabled(bool enabled)
{
    if (!actionsSim)
        return;
    for (Action::eAction_t a : {Action::eActionRun, Action::eActionNextLine, Action::eActionToEndOfCall,
                                Action::eActionToCursor})
        actionsSim->setEnabled(a, false);
    actionsSim->setEnabled(Action::eActionNextInstruction, enabled);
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
    if (actionsSim) {
        actionsSim->setEnabled(true);
        actionsSim->setEnabled(Action::eActionBaseHex, false);
        actionsSim->setEnabled(Action::eActionBaseDec, true);
        actionsSim->setEnabled(Action::eActionBaseOct, true);
    }
    setStepActionsEnabled(true);
    sim->setBase(LMico8v3xSim::eBaseHex);
}

void LMico8v3x::simDisable()
{
    if (!sim)
        return;
    if (sim->isRunning()) {
        sim->simStop();
        return;
    }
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
    // Every command again, the current base's own entry excepted.
    if (actionsSim) {
        for (Action::eAction_t a : {Action::eActionSimEn, Action::eActionReset, Action::eActionSetPc})
            actionsSim->setEnabled(a, true);
    }
    setStepActionsEnabled(true);
}

void LMico8v3x::setBaseDec()
{
    if (!sim)
        return;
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

} // namespace nsLMico8v3x
