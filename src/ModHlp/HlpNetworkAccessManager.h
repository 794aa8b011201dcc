#ifndef HLPNETWORKACCESSMANAGER_H
#define HLPNETWORKACCESSMANAGER_H

#include "ModHlp/HlpCollectionDescription.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

class QHelpEngine;

namespace nsModHlp
{

/// The one network access manager of every help view. It answers the help
/// URL schemes: "pageid://" through the page-id table, "qthelp://" from the
/// help collection. Anything else gets an empty reply: help views show local
/// help content only. "script://" links run only through handleScriptLink(),
/// which the help views call for a link the user clicked on a help page.
class HlpNetworkAccessManager : public QNetworkAccessManager, public HlpCollectionDescription
{
    Q_OBJECT

public:
    /// One row of the page-id table.
    struct hlpFile_t {
        QString baseUrl;
        QString fileName;
    };

    /// How often a page id may lead to another page id before the chain is cut.
    static const int maxPageIdHops = 8;

    explicit HlpNetworkAccessManager(QObject* parent);

    /// Keeps the engine and reads the page-id table; true when the table has rows.
    bool setupHelpEngine(QHelpEngine* engine);

    /// The MIME type for a URL text by its ending.
    QString setMimeType(QString url);

    /// Adds the rows of a page-id table file (UTF-8, a byte-order mark wins)
    /// to `table`; later rows replace earlier rows with the same key.
    static void readPageIdRefList(const QByteArray& data, QHash<QString, hlpFile_t>& table);

    /// The script text of a "script://" link; false when the link is refused
    /// (bad call target or a bad "int" value).
    static bool buildScriptText(const QUrl& url, QString& script);

    /// A "script://" link the user clicked on a help page: emits callScript
    /// with the built text, or only leaves a debug line when it is refused.
    bool handleScriptLink(const QUrl& url);

    /// The help file URL that a "pageid://" URL stands for, following further
    /// page ids up to maxPageIdHops times; empty when nothing can be served.
    /// `found` tells whether the page was found or the not-found page stands in.
    QUrl resolvePageId(const QUrl& url, bool* found = nullptr) const;

    const QHash<QString, hlpFile_t>& pageIdTable() const { return pageIdRefList; }

signals:
    void callScript(QString script);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    QUrl pageIdTarget(const QUrl& url, bool* found = nullptr) const;
    QUrl internalErrorTarget() const;
    QNetworkReply* helpReply(Operation op, const QNetworkRequest& request);
    QNetworkReply* createReply(Operation op, const QNetworkRequest& request, QIODevice* outgoingData);

    QHelpEngine* hlpEngine;
    QHash<QString, hlpFile_t> pageIdRefList;
};

} // namespace nsModHlp

#endif // HLPNETWORKACCESSMANAGER_H
