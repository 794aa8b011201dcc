/*
 * Supplies the sorted list of codec names and finds a charset in such a list, first by spelling
 * and then by codec identity.
 */
#include "ModAsmFe/AsmFeCharsets.h"

#include <QTextCodec>

namespace nsModAsmFe
{

QStringList AsmFeCharsets::names()
{
    QStringList list;
    const QList<QByteArray> codecs = QTextCodec::availableCodecs();
    for (const QByteArray& name : codecs) {
        // The name as 8-bit text up to its first zero byte.
        const QString text = QString::fromLatin1(name.constData()).toUpper();
        if (!text.isEmpty())
            list << text;
    }
    // Runs after upper-casing, so names differing only in letter case merge as well.
    list.removeDuplicates();
    list.sort();
    return list;
}

int AsmFeCharsets::indexOf(const QStringList& list, const QString& charset)
{
    if (charset.isEmpty())
        return -1;
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).compare(charset, Qt::CaseInsensitive) == 0)
            return i;
    // Aliases resolve to one codec object, so "latin1" finds a listed "ISO-8859-1".
    QTextCodec* codec = QTextCodec::codecForName(charset.toLatin1());
    if (!codec)
        return -1;
    for (int i = 0; i < list.size(); ++i)
        if (QTextCodec::codecForName(list.at(i).toLatin1()) == codec)
            return i;
    return -1;
}

} // namespace nsModAsmFe
