#include "ModAsmFe/AsmFeParseArg.h"

#include "ModAsmFe/AsmFeMsgHndlr.h"

#include <QRegExp>

namespace nsModAsmFe
{

namespace
{

struct sForm_t {
    const char* pattern; ///< the whole literal, signs included
    int prefixLength;    ///< characters between the signs and the digits
    int base;
};

// The literal forms, in the order in which they are tried.
const sForm_t forms[] = {
    {"^[+-]*0[xX][0-9a-fA-F]+$", 2, 16},
    {"^[+-]*[0-9]+$", 0, 10},
    {"^[+-]*0[dD][0-9]+$", 2, 10},
    {"^[+-]*\\\\[0-7]+$", 1, 8},
    {"^[+-]*0[oO][0-7]+$", 2, 8},
    {"^[+-]*[bB][01]+$", 1, 2},
};

bool matches(const char* pattern, const QString& text)
{
    QRegExp re(QString::fromLatin1(pattern));
    return re.exactMatch(text);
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
    : QObject(parent), msgHndlr(messageHandler)
{
}

bool AsmFeParseArg::isNumeric(QString& text)
{
    for (const sForm_t& form : forms)
        if (matches(form.pattern, text))
            return true;
    return false;
}

int AsmFeParseArg::toNumeric(QString text)
{
    const sForm_t* form = nullptr;
    for (const sForm_t& f : forms) {
        if (matches(f.pattern, text)) {
            form = &f;
            break;
        }
    }
    if (!form) {
        // A literal start without digits ("", "-", "0x", "b") and a backslash
        // with non-octal digits read as 0 without a message, as they always did.
        if (matches("^[+-]*(0[xX]|\\\\[0-9]*|[bB])?$", text))
            return 0;
        if (msgHndlr)
            msgHndlr->signMsg(AsmFeMsgHndlr::errExpectArgument);
        return 0;
    }

    const int signs = signCount(text);
    bool ok = false;
    const qulonglong magnitude = text.mid(signs + form->prefixLength).toULongLong(&ok, form->base);
    bool fits = ok && signs <= 1;
    const bool negative = signs == 1 && text.at(0) == QLatin1Char('-');
    qint64 value = 0;
    if (fits) {
        if (form->base == 10) {
            // Decimal literals are values: they must lie in the signed range.
            value = negative ? -static_cast<qint64>(magnitude) : static_cast<qint64>(magnitude);
            fits = magnitude <= 0x80000000ULL && value >= INT32_MIN && value <= INT32_MAX;
        } else {
            // Other bases write bit patterns: up to 32 bits, taken as two's complement.
            fits = magnitude <= 0xFFFFFFFFULL;
            quint32 pattern = static_cast<quint32>(magnitude);
            if (negative)
                pattern = 0U - pattern;
            value = static_cast<qint32>(pattern);
        }
    }
    if (!fits) {
        // Several signs or too many digits: say so rather than silently use 0.
        if (msgHndlr)
            msgHndlr->signMsg(AsmFeMsgHndlr::errExpectNumeric, text);
        return 0;
    }
    return static_cast<int>(value);
}

bool AsmFeParseArg::splitNsFromArg(QString* arg, QString* nameSpace)
{
    if (!arg || !nameSpace)
        return false;
    QRegExp re(QStringLiteral("^(\\S*)::(.*)"));
    if (!re.exactMatch(*arg))
        return false;
    *nameSpace = re.cap(1);
    *arg = re.cap(2);
    return true;
}

bool AsmFeParseArg::extractRangeFromNumeric(QString& range, unsigned int* value)
{
    if (!value)
        return false;
    int upper = 0;
    int lower = 0;
    if (isNumeric(range)) {
        upper = lower = toNumeric(range);
    } else {
        QRegExp re(QStringLiteral("(\\S+)\\s*:\\s*(\\S+)"));
        if (!re.exactMatch(range))
            return false;
        QString hi = re.cap(1);
        QString lo = re.cap(2);
        if (!isNumeric(hi) || !isNumeric(lo))
            return false;
        upper = toNumeric(hi);
        lower = toNumeric(lo);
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
