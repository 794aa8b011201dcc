#include "ModSources/ModSources.h"

#include "Common/PluginRegistry.h"

namespace nsModSources
{

ModSources::ModSources(QObject* parent)
    : QObject(parent)
{
}

void ModSources::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModSourcesPluginIf* pSourcesPluginIf = dynamic_cast<ModSourcesPluginIf*>(member)) {
            registerPlugin(pSourcesPluginIf);
        }
    }
}

void ModSources::registerPlugin(ModSourcesPluginIf* plugin)
{
    nsPluginRegistry::add(srcPluginList, plugin, static_cast<ModSourcesHookIf*>(this));
}

void ModSources::unregisterPlugin(ModSourcesPluginIf* plugin)
{
    if (nsPluginRegistry::remove(srcPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

} // namespace nsModSources
