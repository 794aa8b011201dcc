#include "ModSwUpdate/SwUpdateCheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QXmlStreamReader>

namespace nsModSwUpdate
{

namespace
{
// An update note is a few hundred bytes; anything far beyond is no reply of ours.
const qint64 maxReplySize = 1024 * 1024;
} // namespace

SwUpdateCheck::SwUpdateCheck()
    : QObject(nullptr)
    , http(new QNetworkAccessManager(this))
{
}

void SwUpdateCheck::setProxy(QNetworkProxy proxy)
{
    abort();
    http->setProxy(proxy);
}

void SwUpdateCheck::abort()
{
    if (!reply)
        return;
    QNetworkReply* old = reply;
    reply = nullptr;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
}

QUrl SwUpdateCheck::requestUrl(const QUrl& updateUrl, const QString& release, const QString& platform,
                               const QString& screenSize, bool addChangeLog)
{
    QByteArray query = "?release=" + QUrl::toPercentEncoding(release);
    query += "&platform=" + QUrl::toPercentEncoding(platform);
    query += "&screenSize=" + QUrl::toPercentEncoding(screenSize);
    if (addChangeLog)
        query += "&addChangeLog";
    // Built from bytes that are already encoded: nothing is encoded twice.
    return QUrl::fromEncoded(updateUrl.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment) + query,
                             QUrl::StrictMode);
}

void SwUpdateCheck::chkUpdate(QUrl updateUrl, QString release, QString platform, QString screenSize,
                              bool addChangeLog)
{
    abort();
    QNetworkRequest request(requestUrl(updateUrl, release, platform, screenSize, addChangeLog));
    reply = http->get(request);
    connect(reply, &QNetworkReply::finished, this, &SwUpdateCheck::httpRequestFinished);
    connect(reply, &QNetworkReply::readyRead, this, &SwUpdateCheck::httpReadyRead);
}

void SwUpdateCheck::httpReadyRead()
{
    if (reply && reply->bytesAvailable() > maxReplySize) {
        abort();
        emit failed(tr("reply too large"));
    }
}

void SwUpdateCheck::httpRequestFinished()
{
    QNetworkReply* done = reply;
    if (!done || sender() != done)
        return;
    reply = nullptr;
    done->deleteLater();

    // The HTTP status is not examined: an error page holding our document counts.
    const QByteArray body = done->readAll();
    if (body.isEmpty()) {
        emit failed(done->error() != QNetworkReply::NoError ? done->errorString() : tr("empty reply"));
        return;
    }
    QString reason;
    if (parse(body, &reason))
        emit ready();
    else
        emit failed(reason);
}

bool SwUpdateCheck::parse(const QByteArray& body, QString* reason)
{
    QXmlStreamReader xml(body);
    bool inRecord = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = xml.qualifiedName();
        if (!inRecord) {
            inRecord = name == QLatin1String("updateinfo");
            continue;
        }
        // Later elements of the same name overwrite earlier ones; others are looked into.
        if (name == QLatin1String("expired")) {
            const QString text = xml.readElementText();
            if (!xml.hasError())
                info.expired = text.toInt() != 0;
        } else if (name == QLatin1String("release")) {
            const QString text = xml.readElementText();
            if (!xml.hasError())
                info.release = text;
        } else if (name == QLatin1String("date")) {
            const QString text = xml.readElementText();
            if (!xml.hasError())
                info.date = text;
        } else if (name == QLatin1String("changelog")) {
            const QString text = xml.readElementText();
            if (!xml.hasError())
                info.changelog = text;
        }
    }
    if (xml.hasError()) {
        *reason = tr("malformed reply (%1)").arg(xml.errorString());
        return false;
    }
    if (!inRecord) {
        *reason = tr("no update information in the reply");
        return false;
    }
    return true;
}

} // namespace nsModSwUpdate
