#ifndef TARGETWRITEFILE_H
#define TARGETWRITEFILE_H

#include "ModMsg/ModMsgIf.h"

#include <QObject>

namespace nsModAsmFe
{

class IODev;

/// What the output writers share: their messages (error and warning, without
/// help or source link) and the safe write of a whole file, which keeps the
/// old file whenever a step of the write fails.
class TargetWriteFile : public QObject, public ModMsgPluginIf
{
    Q_OBJECT

public:
    TargetWriteFile() : QObject(nullptr) {}

protected:
    void signError(const QString& text);
    void signWarning(const QString& text);
    /// Replaces the file by the bytes. A file that cannot be opened shows
    /// `openFailure` with the path; a failed write or commit shows
    /// "Can not write data to file: " and the path. False after an error.
    bool writeAll(const QString& path, const QByteArray& data, const QString& openFailure);
    /// Appends a word as five or more upper-case hexadecimal digits and CR LF.
    static void appendHexLine(QByteArray* data, unsigned int word);
};

/// The HEX file of a device: one word per line for every address, CR LF ends.
class TargetWriteFileHex : public TargetWriteFile
{
    Q_OBJECT

public:
    TargetWriteFileHex() {}
    bool writeFile(IODev* dev);
};

/// The MEM file of a device: "@" address lines and word lines, CR LF ends;
/// with gap stuffing every word, without it only the set words.
class TargetWriteFileMem : public TargetWriteFile
{
    Q_OBJECT

public:
    TargetWriteFileMem() {}
    bool writeFile(IODev* dev);
};

} // namespace nsModAsmFe

#endif // TARGETWRITEFILE_H
