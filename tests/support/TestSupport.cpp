#include "TestSupport.h"

#include "NubloResources.h"

#include <QCoreApplication>
#include <QSettings>

namespace nsTestSupport
{

void initApp(const QString& configDir)
{
    nubloInitResources();
    QCoreApplication::setOrganizationName(QStringLiteral("Quarnel GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(NUBLO_ORG_DOMAIN));
    QCoreApplication::setApplicationName(QStringLiteral("Nublo"));
    if (!configDir.isEmpty())
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir);
}

QString sourceDir()
{
    return QStringLiteral(NUBLO_SOURCE_DIR);
}

} // namespace nsTestSupport
