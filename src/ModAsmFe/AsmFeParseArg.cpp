#include "ModAsmFe/AsmFeParseArg.h"

#include "ModAsmFe/AsmFeMsgHndlr.h"

#include <QRegExp>

namespace nsModAsmFe
{

namespace
{

struct sForm_t {
    const char* pattern; ///< the whole literal, signs included (what literalForm matches)
    int prefixLength;    ///< characters between the signs and the digits
    int base;
};

// The literal forms, in the order in which they are tried.
const sForm_t formTable[] = {
    {"^[+-]*0[xX][0-9a-fA-F]+$", 2, 16},
    {"^[+-]*[0-9]+$", 0, 10},
    {"^[+-]*0[dD][0-9]+$", 2, 10},
    {"^[+-]*\\\\[0-7]+$", 1, 8},
    {"^[+-]*0[oO][0-7]+$", 2, 8},
    {"^[+-]*[bB][01]+$", 1, 2},
};

bool isDec(ushort c) { return c >= '0' && c <= '9'; }
bool isOct(ushort c) { return c >= '0' && c <= '7'; }
bool isBin(ushort c) { return c == '0' || c == '1'; }
bool isHex(ushort c) { return isDec(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

/// Whether text[from..] is not empty and every character passes.
bool allFrom(const QString& text, int from, bool (*pass)(ushort))
{
    if (from >= text.size())
        return false;
    for (int i = from; i < text.size(); ++i)
        if (!pass(text.at(i).unicode()))
            return false;
    return true;
}

int signCount(const QString& text)
{
    int n = 0;
    while (n < text.size() && (text.at(n) == QLatin1Char('+') || text.at(n) == QLatin1Char('-')))
        ++n;
    return n;
}

} // namespace

AsmFeParseArg::AsmFeParseArg(AsmFeMsgHndlr* messageHandler, QObject* parent)
    : QObject(parent),
      msgHndlr(messageHandler),
      incompleteLiteral(QStringLiteral("^[+-]*(0[xX]|\\\\[0-9]*|[bB])?$")),
      rangePair(QStringLiteral("(\\S+)\\s*:\\s*(\\S+)"))
{
}

int AsmFeParseArg::literalForm(const QString& text)
{
    // The patterns of formTable, matched by hand: every operand and EQU value
    // passes here, and a regular expression per form was the run's hot spot.
    const int n = signCount(text);
    if (n >= text.size())
        return -1;
    const ushort c0 = text.at(n).unicode();
    const ushort c1 = n + 1 < text.size() ? text.at(n + 1).unicode() : 0;
    if (c0 == '0' && (c1 == 'x' || c1 == 'X') && allFrom(text, n + 2, isHex))
        return 0;
    if (allFrom(text, n, isDec))
        return 1;
    if (c0 == '0' && (c1 == 'd' || c1 == 'D') && allFrom(text, n + 2, isDec))
        return 2;
    if (c0 == '\\' && allFrom(text, n + 1, isOct))
        return 3;
    if (c0 == '0' && (c1 == 'o' || c1 == 'O') && allFrom(text, n + 2, isOct))
        return 4;
    if ((c0 == 'b' || c0 == 'B') && allFrom(text, n + 1, isBin))
        return 5;
    return -1;
}

bool AsmFeParseArg::isNumeric(QString& text)
{
    return literalForm(text) >= 0;
}

int AsmFeParseArg::toNumeric(QString text, bool* okOut, SrcReference* srcRef)
{
    if (okOut)
        *okOut = false;
    const int index = literalForm(text);
    if (index < 0) {
        // A literal start without digits ("", "-", "0x", "b") and a backslash
        // with non-octal digits give no message, as they always did; they
        // are no value all the same.
        if (incompleteLiteral.exactMatch(text))
            return 0;
        if (msgHndlr)
            msgHndlr->signMsg(AsmFeMsgHndlr::errExpectArgument, srcRef);
        return 0;
    }
    int value = 0;
    if (!convert(text, index, &value)) {
        // Several signs or too many digits: say so rather than silently use 0.
        if (msgHndlr)
            msgHndlr->signMsg(AsmFeMsgHndlr::errExpectNumeric, srcRef, text);
        return 0;
    }
    if (okOut)
        *okOut = true;
    return value;
}

bool AsmFeParseArg::convert(const QString& text, int index, int* result) const
{
    const sForm_t* form = &formTable[index];
    const int signs = signCount(text);
    bool ok = false;
    const qulonglong magnitude = text.mid(signs + form->prefixLength).toULongLong(&ok, form->base);
    bool fits = ok && signs <= 1;
    const bool negative = signs == 1 && text.at(0) == QLatin1Char('-');
    qint64 value = 0;
    if (fits) {
        if (form->base == 10) {
            // Decimal literals are values: they must lie in the signed range.
            // The magnitude is bounded before it is negated, so no digits overflow.
            fits = magnitude <= (negative ? 0x80000000ULL : 0x7FFFFFFFULL);
            if (fits)
                value = negative ? -static_cast<qint64>(magnitude) : static_cast<qint64>(magnitude);
        } else {
            // Other bases write bit patterns: up to 32 bits, taken as two's complement.
            fits = magnitude <= 0xFFFFFFFFULL;
            quint32 pattern = static_cast<quint32>(magnitude);
            if (negative)
                pattern = 0U - pattern;
            value = static_cast<qint32>(pattern);
        }
    }
    if (fits)
        *result = static_cast<int>(value);
    return fits;
}

bool AsmFeParseArg::splitNsFromArg(QString* arg, QString* nameSpace)
{
    if (!arg || !nameSpace)
        return false;
    // "^(\\S*)::(.*)": the last "::" before the first white space (the
    // namespace part holds none), matched by hand.
    const QString& text = *arg;
    if (!text.contains(QLatin1Char(':'))) // the usual operand
        return false;
    int blank = 0;
    while (blank < text.size() && !text.at(blank).isSpace())
        ++blank;
    // From the end when there is no white space (a start past the end finds nothing).
    const int at = text.lastIndexOf(QLatin1String("::"), blank < text.size() ? blank : -1);
    if (at < 0 || at > blank)
        return false;
    *nameSpace = text.left(at);
    *arg = text.mid(at + 2);
    return true;
}

bool AsmFeParseArg::extractRangeFromNumeric(QString& range, unsigned int* value)
{
    if (!value)
        return false;
    int upper = 0;
    int lower = 0;
    // A bound that does not convert (too large a literal) refuses the range;
    // the caller reports the range as a whole.
    const int form = literalForm(range);
    if (form >= 0) {
        if (!convert(range, form, &upper))
            return false;
        lower = upper;
    } else {
        if (!rangePair.exactMatch(range))
            return false;
        const QString hi = rangePair.cap(1);
        const QString lo = rangePair.cap(2);
        const int hiForm = literalForm(hi);
        const int loForm = literalForm(lo);
        if (hiForm < 0 || loForm < 0 || !convert(hi, hiForm, &upper) || !convert(lo, loForm, &lower))
            return false;
    }

    quint32 mask = 1;
    if (upper >= 31)
        mask = 0xFFFFFFFFU;
    else if (upper > 0)
        mask = (quint32(1) << (upper + 1)) - 1;
    const qint32 masked = static_cast<qint32>(*value & mask);
    // Arithmetic shift: a kept and set bit 31 fills the vacated bits with ones.
    *value = static_cast<quint32>(masked >> (lower & 31));
    return true;
}

} // namespace nsModAsmFe
