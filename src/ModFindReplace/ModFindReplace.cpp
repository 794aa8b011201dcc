#include "ModFindReplace/ModFindReplace.h"

#include "Common/PluginRegistry.h"

namespace nsModFindReplace
{

ModFindReplace::ModFindReplace(QObject* parent)
    : QObject(parent)
{
}

void ModFindReplace::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModFindReplacePluginIf* pFindReplacePluginIf = dynamic_cast<ModFindReplacePluginIf*>(member)) {
            nsPluginRegistry::add(findReplacePluginList, pFindReplacePluginIf, static_cast<ModFindReplaceHookIf*>(this));
        }
    }
}

} // namespace nsModFindReplace
