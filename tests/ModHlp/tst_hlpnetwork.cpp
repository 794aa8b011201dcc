// The help URL schemes: page-id table, dispatch, script texts, MIME types,
// the in-memory reply, a web view on the manager and the built collection.

#include "HlpFixture.h"
#include "TestSupport.h"

#include "ModHlp/HlpNetworkAccessManager.h"
#include "ModHlp/HlpWidgetNetworkReply.h"

#include <QHelpEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QtTest>

using nsModHlp::HlpNetworkAccessManager;
using nsModHlp::HlpWidgetNetworkReply;

namespace
{
/// Records every request and the reply it got.
class RecordingManager : public HlpNetworkAccessManager
{
public:
    using HlpNetworkAccessManager::HlpNetworkAccessManager;
    // The three lists grow together, so index i stands for the same request in each of them. This
    // one holds the address as the page asked for it, before a page id is mapped to its target.
    QList<QUrl> urls;
    // The web page may delete a reply once it is done with it. QPointer then turns null and
    // doesn't dangle.
    QList<QPointer<QNetworkReply>> replies;
    // Stored when the request is made, because the reply may be gone by the time a test looks at
    // it.
    QList<bool> ownReply;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        QNetworkReply* r = HlpNetworkAccessManager::createRequest(op, request, data);
        urls << request.url();
        replies << r;
        ownReply << (qobject_cast<HlpWidgetNetworkReply*>(r) != nullptr);
        return r;
    }
};

// Collects the whole body, whether it arrives in parts or at once. The wait is limited to 50
// rounds of 10 ms, about half a second, and a reply that hasn't finished by then gives what has
// come so far. The last readAll() picks up data that arrived together with the end. A reply
// already finished is read directly.
QByteArray readAllOf(QNetworkReply* reply)
{
    if (!reply->isFinished()) {
        QSignalSpy done(reply, &QNetworkReply::finished);
        QByteArray out;
        for (int i = 0; i < 50 && done.isEmpty(); ++i) {
            QTest::qWait(10);
            out += reply->readAll();
        }
        return out + reply->readAll();
    }
    return reply->readAll();
}
} // namespace

// Most tests use the one manager and fixture collection made in initTestCase(). Tests of behaviour
// without a collection create a manager of their own, and the last two open the real collection.
// Network access goes through the manager under test throughout, so no test needs a server.
class TstHlpNetwork : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fixtureDir;
    QString fixtureQhc;
    QHelpEngine* engine = nullptr;
    HlpNetworkAccessManager* manager = nullptr;

    // The caller owns the reply, which is why the tests put it into a QScopedPointer.
    QNetworkReply* get(QNetworkAccessManager& nam, const QString& url)
    {
        return nam.get(QNetworkRequest(QUrl(url)));
    }

private slots:
    void initTestCase()
    {
        nsTestSupport::initApp();
        QVERIFY(fixtureDir.isValid());
        QMap<QString, QByteArray> files;
        // A row is key, base address and file name, and the target is base, slash, file. For alias
        // that makes pageid:/ + / + k, which is again a page id and has to be resolved once more.
        // loopa and loopb point at each other. errmsginternalerror is the page for unknown ids.
        // One row ends in CR LF and the last has no line end, so both forms are read here too.
        files[QStringLiteral("pageIdRefList/pageIdRefList.csv")] = QByteArray(
            "k;qthelp://NBH/Nublo/html;page.html\n"
            "errmsginternalerror;qthelp://NBH/Nublo/html;err.html\r\n"
            "Upper;qthelp://NBH/Nublo/html;page.html\n"
            "alias;pageid:/;k\n"
            "loopa;pageid:/;loopb\n"
            "loopb;pageid:/;loopa\n"
            "styled;qthelp://NBH/Nublo/html;style.css");
        // The first image is relative, so it can load just when the page's own address leads back
        // to the fixture folder. The second points to the web and must not be fetched.
        files[QStringLiteral("html/page.html")] = nsHlpFixture::html(
            QStringLiteral("Fixture page"),
            QStringLiteral("<p>Some text.</p><img id=\"pic\" src=\"img/a.png\" width=\"20\" height=\"20\">"
                           "<img id=\"web\" src=\"http://127.0.0.1:9/x.png\" width=\"5\" height=\"5\">"
                           "<h2 id=\"frag\">Anchor</h2>")).toUtf8();
        files[QStringLiteral("html/err.html")] =
            nsHlpFixture::html(QStringLiteral("Internal error page"), QStringLiteral("<p>Not found.</p>")).toUtf8();
        files[QStringLiteral("html/style.css")] = QByteArray("body { color: black; }\n");
        // A plain red image, so that webViewLoadsPageIdPage() can recognise it by a single pixel.
        files[QStringLiteral("html/img/a.png")] = nsHlpFixture::pngBytes(QColor(255, 0, 0));
        QString err;
        fixtureQhc = nsHlpFixture::build(fixtureDir.path(), files, QString(), QString(), &err);
        QVERIFY2(!fixtureQhc.isEmpty(), qPrintable(err));
        engine = new QHelpEngine(fixtureQhc);
        manager = new HlpNetworkAccessManager(nullptr);
        QVERIFY(manager->setupHelpEngine(engine));
    }

    void cleanupTestCase()
    {
        // The manager goes first because it was given the engine.
        delete manager;
        delete engine;
    }

    void collectionDescription()
    {
        // Namespace and folder are known before any engine is set. A null engine is refused with
        // false.
        HlpNetworkAccessManager m(nullptr);
        QCOMPARE(m.hlpNamespace, QStringLiteral("NBH"));
        QCOMPARE(m.hlpVirtualFolder, QStringLiteral("Nublo"));
        QVERIFY(!m.setupHelpEngine(nullptr));
    }

    void tableRows_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("key");
        // When found is false the two columns after it are not compared.
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("fileName");

        QTest::newRow("two fields") << QByteArray("a;B") << "a" << true << "B" << "";
        QTest::newRow("three fields") << QByteArray("a;B;f.html") << "a" << true << "B" << "f.html";
        // Only the first two separators split the line, so the rest, x;y, is the file name.
        QTest::newRow("four fields") << QByteArray("a;B;x;y") << "a" << true << "B" << "x;y";
        // Without a separator the whole line is the key, and the other fields stay empty.
        QTest::newRow("no separator") << QByteArray("lonely") << "lonely" << true << "" << "";
        QTest::newRow("nothing trimmed") << QByteArray(" a ; B ; f ") << " a " << true << " B " << " f ";
        // The empty line in the middle is stored under the empty key and is not skipped.
        QTest::newRow("empty line is a row") << QByteArray("a;B;f\n\nb;C;g") << "" << true << "" << "";
        QTest::newRow("later row wins") << QByteArray("a;B;f\na;C;g\n") << "a" << true << "C" << "g";
        // A CR left in place would become part of the file name.
        QTest::newRow("CR LF ends") << QByteArray("a;B;f\r\nb;C;g\r\n") << "b" << true << "C" << "g";
        // The reader keeps the key's case while QUrl lower-cases a host, so a key such as Abc is
        // stored but can't be reached through an address.
        QTest::newRow("upper-case key never found by a lower-case host")
            << QByteArray("Abc;B;f") << "abc" << false << "" << "";
        QTest::newRow("UTF-8 text") << QByteArray("\xc3\xa4;B;\xc3\xb6.html") << QString::fromUtf8("\xc3\xa4") << true
                                    << "B" << QString::fromUtf8("\xc3\xb6.html");
        // If the mark were kept it would belong to the first key, and a would not be found. The
        // literal is split because the letter a right after the last hex escape would be read as
        // another digit of it.
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xef\xbb\xbf" "a;B;f") << "a" << true << "B" << "f";
        // The length is given because the text contains zero bytes, at which the plain constructor
        // would stop: 2 bytes of mark and 5 characters of 2 bytes make 12.
        QTest::newRow("UTF-16 byte-order mark wins")
            << QByteArray("\xff\xfe" "a\0;\0B\0;\0f\0", 12) << "a" << true << "B" << "f";
    }

    void tableRows()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(QString, baseUrl);
        QFETCH(QString, fileName);
        QHash<QString, HlpNetworkAccessManager::hlpFile_t> table;
        HlpNetworkAccessManager::readPageIdRefList(data, table);
        QCOMPARE(table.contains(key), found);
        if (found) {
            QCOMPARE(table.value(key).baseUrl, baseUrl);
            QCOMPARE(table.value(key).fileName, fileName);
        }
    }

    void tableIsNotEmptiedByASecondRead()
    {
        QHash<QString, HlpNetworkAccessManager::hlpFile_t> table;
        // The reader adds to the table it is given, so a caller that wants a fresh table has to
        // pass an empty one.
        HlpNetworkAccessManager::readPageIdRefList("a;B;f", table);
        HlpNetworkAccessManager::readPageIdRefList("b;C;g", table);
        QVERIFY(table.contains(QStringLiteral("a")));
        QVERIFY(table.contains(QStringLiteral("b")));
    }

    void mapping_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("target");
        const QString b = QStringLiteral("qthelp://NBH/Nublo/html");
        QTest::newRow("bare") << "pageid://k" << b + "/page.html";
        QTest::newRow("fragment") << "pageid://k#frag" << b + "/page.html#frag";
        // A path in the address takes the place of the row's file name and is appended to its
        // base. This is what lets a page opened by its id load its relative images and links.
        QTest::newRow("path") << "pageid://k/img/a.png" << b + "/img/a.png";
        QTest::newRow("path and fragment") << "pageid://k/sub/p.html#x" << b + "/sub/p.html#x";
        // The error page stands for itself: neither the path nor the fragment asked for is carried
        // over to it.
        QTest::newRow("unknown id drops path and fragment") << "pageid://nothere/a.html#x" << b + "/err.html";
        // Scheme and host are lower-cased by QUrl, but the fragment keeps its case.
        QTest::newRow("host case ignored") << "pageId://K#frag" << b + "/page.html#frag";
        QTest::newRow("upper-case key unreachable") << "pageid://Upper" << b + "/err.html";
        // alias gives the id k, which is looked up in turn and gives page.html.
        QTest::newRow("page id leading to a page id") << "pageid://alias" << b + "/page.html";
        // loopa leads to loopb and back, so the lookup has to give up at some point, and it then
        // ends at the error page as for an unknown id.
        QTest::newRow("page id chain stopped") << "pageid://loopa" << b + "/err.html";
    }

    void mapping()
    {
        QFETCH(QString, url);
        QFETCH(QString, target);
        QCOMPARE(manager->resolvePageId(QUrl(url)), QUrl(target));
    }

    void pageIdRequestServesTargetUnderItsOwnUrl()
    {
        QScopedPointer<QNetworkReply> reply(get(*manager, QStringLiteral("pageid://K#frag")));
        QVERIFY(qobject_cast<HlpWidgetNetworkReply*>(reply.data()));
        // The reply keeps the address that was asked for, so the web view resolves relative links
        // against the page id. The address of the file really read is found in request(). The
        // capital K makes no difference, as both sides are lower-cased by QUrl.
        QCOMPARE(reply->url(), QUrl(QStringLiteral("pageid://K#frag")));
        QCOMPARE(reply->request().url(), QUrl(QStringLiteral("qthelp://NBH/Nublo/html/page.html#frag")));
        QVERIFY(readAllOf(reply.data()).contains("Fixture page"));
    }

    void unknownPageIdWithoutErrorRowGetsNothing()
    {
        HlpNetworkAccessManager m(nullptr);
        // With no engine there is no table and so no error row to fall back on. The request must
        // still finish, without an error and without data, or a page would wait for it.
        QVERIFY(!m.setupHelpEngine(nullptr));
        QScopedPointer<QNetworkReply> reply(get(m, QStringLiteral("pageid://k")));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QVERIFY(readAllOf(reply.data()).isEmpty());
        QVERIFY(reply->isFinished());
    }

    void scriptText_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("script");
        // The call is taken from the path without its leading slash. The host plays no part, as
        // the next row shows.
        QTest::newRow("no query") << "script://x/app.exit" << true << "app.exit();";
        QTest::newRow("no host") << "script:///app.exit" << true << "app.exit();";
        // Items with the same name are kept and passed in their order in the query, joined by
        // commas.
        QTest::newRow("ints") << "script://x/f?int=1&int=-2" << true << "f(1,-2);";
        QTest::newRow("string") << "script://x/a.b?str=hello%20world" << true << "a.b(\"hello world\");";
        QTest::newRow("odd first item") << "script://x/f?zz=1&int=2" << true << "f(,2);";
        // Here the whole text is the host and the path is empty, so there is nothing to call.
        QTest::newRow("host only") << "script://app.exit" << false << "";
        QTest::newRow("escaping") << "script://x/f?str=a%5Cb%22c%0Ad%E2%80%A8e" << true
                                  << "f(\"a\\\\b\\\"c\\u000ad\\u2028e\");";
        // Both quotes in the value are escaped, so all of it remains one string argument of f.
        QTest::newRow("string injection stays a string")
            << "script://x/f?str=%22);app.exit();(%22" << true << "f(\"\\\");app.exit();(\\\"\");";
        // Plain and dotted names such as f or app.exit are accepted as call targets. Parentheses
        // or square brackets in the path refuse the link.
        QTest::newRow("call target with code refused") << "script://x/app.exit();f" << false << "";
        QTest::newRow("call target with brackets refused") << "script://x/a%5B0%5D" << false << "";
        // One bad item refuses the whole call, although the string before it is fine.
        QTest::newRow("bad int refuses the call") << "script://x/f?str=a&int=1);app.exit(" << false << "";
        QTest::newRow("hex int refused") << "script://x/f?int=0x10" << false << "";
    }

    void scriptText()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QFETCH(QString, script);
        QString out;
        QCOMPARE(HlpNetworkAccessManager::buildScriptText(QUrl(url), out), accepted);
        // The output is compared just for accepted links, so nothing is promised about it after a
        // refusal.
        if (accepted)
            QCOMPARE(out, script);

        // Script links need neither engine nor table. handleScriptLink() must agree with
        // buildScriptText() and emit the same text exactly once, or nothing after a refusal.
        HlpNetworkAccessManager m(nullptr);
        QSignalSpy spy(&m, &HlpNetworkAccessManager::callScript);
        QCOMPARE(m.handleScriptLink(QUrl(url)), accepted);
        QCOMPARE(spy.count(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(spy.at(0).at(0).toString(), script);
    }

    void scriptRequestRunsNothing()
    {
        QSignalSpy spy(manager, &HlpNetworkAccessManager::callScript);
        // Loading a script address as a resource gives an empty reply and no signal. The call is
        // made through handleScriptLink() instead.
        QScopedPointer<QNetworkReply> reply(get(*manager, QStringLiteral("script://x/app.exit")));
        QVERIFY(readAllOf(reply.data()).isEmpty());
        QCOMPARE(spy.count(), 0);
    }

    void foreignSchemesGetAnEmptyReply_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("http") << "http://127.0.0.1:9/";
        QTest::newRow("https") << "https://127.0.0.1:9/";
        QTest::newRow("file") << "file:///etc/hostname";
    }

    void foreignSchemesGetAnEmptyReply()
    {
        QFETCH(QString, url);
        QScopedPointer<QNetworkReply> reply(get(*manager, url));
        // The reply's class shows that the manager answered by itself and passed nothing on to the
        // network or the file system. To the page it looks like an empty file, not an error.
        QVERIFY(qobject_cast<HlpWidgetNetworkReply*>(reply.data()));
        QVERIFY(readAllOf(reply.data()).isEmpty());
        QCOMPARE(reply->error(), QNetworkReply::NoError);
    }

    void mimeType_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("type");
        QTest::newRow("css") << "qthelp://NBH/Nublo/html/style.css" << "text/css";
        // The type depends on how the text of the address ends. With a fragment it ends in .css#x,
        // which matches no suffix and falls back to text/html.
        QTest::newRow("css with fragment") << "qthelp://NBH/Nublo/html/style.css#x" << "text/html";
        QTest::newRow("svg") << "qthelp://NBH/Nublo/a.svg" << "image/svg+xml";
        // Suffixes are compared with their case.
        QTest::newRow("upper-case SVG") << "qthelp://NBH/Nublo/a.SVG" << "text/html";
        QTest::newRow("svgz") << "a.svgz" << "image/svg+xml";
        QTest::newRow("js") << "a.js" << "text/javascript";
        QTest::newRow("psm") << "a.psm" << "text/plain";
        QTest::newRow("asm") << "a.asm" << "text/plain";
        QTest::newRow("vhd") << "a.vhd" << "text/plain";
        QTest::newRow("txt") << "a.txt" << "text/plain";
        // An image suffix has no entry of its own and gets the default too.
        QTest::newRow("png") << "a.png" << "text/html";
    }

    void mimeType()
    {
        QFETCH(QString, url);
        QFETCH(QString, type);
        // In spite of its name the method returns the type for the text passed in, which may be a
        // bare file name.
        QCOMPARE(manager->setMimeType(url), type);
    }

    void helpFileWithMimeType()
    {
        QScopedPointer<QNetworkReply> reply(get(*manager, QStringLiteral("pageid://styled")));
        QCOMPARE(reply->request().url(), QUrl(QStringLiteral("qthelp://NBH/Nublo/html/style.css")));
        QVERIFY(readAllOf(reply.data()).contains("color: black"));
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/css"));
    }

    void replyReadInParts()
    {
        QNetworkRequest req(QUrl(QStringLiteral("qthelp://NBH/Nublo/x.txt")));
        HlpWidgetNetworkReply reply(req, QByteArray("0123456789"), QStringLiteral("text/plain"));
        // The spies can be attached only after the constructor has run, so they see the signals
        // just because the reply sends them later. A caller of get() depends on the same delay to
        // connect in time.
        QSignalSpy meta(&reply, &QNetworkReply::metaDataChanged);
        QSignalSpy ready(&reply, &QNetworkReply::readyRead);
        QSignalSpy finished(&reply, &QNetworkReply::finished);
        // Nothing is announced before the event loop runs.
        QCOMPARE(meta.count(), 0);
        QCOMPARE(ready.count(), 0);
        // Address, operation and headers are set by the constructor and can be read before any
        // signal.
        QCOMPARE(reply.url(), req.url());
        QCOMPARE(reply.operation(), QNetworkAccessManager::GetOperation);
        QCOMPARE(reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(), 10);
        QCOMPARE(reply.header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/plain"));
        QCOMPARE(finished.count(), 0);
        // Headers, data and end arrive in this order on the next loop passes;
        // the data stays readable after the end.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(meta.count(), 1);
        QCOMPARE(ready.count(), 1);
        QVERIFY(reply.isFinished());

        QCOMPARE(reply.bytesAvailable(), 10);
        QCOMPARE(reply.read(4), QByteArray("0123"));
        QCOMPARE(reply.bytesAvailable(), 6);
        // Aborting a finished reply changes nothing: the six bytes left can still be read, no
        // error is set and finished() is not sent again.
        reply.abort();
        QCOMPARE(reply.read(6), QByteArray("456789"));
        QCOMPARE(reply.bytesAvailable(), 0);
        // Gives a signal that might still be queued the time to show up before the count is
        // checked.
        QTest::qWait(20);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(reply.error(), QNetworkReply::NoError);
    }

    void missingFileIsOneSpace()
    {
        QScopedPointer<QNetworkReply> reply(get(*manager, QStringLiteral("qthelp://NBH/Nublo/html/missing.css")));
        // The header counts the single space that stands in for the file, and the type still
        // follows the name asked for.
        QCOMPARE(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), 1);
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/css"));
        QCOMPARE(readAllOf(reply.data()), QByteArray(" "));
    }

    void webViewLoadsPageIdPage()
    {
        // Declared before the view so that it outlives it, as the page keeps using the manager
        // until it is destroyed.
        RecordingManager nam(nullptr);
        QVERIFY(nam.setupHelpEngine(engine));
        QWebView view;
        view.page()->setNetworkAccessManager(&nam);
        view.resize(400, 300);
        view.show();
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        const QUrl url(QStringLiteral("pageid://k#frag"));
        view.load(url);
        QVERIFY(loaded.wait(15000));
        QVERIFY(loaded.at(0).at(0).toBool());
        QCOMPARE(view.title(), QStringLiteral("Fixture page"));
        QCOMPARE(view.url().scheme(), QStringLiteral("pageid"));
        QCOMPARE(view.url().host(), QStringLiteral("k"));

        // The relative image came through the page id, and shows.
        QVERIFY(nam.urls.contains(QUrl(QStringLiteral("pageid://k/img/a.png"))));
        const QWebElement pic = view.page()->mainFrame()->findFirstElement(QStringLiteral("#pic"));
        QVERIFY(!pic.isNull());
        // The image is as large as the document, so the element's position can be used as a pixel
        // position unchanged. It is filled with white first, so red can come from the picture
        // alone.
        QImage img(view.page()->mainFrame()->contentsSize(), QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        view.page()->mainFrame()->render(&painter);
        painter.end();
        const QPoint centre = pic.geometry().center();
        QCOMPARE(QColor(img.pixel(centre)), QColor(255, 0, 0));

        // The web image, if the engine asks for it at all, gets an empty
        // reply of the manager and never reaches the network.
        for (int i = 0; i < nam.urls.size(); ++i)
            QVERIFY2(nam.ownReply.at(i), qPrintable(nam.urls.at(i).toString()));
    }

    void webViewShowsInternalErrorPageForUnknownId()
    {
        QWebView view;
        view.page()->setNetworkAccessManager(manager);
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        view.load(QUrl(QStringLiteral("pageid://nosuchpage")));
        // The load counts as done even though the id is unknown, because the error page is
        // delivered as a normal page.
        QVERIFY(loaded.wait(15000));
        QCOMPARE(view.title(), QStringLiteral("Internal error page"));
    }

    void realCollectionResolvesEveryPageId()
    {
        const QString qhc = nsHlpFixture::realCollection();
        // Checked first, so that a collection that was not built is reported with its path and not
        // as a list of lost ids.
        QVERIFY2(QFile::exists(qhc), qPrintable(qhc));
        QHelpEngine real(qhc);
        HlpNetworkAccessManager m(nullptr);
        QVERIFY(m.setupHelpEngine(&real));
        // The ids are written in mixed case here, while the table must hold them in lower case,
        // because the host of an address always arrives that way.
        const QStringList ids = {
            "asmFeMessages", "syscallMessages", "XPBlze6AsmBeMessages", "XPBlze6SimMessages",
            "XPBlze3AsmBeMessages", "XPBlze3SimMessages", "LMico8v3xAsmBeMessages", "LMico8v3xSimMessages",
            "configPagePrjInfo", "configPageNetwork", "configPageSources", "configPageHelp", "configPageSyscall",
            "configPageProcessor", "configPageXPBlze6Processor", "configPageXPBlze3Processor",
            "configPageLMico8v3xProcessor", "configPageSwUpdate", "configPageEditor", "configPageSourceNavi",
            "configPageAsmFe", "projectManager", "filesImport", "gettingStarted", "about", "errMsgInternalError"};
        for (const QString& id : ids) {
            // This check can't be left out: an unknown id would resolve to the error page, which
            // is a qthelp address with content too, and so pass both checks below.
            QVERIFY2(m.pageIdTable().contains(id.toLower()), qPrintable(id));
            const QUrl target = m.resolvePageId(QUrl(QStringLiteral("pageId://") + id));
            QVERIFY2(target.scheme() == QLatin1String("qthelp"), qPrintable(id));
            QVERIFY2(!real.fileData(target).trimmed().isEmpty(), qPrintable(target.toString()));
        }
        // Every row of the table leads to a file of the collection.
        for (auto it = m.pageIdTable().constBegin(); it != m.pageIdTable().constEnd(); ++it) {
            // The target is built from the row itself and not through resolvePageId(), so a row
            // that leads to another page id would fail here. In the real table each row has to
            // name a file directly.
            const QUrl target(it->baseUrl + QLatin1Char('/') + it->fileName);
            QVERIFY2(!real.fileData(target).isEmpty(), qPrintable(it.key()));
        }
    }

    void realCollectionMessagePage()
    {
        // Engine, manager and view are declared in this order so that they are destroyed the other
        // way round, each before the one it uses.
        QHelpEngine real(nsHlpFixture::realCollection());
        HlpNetworkAccessManager m(nullptr);
        QVERIFY(m.setupHelpEngine(&real));
        QWebView view;
        view.page()->setNetworkAccessManager(&m);
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        view.load(QUrl(QStringLiteral("pageid://asmFeMessages#errOcUnsupported")));
        QVERIFY(loaded.wait(15000));
        QCOMPARE(view.title(), QStringLiteral("Assembler messages"));
        // A fragment that isn't in the page would not make the load fail, so the anchor is looked
        // up in the document.
        QVERIFY(!view.page()->mainFrame()->findFirstElement(QStringLiteral("#errOcUnsupported")).isNull());
        view.resize(600, 400);
        view.show();
        view.load(QUrl(QStringLiteral("pageid://noSuchId")));
        // The spy is used for all three loads. wait() returns at the next signal and not for one
        // counted before.
        QVERIFY(loaded.wait(15000));
        QCOMPARE(view.title(), QStringLiteral("Help page not found"));
        // The collection's style sheet applies: headings have a rule below.
        const QWebElement heading = view.page()->mainFrame()->findFirstElement(QStringLiteral("h1"));
        QCOMPARE(heading.styleProperty(QStringLiteral("border-bottom-style"), QWebElement::ComputedStyle),
                 QStringLiteral("solid"));
        // "Getting started" leads there.
        QWebElement link;
        // If no link has this text the element stays null and the check below reports it.
        for (const QWebElement& a : view.page()->mainFrame()->findAllElements(QStringLiteral("a")))
            if (a.toPlainText() == QLatin1String("Getting started"))
                link = a;
        QVERIFY(!link.isNull());
        // The element's geometry is in document coordinates and the click needs view coordinates,
        // so the scroll position is subtracted. With a link centre at y 500 and the page scrolled
        // by 200, the click goes to y 300.
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          link.geometry().center() - view.page()->mainFrame()->scrollPosition());
        QVERIFY(loaded.wait(15000));
        QCOMPARE(view.title(), QStringLiteral("Getting started"));
    }
};

QTEST_MAIN(TstHlpNetwork)
#include "tst_hlpnetwork.moc"
