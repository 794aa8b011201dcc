#include "ModConfig/ModConfig.h"

#include "Common/PluginRegistry.h"

namespace nsModConfig
{

ModConfig::ModConfig(QObject* parent)
    : QObject(parent)
{
}

void ModConfig::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModConfigPluginIf* pConfigPluginIf = dynamic_cast<ModConfigPluginIf*>(member)) {
            registerPlugin(pConfigPluginIf);
        }
    }
}

void ModConfig::registerPlugin(ModConfigPluginIf* plugin)
{
    nsPluginRegistry::add(configPluginList, plugin, static_cast<ModConfigHookIf*>(this));
}

void ModConfig::unregisterPlugin(ModConfigPluginIf* plugin)
{
    if (nsPluginRegistry::remove(configPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

} // namespace nsModConfig
