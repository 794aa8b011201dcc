#ifndef SAFEFILE_H
#define SAFEFILE_H

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFileDevice;

/// Writing a whole file so that no failure goes unseen. A QSaveFile whose
/// buffered data cannot be flushed (full disk) still replaces the old file on
/// commit(); everything here checks each step before the old file is touched.
namespace nsSafeFile
{

enum eResult_t
{
    eResultOk = 0,
    eResultOpenFailed = 1,
    eResultWriteFailed = 2
};

/// Writes all of `data` to the open device and pushes it out of every buffer.
/// False when any byte did not reach the device.
bool writeAll(QFileDevice* device, const QByteArray& data);

/// Replaces the file at `path` with `data` through a temporary file beside it.
/// `mode` is added to the write-only open mode (text mode, for example). With
/// `directWriteFallback` an existing file in a folder that refuses the
/// temporary file is written in place instead. On any failure the old file is
/// left as it was (except after a direct write had begun).
eResult_t replaceFile(const QString& path, const QByteArray& data, QIODevice::OpenMode mode = QIODevice::NotOpen,
                      bool directWriteFallback = false);

} // namespace nsSafeFile

#endif // SAFEFILE_H
