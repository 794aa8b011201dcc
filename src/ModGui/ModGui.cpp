#include "ModGui/ModGui.h"

#include "Common/PluginRegistry.h"

#include <QMainWindow>

namespace nsModGui
{

ModGui::ModGui(QMainWindow* parent)
    : QObject(parent)
{
}

void ModGui::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModGuiPluginIf* pGuiPluginIf = dynamic_cast<ModGuiPluginIf*>(member)) {
            registerPlugin(pGuiPluginIf);
        } else if (ModGuiPluginIfInterMod* pGuiPluginIfInterMod = dynamic_cast<ModGuiPluginIfInterMod*>(member)) {
            registerPlugin(pGuiPluginIfInterMod);
        }
    }
}

void ModGui::registerPlugin(ModGuiPluginIf* plugin)
{
    nsPluginRegistry::add(guiPluginList, plugin, static_cast<ModGuiHookIf*>(this));
}

void ModGui::unregisterPlugin(ModGuiPluginIf* plugin)
{
    if (nsPluginRegistry::remove(guiPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

void ModGui::registerPlugin(ModGuiPluginIfInterMod* plugin)
{
    nsPluginRegistry::attach(plugin, static_cast<ModGuiHookIf*>(this));
}

void ModGui::unregisterPlugin(ModGuiPluginIfInterMod* plugin)
{
    nsPluginRegistry::release(plugin);
}

} // namespace nsModGui
