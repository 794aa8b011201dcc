#include "ModFonts/ModFonts.h"

#include "Common/PluginRegistry.h"

namespace nsModFonts
{

ModFonts::ModFonts(QObject* parent)
    : QObject(parent)
{
}

void ModFonts::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    Q_UNUSED(modList)
}

} // namespace nsModFonts
