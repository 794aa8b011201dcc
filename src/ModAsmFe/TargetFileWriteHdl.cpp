/*
 * Fills an HDL template with the memory content of an IO device and the project's tags, and writes
 * the result as VHDL or Verilog. writeFile checks the settings, then passes each line after the
 * template marker to replaceTags, which has the init strings built block by block. The builders
 * read the device through fetch, which marks the addresses and bits they used. Once the file is
 * written, writeFile compares these marks with the memory. The builders work on the device that
 * writeFile has set, so it must run first.
 */
#include "ModAsmFe/TargetFileWriteHdl.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/MetaTags.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>
#include <functional>

namespace nsModAsmFe
{

namespace
{

/// One tag: its expression finds the last occurrence in a line (the leading
/// part takes as much as it can), in any letter case.
QRegularExpression tagExpression(const QString& tag, bool numbered)
{
    // The tag is escaped because names such as "[17:9]_INIT" would otherwise be read as a
    // character class. The braces belong to the pattern, so INIT matches neither "{INITP_00}" nor
    // "{[17:9]_INIT_00}".
    QString pattern = QRegularExpression::escape(tag);
    if (numbered)
        pattern += QStringLiteral("_([0-9A-Fa-f]+)");
    return QRegularExpression(QStringLiteral("\\A.*(\\{") + pattern + QStringLiteral("\\})"),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::DotMatchesEverythingOption);
}

/// A block number: hexadecimal; past the signed 32-bit range it reads as 0.
int blockNumber(const QString& digits)
{
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    // "1F" gives 31, while "80000000" is one past the limit and gives 0, as do digits too long for
    // 64 bits.
    return ok && value <= 0x7FFFFFFFULL ? int(value) : 0;
}

/// Replaces every occurrence of the tag text found last in the line; false when the line holds none.
bool replaceTag(QString& line, const QRegularExpression& re, const std::function<QString(int)>& value)
{
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return false;
    const QString tag = m.captured(1);
    // Text tags have no second group; they pass block 0, which their callback ignores.
    const int block = m.lastCapturedIndex() >= 2 ? blockNumber(m.captured(2)) : 0;
    // Only the exact spelling found is replaced. In a line with "{INIT_00}" and "{INIT_01}" the
    // first one stays as it is.
    line.replace(tag, value(block), Qt::CaseSensitive);
    return true;
}

/// A text for a Latin-1 line: the value's UTF-8 bytes, one character each.
QString asBytes(const QString& text)
{
    // The finished line is written with toLatin1, which turns these characters back into the UTF-8
    // bytes. Passed on directly, a character outside Latin-1 would be lost there.
    return QString::fromLatin1(text.toUtf8());
}

} // namespace

QString TargetFileWriteHdl::entityName() const
{
    return verilog ? dev->verilogEntityName : dev->vhdlEntityName;
}

QString TargetFileWriteHdl::templateFile() const
{
    return verilog ? dev->verilogTemplateFile : dev->vhdlTemplateFile;
}

QString TargetFileWriteHdl::targetFile() const
{
    return verilog ? dev->verilogTargetFile : dev->vhdlTargetFile;
}

bool TargetFileWriteHdl::writeFile(IODev* ioDev, MetaTags* metaTags)
{
    if (!ioDev)
        return false;
    // Has to be set before the checks, since entityName, templateFile and targetFile read from it.
    dev = ioDev;
    tags = metaTags;
    // Marks left from an earlier write would otherwise satisfy the address check at the end.
    dev->clearWritten();

    QString fault;
    if (dev->devType == IODev::devTypeUnset)
        fault = tr("Memory type for %1 is not defined.").arg(dev->devName);
    else if (entityName().isEmpty())
        fault = (verilog ? tr("Verilog entity name for %1 is not defined.")
                         : tr("VHDL entity name for %1 is not defined."))
                    .arg(dev->devName);
    else if (templateFile().isEmpty())
        fault = (verilog ? tr("Verilog template file for %1 is not defined.")
                         : tr("VHDL template file for %1 is not defined."))
                    .arg(dev->devName);
    else if (targetFile().isEmpty())
        fault = (verilog ? tr("Verilog output file for %1 is not defined.")
                         : tr("VHDL output file for %1 is not defined."))
                    .arg(dev->devName);
    else if (dev->memSize <= 0)
        fault = tr("Memory size must be greater than zero: ") + QString::number(dev->memSize);
    else if (QFileInfo(templateFile()).absoluteFilePath() == QFileInfo(targetFile()).absoluteFilePath()
             || (QFileInfo::exists(targetFile())
                 && QFileInfo(templateFile()).canonicalFilePath() == QFileInfo(targetFile()).canonicalFilePath()))
        // Writing over the template would destroy it.
        fault = tr("Can not open destination file: %1").arg(targetFile());
    if (!fault.isEmpty()) {
        signError(fault);
        return false;
    }

    QFile tmpl(templateFile());
    if (!tmpl.open(QIODevice::ReadOnly)) {
        signError(tr("Can not open template file: %1").arg(templateFile()));
        return false;
    }
    const QByteArray text = tmpl.readAll();
    tmpl.close();

    // One mask per address, collecting the bits that the init strings take. The size is known to
    // be positive after the checks above.
    writtenBits = QVector<unsigned int>(dev->memSize, 0u);
    QByteArray out;
    bool copying = false;
    int pos = 0;
    while (pos < text.size()) {
        int end = text.indexOf('\n', pos);
        end = end < 0 ? text.size() : end + 1;
        const QByteArray raw = text.mid(pos, end - pos);
        pos = end;
        if (!copying) {
            // The marker is found in any letter case. Its own line and everything before it are
            // dropped; a template without it leaves the output empty.
            copying = raw.toUpper().contains("{BEGIN TEMPLATE}");
            continue;
        }
        // The line's own end is kept as it stands; its text up to a NUL byte.
        int body = raw.size();
        if (body > 0 && raw.at(body - 1) == '\n')
            --body;
        // "\r" is looked for only after "\n" was taken off, so "\r\n" and "\n" both survive
        // unchanged through raw.mid(body).
        if (body > 0 && raw.at(body - 1) == '\r')
            --body;
        QByteArray content = raw.left(body);
        const int nul = content.indexOf('\0');
        if (nul >= 0)
            content.truncate(nul);
        // Latin-1 maps each byte to one character and back, so template text in any encoding
        // passes through unaltered.
        QString line = QString::fromLatin1(content);
        replaceTags(line);
        out += line.toLatin1() + raw.mid(body);
    }

    if (!writeAll(targetFile(), out, tr("Can not open destination file: %1")))
        return false;

    // The file has already been written at this point; a false result from this check leaves it in
    // place.
    for (int addr = 0; addr < dev->memSize; ++addr) {
        if (!dev->isWritten(addr)) {
            signError(tr("Opcode at address %1 was not written to file!").arg(addr));
            return false;
        }
    }
    // Bits 17:16 of a word that no init string took are lost in the file.
    for (int addr = 0; addr < dev->memSize; ++addr) {
        unsigned int word = 0;
        // With the word 0x2ABCD and a template that has only INIT tags, the mask is 0xFFFF and
        // 0x20000 remains, so the warning is given. One warning stands for all such words, and the
        // result is still true.
        if (dev->value(addr, &word) && (word & 0x30000u & ~writtenBits.at(addr))) {
            signWarning(tr("Bits of the word at address %1 were not written to file!").arg(addr));
            break;
        }
    }
    return true;
}

// Handles at most one tag from each INIT and INITP pair per line. A line may hold a high and a low
// tag together, as the high pair does not return; text tags are tried only when no low tag was
// found.
void TargetFileWriteHdl::replaceTags(QString& line)
{
    static const QRegularExpression init = tagExpression(QStringLiteral("INIT"), true);
    static const QRegularExpression initP = tagExpression(QStringLiteral("INITP"), true);
    static const QRegularExpression initH = tagExpression(QStringLiteral("[17:9]_INIT"), true);
    static const QRegularExpression initHP = tagExpression(QStringLiteral("[17:9]_INITP"), true);
    static const QRegularExpression initL = tagExpression(QStringLiteral("[8:0]_INIT"), true);
    static const QRegularExpression initPL = tagExpression(QStringLiteral("[8:0]_INITP"), true);
    static const QStringList textTags{QStringLiteral("ENTITYNAME"),     QStringLiteral("TIMESTAMP"),
                                      QStringLiteral("PROJECTTITLE"),   QStringLiteral("PROJECTCOMMENT"),
                                      QStringLiteral("PROJECTVERSION"), QStringLiteral("PROJECTPATH"),
                                      QStringLiteral("PROJECTFILENAME"), QStringLiteral("NAME"),
                                      QStringLiteral("PSMNAME")};
    static QVector<QRegularExpression> textExpressions;
    if (textExpressions.isEmpty())
        for (const QString& tag : textTags)
            textExpressions << tagExpression(tag, false);

    if (!replaceTag(line, init, [this](int n) { return getVhdlInit(n); }))
        replaceTag(line, initP, [this](int n) { return getVhdlInitP(n); });
    if (!replaceTag(line, initH, [this](int n) { return getVhdlInitH(n); }))
        replaceTag(line, initHP, [this](int n) { return getVhdlInitHP(n); });
    if (replaceTag(line, initL, [this](int n) { return getVhdlInitL(n); })
        || replaceTag(line, initPL, [this](int n) { return getVhdlInitPL(n); }))
        return;
    const MetaTags none;
    const MetaTags* meta = tags ? tags : &none;
    // The order must match textTags entry by entry, since both are read with the same index. NAME
    // repeats the entity name and PSMNAME the project file name.
    const QString values[] = {entityName(),       meta->timeStamp,  meta->prjTitle,    meta->prjComment,
                              meta->prjVersion,   meta->prjPath,    meta->prjFileName, entityName(),
                              meta->prjFileName};
    for (int i = 0; i < textExpressions.size(); ++i) {
        const QString value = asBytes(values[i]);
        // The first text tag in list order that occurs ends the search, so a line gets one kind of
        // text tag replaced.
        if (replaceTag(line, textExpressions.at(i), [&value](int) { return value; }))
            return;
    }
}

// Reads one word and records which of its bits the caller puts into the file. An address without a
// value gives the device's init value and is not marked here.
unsigned int TargetFileWriteHdl::fetch(qint64 addr, unsigned int bits)
{
    unsigned int word = 0;
    if (addr < 0 || addr > INT_MAX || !dev->value(int(addr), &word))
        return static_cast<unsigned int>(dev->initValue());
    dev->setWritten(int(addr));
    writtenBits[int(addr)] |= bits;
    return word;
}

bool TargetFileWriteHdl::blockInside(int n, int words)
{
    // Tests the last address of the block. With 1024 words and blocks of 16, block 63 ends at 1023
    // and fits, block 64 does not. A block that lies only partly inside is refused as a whole.
    // 64-bit arithmetic is needed because n can be as large as 0x7FFFFFFF.
    if (qint64(n) * words + words - 1 < qint64(dev->memSize))
        return true;
    signWarningStuffingMemory();
    return false;
}

void TargetFileWriteHdl::signWarningStuffingMemory()
{
    if (!stuffingWarning)
        return;
    signWarning(tr("Template memory size bigger than expected: Stuffing with zeros"));
    // Cleared after the first report, so a template with many surplus blocks gives one warning
    // instead of one for each.
    stuffingWarning = false;
}

QString TargetFileWriteHdl::getVhdlInit(int n)
{
    if (!dev || !blockInside(n, 16))
        return QString(64, QLatin1Char('0'));
    QString out;
    const qint64 start = qint64(n) * 16;
    // Runs from the highest address down, so the lowest one ends up rightmost: block 1 covers 16
    // to 31, with 16 in the last four digits. 16 words of four digits make the 64.
    for (qint64 a = start + 15; a >= start; --a)
        out += QStringLiteral("%1").arg(fetch(a, 0xFFFFu) & 0xFFFFu, 4, 16, QLatin1Char('0'));
    return out.toUpper();
}

// Collects bits 17:16, which getVhdlInit leaves out. Two words share a digit, the higher address
// in its upper half: 2 at address 1 and 1 at address 0 give (2 << 2) | 1, the last digit 9.
QString TargetFileWriteHdl::getVhdlInitP(int n)
{
    if (!dev || !blockInside(n, 128))
        return QString(64, QLatin1Char('0'));
    QString out;
    const qint64 start = qint64(n) * 128;
    for (int k = 63; k >= 0; --k) {
        const unsigned int high = (fetch(start + 2 * k + 1, 0x30000u) >> 16) & 3u;
        const unsigned int low = (fetch(start + 2 * k, 0x30000u) >> 16) & 3u;
        out += QString::number((high << 2) | low, 16);
    }
    return out.toUpper();
}

// Takes bits 16:9 of 32 words as two digits each, highest address first. Bit 17 does not fit into
// the byte and comes from getVhdlInitHP.
QString TargetFileWriteHdl::getVhdlInitH(int n)
{
    if (!dev || !blockInside(n, 32))
        return QString(64, QLatin1Char('0'));
    QString out;
    const qint64 start = qint64(n) * 32;
    for (qint64 a = start + 31; a >= start; --a)
        out += QStringLiteral("%1").arg((fetch(a, 0x1FE00u) >> 9) & 0xFFu, 2, 16, QLatin1Char('0'));
    return out.toUpper();
}

// The low counterpart with bits 7:0; bit 8 is left to getVhdlInitPL.
QString TargetFileWriteHdl::getVhdlInitL(int n)
{
    if (!dev || !blockInside(n, 32))
        return QString(64, QLatin1Char('0'));
    QString out;
    const qint64 start = qint64(n) * 32;
    for (qint64 a = start + 31; a >= start; --a)
        out += QStringLiteral("%1").arg(fetch(a, 0xFFu) & 0xFFu, 2, 16, QLatin1Char('0'));
    return out.toUpper();
}

// Gathers one bit from each of 256 words, four words to a digit, the highest address first. If
// only address 4 of block 0 has the bit set, it falls to k = 1, j = 0, and the string ends in
// "10".
QString TargetFileWriteHdl::bitString(int n, int bit)
{
    if (!dev || !blockInside(n, 256))
        return QString(64, QLatin1Char('0'));
    QString out;
    const qint64 start = qint64(n) * 256;
    for (int k = 63; k >= 0; --k) {
        unsigned int digit = 0;
        for (int j = 3; j >= 0; --j)
            digit = (digit << 1) | ((fetch(start + 4 * k + j, 1u << bit) >> bit) & 1u);
        out += QString::number(digit, 16);
    }
    return out.toUpper();
}

QString TargetFileWriteHdl::getVhdlInitHP(int n)
{
    return bitString(n, 17);
}

QString TargetFileWriteHdl::getVhdlInitPL(int n)
{
    return bitString(n, 8);
}

} // namespace nsModAsmFe
