#ifndef NATIVEFILENAME_H
#define NATIVEFILENAME_H

#include <QByteArray>
#include <QString>

class QFile;

/// File names as the system gives them. Qt turns the bytes of a name into
/// text with the local encoding (UTF-8), and a byte that is no valid UTF-8
/// comes back as a replacement character that names another file. Here such
/// a byte becomes a lone UTF-16 unit 0xDC80 to 0xDCFF of its own, so that the
/// text still holds the exact bytes; only the operations below understand it.
namespace nsNativeFileName
{

/// The text of a name given as bytes (a command-line argument, for example).
QString fromNative(const QByteArray& name);

/// The bytes of a name made by fromNative(); any other text in the local encoding.
QByteArray toNative(const QString& name);

/// Opens `file` read-only on the file `name` names, including a name made by
/// fromNative() from bytes Qt cannot decode. Folders are refused, as QFile does.
bool openForReading(QFile& file, const QString& name);

} // namespace nsNativeFileName

#endif // NATIVEFILENAME_H
