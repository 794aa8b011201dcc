#include "Common/ScriptPath.h"

#include <QCoreApplication>

namespace nsScriptPath
{

QString fault(const QString& name)
{
    if (!name.contains(QChar(0)))
        return QString();
    // Shown as a script writes it: the raw character would cut the message short.
    QString shown = name;
    shown.replace(QChar(0), QStringLiteral("\\0"));
    return QCoreApplication::translate("nsScriptPath", "A file name must not contain a NUL character: ") + shown;
}

} // namespace nsScriptPath
