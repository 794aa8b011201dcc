/*
 * Ties a PicoBlaze plug-in's settings record, assembler back end, settings widget and simulator
 * control to the program's module life cycle. The simulator control lives as long as the plug-in,
 * while modInit() creates the back end and the actions, and modExit() gives them up. In between,
 * modInitIntermod() hands out the service hooks and modExitIntermod() closes the simulator before
 * it unbinds the back end. An assembler run stores its memory layout in the record, passes through
 * the back end's two stages and ends in setAssembled(), which updates the simulator and an open
 * settings widget.
 */
#ifndef XPBLZEPLUGINIMPL_H
#define XPBLZEPLUGINIMPL_H

// Included by the PicoBlaze plug-in sources only, after the headers of their
// back end, settings widget and simulator control.

#include "ModProcessor/ProcCommon/ProcBackendBinding.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzePlugin.h"

namespace nsXPBlze
{

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::XPBlzePlugin(QObject* owner)
{
    // The derived plug-in is not constructed yet, so a virtual call through `this` from the
    // control's constructor would not reach the derived overrides.
    simControl = new SimCtrl(nullptr, this, owner);
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::~XPBlzePlugin()
{
    // The control goes first, while the record and the actions it was given still exist. Deleting
    // it also takes it off its QObject parent, so the owner does not delete it again; this
    // requires the owner to outlive this base.
    delete simControl;
    simControl = nullptr;
    delete cfgWidget;
    delete backend;
    delete actions;
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
void XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::modInit()
{
    // Each activation gets a group of its own; the last one left the menus
    // when the plug-in was unregistered from the action service.
    if (simControl->retireActions()) {
        // The control lets go of the group before it is deleted, so it is not left with a dangling
        // pointer. After modExit() `actions` is null and the delete does nothing.
        simControl->setActions(nullptr);
        delete actions;
    }
    actions = new XPBlzeActionsSim;
    // The whole group is disabled first and the simulator switch enabled after it; the other way
    // round the switch would be disabled too.
    actions->setEnabled(false);
    actions->setEnabled(XPBlzeActionsSim::eActionSimEn, true);
    simControl->setActions(actions);
    // The connection belongs to this new group and ends when the group is deleted, so a later
    // activation does not trigger the handler twice.
    QObject::connect(actions, &XPBlzeActionsSim::triggered, simControl, &SimCtrl::handleActionsSim);
    if (!backend)
        backend = new AsmBe;
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
void XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::setSimHooks()
{
    // Several base classes have a member named `hook`, so each one has to be named with its class.
    typename SimCtrl::sHooks_t hooks;
    hooks.asmFe = ModAsmFePluginIfBackend::hook;
    hooks.msg = ModMsgPluginIf::hook;
    hooks.gui = ModGuiPluginIf::hook;
    hooks.editor = ModEditorPluginIf::hook;
    simControl->setHooks(hooks);
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
void XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::modInitIntermod()
{
    setSimHooks();
    // The back end must exist by now, so modInit() has to run first. The last argument is true to
    // bind and false to unbind.
    nsProc::bindBackend(backend, ModMsgPluginIf::hook, ModAsmFePluginIfBackend::hook, true);
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
void XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::modExitIntermod()
{
    // The simulator goes first (a running one once its run call has returned).
    simControl->prjClose();
    nsProc::bindBackend(backend, ModMsgPluginIf::hook, ModAsmFePluginIfBackend::hook, false);
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
void XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::modExit()
{
    delete backend;
    backend = nullptr;
    // The group is deleted here only if the control agrees to retire it. Otherwise it is left
    // alive and the plug-in just drops its own pointer, so the next modInit() starts with a new
    // group.
    if (simControl->retireActions()) {
        simControl->setActions(nullptr);
        delete actions;
    }
    actions = nullptr;
    simControl->setHooks(typename SimCtrl::sHooks_t());
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
nsModProcessor::ProcConfigPluginIf* XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::configWidget()
{
    // Created on first request and kept until configWidgetClose(). The plug-in owns it, so the
    // caller must not delete it.
    if (!cfgWidget)
        cfgWidget = new ConfigWidget;
    return cfgWidget;
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
void XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::configWidgetSetConfig()
{
    // `this` is the plug-in's own Config base, so the widget gets the live record that assembler
    // runs also use, not a copy.
    if (cfgWidget)
        cfgWidget->setConfig(this);
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
void XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::configWidgetFetchConfig()
{
    if (cfgWidget)
        cfgWidget->config(this);
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
void XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::configWidgetUpdateConfig()
{
    if (cfgWidget)
        cfgWidget->updateConfig(this);
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
bool XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::configWidgetCloseRequest()
{
    // The hooks are collected afresh, so the control has the current ones even if
    // modInitIntermod() has not run yet or modExit() has replaced them.
    setSimHooks();
    return simControl->configWidgetCloseRequest();
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
void XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::configWidgetClose()
{
    delete cfgWidget;
    // The null pointer makes the other widget functions do nothing and lets the next
    // configWidget() call create a new widget.
    cfgWidget = nullptr;
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
bool XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::simAction(int action)
{
    return simControl->triggerAction(action);
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
QVariantMap XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::simState()
{
    return simControl->simState();
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
QString XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::processorDefine()
{
    return backend ? backend->processorDefine() : QString();
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
QHash<QString, int>* XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::regNames()
{
    return backend ? backend->regNames() : nullptr;
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
bool XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::assembleStage1()
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfBackend::hook;
    // The layout goes through local copies that start from the record's values, so a run refused
    // before stage 1 leaves the record as it was.
    int runPageSize = Config::pageSize;
    int runPageCount = Config::pageCount;
    bool sharedHigh = false;
    if (!fe || !fe->instMemConfig(&runPageSize, &runPageCount, &sharedHigh))
        return false;
    if (!backend)
        return false;
    // A page the processor cannot address never reaches the record (nor,
    // through it, the project file).
    if (!acceptPageSize(runPageSize))
        return false;
    // Stored before stage 1 because the back end receives this record. The new layout stays in
    // place even if stage 1 then fails.
    Config::pageSize = runPageSize;
    Config::pageCount = runPageCount;
    return backend->assembleStage1(this);
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
bool XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::assembleStage2()
{
    // Without a back end the stage fails, so the run cannot pass as assembled.
    return backend ? backend->assembleStage2() : false;
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
void XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::setAssembled(bool assembled)
{
    // Every run reloads an enabled simulator, whatever its result.
    Q_UNUSED(assembled)
    simControl->setAssembled();
    // The run's SET directives and memory layout went into the record.
    if (cfgWidget && cfgWidget->hook)
        cfgWidget->hook->configChanged(cfgWidget);
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
QList<QAction*> XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::menuActions(
    ModActionHookIf::eActionClass_t actionClass)
{
    // `actions` is null before modInit() and after modExit(); the menus then get an empty list.
    if (actionClass == ModActionHookIf::eActionClassSimulator && actions)
        return actions->menuActions();
    return {};
}

template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
QList<QAction*> XPBlzePlugin<Config, AsmBe, ConfigWidget, SimCtrl>::toolBarActions(
    ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassSimulator && actions)
        return actions->toolBarActions();
    return {};
}

} // namespace nsXPBlze

#endif // XPBLZEPLUGINIMPL_H
