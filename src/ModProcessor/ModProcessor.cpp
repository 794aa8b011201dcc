#include "ModProcessor/ModProcessor.h"

#include "Common/PluginRegistry.h"

namespace nsModProcessor
{

ModProcessor::ModProcessor(QObject* parent)
    : QObject(parent)
{
}

void ModProcessor::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    Q_UNUSED(modList)
}

} // namespace nsModProcessor
