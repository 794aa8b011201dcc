#ifndef MSGURL_H
#define MSGURL_H

#include <QMetaType>
#include <QString>
#include <QUrl>

namespace nsModMsg
{

/// A source link: a file URL whose fragment is the 0-based line index, plus
/// the text the message view shows for it. A default-constructed one means
/// "no source link".
class MsgUrl : public QUrl
{
public:
    MsgUrl() {}
    MsgUrl(const QUrl& url, const QString& displayName = QString())
        : QUrl(url), dispName(displayName)
    {
    }

    void setDisplayName(const QString& name) { dispName = name; }
    QString displayName() const { return dispName; }
    void setFragment(int line) { QUrl::setFragment(QString::number(line)); }
    using QUrl::setFragment;

private:
    QString dispName;
};

} // namespace nsModMsg

Q_DECLARE_METATYPE(nsModMsg::MsgUrl)

#endif // MSGURL_H
