/*
 * Converts source bytes to text and back, and splits or rewrites line ends on the raw bytes,
 * before any decoding.
 */
#include "Common/SourceText.h"

#include <QTextCodec>

#include <cstring>

namespace nsSourceText
{

QString decode(const QByteArray& data, bool* notUtf8)
{
    QTextCodec* codec = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    const QString text = codec->toUnicode(data.constData(), data.size(), &state);
    // A sequence cut off at the end of the data counts only as remaining, not as invalid, so both
    // are tested.
    const bool bytes = state.invalidChars > 0 || state.remainingChars > 0;
    if (notUtf8)
        *notUtf8 = bytes;
    // With the size given, a NUL byte does not end the text.
    return bytes ? QString::fromLatin1(data.constData(), data.size()) : text;
}

QByteArray encodeUtf8(const QString& text)
{
    QByteArray data = text.toUtf8();
    if (text.startsWith(QChar(0xFEFF)))
        data.prepend("\xEF\xBB\xBF");
    return data;
}

int nextLine(const char* data, int start, int size, int* textEnd)
{
    const void* lf = std::memchr(data + start, '\n', size_t(size - start));
    if (!lf) {
        *textEnd = size;
        return size;
    }
    // For "ab\r\ncd" from 0, the LF is at 3, the text ends at 2 and the next line begins at 4.
    const int at = int(static_cast<const char*>(lf) - data);
    *textEnd = at > start && data[at - 1] == '\r' ? at - 1 : at;
    return at + 1;
}

QByteArray joinLineEnds(QByteArray data)
{
    return data.replace("\r\n", "\n");
}

QByteArray storeLineEnds(QByteArray data)
{
    // "a\r\n" becomes "a\r\r\n", which joinLineEnds() turns back into "a\r\n".
    return data.replace("\r\n", "\r\r\n");
}

const QString& documentBreaks()
{
    static const QString breaks = QStringLiteral("\r\u2028\u2029\uFDD0\uFDD1");
    return breaks;
}

} // namespace nsSourceText
