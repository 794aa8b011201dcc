#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6.h"

#include "ModProcessor/ProcCommon/ProcBackendBinding.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6AsmBe.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6ConfigWidget.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCtrl.h"

#include <cmath>

namespace nsXPBlze6
{

XPBlze6::XPBlze6()
    : QObject(nullptr)
{
    simControl = new XPBlze6SimCtrl(nullptr, this, this);
}

XPBlze6::~XPBlze6()
{
    delete simControl;
    simControl = nullptr;
    delete cfgWidget;
    delete backend;
    delete actions;
}

void XPBlze6::modInit()
{
    // Each activation gets a group of its own; the last one left the menus
    // when the plug-in was unregistered from the action service.
    if (simControl->retireActions()) {
        simControl->setActions(nullptr);
        delete actions;
    }
    actions = new nsXPBlze::XPBlzeActionsSim;
    actions->setEnabled(false);
    actions->setEnabled(nsXPBlze::XPBlzeActionsSim::eActionSimEn, true);
    connect(actions, &nsXPBlze::XPBlzeActionsSim::triggered, this, &XPBlze6::handleActionsSim);
    simControl->setActions(actions);
    if (!backend)
        backend = new XPBlze6AsmBe;
}

void XPBlze6::setSimHooks()
{
    XPBlze6SimCtrl::sHooks_t hooks;
    hooks.asmFe = ModAsmFePluginIfBackend::hook;
    hooks.msg = ModMsgPluginIf::hook;
    hooks.gui = ModGuiPluginIf::hook;
    hooks.editor = ModEditorPluginIf::hook;
    simControl->setHooks(hooks);
}

void XPBlze6::modInitIntermod()
{
    setSimHooks();
    nsProc::bindBackend(backend, ModMsgPluginIf::hook, ModAsmFePluginIfBackend::hook, true);
}

void XPBlze6::modExitIntermod()
{
    // The simulator goes first (a running one once its run call has returned).
    simControl->prjClose();
    nsProc::bindBackend(backend, ModMsgPluginIf::hook, ModAsmFePluginIfBackend::hook, false);
}

void XPBlze6::modExit()
{
    delete backend;
    backend = nullptr;
    if (simControl->retireActions()) {
        simControl->setActions(nullptr);
        delete actions;
    }
    actions = nullptr;
    simControl->setHooks(XPBlze6SimCtrl::sHooks_t());
}

nsModProcessor::ProcConfigPluginIf* XPBlze6::configWidget()
{
    if (!cfgWidget)
        cfgWidget = new XPBlze6ConfigWidget;
    return cfgWidget;
}

void XPBlze6::configWidgetSetConfig()
{
    if (cfgWidget)
        cfgWidget->setConfig(this);
}

void XPBlze6::configWidgetFetchConfig()
{
    if (cfgWidget)
        cfgWidget->config(this);
}

bool XPBlze6::configWidgetCloseRequest()
{
    setSimHooks();
    return simControl->configWidgetCloseRequest();
}

void XPBlze6::configWidgetClose()
{
    delete cfgWidget;
    cfgWidget = nullptr;
}

void XPBlze6::rdCfg()
{
    ModPrjHookIf* prj = ModPrjPluginIfInterMod::hook;
    if (!prj)
        return;
    const XPBlze6Config dflt;
    scrpdSize = prj->value(QStringLiteral("XPBlze6/scrpdSize"), dflt.scrpdSize);
    intVectorAddr = prj->value(QStringLiteral("XPBlze6/intVectorAddr"), dflt.intVectorAddr);
    clkFreq = static_cast<double>(prj->value(QStringLiteral("XPBlze6/clkFreq"), static_cast<int>(dflt.clkFreq)));
    pageSize = prj->value(QStringLiteral("XPBlze6/memMap/pageSize"), dflt.pageSize);
}

void XPBlze6::wrCfg()
{
    ModPrjHookIf* prj = ModPrjPluginIfInterMod::hook;
    if (!prj)
        return;
    prj->setValue(QStringLiteral("XPBlze6/scrpdSize"), scrpdSize);
    prj->setValue(QStringLiteral("XPBlze6/intVectorAddr"), intVectorAddr);
    // Whole Hz, truncated, within what the key holds.
    double hz = std::trunc(clkFreq);
    if (!(hz >= 0.0))
        hz = 0.0;
    else if (hz > maxClkFreq)
        hz = maxClkFreq;
    prj->setValue(QStringLiteral("XPBlze6/clkFreq"), static_cast<int>(hz));
    prj->setValue(QStringLiteral("XPBlze6/memMap/pageSize"), pageSize);
}

bool XPBlze6::simAction(int action)
{
    return simControl->triggerAction(action);
}

QVariantMap XPBlze6::simState()
{
    return simControl->simState();
}

bool XPBlze6::simStopForExit()
{
    return simControl->stopForExit();
}

QString XPBlze6::processorDefine()
{
    return backend ? backend->processorDefine() : QString();
}

QHash<QString, int>* XPBlze6::regNames()
{
    return backend ? backend->regNames() : nullptr;
}

QHash<QString, int>* XPBlze6::regBankNames()
{
    return backend ? backend->regBankNames() : nullptr;
}

bool XPBlze6::assembleStage1()
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfBackend::hook;
    int runPageSize = pageSize;
    int runPageCount = pageCount;
    bool sharedHigh = false;
    if (!fe || !fe->instMemConfig(&runPageSize, &runPageCount, &sharedHigh))
        return false;
    if (!backend)
        return false;
    // A page the 12-bit target field cannot address never reaches the record
    // (nor, through it, the project file).
    if (runPageSize > XPBlze6AsmBe::maxPageSize) {
        backend->signMsg(XPBlze6AsmBe::errIvldPageSize, nullptr, QString(), runPageSize);
        return false;
    }
    pageSize = runPageSize;
    pageCount = runPageCount;
    return backend->assembleStage1(this);
}

bool XPBlze6::assembleStage2()
{
    return backend ? backend->assembleStage2() : false;
}

void XPBlze6::setAssembled(bool assembled)
{
    // Every run reloads an enabled simulator, whatever its result.
    Q_UNUSED(assembled)
    simControl->setAssembled();
}

QList<QAction*> XPBlze6::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassSimulator && actions)
        return actions->menuActions();
    return {};
}

QList<QAction*> XPBlze6::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassSimulator && actions)
        return actions->toolBarActions();
    return {};
}

void XPBlze6::handleActionsSim(nsXPBlze::XPBlzeActionsSim::eAction_t action)
{
    simControl->handleActionsSim(action);
}

} // namespace nsXPBlze6
