#ifndef PLUGINREGISTRY_H
#define PLUGINREGISTRY_H

#include <QList>

/// The registration rules every service repeats for its plug-in kinds.
/// Plug-in interfaces carry one public field `hook` pointing to their service.
namespace nsPluginRegistry
{

/// Ordinary kind: null and duplicates are ignored; otherwise appended and hooked.
/// Returns true when the plug-in was added.
template <class Plugin, class Hook>
bool add(QList<Plugin*>& list, Plugin* plugin, Hook* hook)
{
    if (!plugin || list.contains(plugin))
        return false;
    list.append(plugin);
    plugin->hook = hook;
    return true;
}

/// Ordinary kind: null and unknown plug-ins are ignored (their hook stays).
/// Returns true when the plug-in was removed; the caller clears the hook
/// after any step of its own with release().
template <class Plugin>
bool remove(QList<Plugin*>& list, Plugin* plugin)
{
    if (!plugin || !list.contains(plugin))
        return false;
    list.removeOne(plugin);
    return true;
}

template <class Plugin>
void release(Plugin* plugin)
{
    if (plugin)
        plugin->hook = nullptr;
}

/// InterMod kind: no list, the plug-in only gets (or loses) the pointer.
template <class Plugin, class Hook>
void attach(Plugin* plugin, Hook* hook)
{
    if (plugin)
        plugin->hook = hook;
}

} // namespace nsPluginRegistry

#endif // PLUGINREGISTRY_H
