#include "ModSrcNavi/ModSrcNavi.h"

#include "Common/PluginRegistry.h"

namespace nsModSrcNavi
{

ModSrcNavi::ModSrcNavi(QObject* parent)
    : QObject(parent)
{
}

void ModSrcNavi::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModSrcNaviPluginIf* pSrcNaviPluginIf = dynamic_cast<ModSrcNaviPluginIf*>(member)) {
            registerPlugin(pSrcNaviPluginIf);
        }
    }
}

void ModSrcNavi::registerPlugin(ModSrcNaviPluginIf* plugin)
{
    nsPluginRegistry::add(srcNaviPluginList, plugin, static_cast<ModSrcNaviHookIf*>(this));
}

void ModSrcNavi::unregisterPlugin(ModSrcNaviPluginIf* plugin)
{
    if (nsPluginRegistry::remove(srcNaviPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

} // namespace nsModSrcNavi
