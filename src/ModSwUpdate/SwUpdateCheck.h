#ifndef SWUPDATECHECK_H
#define SWUPDATECHECK_H

#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace nsModSwUpdate
{

/// The client of the update check: one GET to the update server, its XML
/// reply read into a record that later replies overwrite field by field.
class SwUpdateCheck : public QObject
{
    Q_OBJECT

public:
    struct sUpdateInfo_t {
        bool expired = false;
        QString release;
        QString date;
        QString changelog;
    };

    SwUpdateCheck();

    /// Aborts what is outstanding, then uses the proxy for the next requests.
    void setProxy(QNetworkProxy proxy);
    /// Ends the outstanding request without a signal.
    void abort();
    /// Asks `updateUrl` + "?release=...&platform=...&screenSize=..." (+ "&addChangeLog").
    void chkUpdate(QUrl updateUrl, QString release, QString platform, QString screenSize, bool addChangeLog);

    /// The request URL, parameters percent-encoded in UTF-8.
    static QUrl requestUrl(const QUrl& updateUrl, const QString& release, const QString& platform,
                           const QString& screenSize, bool addChangeLog);

    bool isExpired() const { return info.expired; }
    QString release() const { return info.release; }
    QString date() const { return info.date; }
    QString changeLog() const { return info.changelog; }

    /// Reads a reply body into the record. True when the document ended
    /// without an error and held update information; `reason` says why not.
    bool parse(const QByteArray& body, QString* reason);

signals:
    /// A reply was read to its end without an XML error.
    void ready();
    /// The request failed or its reply held no well-formed update information.
    void failed(QString reason);

private slots:
    void httpRequestFinished();
    void httpReadyRead();

private:
    /// Sends the GET request for `url`.
    void get(const QUrl& url);
    QNetworkAccessManager* http;
    QPointer<QNetworkReply> reply;
    sUpdateInfo_t info;
    /// Redirects the current check may still follow.
    int redirectsLeft = 0;
};

} // namespace nsModSwUpdate

#endif // SWUPDATECHECK_H
