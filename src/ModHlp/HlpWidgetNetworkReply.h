#ifndef HLPWIDGETNETWORKREPLY_H
#define HLPWIDGETNETWORKREPLY_H

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace nsModHlp
{

/// A reply that delivers a help file held in memory. Headers, data and the
/// end are announced on later passes of the event loop, so the requester
/// can connect first.
class HlpWidgetNetworkReply : public QNetworkReply
{
    Q_OBJECT

public:
    HlpWidgetNetworkReply(const QNetworkRequest& request, const QByteArray& data, const QString& contentType,
                          QNetworkAccessManager::Operation operation = QNetworkAccessManager::GetOperation);

    qint64 bytesAvailable() const override;
    void abort() override;
    bool isSequential() const override { return true; }

    /// The URL the requester sees; a page looked up by page id keeps its "pageid://" URL.
    void setReplyUrl(const QUrl& url) { setUrl(url); }
    /// Makes the reply a redirect: the requester asks for `url` instead.
    void setRedirectTarget(const QUrl& url) { setAttribute(QNetworkRequest::RedirectionTargetAttribute, url); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    void announceEnd();

    QByteArray content;
    qint64 contentLength;
    bool endAnnounced;
};

} // namespace nsModHlp

#endif // HLPWIDGETNETWORKREPLY_H
