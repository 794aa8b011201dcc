#ifndef FULLDISK_H
#define FULLDISK_H

#include <QString>
#include <QTemporaryDir>

/// A small tmpfs (512 KiB) mounted on a private folder for as long as the
/// object lives; only root may mount one, so tests skip when isMounted() is false.
class FullDisk
{
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool isMounted() const { return mounted; }
    /// A path on the tmpfs.
    QString path(const QString& name) const { return dir.filePath(name); }
    /// Takes the free space with the file "fill" until only `leaveFree` bytes
    /// (whole pages) are left; never writes more than twice the disk's size.
    bool fill(qint64 leaveFree = 0);

private:
    QTemporaryDir dir;
    bool mounted = false;
};

#endif // FULLDISK_H
