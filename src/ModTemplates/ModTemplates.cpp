#include "ModTemplates/ModTemplates.h"

#include "Common/PluginRegistry.h"

namespace nsModTemplates
{

ModTemplates::ModTemplates(QObject* parent)
    : QObject(parent)
{
}

void ModTemplates::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    Q_UNUSED(modList)
}

} // namespace nsModTemplates
