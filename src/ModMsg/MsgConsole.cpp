/*
 * Builds a message's terminal line from its link's position, its kind and its flattened text. The
 * link's display name decides the position when there is one, the URL itself otherwise.
 */
#include "ModMsg/MsgConsole.h"

#include <QRegularExpression>

namespace nsModMsg
{

namespace
{

QString kindText(ModMsgHookIf::eMsgType_t type)
{
    switch (type) {
    case ModMsgHookIf::eMsgTypeWarning:
        return QStringLiteral("warning");
    case ModMsgHookIf::eMsgTypeError:
        return QStringLiteral("error");
    // Also catches values outside the enum, which its fixed int type allows.
    default:
        return QStringLiteral("info");
    }
}

/// "<file>:<line>: " or "<file>: " for a source link, empty without one.
QString position(const MsgUrl& srcUrl)
{
    QString file;
    QString line;
    // What the view shows: "src/main.psm#42", the line counted from 1.
    const QString shown = srcUrl.displayName();
    const int hash = shown.lastIndexOf(QLatin1Char('#'));
    bool numbered = false;
    if (hash > 0)
        shown.midRef(hash + 1).toInt(&numbered);
    if (numbered) {
        file = shown.left(hash);
        line = shown.mid(hash + 1);
    } else if (!shown.isEmpty()) {
        file = shown;
    } else if (!srcUrl.isEmpty()) {
        file = srcUrl.isLocalFile() ? srcUrl.toLocalFile() : srcUrl.toString(QUrl::RemoveFragment);
        bool ok = false;
        const int index = srcUrl.fragment().toInt(&ok);
        if (ok)
            line = QString::number(index + 1);
    }
    if (file.isEmpty())
        return QString();
    return line.isEmpty() ? file + QStringLiteral(": ") : file + QLatin1Char(':') + line + QStringLiteral(": ");
}

} // namespace

QString consoleLine(ModMsgHookIf::eMsgType_t type, const QString& text, const MsgUrl& srcUrl)
{
    // "\r\n" comes first so that the pair becomes one blank, not two.
    static const QRegularExpression lineBreaks(QStringLiteral("\\r\\n|\\n|\\r"));
    QString flat = text;
    flat.replace(lineBreaks, QStringLiteral(" "));
    return position(srcUrl) + kindText(type) + QStringLiteral(": ") + flat;
}

} // namespace nsModMsg
