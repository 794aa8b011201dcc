#include "FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPixmapCache>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace nsFuzz
{

namespace
{

void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", qPrintable(text));
        std::abort();
    }
}

} // namespace

void initApp()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHandler);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
    // The style would keep pixmaps it drew for the widgets of every input
    // (up to its limit): each would look like a leak to libFuzzer.
    QPixmapCache::setCacheLimit(0);
}

void finishInput()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only a call for every kind of event empties the queue; the one above
    // leaves its husks in it, and each deletion walks the whole queue.
    QCoreApplication::sendPostedEvents();
}

QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

QList<QByteArray> split(const QByteArray& data, const QByteArray& separator, int max)
{
    QList<QByteArray> parts;
    int start = 0;
    while (parts.size() + 1 < max) {
        const int at = data.indexOf(separator, start);
        if (at < 0)
            break;
        parts << data.mid(start, at - start);
        start = at + separator.size();
    }
    parts << data.mid(start);
    return parts;
}

void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "fuzz expectation broken: %s\n%s\n", what, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

QString workDir()
{
    static QTemporaryDir dir;
    return dir.path();
}

bool writeFile(const QString& path, const QByteArray& data)
{
    // Nothing but the targets writes into their folders; most inputs leave
    // some of their files (a template, a second source) as they were.
    static QHash<QString, QByteArray> written;
    const auto known = written.constFind(path);
    if (known != written.constEnd() && *known == data && QFileInfo::exists(path))
        return true;
    QFile f(path);
    const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
    if (ok)
        written.insert(path, data);
    else
        written.remove(path);
    return ok;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace nsFuzz
