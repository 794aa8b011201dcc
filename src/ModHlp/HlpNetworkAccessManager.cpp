#include "ModHlp/HlpNetworkAccessManager.h"

#include "Common/Console.h"
#include "ModHlp/HlpWidgetNetworkReply.h"

#include <QDebug>
#include <QHelpEngine>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrlQuery>

namespace nsModHlp
{

namespace
{
const QString pageIdPrefix = QStringLiteral("pageid://");
const QString scriptPrefix = QStringLiteral("script://");
const QString qthelpPrefix = QStringLiteral("qthelp://");
const QString internalErrorKey = QStringLiteral("errmsginternalerror");

/// A JavaScript string literal that holds `text` exactly.
QString jsStringLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("\\\"");
        else if (u < 0x20 || u == 0x7f || u == 0x2028 || u == 0x2029)
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    out += QLatin1Char('"');
    return out;
}
} // namespace

HlpNetworkAccessManager::HlpNetworkAccessManager(QObject* parent)
    : QNetworkAccessManager(parent),
      HlpCollectionDescription(),
      hlpEngine(nullptr)
{
}

bool HlpNetworkAccessManager::setupHelpEngine(QHelpEngine* engine)
{
    hlpEngine = engine;
    const QUrl tableUrl(qthelpPrefix + hlpNamespace + QLatin1Char('/') + hlpVirtualFolder
                        + QStringLiteral("/pageIdRefList/pageIdRefList.csv"));
    const QByteArray data = hlpEngine ? hlpEngine->fileData(tableUrl) : QByteArray();
    readPageIdRefList(data, pageIdRefList);
    return !pageIdRefList.isEmpty();
}

void HlpNetworkAccessManager::readPageIdRefList(const QByteArray& data, QHash<QString, hlpFile_t>& table)
{
    QTextStream stream(data, QIODevice::ReadOnly);
    stream.setCodec("UTF-8");
    stream.setAutoDetectUnicode(true);
    QString line;
    // readLineInto: an empty line is a row too, only the end of the data stops.
    while (stream.readLineInto(&line)) {
        const int first = line.indexOf(QLatin1Char(';'));
        hlpFile_t row;
        QString key;
        if (first < 0) {
            key = line;
        } else {
            key = line.left(first);
            const int second = line.indexOf(QLatin1Char(';'), first + 1);
            if (second < 0) {
                row.baseUrl = line.mid(first + 1);
            } else {
                row.baseUrl = line.mid(first + 1, second - first - 1);
                row.fileName = line.mid(second + 1);
            }
        }
        table.insert(key, row);
    }
}

QString HlpNetworkAccessManager::setMimeType(QString url)
{
    static const struct {
        const char* ending;
        const char* type;
    } types[] = {
        {".svg", "image/svg+xml"}, {".svgz", "image/svg+xml"}, {".css", "text/css"},
        {".js", "text/javascript"}, {".txt", "text/plain"}, {".psm", "text/plain"},
        {".asm", "text/plain"}, {".vhd", "text/plain"},
    };
    for (const auto& t : types)
        if (url.endsWith(QLatin1String(t.ending)))
            return QString::fromLatin1(t.type);
    return QStringLiteral("text/html");
}

bool HlpNetworkAccessManager::buildScriptText(const QUrl& url, QString& script)
{
    static const QRegularExpression targetRx(QStringLiteral("^[A-Za-z_]\\w*(\\.[A-Za-z_]\\w*)*$"));
    static const QRegularExpression intRx(QStringLiteral("^[+-]?\\d+$"));

    QString target = url.path(QUrl::FullyDecoded);
    if (target.startsWith(QLatin1Char('/')))
        target.remove(0, 1);
    // Only a plain (dotted) name may be called; anything else could be code.
    if (!targetRx.match(target).hasMatch())
        return false;

    QString text = target + QLatin1Char('(');
    const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        const QString& key = items.at(i).first;
        const QString& value = items.at(i).second;
        if (key == QLatin1String("str")) {
            text += jsStringLiteral(value);
        } else if (key == QLatin1String("int")) {
            if (!intRx.match(value).hasMatch())
                return false;
            text += value;
        }
    }
    text += QStringLiteral(");");
    script = text;
    return true;
}

bool HlpNetworkAccessManager::handleScriptLink(const QUrl& url)
{
    QString script;
    if (!url.toString().startsWith(scriptPrefix) || !buildScriptText(url, script)) {
        qCDebug(lcDev) << "HlpNetworkAccessManager::handleScriptLink - script link refused:" << url.toString();
        return false;
    }
    emit callScript(script);
    return true;
}

QUrl HlpNetworkAccessManager::internalErrorTarget() const
{
    const auto it = pageIdRefList.constFind(internalErrorKey);
    if (it == pageIdRefList.constEnd())
        return QUrl(QStringLiteral("/"));
    return QUrl(it->baseUrl + QLatin1Char('/') + it->fileName);
}

QUrl HlpNetworkAccessManager::pageIdTarget(const QUrl& url, bool* found) const
{
    // QUrl keeps hosts in lower case; the keys are lower case as well.
    const auto it = pageIdRefList.constFind(url.host().toLower());
    if (it == pageIdRefList.constEnd()) {
        qCDebug(lcDev).noquote() << "HlpNetworkAccessManager::createRequest - page not found: " + url.toString();
        if (found)
            *found = false;
        return internalErrorTarget();
    }
    QString target = it->baseUrl;
    const QString path = url.path(QUrl::FullyEncoded);
    if (!path.isEmpty())
        target += path;
    else
        target += QLatin1Char('/') + it->fileName;
    if (!url.fragment().isEmpty())
        target += QLatin1Char('#') + url.fragment(QUrl::FullyEncoded);
    return QUrl(target);
}

QUrl HlpNetworkAccessManager::resolvePageId(const QUrl& url, bool* found) const
{
    bool known = true;
    QUrl target = url;
    for (int hop = 0; hop <= maxPageIdHops && known && target.toString().startsWith(pageIdPrefix); ++hop)
        target = pageIdTarget(target, &known);
    if (found)
        *found = known;
    if (target.toString().startsWith(pageIdPrefix)) {
        if (found)
            *found = false;
        qCDebug(lcDev).noquote() << "HlpNetworkAccessManager::createRequest - page id chain too long: " + url.toString();
        target = internalErrorTarget();
        // The error page itself must not start another chain.
        if (target.toString().startsWith(pageIdPrefix))
            return QUrl();
    }
    return target;
}

QNetworkReply* HlpNetworkAccessManager::helpReply(Operation op, const QNetworkRequest& request)
{
    const QString text = request.url().toString();
    QByteArray content;
    if (text.startsWith(qthelpPrefix) && hlpEngine)
        content = hlpEngine->fileData(request.url());
    if (content.isEmpty())
        content = QByteArray(" ");
    return new HlpWidgetNetworkReply(request, content, setMimeType(text), op);
}

QNetworkReply* HlpNetworkAccessManager::createRequest(Operation op, const QNetworkRequest& request,
                                                      QIODevice* outgoingData)
{
    QNetworkReply* reply = createReply(op, request, outgoingData);
    // Replies die with the manager: a reply still waiting to announce its end
    // when the help module goes must not call into a manager that is gone.
    reply->setParent(this);
    return reply;
}

QNetworkReply* HlpNetworkAccessManager::createReply(Operation op, const QNetworkRequest& request,
                                                    QIODevice* outgoingData)
{
    Q_UNUSED(outgoingData)
    const QString text = request.url().toString();

    if (text.startsWith(pageIdPrefix)) {
        bool found = false;
        const QUrl target = resolvePageId(request.url(), &found);
        // The page shown for an unknown id is sent on to its own URL: its
        // style sheet and links are files beside it, which relative to the
        // unknown id would lead back to that id.
        if (!found && target.toString().startsWith(qthelpPrefix)) {
            HlpWidgetNetworkReply* moved = new HlpWidgetNetworkReply(request, QByteArray(), setMimeType(text), op);
            moved->setRedirectTarget(target);
            return moved;
        }
        QNetworkRequest targetRequest(target);
        targetRequest.setAttribute(QNetworkRequest::RedirectionTargetAttribute, target);
        QNetworkReply* reply;
        if (target.toString().startsWith(qthelpPrefix))
            reply = helpReply(op, targetRequest);
        else
            reply = new HlpWidgetNetworkReply(targetRequest, QByteArray(), setMimeType(target.toString()), op);
        // The page keeps the URL it was asked for, so relative links and the
        // stored page lists go on naming the page id.
        static_cast<HlpWidgetNetworkReply*>(reply)->setReplyUrl(request.url());
        return reply;
    }

    if (text.startsWith(qthelpPrefix))
        return helpReply(op, request);

    // "script://" runs only from a click (handleScriptLink); web, file and
    // every other URL never leave a help view: an empty reply.
    return new HlpWidgetNetworkReply(request, QByteArray(), setMimeType(text), op);
}

} // namespace nsModHlp
