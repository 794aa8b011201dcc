#include "ModAction/ModAction.h"

#include "Common/PluginRegistry.h"

#include <QMainWindow>

namespace nsModAction
{

ModAction::ModAction(QMainWindow* parent)
    : QObject(parent)
{
}

void ModAction::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModActionPluginIf* pActionPluginIf = dynamic_cast<ModActionPluginIf*>(member)) {
            registerPlugin(pActionPluginIf);
        } else if (ModActionPluginIfInterMod* pActionPluginIfInterMod = dynamic_cast<ModActionPluginIfInterMod*>(member)) {
            registerPlugin(pActionPluginIfInterMod);
        }
    }
}

void ModAction::registerPlugin(ModActionPluginIf* plugin)
{
    nsPluginRegistry::add(actionPluginList, plugin, static_cast<ModActionHookIf*>(this));
}

void ModAction::unregisterPlugin(ModActionPluginIf* plugin)
{
    if (nsPluginRegistry::remove(actionPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

void ModAction::registerPlugin(ModActionPluginIfInterMod* plugin)
{
    nsPluginRegistry::attach(plugin, static_cast<ModActionHookIf*>(this));
}

void ModAction::unregisterPlugin(ModActionPluginIfInterMod* plugin)
{
    nsPluginRegistry::release(plugin);
}

} // namespace nsModAction
