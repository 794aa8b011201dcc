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
// A server that moved follows its new address a few times, never in circles.
const int maxRedirects = 3;
// The text of a refused redirect target shown in the message.
const int shownUrlMax = 200;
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
    redirectsLeft = maxRedirects;
    get(requestUrl(updateUrl, release, platform, screenSize, addChangeLog));
}

void SwUpdateCheck::get(const QUrl& url)
{
    QNetworkRequest request(url);
    // Uncompressed only: the size limit must hold for what the reply holds in
    // memory, and a small compressed reply can inflate without bound.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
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

    // A server that moved: its new address is asked on the same scheme only.
    const QUrl location = done->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!location.isEmpty()) {
        const QUrl target = done->url().resolved(location);
        if (target.scheme() == done->url().scheme() && redirectsLeft > 0) {
            --redirectsLeft;
            get(target);
            return;
        }
        emit failed(tr("the server redirected to %1")
                        .arg(QString::fromLatin1(target.toEncoded()).left(shownUrlMax)));
        return;
    }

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
