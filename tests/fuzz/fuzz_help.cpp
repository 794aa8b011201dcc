// The help view's URL handling and page-id table, and the update check's
// reply reader, on arbitrary bytes.
//
// Input: <page-id table> "\n;;URL\n" <URL text> "\n;;REPLY\n" <update reply>

#include "FuzzSupport.h"

#include "ModHlp/HlpNetworkAccessManager.h"
#include "ModSwUpdate/SwUpdateCheck.h"

#include <QNetworkReply>
#include <QNetworkRequest>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nsFuzz::initApp();
    const QByteArray input = nsFuzz::bytes(data, size);
    const QList<QByteArray> urlSplit = nsFuzz::split(input, "\n;;URL\n", 2);
    const QList<QByteArray> replySplit = nsFuzz::split(urlSplit.last(), "\n;;REPLY\n", 2);
    const QByteArray table = urlSplit.size() > 1 ? urlSplit.first() : QByteArray();
    const QByteArray urlText = replySplit.first();
    const QByteArray reply = replySplit.size() > 1 ? replySplit.last() : input;

    QHash<QString, nsModHlp::HlpNetworkAccessManager::hlpFile_t> rows;
    nsModHlp::HlpNetworkAccessManager::readPageIdRefList(table, rows);

    // The URL as a link of a help page: the page-id resolution, the script
    // link builder and a request through the manager.
    static nsModHlp::HlpNetworkAccessManager* manager = new nsModHlp::HlpNetworkAccessManager(nullptr);
    for (const QUrl& url : {QUrl(QString::fromUtf8(urlText)), QUrl::fromEncoded(urlText)}) {
        manager->resolvePageId(url);
        QString script;
        nsModHlp::HlpNetworkAccessManager::buildScriptText(url, script);
        manager->setMimeType(url.toString());
        QNetworkReply* r = manager->get(QNetworkRequest(url));
        delete r;
    }

    static nsModSwUpdate::SwUpdateCheck* check = new nsModSwUpdate::SwUpdateCheck;
    QString reason;
    if (!check->parse(reply, &reason) && reason.isEmpty())
        nsFuzz::fail("a refused update reply gives no reason", QString::fromUtf8(reply));
    nsFuzz::finishInput();
    return 0;
}
