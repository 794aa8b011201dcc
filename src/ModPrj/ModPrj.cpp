#include "ModPrj/ModPrj.h"

#include "Common/PluginRegistry.h"

#include <QFileInfo>

namespace nsModPrj
{

ModPrj::ModPrj(QObject* parent)
    : CfgTree(parent)
{
    root.setName(QStringLiteral("prj"));
}

void ModPrj::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModPrjPluginIf* plugin = dynamic_cast<ModPrjPluginIf*>(member))
            registerPlugin(plugin);
        else if (ModPrjPluginIfInterMod* interMod = dynamic_cast<ModPrjPluginIfInterMod*>(member))
            registerPlugin(interMod);
    }
}

void ModPrj::registerPlugin(ModPrjPluginIfInterMod* plugin)
{
    nsPluginRegistry::attach(plugin, static_cast<ModPrjHookIf*>(this));
}

void ModPrj::unregisterPlugin(ModPrjPluginIfInterMod* plugin)
{
    nsPluginRegistry::release(plugin);
}

void ModPrj::registerPlugin(ModPrjPluginIf* plugin)
{
    if (!nsPluginRegistry::add(prjPluginList, plugin, static_cast<ModPrjHookIf*>(this)))
        return;
    if (isValid())
        plugin->prjOpen();
    if (isValid())
        plugin->prjOpened();
}

void ModPrj::unregisterPlugin(ModPrjPluginIf* plugin)
{
    if (!nsPluginRegistry::remove(prjPluginList, plugin))
        return;
    if (isValid()) {
        plugin->prjSave();
        plugin->prjClose();
    }
    nsPluginRegistry::release(plugin);
}

QDir ModPrj::prjDir()
{
    return isValid() ? QFileInfo(prjFilePath).dir() : QDir(QString());
}

QString ModPrj::prjFileName()
{
    return isValid() ? QFileInfo(prjFilePath).fileName() : QString();
}

bool ModPrj::open(QString file)
{
    Q_UNUSED(file)
    return false;
}

} // namespace nsModPrj
