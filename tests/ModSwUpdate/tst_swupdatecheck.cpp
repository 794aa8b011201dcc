/*
 * Tests the client that asks for updates on its own, without the module around it, against a local
 * HTTP server. A test sets the server's answer, calls chkUpdate() and runs the event loop until
 * ready() or failed() arrives, which signal spies count. It then compares the request line the
 * server saw, the text of the failure, or the values read from the reply. The proxy is set before
 * the check, because setting it drops a request under way.
 */
#include "ModSwUpdate/SwUpdateCheck.h"

#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using nsModSwUpdate::SwUpdateCheck;

class TestSwUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    void requestLine_data();
    void requestLine();
    void reply_data();
    void reply();
    void refusedConnectionReportedAtOnce();
    void setProxyAbortsRequest();
    void largeReplyRefusedEarly_data();
    void largeReplyRefusedEarly();
    void redirects_data();
    void redirects();

private:
    /// Runs one check against the server; ready() and failed() spies.
    void check(SwUpdateCheck& client, TestHttpServer& server, QSignalSpy& ready, QSignalSpy& failed)
    {
        // The check runs in the event loop, so the signals can only arrive while the macro below
        // waits. If that wait times out, the macro leaves this function alone; the caller goes on
        // and fails at its own counts.
        client.chkUpdate(server.url(), QStringLiteral("2016-9.1_r"), QStringLiteral("Linux"),
                         QStringLiteral("800x600"), false);
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() + failed.count() > 0, 10000);
    }
};

void TestSwUpdateCheck::requestLine_data()
{
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("screenSize");
    QTest::addColumn<bool>("addChangeLog");
    QTest::addColumn<QByteArray>("path");
    // The parameters have a fixed order, and the comparison covers the whole query.
    QTest::newRow("plain") << "2016-9.1_r" << "Linux" << "1920x1080" << false
                           << QByteArray("/nublo/?release=2016-9.1_r&platform=Linux&screenSize=1920x1080");
    // Bytes outside the unreserved set are sent as percent codes of the UTF-8 text: the blank
    // becomes %20 and the one letter two codes, %C3%A4, while "-._~" stay as they are.
    QTest::newRow("blank, letter, unreserved")
        << "a b" << QString::fromUtf8("\xc3\xa4-._~") << "1x2" << false
        << QByteArray("/nublo/?release=a%20b&platform=%C3%A4-._~&screenSize=1x2");
    // Separators inside a value must be encoded, or the server would see further parameters:
    // "a&b=c" would end the release after "a".
    QTest::newRow("separators encoded") << "a&b=c" << "x?y#z/" << "1x2" << false
                                        << QByteArray("/nublo/?release=a%26b%3Dc&platform=x%3Fy%23z%2F&screenSize=1x2");
    // The flag has no value and no "=", and it is left out altogether when false.
    QTest::newRow("change log last") << "r" << "p" << "3x4" << true
                                     << QByteArray("/nublo/?release=r&platform=p&screenSize=3x4&addChangeLog");
}

void TestSwUpdateCheck::requestLine()
{
    QFETCH(QString, release);
    QFETCH(QString, platform);
    QFETCH(QString, screenSize);
    QFETCH(bool, addChangeLog);
    QFETCH(QByteArray, path);
    TestHttpServer server;
    // An updateinfo element without content is enough for ready(), so the test can wait for a
    // proper end of the check.
    server.body = "<updateinfo/>";
    SwUpdateCheck client;
    client.setProxy(QNetworkProxy::NoProxy);
    QSignalSpy ready(&client, &SwUpdateCheck::ready);
    client.chkUpdate(server.url(), release, platform, screenSize, addChangeLog);
    QTRY_COMPARE_WITH_TIMEOUT(server.requestLines.size(), 1, 10000);
    QCOMPARE(server.requestLines.first(), "GET " + path + " HTTP/1.1");
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 10000);
}

void TestSwUpdateCheck::reply_data()
{
    QTest::addColumn<QByteArray>("previous"); // an earlier reply of the same client, if any
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("isReady");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("date");

    const QByteArray full = "<?xml version=\"1.0\"?><updateinfo><expired>1</expired>"
                            "<release>2016-10.2</release><date>2016-10-24</date>"
                            "<changelog>c</changelog></updateinfo>";
    // Builds a reply without a date, which lets the "expired" rows vary nothing but the one text.
    auto expiredBody = [](const char* text) {
        return QByteArray("<updateinfo><expired>") + text + "</expired><release>r</release></updateinfo>";
    };
    QTest::newRow("full") << QByteArray() << 200 << full << true << true << "2016-10.2" << "2016-10-24";
    // The text counts as a number: any value but 0 means expired, -1 included. "yes" and the empty
    // text are no numbers and give false.
    QTest::newRow("expired 2") << QByteArray() << 200 << expiredBody("2") << true << true << "r" << "";
    QTest::newRow("expired -1") << QByteArray() << 200 << expiredBody("-1") << true << true << "r" << "";
    QTest::newRow("expired 0") << QByteArray() << 200 << expiredBody("0") << true << false << "r" << "";
    QTest::newRow("expired yes") << QByteArray() << 200 << expiredBody("yes") << true << false << "r" << "";
    QTest::newRow("expired empty") << QByteArray() << 200 << expiredBody("") << true << false << "r" << "";
    // Values stay in the client from one check to the next and change only when their element
    // occurs: the second reply resets "expired" and the release, while the date is still that of
    // the first.
    QTest::newRow("missing date keeps previous")
        << full << 200 << expiredBody("0") << true << false << "r" << "2016-10-24";
    // Reading begins at the updateinfo element, at whatever depth it stands, and goes on after its
    // end. "early" comes before it and is skipped, "late" and "d" come after it and count.
    QTest::newRow("release before updateinfo ignored, nested after it read")
        << QByteArray() << 200
        << QByteArray("<r><release>early</release><x><updateinfo/></x><a><b><release>late</release></b></a>"
                      "<date>d</date></r>")
        << true << false << "late" << "d";
    QTest::newRow("names exact, attributes ignored")
        << QByteArray() << 200
        << QByteArray("<updateinfo expired=\"1\" release=\"a\"><Expired>1</Expired><RELEASE>b</RELEASE></updateinfo>")
        << true << false << "" << "";
    QTest::newRow("later values overwrite")
        << QByteArray() << 200
        << QByteArray("<updateinfo><release>a</release><release>b</release></updateinfo>") << true << false << "b"
        << "";
    // Values read before the error remain although the check fails. A caller therefore has to go
    // by the signal and not by isExpired(), which is true here.
    QTest::newRow("cut after release")
        << QByteArray() << 200 << QByteArray("<updateinfo><expired>1</expired><release>r2</release>") << false
        << true << "r2" << "";
    // The release is not taken over in part: the text "a" before the inner element is dropped with
    // it.
    QTest::newRow("element inside a text element")
        << QByteArray() << 200 << QByteArray("<updateinfo><release>a<b/></release></updateinfo>") << false << false
        << "" << "";
    // A well-formed page of another kind is a failure as well, because it has no updateinfo
    // element.
    QTest::newRow("no updateinfo") << QByteArray() << 200 << QByteArray("<html>down</html>") << false << false
                                   << "" << "";
    QTest::newRow("empty body") << QByteArray() << 200 << QByteArray() << false << false << "" << "";
    // The document decides, not the HTTP status: a 404 with a readable reply still ends in
    // ready().
    QTest::newRow("404 with a valid document") << QByteArray() << 404 << full << true << true << "2016-10.2"
                                               << "2016-10-24";
}

void TestSwUpdateCheck::reply()
{
    QFETCH(QByteArray, previous);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, isReady);
    QFETCH(bool, expired);
    QFETCH(QString, release);
    QFETCH(QString, date);

    TestHttpServer server;
    SwUpdateCheck client;
    client.setProxy(QNetworkProxy::NoProxy);
    if (!previous.isEmpty()) {
        server.body = previous;
        // These spies belong to the earlier check and end with the block. The ones created further
        // down start at zero and count the second check alone.
        QSignalSpy ready(&client, &SwUpdateCheck::ready);
        QSignalSpy failed(&client, &SwUpdateCheck::failed);
        check(client, server, ready, failed);
        QCOMPARE(ready.count(), 1);
    }
    server.status = status;
    server.body = body;
    QSignalSpy ready(&client, &SwUpdateCheck::ready);
    QSignalSpy failed(&client, &SwUpdateCheck::failed);
    check(client, server, ready, failed);
    QCOMPARE(ready.count(), isReady ? 1 : 0);
    QCOMPARE(failed.count(), isReady ? 0 : 1);
    if (!isReady)
        QVERIFY(!failed.first().first().toString().isEmpty());
    // Compared after a failure too, since the rows state what the client holds in either case.
    QCOMPARE(client.isExpired(), expired);
    QCOMPARE(client.release(), release);
    QCOMPARE(client.date(), date);
}

void TestSwUpdateCheck::refusedConnectionReportedAtOnce()
{
    quint16 port;
    {
        // The server exists just long enough to get a free port from the system. After the block
        // nobody listens on it, and the connection is refused.
        TestHttpServer closed;
        port = closed.serverPort();
    }
    SwUpdateCheck client;
    client.setProxy(QNetworkProxy::NoProxy);
    QSignalSpy ready(&client, &SwUpdateCheck::ready);
    QSignalSpy failed(&client, &SwUpdateCheck::failed);
    client.chkUpdate(QUrl(QStringLiteral("http://127.0.0.1:%1/nublo/").arg(port)), QStringLiteral("r"),
                     QStringLiteral("p"), QStringLiteral("1x1"), false);
    // wait() sees only signals sent while it runs, so this also shows that the failure is not
    // reported from within chkUpdate().
    QVERIFY(failed.wait(5000));
    QCOMPARE(ready.count(), 0);
    QVERIFY(failed.first().first().toString().contains(QStringLiteral("refused"), Qt::CaseInsensitive));
}

void TestSwUpdateCheck::setProxyAbortsRequest()
{
    TestHttpServer server;
    server.answer = false;
    SwUpdateCheck client;
    client.setProxy(QNetworkProxy::NoProxy);
    QSignalSpy ready(&client, &SwUpdateCheck::ready);
    QSignalSpy failed(&client, &SwUpdateCheck::failed);
    client.chkUpdate(server.url(), QStringLiteral("r"), QStringLiteral("p"), QStringLiteral("1x1"), false);
    QTRY_COMPARE_WITH_TIMEOUT(server.requestLines.size(), 1, 10000);
    // The value is the same as before: the call itself drops the request, not a change of proxy.
    client.setProxy(QNetworkProxy::NoProxy);
    QTRY_COMPARE_WITH_TIMEOUT(server.disconnects, 1, 10000); // the connection was dropped
    // Neither signal may follow a dropped request. The pause gives a late one the time to arrive.
    QTest::qWait(100);
    QCOMPARE(ready.count() + failed.count(), 0);
}

void TestSwUpdateCheck::largeReplyRefusedEarly_data()
{
    // A reply the server compresses would be inflated by the client before any
    // size check: 32 MB of zeros deflate to about 32 KB.
    const QByteArray deflated = qCompress(QByteArray(32 * 1024 * 1024, '\0'), 9).mid(4);
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reason"); // empty: any
    QTest::newRow("compressed bomb") << QByteArray("Content-Encoding: deflate\r\n") << deflated << QString();
    // 3 MB is above the client's limit, so the reason is known exactly; for the compressed reply
    // any reason will do.
    QTest::newRow("plain, too large") << QByteArray() << QByteArray(3 * 1024 * 1024, 'x')
                                      << QStringLiteral("reply too large");
}

void TestSwUpdateCheck::largeReplyRefusedEarly()
{
    QFETCH(QByteArray, headers);
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    TestHttpServer server;
    server.headers = headers;
    server.body = body;
    SwUpdateCheck client;
    client.setProxy(QNetworkProxy::NoProxy);
    QSignalSpy ready(&client, &SwUpdateCheck::ready);
    QSignalSpy failed(&client, &SwUpdateCheck::failed);
    // Called directly and not through check(), because the reply object has to be found before the
    // event loop runs and the first data arrive.
    client.chkUpdate(server.url(), QStringLiteral("r"), QStringLiteral("p"), QStringLiteral("1x1"), false);
    // The bytes the reply holds for reading, whenever it announces more.
    QNetworkReply* reply = client.findChild<QNetworkReply*>();
    QVERIFY(reply);
    qint64 held = 0;
    // Keeps the highest amount seen, as the amount held can fall again when data are read.
    connect(reply, &QNetworkReply::readyRead, this, [&held, reply] { held = std::max(held, reply->bytesAvailable()); });
    QTRY_VERIFY_WITH_TIMEOUT(ready.count() + failed.count() > 0, 20000);
    QCOMPARE(ready.count(), 0);
    if (!reason.isEmpty())
        QCOMPARE(failed.first().first().toString(), reason);
    // Never more than the server sent, and a compressed reply is not inflated.
    QVERIFY2(held <= body.size(), qPrintable(QString::number(held)));
}

void TestSwUpdateCheck::redirects_data()
{
    QTest::addColumn<int>("hops");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<bool>("otherScheme");
    QTest::addColumn<QString>("failure"); // empty: the document is read
    QTest::newRow("one, absolute") << 1 << false << false << QString();
    QTest::newRow("one, relative") << 1 << true << false << QString();
    QTest::newRow("three") << 3 << true << false << QString();
    // Three redirects are followed and the fourth is refused. The failure names the refused
    // target, and %1 is filled with the port once the server runs.
    QTest::newRow("four") << 4 << false << false << QStringLiteral("the server redirected to http://127.0.0.1:%1/r4");
    // A change from http to https is refused at the first redirect, even on the same host and
    // port.
    QTest::newRow("other scheme") << 1 << false << true
                                  << QStringLiteral("the server redirected to https://127.0.0.1:%1/r1");
}

void TestSwUpdateCheck::redirects()
{
    QFETCH(int, hops);
    QFETCH(bool, relative);
    QFETCH(bool, otherScheme);
    QFETCH(QString, failure);
    TestHttpServer server;
    const QByteArray doc = "<updateinfo><expired>1</expired><release>moved</release></updateinfo>";
    server.respond = [&](const QByteArray& line) -> QByteArray {
        const QByteArray path = line.split(' ').value(1);
        // The path carries the count of redirects so far: "/nublo/" is 0 and "/r2" is 2. With one
        // hop, "/nublo/" redirects to "/r1", and "/r1" gets the document.
        const int hop = path.startsWith("/r") ? path.mid(2).toInt() : 0;
        if (hop == hops)
            return "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(doc.size())
                   + "\r\n\r\n" + doc;
        const QByteArray next = "/r" + QByteArray::number(hop + 1);
        const QByteArray base = (otherScheme ? "https" : "http") + QByteArray("://127.0.0.1:")
                                + QByteArray::number(server.serverPort());
        const QByteArray moved = "moved";
        // Even hops answer 302 and odd ones 301, so the row with three redirects covers both
        // codes.
        return "HTTP/1.1 " + QByteArray(hop % 2 ? "301" : "302") + " X\r\nLocation: " + (relative ? next : base + next)
               + "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(moved.size()) + "\r\n\r\n"
               + moved;
    };
    SwUpdateCheck client;
    client.setProxy(QNetworkProxy::NoProxy);
    QSignalSpy ready(&client, &SwUpdateCheck::ready);
    QSignalSpy failed(&client, &SwUpdateCheck::failed);
    check(client, server, ready, failed);
    if (failure.isEmpty()) {
        QCOMPARE(failed.count(), 0);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(client.release(), QStringLiteral("moved"));
        // The first request and one for each redirect followed: three hops make four requests.
        QCOMPARE(server.requestLines.size(), hops + 1);
    } else {
        QCOMPARE(ready.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), failure.arg(server.serverPort()));
        // With four hops the server sees "/nublo/", "/r1", "/r2" and "/r3" but never "/r4". With
        // the other scheme it sees the first request only.
        QCOMPARE(server.requestLines.size(), otherScheme ? 1 : 4);
    }
}

QTEST_MAIN(TestSwUpdateCheck)
#include "tst_swupdatecheck.moc"
