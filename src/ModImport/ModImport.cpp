#include "ModImport/ModImport.h"

#include "Common/PluginRegistry.h"

namespace nsModImport
{

ModImport::ModImport(QObject* parent)
    : QObject(parent)
{
}

void ModImport::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    Q_UNUSED(modList)
}

} // namespace nsModImport
