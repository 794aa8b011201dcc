// The VALUE lists of IO devices: numbers and copies of the instruction memory.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/AsmFeParseArg.h"

#include <QRegularExpression>

#include <climits>

namespace nsModAsmFe
{

namespace
{

// Takes the text by value, so the parser calls cannot alter the caller's string. A failed
// conversion returns false after *value has been written, so callers may use it only on true.
bool literalValue(AsmFeParseArg* parser, QString text, int* value)
{
    if (text.isEmpty() || !parser->isNumeric(text))
        return false;
    bool ok = false;
    *value = parser->toNumeric(text, &ok);
    return ok;
}

/// A device address as the image's index; -1 for one outside any image.
int imageIndex(qint64 addr)
{
    // A plain cast could wrap a 64-bit address into the image: 4294967296 would become 0 and hit
    // the first word.
    return addr >= 0 && addr <= INT_MAX ? int(addr) : -1;
}

QRegularExpression whole(const char* pattern)
{
    return QRegularExpression(QStringLiteral("\\A(?:") + QLatin1String(pattern) + QStringLiteral(")\\z"));
}

} // namespace

bool ModAsmFe::setupIODevAttrValues(IODev* dev)
{
    // The size and initial value must already be set, as setupIODev arranges. Directives are
    // applied in list order, so a later one can overwrite words of an earlier one.
    dev->initDevice();
    for (Set* set = sets->first(); set; set = set->next) {
        if (set->nameSpace != dev->devName || set->nameUpper != QLatin1String("VALUE"))
            continue;
        if (!setupIODevAttrValue(dev, set))
            return false;
    }
    return true;
}

// Accepts a plain list, which starts at address 0, a list after a start address and a colon, or
// one after append and a colon. Items fill consecutive addresses: with a start of 16, the list
// 1,2,3 goes to 16, 17 and 18. Words written before a refused item stay in the image.
bool ModAsmFe::setupIODevAttrValue(IODev* dev, Set* set)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Only hex digits, x and backslash may stand before the colon, so the colon in INSTMEM[0:15]
    // is not taken for the end of an address prefix.
    static const QRegularExpression prefixForm = whole("([\\\\0xb]*[0-9a-fA-F]+)\\s*:(.*)");
    static const QRegularExpression appendForm = whole("append\\s*:(.*)");

    QString text = set->value;
    text.remove(space);
    qint64 addr = 0;
    QString list = text;
    const QRegularExpressionMatch prefix = prefixForm.match(text);
    if (prefix.hasMatch()) {
        int start = 0;
        if (!literalValue(numParser, prefix.captured(1), &start)) {
            msgHandler->signMsg(AsmFeMsgHndlr::errExpectNumeric, &set->srcRef, prefix.captured(1));
            return false;
        }
        addr = start;
        list = prefix.captured(2);
    } else {
        const QRegularExpressionMatch append = appendForm.match(text);
        if (append.hasMatch()) {
            addr = dev->appendAddr();
            list = append.captured(1);
        }
    }

    // Empty parts take no address: 1,,2 fills two neighbouring words.
    const QStringList items = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString item : items) {
        item.remove(space);
        QString probe = item;
        if (!item.isEmpty() && numParser->isNumeric(probe)) {
            if (!setupIODevAttrValueNumeric(dev, set, item, addr))
                return false;
            ++addr;
        } else if (item.toUpper().startsWith(QLatin1String("INSTMEM"))) {
            if (!setupIODevAttrValueInstMem(dev, set, item, &addr))
                return false;
            // The call left addr on the last word the item covers, so one step reaches the place
            // of the next item: three words from 4 leave 6, and the next item goes to 7.
            ++addr;
        } else if (!item.isEmpty()) {
            msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &set->srcRef, item);
            return false;
        }
    }
    set->used = true;
    return true;
}

bool ModAsmFe::setupIODevAttrValueNumeric(IODev* dev, Set* set, QString item, qint64 addr)
{
    bool ok = false;
    // The conversion keeps the bit pattern, so a result of -1 is stored as 0xFFFFFFFF.
    const unsigned int word = static_cast<unsigned int>(numParser->toNumeric(item, &ok));
    if (!ok)
        return false; // the parser has reported the literal
    // Asked before the write, since afterwards the old state of the word is gone. The overwrite
    // itself goes ahead.
    if (!dev->isInitValue(imageIndex(addr)))
        msgHandler->signMsg(AsmFeMsgHndlr::warnIODevOverwriteValue, &set->srcRef, QString::number(addr));
    if (!dev->setValue(imageIndex(addr), word, &set->srcRef, false)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errIODevAddrExceedsDevSize, &set->srcRef, QString::number(addr),
                            QString::number(dev->memSize));
        return false;
    }
    return true;
}

// Resolves the address range, then the bit range, then walks the opcodes and copies those inside.
// Addresses without an opcode keep their old word yet still count, so on success *addr ends at
// base + count - 1; on failure it is unchanged.
bool ModAsmFe::setupIODevAttrValueInstMem(IODev* dev, Set* set, QString item, qint64* addr)
{
    static const QRegularExpression twoBrackets = whole("\\[(\\S+)\\]\\[(\\S+)\\]");
    // Must be tried after twoBrackets, because \S+ also accepts inner brackets: [0:5][7:0] would
    // match here with 0:5][7:0 as its range.
    static const QRegularExpression oneBracket = whole("\\[(\\S+)\\]");
    static const QRegularExpression pageForm = whole("PAGE([0-9]+)");
    static const QRegularExpression pairForm = whole("(\\S+):(\\S+)");

    // Makes setupIODevs check that the instructions are mapped instead of building the default
    // device.
    instMemMapped = true;
    // Widened before multiplying so the product cannot overflow int. Four pages of 1024 words give
    // 4095; zero pages give -1, and every range is then refused.
    const qint64 last = qint64(pageCount) * pageSize - 1;
    const qint64 base = *addr;

    QString rest = item.toUpper();
    rest.remove(QStringLiteral("INSTMEM"));
    QString rangeText;
    QString bitText;
    bool bits = false;
    if (rest.isEmpty()) {
        rangeText = QStringLiteral("0:") + QString::number(last);
    } else if (const QRegularExpressionMatch m = twoBrackets.match(rest); m.hasMatch()) {
        rangeText = m.captured(1);
        bitText = m.captured(2);
        bits = true;
    } else if (const QRegularExpressionMatch m1 = oneBracket.match(rest); m1.hasMatch()) {
        rangeText = m1.captured(1);
    } else {
        msgHandler->signMsg(AsmFeMsgHndlr::errIODevExpectInstMemRange, &set->srcRef);
        return false;
    }

    qint64 start = 0;
    qint64 stop = 0;
    if (rangeText.startsWith(QLatin1String("PAGE"))) {
        const QRegularExpressionMatch m = pageForm.match(rangeText);
        bool ok = false;
        const qint64 pageNo = m.hasMatch() ? m.captured(1).toLongLong(&ok) : 0;
        if (!m.hasMatch()) {
            msgHandler->signMsg(AsmFeMsgHndlr::errIODevExpectInstMemRange, &set->srcRef);
            return false;
        }
        // A page number too long to read lies past the memory as well.
        start = ok && pageNo <= last ? pageNo * pageSize : last + 1;
        // With 1024-word pages PAGE2 covers 2048 to 3071. A page past the end starts above last
        // and is refused by the check below.
        stop = start + pageSize - 1;
    } else {
        const QRegularExpressionMatch m = pairForm.match(rangeText);
        if (!m.hasMatch()) {
            msgHandler->signMsg(AsmFeMsgHndlr::errIODevExpectInstMemRange, &set->srcRef);
            return false;
        }
        int a = 0;
        int b = 0;
        if (!literalValue(numParser, m.captured(1), &a) || !literalValue(numParser, m.captured(2), &b)) {
            msgHandler->signMsg(AsmFeMsgHndlr::errExpectNumeric, &set->srcRef, item);
            return false;
        }
        start = a;
        stop = b;
    }
    // Negative addresses lie outside the memory just as addresses past its end.
    if (start > last || start < 0) {
        msgHandler->signMsg(AsmFeMsgHndlr::errIODevRangeStartAddrOutsideOfInstMem, &set->srcRef,
                            QString::number(start), QString::number(last));
        return false;
    }
    if (stop > last || stop < 0) {
        msgHandler->signMsg(AsmFeMsgHndlr::errIODevRangeStopAddrOutsideOfInstMem, &set->srcRef,
                            QString::number(stop), QString::number(last));
        return false;
    }

    int high = 31;
    int low = 0;
    if (bits) {
        const QRegularExpressionMatch m = pairForm.match(bitText);
        if (!m.hasMatch()) {
            msgHandler->signMsg(AsmFeMsgHndlr::errIODevUnsupportedBitRange, &set->srcRef, bitText);
            return false;
        }
        if (!literalValue(numParser, m.captured(1), &high) || !literalValue(numParser, m.captured(2), &low)) {
            msgHandler->signMsg(AsmFeMsgHndlr::errExpectNumeric, &set->srcRef, item);
            return false;
        }
        // Bit numbers name bits of a 32-bit word.
        if (high < low || low < 0 || high > 31) {
            msgHandler->signMsg(AsmFeMsgHndlr::errIODevUnsupportedBitRange, &set->srcRef, bitText);
            return false;
        }
    }
    const int width = high - low + 1;
    // Shifting a 32-bit value by 32 is undefined, hence the separate case for a full word. Bits
    // 15:8 give width 8 and mask 0xFF, so 0x12345678 yields 0x56.
    const unsigned int mask = width >= 32 ? 0xFFFFFFFFu : ((1u << width) - 1u);

    const bool ascending = start < stop;
    const qint64 count = ascending ? stop - start + 1 : start - stop + 1;
    const qint64 lo = qMin(start, stop);
    const qint64 hi = qMax(start, stop);
    // Compares the length alone; a range that fits but starts too far into the device is left to
    // the setValue result in copy.
    if (count > dev->memSize) {
        msgHandler->signMsg(AsmFeMsgHndlr::errIODevInstMemRangeExceedsIODeviceRange, &set->srcRef,
                            QString::number(count), QString::number(dev->memSize));
        return false;
    }

    // Reverses the order for a descending range: with base 100, 7:4 puts word 7 at 100 and word 4
    // at 103. The ioDevMapped mark is what setupIODevChkInstMemMapped reads later. The word is
    // stored with the opcode's source reference, while messages point to the SET directive.
    const auto copy = [&](Opcode* oc, qint64 a, bool shared) {
        oc->ioDevMapped = true;
        const qint64 target = ascending ? base + (a - start) : base + (start - a);
        if (!dev->isInitValue(imageIndex(target)))
            msgHandler->signMsg(AsmFeMsgHndlr::warnIODevOverwriteValue, &set->srcRef, QString::number(target));
        if (!dev->setValue(imageIndex(target), (oc->codeWord >> low) & mask, &oc->srcRef, shared)) {
            msgHandler->signMsg(AsmFeMsgHndlr::errIODevAddrExceedsDevSize, &set->srcRef, QString::number(target),
                                QString::number(dev->memSize));
            return false;
        }
        return true;
    };
    for (Opcode* oc = opcodes->first(); oc; oc = oc->next) {
        if (oc->memAddr < 0)
            continue;
        // With 1024-word pages and the range 1024:2047, a shared opcode at 5 is skipped at 5,
        // copied from 1029 and finished at 2053. The pageSize test prevents an endless loop.
        if (oc->memRange == 0) {
            // Shared code is present in every page the range covers.
            for (qint64 a = oc->memAddr; a <= hi && pageSize > 0; a += pageSize)
                if (a >= lo && !copy(oc, a, true))
                    return false;
        } else if (oc->memAddr >= lo && oc->memAddr <= hi) {
            if (!copy(oc, oc->memAddr, false))
                return false;
        }
    }
    *addr = base + count - 1;
    return true;
}

} // namespace nsModAsmFe
