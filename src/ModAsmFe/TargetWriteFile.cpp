/*
 * Turns a device's words into the text of a HEX or MEM file. Each writer checks the device with
 * deviceFault(), builds the whole text in memory with one appendHexLine() call per written word,
 * and hands it to writeAll(). The target file is not opened before every word has been read, so a
 * failing read leaves it untouched. A null device returns false without a message.
 */
#include "ModAsmFe/TargetWriteFile.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"

#include <QSaveFile>

namespace nsModAsmFe
{

void TargetWriteFile::signError(const QString& text)
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showErrorMessage(text, QUrl(), nsModMsg::MsgUrl());
}

void TargetWriteFile::signWarning(const QString& text)
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showWarningMessage(text, QUrl(), nsModMsg::MsgUrl());
}

bool TargetWriteFile::writeAll(const QString& path, const QByteArray& data, const QString& openFailure)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        signError(openFailure.arg(path));
        return false;
    }
    // A short write counts as a failure too. QSaveFile collects the data in a temporary file, and
    // only commit() puts it in place of the old one.
    if (file.write(data) != data.size() || !file.commit()) {
        file.cancelWriting();
        signError(tr("Can not write data to file: ") + path);
        return false;
    }
    return true;
}

// Fills the buffer from its end: CR LF, the digits from the lowest nibble up, then zeros up to
// five digits. 0x2A gives "0002A" and 0 gives "00000". A 32-bit word has at most eight digits, so
// 16 bytes are enough.
void TargetWriteFile::appendHexLine(QByteArray* data, unsigned int word)
{
    // Made in a local buffer and appended at once: a file holds one line per
    // word of the device.
    char line[16];
    int end = sizeof(line);
    line[--end] = '\n';
    line[--end] = '\r';
    const int digitsEnd = end;
    do {
        line[--end] = "0123456789ABCDEF"[word & 0xFu];
        word >>= 4;
    } while (word);
    while (digitsEnd - end < 5)
        line[--end] = '0';
    data->append(line + end, int(sizeof(line)) - end);
}

namespace
{

/// The checks every HEX or MEM write starts with; an empty text when they pass.
QString deviceFault(const IODev* dev, const QString& target, const QString& noTarget)
{
    // The first fault found ends the checks, so one message is shown per attempt.
    if (dev->devType == IODev::devTypeUnset)
        return TargetWriteFile::tr("Memory type for %1 is not defined.").arg(dev->devName);
    if (target.isEmpty())
        return noTarget.arg(dev->devName);
    if (dev->memSize <= 0)
        return TargetWriteFile::tr("Memory size must be greater than zero: ") + QString::number(dev->memSize);
    return QString();
}

} // namespace

bool TargetWriteFileHex::writeFile(IODev* dev)
{
    if (!dev)
        return false;
    const QString fault = deviceFault(dev, dev->hexTargetFile, tr("Hex output file for %1 is not defined."));
    if (!fault.isEmpty()) {
        signError(fault);
        return false;
    }
    QByteArray data;
    // Seven bytes per line: five digits, CR and LF. Wider words only make the array grow.
    data.reserve(dev->memSize * 7);
    for (int addr = 0; addr < dev->memSize; ++addr) {
        unsigned int word = 0;
        if (!dev->value(addr, &word)) {
            signError(tr("Internal error: addrIterator exceeds memSize"));
            return false;
        }
        appendHexLine(&data, word);
    }
    return writeAll(dev->hexTargetFile, data, tr("Can not open output file: %1"));
}

bool TargetWriteFileMem::writeFile(IODev* dev)
{
    if (!dev)
        return false;
    const QString fault = deviceFault(dev, dev->memTargetFile, tr("Mem output file for %1 is not defined."));
    if (!fault.isEmpty()) {
        signError(fault);
        return false;
    }
    QByteArray data;
    // Without gap stuffing, an address line opens each run of set words. With only words 2, 3 and
    // 5 set, one comes before word 2 and one before word 5, while word 3 follows directly. With
    // none set the file is empty.
    bool addressDue = true;
    if (dev->memGapStuffingEn)
        data += "@0\r\n";
    for (int addr = 0; addr < dev->memSize; ++addr) {
        unsigned int word = 0;
        bool initial = false;
        if (!dev->value(addr, &word, &initial)) {
            signError(tr("Internal error: addrIterator exceeds memSize"));
            return false;
        }
        if (!dev->memGapStuffingEn) {
            if (initial) {
                addressDue = true;
                continue;
            }
            if (addressDue)
                data += '@' + QByteArray::number(addr) + "\r\n";
            addressDue = false;
        }
        appendHexLine(&data, word);
    }
    return writeAll(dev->memTargetFile, data, tr("Can not open output file: %1"));
}

} // namespace nsModAsmFe
