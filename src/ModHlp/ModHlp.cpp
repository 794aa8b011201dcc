#include "ModHlp/ModHlp.h"

#include "Common/PluginRegistry.h"

namespace nsModHlp
{

ModHlp::ModHlp(QObject* parent)
    : QObject(parent)
{
}

void ModHlp::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModHlpPluginIf* pHlpPluginIf = dynamic_cast<ModHlpPluginIf*>(member)) {
            nsPluginRegistry::add(hlpPluginList, pHlpPluginIf, static_cast<ModHlpHookIf*>(this));
        }
    }
}

} // namespace nsModHlp
