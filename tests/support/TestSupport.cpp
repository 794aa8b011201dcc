/*
 * Gives test programs the application's resources and identity, the source folder set at build
 * time, and wheel input for a widget. initApp belongs before the first QSettings that relies on
 * the identity or the folder.
 */
#include "TestSupport.h"

#include "NubloResources.h"

#include <QApplication>
#include <QSettings>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace nsTestSupport
{

void initApp(const QString& configDir)
{
    nubloInitResources();
    QCoreApplication::setOrganizationName(QStringLiteral("Quarnel GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(NUBLO_ORG_DOMAIN));
    QCoreApplication::setApplicationName(QStringLiteral("Nublo"));
    // Moves only the per-user INI settings; other formats and scopes keep their places. With an
    // empty configDir the usual location stays in use.
    if (!configDir.isEmpty())
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir);
}

QString sourceDir()
{
    return QStringLiteral(NUBLO_SOURCE_DIR);
}

void turnWheel(QWidget* widget, int delta)
{
    const QPoint pos(widget->width() / 2, widget->height() / 2);
    // Carries the same point in widget and in screen coordinates. The turn is given as a vertical
    // angle only, and the pixel delta is left null.
    QWheelEvent wheel(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Sent as the window system's own event, so that it goes on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(widget, &wheel);
}

} // namespace nsTestSupport
