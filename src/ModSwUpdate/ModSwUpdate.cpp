#include "ModSwUpdate/ModSwUpdate.h"

#include "Common/PluginRegistry.h"

#include <QCoreApplication>

namespace nsModSwUpdate
{

ModSwUpdate::ModSwUpdate(QObject* parent)
    : QObject(parent)
{
    // The splash screen shows this release text.
    QCoreApplication::setApplicationVersion(QStringLiteral(NUBLO_VERSION));
}

void ModSwUpdate::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    Q_UNUSED(modList)
}

} // namespace nsModSwUpdate
