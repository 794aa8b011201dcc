#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3.h"

#include "ModProcessor/ProcCommon/ProcBackendBinding.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3AsmBe.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3ConfigWidget.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3SimCtrl.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzeAsmBeCommon.h"

namespace nsXPBlze3
{

XPBlze3::XPBlze3()
    : QObject(nullptr)
{
    simControl = new XPBlze3SimCtrl(nullptr, this, this);
}

XPBlze3::~XPBlze3()
{
    delete simControl;
    simControl = nullptr;
    delete cfgWidget;
    delete backend;
    delete actions;
}

void XPBlze3::modInit()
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
    connect(actions, &nsXPBlze::XPBlzeActionsSim::triggered, this, &XPBlze3::handleActionsSim);
    simControl->setActions(actions);
    if (!backend)
        backend = new XPBlze3AsmBe;
}

void XPBlze3::setSimHooks()
{
    nsXPBlze6::XPBlze6SimCtrl::sHooks_t hooks;
    hooks.asmFe = ModAsmFePluginIfBackend::hook;
    hooks.msg = ModMsgPluginIf::hook;
    hooks.gui = ModGuiPluginIf::hook;
    hooks.editor = ModEditorPluginIf::hook;
    simControl->setHooks(hooks);
}

void XPBlze3::modInitIntermod()
{
    setSimHooks();
    nsProc::bindBackend(backend, ModMsgPluginIf::hook, ModAsmFePluginIfBackend::hook, true);
}

void XPBlze3::modExitIntermod()
{
    // The simulator goes first (a running one once its run call has returned).
    simControl->prjClose();
    nsProc::bindBackend(backend, ModMsgPluginIf::hook, ModAsmFePluginIfBackend::hook, false);
}

void XPBlze3::modExit()
{
    delete backend;
    backend = nullptr;
    if (simControl->retireActions()) {
        simControl->setActions(nullptr);
        delete actions;
    }
    actions = nullptr;
    simControl->setHooks(nsXPBlze6::XPBlze6SimCtrl::sHooks_t());
}

nsModProcessor::ProcConfigPluginIf* XPBlze3::configWidget()
{
    if (!cfgWidget)
        cfgWidget = new XPBlze3ConfigWidget;
    return cfgWidget;
}

void XPBlze3::configWidgetSetConfig()
{
    if (cfgWidget)
        cfgWidget->setConfig(this);
}

void XPBlze3::configWidgetFetchConfig()
{
    if (cfgWidget)
        cfgWidget->config(this);
}

bool XPBlze3::configWidgetCloseRequest()
{
    setSimHooks();
    return simControl->configWidgetCloseRequest();
}

bool XPBlze3::simAction(int action)
{
    return simControl->triggerAction(action);
}

QVariantMap XPBlze3::simState()
{
    return simControl->simState();
}

bool XPBlze3::simStopForExit()
{
    return simControl->stopForExit();
}

void XPBlze3::configWidgetClose()
{
    delete cfgWidget;
    cfgWidget = nullptr;
}

void XPBlze3::rdCfg()
{
    ModPrjHookIf* prj = ModPrjPluginIfInterMod::hook;
    if (!prj)
        return;
    const XPBlze3Config dflt;
    clkFreq = static_cast<double>(prj->value(QStringLiteral("XPBlze3/clkFreq"), static_cast<int>(dflt.clkFreq)));
    pageSize = prj->value(QStringLiteral("XPBlze3/memMap/pageSize"), dflt.pageSize);
}

void XPBlze3::wrCfg()
{
    ModPrjHookIf* prj = ModPrjPluginIfInterMod::hook;
    if (!prj)
        return;
    prj->setValue(QStringLiteral("XPBlze3/clkFreq"), nsXPBlze::clkFreqKeyValue(clkFreq));
    prj->setValue(QStringLiteral("XPBlze3/memMap/pageSize"), pageSize);
}

QString XPBlze3::processorDefine()
{
    return backend ? backend->processorDefine() : QString();
}

QHash<QString, int>* XPBlze3::regNames()
{
    return backend ? backend->regNames() : nullptr;
}

bool XPBlze3::assembleStage1()
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfBackend::hook;
    int runPageSize = pageSize;
    int runPageCount = pageCount;
    bool sharedHigh = false;
    if (!fe || !fe->instMemConfig(&runPageSize, &runPageCount, &sharedHigh))
        return false;
    if (!backend)
        return false;
    pageSize = runPageSize;
    pageCount = runPageCount;
    return backend->assembleStage1(this);
}

bool XPBlze3::assembleStage2()
{
    return backend ? backend->assembleStage2() : false;
}

void XPBlze3::setAssembled(bool assembled)
{
    // Every run reloads an enabled simulator, whatever its result.
    Q_UNUSED(assembled)
    simControl->setAssembled();
}

QList<QAction*> XPBlze3::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassSimulator && actions)
        return actions->menuActions();
    return {};
}

QList<QAction*> XPBlze3::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassSimulator && actions)
        return actions->toolBarActions();
    return {};
}

void XPBlze3::handleActionsSim(nsXPBlze::XPBlzeActionsSim::eAction_t action)
{
    simControl->handleActionsSim(action);
}

} // namespace nsXPBlze3
