#include "Common/NativeFileName.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nsNativeFileName
{

namespace
{
const ushort escapeBase = 0xDC00;

/// Whether the unit at `i` stands for a byte: a low surrogate of the range
/// 0xDC80 to 0xDCFF that no high surrogate makes a character with.
bool isEscape(const QString& text, int i)
{
    const ushort unit = text.at(i).unicode();
    return unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF
           && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

/// The length of the UTF-8 sequence a lead byte begins; 0 for no lead byte.
int sequenceLength(uchar lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}
} // namespace

QString fromNative(const QByteArray& name)
{
    const QString plain = QFile::decodeName(name);
    if (QFile::encodeName(plain) == name)
        return plain;
    // Not valid in the local encoding, which then is UTF-8: every sequence
    // that is valid UTF-8 is decoded, every other byte escaped alone.
    QString text;
    text.reserve(name.size());
    int i = 0;
    while (i < name.size()) {
        const uchar byte = uchar(name.at(i));
        const int length = sequenceLength(byte);
        const QByteArray sequence = name.mid(i, length);
        // Overlong forms, surrogates and cut sequences do not come back unchanged.
        const QString decoded = length > 0 ? QString::fromUtf8(sequence) : QString();
        if (length > 0 && sequence.size() == length && decoded.toUtf8() == sequence) {
            text += decoded;
            i += length;
        } else {
            text += QChar(ushort(escapeBase + byte));
            ++i;
        }
    }
    return text;
}

QByteArray toNative(const QString& name)
{
    bool escaped = false;
    for (int i = 0; i < name.size() && !escaped; ++i)
        escaped = isEscape(name, i);
    if (!escaped)
        return QFile::encodeName(name);
    QByteArray bytes;
    int runStart = 0;
    for (int i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isEscape(name, i))
            continue;
        bytes += name.midRef(runStart, i - runStart).toUtf8();
        if (i < name.size())
            bytes += char(name.at(i).unicode() - escapeBase);
        runStart = i + 1;
    }
    return bytes;
}

bool openForReading(QFile& file, const QString& name)
{
    const QByteArray bytes = toNative(name);
    if (QFile::decodeName(bytes) == name) {
        file.setFileName(name);
        return file.open(QIODevice::ReadOnly);
    }
    // Qt would look for the name it decoded, another file: the bytes go to
    // the system as they are.
    const int fd = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace nsNativeFileName
