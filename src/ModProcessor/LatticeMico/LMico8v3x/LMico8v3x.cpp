#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3x.h"

#include "ModProcessor/ProcCommon/ProcBackendBinding.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xAsmBe.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfigWidget.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

#include <cmath>

namespace nsLMico8v3x
{

namespace
{

const QString keyScrpdSize = QStringLiteral("LMico8v3x/scrpdSize");
const QString keyClkFreq = QStringLiteral("LMico8v3x/clkFreq");
const QString keyInstrClkCnt = QStringLiteral("LMico8v3x/instrClkCnt");
const QString keyRegCount = QStringLiteral("LMico8v3x/regCount");
const QString keyPageSize = QStringLiteral("LMico8v3x/memMap/pageSize");

} // namespace

LMico8v3x::LMico8v3x()
    : QObject(nullptr)
    , commands({this, [this](int action) { dispatch(action); },
                [this] {
                    if (sim)
                        sim->simStop();
                },
                [this] { return sim && sim->isRunning(); }})
{
}

LMico8v3x::~LMico8v3x()
{
    delete sim;
    delete actionsSim;
    delete cfgWidget;
    delete asmBe;
}

QString LMico8v3x::processorName()
{
    return QStringLiteral("Lattice Mico8 v3.x");
}

void LMico8v3x::modInit()
{
    // A new group on every activation; the one of an earlier activation went in modExit.
    delete actionsSim;
    actionsSim = new nsLMico::LMicoActionsSim(nullptr);
    actionsSim->setEnabled(false);
    actionsSim->setEnabled(nsLMico::LMicoActionsSim::eActionSimEn, true);
    connect(actionsSim, &nsLMico::LMicoActionsSim::triggered, this,
            [this](int action, const QString& route) { commands.handle(action, route); });
    if (!asmBe)
        asmBe = new LMico8v3xAsmBe;
}

void LMico8v3x::modInitIntermod()
{
    nsProc::bindBackend(asmBe, ModMsgPluginIf::hook, ModAsmFePluginIfBackend::hook, true);
}

void LMico8v3x::modExitIntermod()
{
    if (sim && commands.running()) {
        // The program goes with the project or the processor: nothing runs on it
        // any more, and the simulator goes once the run call has returned.
        sim->simAbort();
        disablePending = true;
    } else {
        simDisable();
    }
    nsProc::bindBackend(asmBe, ModMsgPluginIf::hook, ModAsmFePluginIfBackend::hook, false);
}

void LMico8v3x::modExit()
{
    delete asmBe;
    asmBe = nullptr;
    // The action service has let go of the group by now; during a command
    // the wrapper still stands in its signal and deletes it afterwards.
    if (commands.retire(actionsSim))
        delete actionsSim;
    actionsSim = nullptr;
}

nsModProcessor::ProcConfigPluginIf* LMico8v3x::configWidget()
{
    if (!cfgWidget)
        cfgWidget = new LMico8v3xConfigWidget(nullptr);
    return cfgWidget;
}

void LMico8v3x::configWidgetSetConfig()
{
    if (cfgWidget)
        cfgWidget->setConfig(this);
}

void LMico8v3x::configWidgetFetchConfig()
{
    if (!cfgWidget)
        return;
    cfgWidget->config(this);
    simReload();
}

void LMico8v3x::configWidgetUpdateConfig()
{
    if (cfgWidget)
        cfgWidget->updateConfig(this);
}

bool LMico8v3x::configWidgetCloseRequest()
{
    if (!sim)
        return true;
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showErrorMessage(tr("The simulator must be disabled before closing the configuration dialog."),
                                               QUrl(), nsModMsg::MsgUrl());
    return false;
}

void LMico8v3x::configWidgetClose()
{
    delete cfgWidget;
    cfgWidget = nullptr;
}

void LMico8v3x::rdCfg()
{
    ModPrjHookIf* prj = ModPrjPluginIfInterMod::hook;
    if (!prj)
        return;
    const LMico8v3xConfig fresh;
    scrpdSize = prj->value(keyScrpdSize, fresh.scrpdSize);
    clkFreq = prj->value(keyClkFreq, int(fresh.clkFreq));
    instrClkCnt = prj->value(keyInstrClkCnt, fresh.instrClkCnt);
    // Only 16 and 32 exist; any other count is shown and used as 32, so a
    // project file cannot make the simulator build thousands of registers.
    regCount = prj->value(keyRegCount, fresh.regCount) == 16 ? 16 : 32;
    pageSize = prj->value(keyPageSize, fresh.pageSize);
}

void LMico8v3x::wrCfg()
{
    ModPrjHookIf* prj = ModPrjPluginIfInterMod::hook;
    if (!prj)
        return;
    prj->setValue(keyScrpdSize, scrpdSize);
    // A directive may have set a frequency beyond the integer key; it is kept in range.
    const double hz = std::trunc(clkFreq);
    prj->setValue(keyClkFreq, hz >= 2147483647.0 ? 2147483647 : hz <= 0 ? 0 : int(hz));
    prj->setValue(keyInstrClkCnt, instrClkCnt);
    prj->setValue(keyRegCount, regCount);
    prj->setValue(keyPageSize, pageSize);
}

QList<QAction*> LMico8v3x::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass != ModActionHookIf::eActionClassSimulator || !actionsSim)
        return QList<QAction*>();
    return actionsSim->menuActions();
}

QList<QAction*> LMico8v3x::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass != ModActionHookIf::eActionClassSimulator || !actionsSim)
        return QList<QAction*>();
    return actionsSim->toolBarActions();
}

QString LMico8v3x::processorDefine()
{
    return asmBe ? asmBe->processorDefine() : QString();
}

QHash<QString, int>* LMico8v3x::regNames()
{
    return asmBe ? asmBe->regNames() : nullptr;
}

bool LMico8v3x::assembleStage1()
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfBackend::hook;
    if (!asmBe || !fe || !fe->instMemConfig(&pageSize, &pageCount, &sharedHigh))
        return false;
    return asmBe->assembleStage1(this);
}

bool LMico8v3x::assembleStage2()
{
    return asmBe ? asmBe->assembleStage2() : false;
}

} // namespace nsLMico8v3x
