#include "ModLifeCycle.h"

namespace nsModLifeCycle
{

void startPasses(const QList<ModPluginIf*>& modList)
{
    for (ModPluginIf* mod : modList)
        mod->modRegisterPlugins(modList);
    for (ModPluginIf* mod : modList)
        mod->modInit();
    for (ModPluginIf* mod : modList)
        mod->modInitIntermod();
    for (ModPluginIf* mod : modList)
        mod->modRun();
}

bool exitPasses(const QList<ModPluginIf*>& modList, const std::function<void()>& agreed)
{
    for (ModPluginIf* mod : modList) {
        if (!mod->modExitRequest())
            return false;
    }
    if (agreed)
        agreed();
    for (ModPluginIf* mod : modList)
        mod->modExitIntermod();
    for (ModPluginIf* mod : modList)
        mod->modExit();
    return true;
}

} // namespace nsModLifeCycle
