/*
 * Decides whether the program runs without a display, filters known library warnings out of the Qt
 * message stream, adds a fonts option to the minimal platform and writes errors to stderr. The
 * fonts step must run before the application object is built, since Qt reads the platform choice
 * then.
 */
#include "Common/Console.h"

#include "Common/NativeFileName.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>

Q_LOGGING_CATEGORY(lcDev, "nublo.dev", QtWarningMsg)

namespace nsConsole
{

bool headless()
{
    // The cast also yields null when no application object exists yet, which counts as headless.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")
        || platform == QLatin1String("minimalegl");
}

namespace
{
QtMessageHandler previousHandler = nullptr;
bool dropPlatform = false;

bool dropped(QtMsgType type, const QString& text)
{
    if (type != QtWarningMsg)
        return false;
    if (dropPlatform && text.startsWith(QLatin1String("This plugin does not support ")))
        return true;
    // Unlike the platform notice, this one comes through again once debug output of lcDev is
    // enabled.
    return text.startsWith(QLatin1String("QSqlDatabasePrivate::removeDatabase: connection 'QHelpCollectionHandler-"))
        && !lcDev().isDebugEnabled();
}

void filterLibraryNotices(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (dropped(type, text))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}
} // namespace

void dropLibraryNotices(bool headless)
{
    dropPlatform = headless;
    QtMessageHandler previous = qInstallMessageHandler(filterLibraryNotices);
    // On a repeated call the handler returned is the filter itself; storing it would make the
    // filter call itself without end.
    if (previous != filterLibraryNotices)
        previousHandler = previous;
}

namespace
{
/// "minimal" with its options given, and the fonts option added.
QByteArray withFonts(const QByteArray& platform)
{
    const QList<QByteArray> parts = platform.split(':');
    // Compares the whole first part, so minimalegl stays as it is, while minimal:x becomes
    // minimal:x:enable_fonts.
    if (parts.first() != "minimal" || parts.contains("enable_fonts"))
        return platform;
    return platform + ":enable_fonts";
}
} // namespace

void enableMinimalPlatformFonts(int argc, char** argv)
{
    const QByteArray fromEnvironment = qgetenv("QT_QPA_PLATFORM");
    if (!fromEnvironment.isEmpty())
        qputenv("QT_QPA_PLATFORM", withFonts(fromEnvironment));
    // The command line wins over the environment; its texts must live as
    // long as the application object.
    static QList<QByteArray> given;
    // Stops one short of the end because a last argument has no value after it.
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") != 0 && qstrcmp(argv[i], "--platform") != 0)
            continue;
        const QByteArray platform = withFonts(argv[i + 1]);
        if (platform == argv[i + 1])
            continue;
        given << platform;
        // Points into the list's own copy, as the local one dies with this pass.
        argv[i + 1] = given.last().data();
    }
}

void writeError(const QString& line)
{
    // A file name in the line keeps the bytes it came with (nsNativeFileName).
    const QByteArray bytes = nsNativeFileName::toNative(line) + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace nsConsole
