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
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")
        || platform == QLatin1String("minimalegl");
}

namespace
{
QtMessageHandler previousHandler = nullptr;

void filterPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support ")))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}
} // namespace

void dropPlatformNotices()
{
    QtMessageHandler previous = qInstallMessageHandler(filterPlatformNotices);
    if (previous != filterPlatformNotices)
        previousHandler = previous;
}

void writeError(const QString& line)
{
    // A file name in the line keeps the bytes it came with (nsNativeFileName).
    const QByteArray bytes = nsNativeFileName::toNative(line) + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace nsConsole
