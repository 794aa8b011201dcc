#include "ModAsmFe/ModAsmFe.h"

#include "Common/PluginRegistry.h"

namespace nsModAsmFe
{

ModAsmFe::ModAsmFe(QObject* parent)
    : QObject(parent)
{
}

void ModAsmFe::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModAsmFePluginIf* pAsmFePluginIf = dynamic_cast<ModAsmFePluginIf*>(member)) {
            registerPlugin(pAsmFePluginIf);
        } else if (ModAsmFePluginIfInterMod* pAsmFePluginIfInterMod = dynamic_cast<ModAsmFePluginIfInterMod*>(member)) {
            registerPlugin(pAsmFePluginIfInterMod);
        } else if (ModAsmFePluginIfBackend* pAsmFePluginIfBackend = dynamic_cast<ModAsmFePluginIfBackend*>(member)) {
            registerPlugin(pAsmFePluginIfBackend);
        }
    }
}

void ModAsmFe::registerPlugin(ModAsmFePluginIf* plugin)
{
    nsPluginRegistry::add(asmFePluginList, plugin, static_cast<ModAsmFeHookIf*>(this));
}

void ModAsmFe::unregisterPlugin(ModAsmFePluginIf* plugin)
{
    if (nsPluginRegistry::remove(asmFePluginList, plugin))
        nsPluginRegistry::release(plugin);
}

void ModAsmFe::registerPlugin(ModAsmFePluginIfInterMod* plugin)
{
    nsPluginRegistry::attach(plugin, static_cast<ModAsmFeHookIf*>(this));
}

void ModAsmFe::unregisterPlugin(ModAsmFePluginIfInterMod* plugin)
{
    nsPluginRegistry::release(plugin);
}

void ModAsmFe::registerPlugin(ModAsmFePluginIfBackend* plugin)
{
    if (!plugin)
        return;
    asmFePluginIfBackend = plugin;
    plugin->hook = this;
}

void ModAsmFe::unregisterPlugin(ModAsmFePluginIfBackend* plugin)
{
    if (!plugin)
        return;
    asmFePluginIfBackend = nullptr;
    plugin->hook = nullptr;
}

} // namespace nsModAsmFe
