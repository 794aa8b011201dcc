#include "ModArgs/ModArgs.h"

#include "Common/PluginRegistry.h"

namespace nsModArgs
{

ModArgs::ModArgs(QObject* parent)
    : QObject(parent)
{
}

void ModArgs::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    Q_UNUSED(modList)
}

} // namespace nsModArgs
