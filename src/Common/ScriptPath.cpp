/*
 * Tests a script's file name for a NUL or a lone surrogate, and puts the name behind the message
 * with such characters written as escapes.
 */
#include "Common/ScriptPath.h"

#include <QCoreApplication>

namespace nsScriptPath
{

namespace
{

// Either half of a pair counts as lone only without its partner: in D83D DE00 both positions give
// false, while D83D at the end of the name gives true.
bool isLoneSurrogate(const QString& name, int i)
{
    const QChar c = name.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= name.size() || !name.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !name.at(i - 1).isHighSurrogate();
    return false;
}

// The name as a script writes it: the raw characters would cut the message
// short or show as "?".
QString shown(const QString& name)
{
    QString text;
    text.reserve(name.size());
    for (int i = 0; i < name.size(); ++i) {
        if (name.at(i).isNull())
            text += QStringLiteral("\\0");
        else if (isLoneSurrogate(name, i))
            text += QStringLiteral("\\u") + QString::number(name.at(i).unicode(), 16);
        else
            text += name.at(i);
    }
    return text;
}

} // namespace

QString fault(const QString& name)
{
    if (name.contains(QChar(0)))
        return QCoreApplication::translate("nsScriptPath", "A file name must not contain a NUL character: ")
            + shown(name);
    // Tested second, so a name with both faults is reported for its NUL.
    if (!name.isValidUtf16())
        return QCoreApplication::translate("nsScriptPath", "A file name must not contain a lone surrogate: ")
            + shown(name);
    return QString();
}

} // namespace nsScriptPath
