#ifndef SOURCETEXT_H
#define SOURCETEXT_H

#include <QByteArray>
#include <QString>

/// How the bytes of an assembler source become text, wherever one is read.
namespace nsSourceText
{

/// Valid UTF-8 is decoded as UTF-8 (a leading byte-order mark dropped).
/// Anything else is taken one byte per character (ISO 8859-1), every byte
/// kept, NUL included, so that writing it back the same way gives the same
/// bytes. `notUtf8`, when given, tells which of the two it was.
QString decode(const QByteArray& data, bool* notUtf8 = nullptr);

} // namespace nsSourceText

#endif // SOURCETEXT_H
