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

/// The UTF-8 bytes that decode() reads back as the text: a text that begins
/// with U+FEFF gets a byte-order mark ahead of it, as decode() drops one.
QByteArray encodeUtf8(const QString& text);

// Lines. The editor and the assembler count them by this one rule, so that a
// line number means the same line in both: a line ends after each LF, and a
// CR right before that LF belongs to the line end. Nothing else ends a line; a
// lone CR, U+2028 and U+2029 are white space of their line.

/// The line of `data` (`size` bytes) that begins at `start`: returns where the
/// next line begins (behind the LF, or `size`); `*textEnd` is where the line's
/// text ends, before its line end.
int nextLine(const char* data, int start, int size, int* textEnd);

/// The bytes with every line end as a single LF.
QByteArray joinLineEnds(QByteArray data);

/// The bytes to store for a text whose line ends are single LFs: a line whose
/// text ends in a CR gets CR LF as its line end, so that joinLineEnds() gives
/// the same text back (with a bare LF, that CR would become the line end).
QByteArray storeLineEnds(QByteArray data);

/// The characters, other than LF, at which a text document starts a new block.
/// They are no line end of a source, so an editor shows them within the line.
const QString& documentBreaks();

} // namespace nsSourceText

#endif // SOURCETEXT_H
