#include "ModProcessor/ModProcessor.h"

#include "Common/EventRuns.h"
#include "ModProcessor/ModProcessorIf.h"
#include "ModProcessor/ProcConfigPage.h"
#include "ModProcessor/ProcList.h"

namespace nsModProcessor
{

namespace
{
const QString keyProcessor = QStringLiteral("ModProcessor/processor");
} // namespace

ModProcessor::ModProcessor(QObject* parent)
    : ModProcessor(parent, new ProcList)
{
}

ModProcessor::ModProcessor(QObject* parent, ProcList* list)
    : QObject(parent)
    , procList(list ? list : new ProcList)
{
}

ModProcessor::~ModProcessor()
{
    // The services may be gone already at this point: nothing is unregistered.
    delete page;
    delete procList;
}

void ModProcessor::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    // The module offers no plug-in interface of its own.
    Q_UNUSED(modList)
}

void ModProcessor::modInitIntermod()
{
    if (ModScriptPluginIf::hook)
        ModScriptPluginIf::hook->registerObject(this, QStringLiteral("processor"));
}

bool ModProcessor::simAction(int action)
{
    // Once the end is due the command would begin nothing. Otherwise it is
    // made at once, also while an operation waits for a run (a run it
    // begins stops at its first pause); switching the simulator (0) and a
    // reset (7) wait themselves.
    if (nsEventRuns::endDue())
        return false;
    return active ? active->simAction(action) : false;
}

QVariantMap ModProcessor::simState()
{
    return active ? active->simState() : QVariantMap();
}

void ModProcessor::prjOpen()
{
    const ProcConfig defaults;
    processor = ModPrjPluginIf::hook ? ModPrjPluginIf::hook->value(keyProcessor, defaults.processor)
                                     : defaults.processor;
    setupProcessorIf(procList->interface(processor));
    if (active)
        active->rdCfg();
}

void ModProcessor::prjSave()
{
    if (ModPrjPluginIf::hook)
        ModPrjPluginIf::hook->setValue(keyProcessor, processor);
    if (active)
        active->wrCfg();
}

void ModProcessor::prjClose()
{
    setupProcessorIf(nullptr);
    // Without a project there is no choice: a settings dialog applied now
    // must not bring the closed project's processor back.
    processor = ProcConfig().processor;
}

void ModProcessor::setupProcessorIf(ProcPluginIf* next)
{
    if (next == active)
        return;
    if (active)
        deactivate(active);
    active = nullptr;
    if (next)
        activate(next);
    active = next;
}

// The registration order is not the reverse of the unregistration order;
// the plug-ins rely on both as they stand.
void ModProcessor::deactivate(ProcPluginIf* plugin)
{
    plugin->modExitIntermod();
    if (ModPrjPluginIf::hook)
        ModPrjPluginIf::hook->unregisterPlugin(static_cast<ModPrjPluginIfInterMod*>(plugin));
    if (ModCfgAppPluginIfInterMod::hook)
        ModCfgAppPluginIfInterMod::hook->unregisterPlugin(static_cast<ModCfgAppPluginIfInterMod*>(plugin));
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->unregisterPlugin(static_cast<ModGuiPluginIf*>(plugin));
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->unregisterPlugin(static_cast<ModMsgPluginIf*>(plugin));
    if (ModEditorPluginIfInterMod::hook)
        ModEditorPluginIfInterMod::hook->unregisterPlugin(static_cast<ModEditorPluginIf*>(plugin));
    if (ModAsmFePluginIfInterMod::hook)
        ModAsmFePluginIfInterMod::hook->unregisterPlugin(static_cast<ModAsmFePluginIfBackend*>(plugin));
    if (ModActionPluginIfInterMod::hook)
        ModActionPluginIfInterMod::hook->unregisterPlugin(static_cast<ModActionPluginIf*>(plugin));
    plugin->modExit();
}

void ModProcessor::activate(ProcPluginIf* plugin)
{
    plugin->modInit();
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->registerPlugin(static_cast<ModGuiPluginIf*>(plugin));
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->registerPlugin(static_cast<ModMsgPluginIf*>(plugin));
    if (ModEditorPluginIfInterMod::hook)
        ModEditorPluginIfInterMod::hook->registerPlugin(static_cast<ModEditorPluginIf*>(plugin));
    if (ModAsmFePluginIfInterMod::hook)
        ModAsmFePluginIfInterMod::hook->registerPlugin(static_cast<ModAsmFePluginIfBackend*>(plugin));
    if (ModActionPluginIfInterMod::hook)
        ModActionPluginIfInterMod::hook->registerPlugin(static_cast<ModActionPluginIf*>(plugin));
    if (ModCfgAppPluginIfInterMod::hook)
        ModCfgAppPluginIfInterMod::hook->registerPlugin(static_cast<ModCfgAppPluginIfInterMod*>(plugin));
    if (ModPrjPluginIf::hook)
        ModPrjPluginIf::hook->registerPlugin(static_cast<ModPrjPluginIfInterMod*>(plugin));
    plugin->modInitIntermod();
}

nsModConfig::ModConfigPagePluginIf* ModProcessor::configPage(int index)
{
    Q_UNUSED(index)
    if (!page) {
        page = new ProcConfigPage(procList, nullptr);
        connect(page, &ProcConfigPage::processorConfigChanged, this, [this]() {
            if (ModConfigPluginIf::hook)
                ModConfigPluginIf::hook->configChanged(this);
        });
    }
    return page;
}

void ModProcessor::configPageUpdate(nsModConfig::ModConfigPagePluginIf* configPagePluginIf)
{
    Q_UNUSED(configPagePluginIf)
    if (page)
        page->updateConfig();
}

void ModProcessor::configPageSetConfig(nsModConfig::ModConfigPagePluginIf* configPagePluginIf)
{
    Q_UNUSED(configPagePluginIf)
    if (page)
        page->setConfig(this);
}

bool ModProcessor::configPageCloseRequest()
{
    return active ? active->configWidgetCloseRequest() : true;
}

void ModProcessor::configPageClose(bool apply)
{
    if (!page)
        return;
    if (apply) {
        processor = page->config().processor;
        setupProcessorIf(procList->interface(processor));
        if (active)
            active->configWidgetFetchConfig();
    }
    delete page;
    page = nullptr;
}

} // namespace nsModProcessor
