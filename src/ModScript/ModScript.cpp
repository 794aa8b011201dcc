#include "ModScript/ModScript.h"

#include "Common/PluginRegistry.h"

namespace nsModScript
{

ModScript::ModScript(QObject* parent)
    : QObject(parent)
{
}

void ModScript::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModScriptPluginIf* plugin = dynamic_cast<ModScriptPluginIf*>(member))
            nsPluginRegistry::add(scriptPluginList, plugin, static_cast<ModScriptHookIf*>(this));
    }
}

void ModScript::registerObject(QObject* object, QString name)
{
    Q_UNUSED(object)
    Q_UNUSED(name)
}

bool ModScript::executeScript(QString script)
{
    Q_UNUSED(script)
    return false;
}

} // namespace nsModScript
