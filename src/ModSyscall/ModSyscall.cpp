#include "ModSyscall/ModSyscall.h"

#include "Common/PluginRegistry.h"

namespace nsModSyscall
{

ModSyscall::ModSyscall(QObject* parent)
    : QObject(parent)
{
}

void ModSyscall::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModSyscallPluginIf* pSyscallPluginIf = dynamic_cast<ModSyscallPluginIf*>(member)) {
            registerPlugin(pSyscallPluginIf);
        }
    }
}

void ModSyscall::registerPlugin(ModSyscallPluginIf* plugin)
{
    nsPluginRegistry::add(syscallPluginList, plugin, static_cast<ModSyscallHookIf*>(this));
}

void ModSyscall::unregisterPlugin(ModSyscallPluginIf* plugin)
{
    if (nsPluginRegistry::remove(syscallPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

} // namespace nsModSyscall
