#ifndef PROCSIMNUMBER_H
#define PROCSIMNUMBER_H

#include <QString>

namespace nsProc
{

/// Reads text that the user may have typed anywhere (FIFO lines, memory
/// cells) as a number in `base`: only digits of the base, blanks around them
/// allowed, no sign and no prefix. False when it does not read.
bool procSimReadNumber(const QString& text, int base, int* value);

/// `value` in `base`, upper case, padded with "0" to `digits` digits.
QString procSimFormatNumber(int value, int base, int digits);

/// Number of digits that 255 takes in `base` (2 in hexadecimal, else 3).
int procSimByteDigits(int base);

} // namespace nsProc

#endif // PROCSIMNUMBER_H
