#include "ModMsg/ModMsg.h"

#include "Common/PluginRegistry.h"

#include <QWidget>

namespace nsModMsg
{

ModMsg::ModMsg(QWidget* parent)
    : QObject(parent)
{
}

void ModMsg::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModMsgPluginIf* pMsgPluginIf = dynamic_cast<ModMsgPluginIf*>(member)) {
            registerPlugin(pMsgPluginIf);
        } else if (ModMsgPluginIfInterMod* pMsgPluginIfInterMod = dynamic_cast<ModMsgPluginIfInterMod*>(member)) {
            registerPlugin(pMsgPluginIfInterMod);
        }
    }
}

void ModMsg::registerPlugin(ModMsgPluginIf* plugin)
{
    nsPluginRegistry::add(msgPluginList, plugin, static_cast<ModMsgHookIf*>(this));
}

void ModMsg::unregisterPlugin(ModMsgPluginIf* plugin)
{
    if (nsPluginRegistry::remove(msgPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

void ModMsg::registerPlugin(ModMsgPluginIfInterMod* plugin)
{
    nsPluginRegistry::attach(plugin, static_cast<ModMsgHookIf*>(this));
}

void ModMsg::unregisterPlugin(ModMsgPluginIfInterMod* plugin)
{
    nsPluginRegistry::release(plugin);
}

} // namespace nsModMsg
