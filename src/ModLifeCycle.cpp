/*
 * Takes the modules through start and exit pass by pass, each pass in list order, so that in
 * modInitIntermod() a module can count on every modInit() being done.
 */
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

ModPluginIf::eExitAnswer_t exitPasses(const QList<ModPluginIf*>& modList, const std::function<void()>& agreed)
{
    for (ModPluginIf* mod : modList) {
        // A refusal returns before any exit pass, so the modules that had already agreed keep
        // running.
        const ModPluginIf::eExitAnswer_t answer = mod->modExitRequest();
        if (answer != ModPluginIf::eExitAnswer_t::eAgreed)
            return answer;
    }
    if (agreed)
        agreed();
    for (ModPluginIf* mod : modList)
        mod->modExitIntermod();
    for (ModPluginIf* mod : modList)
        mod->modExit();
    return ModPluginIf::eExitAnswer_t::eAgreed;
}

} // namespace nsModLifeCycle
