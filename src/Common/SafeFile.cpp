#include "Common/SafeFile.h"

#include <QSaveFile>

namespace nsSafeFile
{

bool writeAll(QFileDevice* device, const QByteArray& data)
{
    if (!device || !device->isWritable())
        return false;
    if (device->write(data) != data.size())
        return false;
    // A buffered device reports a full disk only here.
    if (!device->flush())
        return false;
    return device->error() == QFileDevice::NoError;
}

eResult_t replaceFile(const QString& path, const QByteArray& data, QIODevice::OpenMode mode, bool directWriteFallback)
{
    if (path.isEmpty())
        return eResultOpenFailed;
    QSaveFile file(path);
    file.setDirectWriteFallback(directWriteFallback);
    // Unbuffered: every short write shows at once in write()'s result.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered | mode))
        return eResultOpenFailed;
    if (!writeAll(&file, data)) {
        file.cancelWriting();
        return eResultWriteFailed;
    }
    if (!file.commit())
        return eResultWriteFailed;
    return eResultOk;
}

} // namespace nsSafeFile
