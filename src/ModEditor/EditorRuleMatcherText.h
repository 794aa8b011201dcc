#ifndef EDITORRULEMATCHERTEXT_H
#define EDITORRULEMATCHERTEXT_H

// Characters in lower case as the rule matcher compares them; for the matcher's own
// source files.

#include <QChar>
#include <QString>

namespace nsModEditor
{
namespace ruleText
{
/// A character in lower case, as case-insensitive patterns compare characters.
inline QChar lower(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? QChar(u + 0x20) : c;
    return c.toLower();
}

/// Each character in lower case (the length stays).
inline void lowerInto(const QString& text, QString& out)
{
    out.resize(text.size());
    const QChar* in = text.constData();
    QChar* to = out.data();
    for (int i = 0; i < text.size(); ++i)
        to[i] = lower(in[i]);
}

/// The text in lower case.
inline QString lowered(const QString& text)
{
    QString out;
    lowerInto(text, out);
    return out;
}
} // namespace ruleText
} // namespace nsModEditor

#endif // EDITORRULEMATCHERTEXT_H
