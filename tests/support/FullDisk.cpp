/*
 * Mounts a tmpfs over the temporary folder, fills it with a single file and unmounts it at the
 * end. Only a successful mount sets mounted; without it fill() refuses, so the disk that holds the
 * temporary folder is not filled instead.
 */
#include "FullDisk.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace
{
const qint64 diskSize = 512 * 1024;
}

FullDisk::FullDisk()
{
    if (::geteuid() != 0 || !dir.isValid())
        return;
    mounted = QProcess::execute(QStringLiteral("mount"),
                                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                 QStringLiteral("size=%1").arg(diskSize), QStringLiteral("tmpfs"), dir.path()})
        == 0;
}

FullDisk::~FullDisk()
{
    // This body runs before dir is destroyed, so the tmpfs is off the folder by the time
    // QTemporaryDir removes it.
    if (mounted)
        QProcess::execute(QStringLiteral("umount"), {dir.path()});
}

bool FullDisk::fill(qint64 leaveFree)
{
    if (!mounted)
        return false;
    QFile f(path(QStringLiteral("fill")));
    // Unbuffered, so that a full disk shows in the result of the very write that hits it, which
    // the loops below rely on to stop.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'f');
    qint64 total = 0;
    while (total < 2 * diskSize && f.write(page) == page.size())
        total += page.size();
    while (total < 2 * diskSize && f.write("f", 1) == 1)
        ++total;
    if (total >= 2 * diskSize)
        return false;
    // Give back whole pages.
    if (leaveFree > 0) {
        f.close();
        // Rounded up to whole pages: leaveFree 5000 gives (5000 + 4095) / 4096 = 2 pages, so the
        // file is cut by 8192 bytes.
        const qint64 pages = (leaveFree + page.size() - 1) / page.size();
        return QFile::resize(f.fileName(), qMax<qint64>(0, total - pages * page.size()));
    }
    return true;
}
