#include "Common/SourceText.h"

#include <QTextCodec>

namespace nsSourceText
{

QString decode(const QByteArray& data, bool* notUtf8)
{
    QTextCodec* codec = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    const QString text = codec->toUnicode(data.constData(), data.size(), &state);
    const bool bytes = state.invalidChars > 0 || state.remainingChars > 0;
    if (notUtf8)
        *notUtf8 = bytes;
    // With the size given, a NUL byte does not end the text.
    return bytes ? QString::fromLatin1(data.constData(), data.size()) : text;
}

} // namespace nsSourceText
