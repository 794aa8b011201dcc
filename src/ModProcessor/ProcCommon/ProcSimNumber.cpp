/*
 * Converts between numbers and digit strings in a base chosen by the caller.
 */
#include "ModProcessor/ProcCommon/ProcSimNumber.h"

namespace nsProc
{

bool procSimReadNumber(const QString& text, int base, int* value)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 32)
        return false;
    for (const QChar c : digits) {
        const ushort u = c.unicode();
        // 99 lies above any base, so a character that is no ASCII letter or digit, such as a sign,
        // is refused below.
        int d = 99;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (u >= 'a' && u <= 'z')
            d = u - 'a' + 10;
        else if (u >= 'A' && u <= 'Z')
            d = u - 'A' + 10;
        if (d >= base)
            return false;
    }
    bool ok = false;
    const qlonglong number = digits.toLongLong(&ok, base);
    // FFFFFFFF in base 16 converts well but exceeds an int, so it is refused instead of turning
    // negative.
    if (!ok || number > 0x7FFFFFFF)
        return false;
    if (value)
        *value = int(number);
    return true;
}

QString procSimFormatNumber(int value, int base, int digits)
{
    return QString::number(value, base).rightJustified(digits, QLatin1Char('0')).toUpper();
}

int procSimByteDigits(int base)
{
    return QString::number(255, base).size();
}

} // namespace nsProc
