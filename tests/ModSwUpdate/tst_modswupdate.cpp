/*
 * Drives the update module through its public calls, with fakes for messages, settings and network
 * and a local HTTP server to ask. init() makes new fakes before a test or data row, makeModule()
 * hooks a module to them and reads the settings, and a test then starts a check and waits for its
 * end with waitForCheck(). The outcome is read from the messages in msg, the requests the server
 * recorded, the addresses in opened, and the values the module holds or writes to cfg. A setting
 * must be in cfg->tree before makeModule() runs, or it needs another rdAppCfg() to take effect.
 */
#include "Common/EventRuns.h"
#include "ModSwUpdate/ModSwUpdate.h"
#include "ModSwUpdate/SwUpdateConfigPage.h"

#include "FakeMsg.h"
#include "FakeServices.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <memory>

using nsModSwUpdate::ModSwUpdate;
using nsModSwUpdate::SwUpdateConfig;
using nsModSwUpdate::SwUpdateConfigPage;

namespace
{
class FakeNetwork : public ModNetworkHookIf
{
public:
    QNetworkProxy proxy() override
    {
        ++asked;
        return QNetworkProxy(QNetworkProxy::NoProxy);
    }
    int asked = 0;
};

// Must match the module's text to the letter, because the tests compare whole message lists with
// it.
const QString checking = QStringLiteral("Checking for update...");
// A fixed day keeps the expected results true whenever the tests run. Several interval rows count
// back from it: 4 March is six days ago, 3 March seven.
const QDate today(2023, 3, 10);
} // namespace

class TestModSwUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    void init();
    void versionAndRelease();
    void interval_data();
    void interval();
    void settingsKeys();
    void checkResult_data();
    void checkResult();
    void serverNeverAnswers();
    void unusableUpdateUrl_data();
    void unusableUpdateUrl();
    void serverDown();
    void secondCheckRestartsTimer();
    void waitEndsOnceEndIsDue_data();
    void waitEndsOnceEndIsDue();
    void actions();
    void page_data();
    void page();
    void pageDefaults();

private:
    /// A module on the fakes, its date fixed to `today`, asking the test server.
    std::unique_ptr<ModSwUpdate> makeModule()
    {
        std::unique_ptr<ModSwUpdate> mod(new ModSwUpdate(nullptr));
        // Three bases of the module have a member named hook, so the cast says which one is set.
        // The hooks must be in place before modInit() and rdAppCfg() below use the module.
        static_cast<ModMsgPluginIf&>(*mod).hook = msg.get();
        static_cast<ModCfgAppPluginIf&>(*mod).hook = cfg.get();
        static_cast<ModNetworkPluginIf&>(*mod).hook = &net;
        mod->setDateSource([] { return today; });
        // Records the address instead of starting a browser, which lets a test compare exactly
        // what was opened and how often.
        mod->setUrlOpener([this](const QUrl& url) { opened << url; });
        // This replaces an update URL stored earlier. A test with a URL of its own therefore
        // stores it after makeModule() and calls rdAppCfg() again.
        cfg->tree.setValue(QStringLiteral("ModSwUpdate/updateUrl"), server->url().toString());
        mod->modInit();
        mod->rdAppCfg();
        return mod;
    }

    // The module gets plain pointers to these objects and does not own them. It lives in a local
    // pointer of the test function, so it is gone before the next init() replaces them.
    std::unique_ptr<FakeMsg> msg;
    std::unique_ptr<FakeCfgApp> cfg;
    std::unique_ptr<TestHttpServer> server;
    FakeNetwork net;
    QList<QUrl> opened;
};

void TestModSwUpdate::init()
{
    // Qt Test calls init() before each data row too, so settings, messages and recorded requests
    // do not carry over from one row to the next.
    msg.reset(new FakeMsg);
    cfg.reset(new FakeCfgApp);
    server.reset(new TestHttpServer);
    // The default reply is a valid one without an update. Tests that are not about the reply can
    // let a check run to its end and get "No update available.".
    server->body = "<updateinfo><expired>0</expired></updateinfo>";
    opened.clear();
}

void TestModSwUpdate::versionAndRelease()
{
    // No hooks and no settings are needed here: the texts come from the application version and
    // the type, and updateUrl() gives the built-in address as long as no setting was read.
    ModSwUpdate mod(nullptr);
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("2016-9.1"));
    QCOMPARE(mod.versionText(), QStringLiteral("2016-9.1"));
    QCOMPARE(mod.releaseText(), QStringLiteral("2016-9.1_r"));
    // The type selects the suffix: 0 gives "_a", 1 gives "_b", and both the initial type and the
    // unknown value 7 give "_r".
    mod.type = 0;
    QCOMPARE(mod.releaseText(), QStringLiteral("2016-9.1_a"));
    mod.type = 1;
    QCOMPARE(mod.releaseText(), QStringLiteral("2016-9.1_b"));
    mod.type = 7;
    QCOMPARE(mod.releaseText(), QStringLiteral("2016-9.1_r"));
    QCOMPARE(mod.updateUrl(), QUrl(QStringLiteral("https://update.nublo.example/nublo/")));
}

void TestModSwUpdate::interval_data()
{
    // The interval is stored as text to cover entries that are no number. "written" is the value
    // expected back after reading and writing: "7" comes back as 1 (daily), "often" as 0 (never).
    QTest::addColumn<QString>("stored"); // the interval as stored text
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QDate>("now");
    QTest::addColumn<bool>("checks");
    QTest::addColumn<int>("written");
    QTest::newRow("daily, yesterday") << "1" << QDate(2023, 3, 9) << today << true << 1;
    QTest::newRow("daily, today") << "1" << today << today << false << 1;
    QTest::newRow("weekly, 6 days") << "2" << QDate(2023, 3, 4) << today << false << 2;
    QTest::newRow("weekly, 7 days") << "2" << QDate(2023, 3, 3) << today << true << 2;
    // A month is counted by the calendar, not in days. From 10 February to 10 March are 28 days
    // and a check is due, while the 30 days from 10 January to 9 February are not enough.
    QTest::newRow("monthly, 10 Feb -> 9 Mar") << "3" << QDate(2023, 2, 10) << QDate(2023, 3, 9) << false << 3;
    QTest::newRow("monthly, 10 Feb -> 10 Mar") << "3" << QDate(2023, 2, 10) << QDate(2023, 3, 10) << true << 3;
    QTest::newRow("monthly, 10 Jan -> 9 Feb") << "3" << QDate(2023, 1, 10) << QDate(2023, 2, 9) << false << 3;
    QTest::newRow("monthly, 10 Jan -> 10 Feb") << "3" << QDate(2023, 1, 10) << QDate(2023, 2, 10) << true << 3;
    QTest::newRow("7 means daily") << "7" << QDate(2023, 3, 9) << today << true << 1;
    QTest::newRow("no number means never") << "often" << QDate(2020, 1, 1) << today << false << 0;
    QTest::newRow("never") << "0" << QDate(2020, 1, 1) << today << false << 0;
    // A last check dated tomorrow, as after the clock was set back, does not count as due.
    QTest::newRow("future date") << "1" << QDate(2023, 3, 11) << today << false << 1;
}

void TestModSwUpdate::interval()
{
    QFETCH(QString, stored);
    QFETCH(QDate, last);
    QFETCH(QDate, now);
    QFETCH(bool, checks);
    QFETCH(int, written);
    cfg->tree.setValue(QStringLiteral("ModSwUpdate/updateCheckInterval"), stored);
    cfg->tree.setValue(QStringLiteral("ModSwUpdate/lastUpdateCheck"), last);
    std::unique_ptr<ModSwUpdate> mod = makeModule();
    // Replaces the date source from makeModule() before modRun() decides whether a check is due,
    // since some rows need another day than today.
    mod->setDateSource([now] { return now; });
    mod->modRun();
    // The message is given within modRun() itself, so it tells whether a check was started without
    // waiting for the network.
    QCOMPARE(msg->infos().contains(checking), checks);
    QCOMPARE(server->requestLines.isEmpty(), true); // nothing sent before the event loop runs
    if (checks)
        QVERIFY(mod->waitForCheck(10000));
    mod->wrAppCfg();
    // The default of -1 is outside the values written, so a missing key cannot pass for 0, which
    // stands for "never".
    QCOMPARE(cfg->tree.value(QStringLiteral("ModSwUpdate/updateCheckInterval"), -1), written);
}

void TestModSwUpdate::settingsKeys()
{
    // Missing keys: daily, 20 s, today (so a new installation does not check at once).
    std::unique_ptr<ModSwUpdate> mod = makeModule();
    QCOMPARE(mod->updateCheckInterval, 1);
    QCOMPARE(mod->timeOut, 20);
    QCOMPARE(mod->lastUpdateCheck, today);
    mod->modRun();
    QVERIFY(msg->entries.isEmpty());

    // Values out of range are moved to the nearer limit when read: 90 becomes 60 and 1 becomes 5.
    // The 5 is also what wrAppCfg() writes back further down.
    cfg->tree.setValue(QStringLiteral("ModSwUpdate/timeOut"), 90);
    mod->rdAppCfg();
    QCOMPARE(mod->timeOut, 60);
    cfg->tree.setValue(QStringLiteral("ModSwUpdate/timeOut"), 1);
    mod->rdAppCfg();
    QCOMPARE(mod->timeOut, 5);
    mod->lastUpdateCheck = QDate(2022, 12, 31);
    mod->updateCheckInterval = 2;
    mod->wrAppCfg();
    QCOMPARE(cfg->tree.value(QStringLiteral("ModSwUpdate/timeOut"), 0), 5);
    QCOMPARE(cfg->tree.value(QStringLiteral("ModSwUpdate/updateCheckInterval"), 0), 2);
    // The date is written as ISO text, year first, and compared as text so that a change of the
    // stored format is noticed.
    QCOMPARE(cfg->tree.value(QStringLiteral("ModSwUpdate/lastUpdateCheck"), QString()), QStringLiteral("2022-12-31"));

    // An update URL that is no web address asks nobody, the built-in server neither.
    cfg->tree.setValue(QStringLiteral("ModSwUpdate/updateUrl"), QStringLiteral("file:///etc/passwd"));
    mod->rdAppCfg();
    QCOMPARE(mod->updateUrl(), QUrl());
}

void TestModSwUpdate::unusableUpdateUrl_data()
{
    // Each address fails for one reason: a scheme other than http, no scheme, no host, or a blank
    // in the host name.
    QTest::addColumn<QString>("setting");
    QTest::newRow("ftp") << "ftp://127.0.0.1/nublo/";
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("no scheme") << "127.0.0.1/nublo/";
    QTest::newRow("no host") << "http:///nublo/";
    QTest::newRow("blank inside") << "http://upd ate.example/";
}

void TestModSwUpdate::unusableUpdateUrl()
{
    QFETCH(QString, setting);
    std::unique_ptr<ModSwUpdate> mod = makeModule();
    cfg->tree.setValue(QStringLiteral("ModSwUpdate/updateUrl"), setting);
    mod->rdAppCfg();
    QCOMPARE(mod->updateUrl(), QUrl());
    mod->chkForUpdate();
    // A wait of 0 ms succeeds because the check has already ended inside chkForUpdate(): nothing
    // was sent, so there is no answer to wait for and no timer to stop.
    QVERIFY(mod->waitForCheck(0));
    QVERIFY(!mod->timeoutTimer()->isActive());
    QCOMPARE(msg->errors(),
             QStringList{QStringLiteral("Update check failed: the setting \"ModSwUpdate/updateUrl\" is not a usable "
                                        "URL: %1").arg(setting)});
    QVERIFY(msg->infos().isEmpty());
    // Gives the event loop time to deliver a request that was sent after all. Without the wait the
    // list would be empty in either case.
    QTest::qWait(100);
    QVERIFY(server->requestLines.isEmpty());
    QCOMPARE(mod->lastUpdateCheck, today);
}

void TestModSwUpdate::checkResult_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("opens");
    QTest::newRow("update") << QByteArray("<updateinfo><expired>1</expired><release>2016-10.2</release>"
                                          "<date>2016-10-24</date></updateinfo>")
                            << "Update available: 2016-10.2 from 2016-10-24" << true;
    QTest::newRow("no update") << QByteArray("<updateinfo><expired>0</expired></updateinfo>")
                               << "No update available." << false;
    // The newline inside the date comes out as a blank, while the pictograph at the end is kept.
    // The literals are split where a hex digit follows an escape, because the compiler would
    // otherwise read that digit as part of the escape.
    QTest::newRow("format and control characters dropped")
        << QByteArray("<updateinfo><expired>1</expired><release>\xe2\x80\xae" "2016-10.2\xe2\x80\xac</release>"
                      "<date>\xe2\x81\xa6" "2016-10-24\xe2\x81\xa9\xe2\x80\x8f\n\xf3\xa0\x80\x81x\xf0\x9f\x99\x82</date>"
                      "</updateinfo>")
        << QString::fromUtf8("Update available: 2016-10.2 from 2016-10-24 x\xf0\x9f\x99\x82") << true;
    // Line and paragraph separators break a line in the status text and on a terminal.
    QTest::newRow("line and paragraph separators")
        << QByteArray("<updateinfo><expired>1</expired><release>2016-10.2\xe2\x80\xa8next</release>"
                      "<date>2016-10-24\xe2\x80\xa9" "after</date></updateinfo>")
        << "Update available: 2016-10.2 next from 2016-10-24 after" << true;
    // The cut counts characters: one of two UTF-16 units is kept whole.
    const QByteArray smile("\xf0\x9f\x99\x82");
    const QString smileText = QString::fromUtf8(smile);
    // The limit is 64 characters. The release has 63 letters, the smile and an "x", so the smile
    // is the 64th and stays, although the result is 65 UTF-16 units long. Of the 70 smiles in the
    // date 64 remain, which are 128 units.
    QTest::newRow("long texts cut at a character")
        << ("<updateinfo><expired>1</expired><release>" + QByteArray(63, 'r') + smile + "x</release><date>"
            + smile.repeated(70) + "</date></updateinfo>")
        << QStringLiteral("Update available: %1 from %2").arg(QString(63, 'r') + smileText, smileText.repeated(64))
        << true;
    // The empty message selects the branch for a failed check in checkResult(), which then repeats
    // the check with the same long texts in a well-formed reply.
    QTest::newRow("long texts cut")
        << ("<updateinfo><expired>1</expired><release>" + QByteArray(100, 'r') + "</release><date><b>"
            + QByteArray(70, 'd') + "</b></date></updateinfo>")
        << "" << false;
}

void TestModSwUpdate::checkResult()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(bool, opens);
    server->body = body;
    // An old date makes it visible whether the check moved it: to today after a reply that could
    // be read, not at all after a failure.
    cfg->tree.setValue(QStringLiteral("ModSwUpdate/lastUpdateCheck"), QDate(2023, 1, 1));
    std::unique_ptr<ModSwUpdate> mod = makeModule();
    mod->chkForUpdate();
    QCOMPARE(msg->infos(), QStringList{checking});
    QVERIFY(mod->timeoutTimer()->isActive());
    QVERIFY(mod->waitForCheck(10000));
    QVERIFY(!mod->timeoutTimer()->isActive());
    QCOMPARE(server->requestLines.size(), 1);
    // The line is compared only up to the screen size, whose value depends on the machine that
    // runs the test.
    QVERIFY(server->requestLines[0].startsWith("GET /nublo/?release=2016-9.1_r&platform=Linux&screenSize="));
    if (message.isEmpty()) {
        // The element inside "date" makes the reply malformed: reported, nothing opened.
        QCOMPARE(msg->errors().size(), 1);
        QVERIFY(msg->errors()[0].startsWith(QStringLiteral("Update check failed: ")));
        QCOMPARE(mod->lastUpdateCheck, QDate(2023, 1, 1));
        server->body = "<updateinfo><expired>1</expired><release>" + QByteArray(100, 'r') + "</release><date>"
                       + QByteArray(70, 'd') + "</date></updateinfo>";
        // Drops the first check's error and messages, so that the last message below belongs to
        // the second check.
        msg->entries.clear();
        mod->chkForUpdate();
        QVERIFY(mod->waitForCheck(10000));
        QCOMPARE(msg->infos().last(),
                 QStringLiteral("Update available: %1 from %2").arg(QString(64, 'r'), QString(64, 'd')));
        // One entry covers both checks: the malformed reply opened nothing although it said
        // "expired", the good one opened the download page once.
        QCOMPARE(opened, QList<QUrl>{ModSwUpdate::downloadUrl()});
        return;
    }
    QCOMPARE(msg->infos(), (QStringList{checking, message}));
    QVERIFY(msg->errors().isEmpty());
    QCOMPARE(opened, opens ? QList<QUrl>{ModSwUpdate::downloadUrl()} : QList<QUrl>());
    QCOMPARE(mod->lastUpdateCheck, today);
    for (const FakeMsg::Entry& e : msg->entries)
        QVERIFY(e.hlpUrl.isEmpty() && e.srcUrl.isEmpty());
}

void TestModSwUpdate::serverNeverAnswers()
{
    server->answer = false;
    cfg->tree.setValue(QStringLiteral("ModSwUpdate/lastUpdateCheck"), QDate(2023, 1, 1));
    std::unique_ptr<ModSwUpdate> mod = makeModule();
    mod->chkForUpdate();
    // The time-out is set in seconds and the timer runs in milliseconds: the default of 20 gives
    // 20000.
    QCOMPARE(mod->timeoutTimer()->interval(), 20000);
    // The request must have arrived before the timer is shortened. Otherwise the time-out could
    // strike before a connection exists, and there would be no disconnect to count below.
    QTRY_COMPARE_WITH_TIMEOUT(server->requestLines.size(), 1, 10000);
    mod->timeoutTimer()->setInterval(100); // restarts the running timer, shorter
    QVERIFY(mod->waitForCheck(10000));
    QCOMPARE(msg->errors(), QStringList{"Timeout during update check!"});
    QTRY_COMPARE_WITH_TIMEOUT(server->disconnects, 1, 10000); // the request was dropped
    // Dropping the request must not be reported as a second error. The pause lets a late one
    // arrive before the errors are counted again.
    QTest::qWait(100);
    QCOMPARE(msg->errors().size(), 1);
    QCOMPARE(mod->lastUpdateCheck, QDate(2023, 1, 1));
}

void TestModSwUpdate::serverDown()
{
    cfg->tree.setValue(QStringLiteral("ModSwUpdate/lastUpdateCheck"), QDate(2023, 1, 1));
    std::unique_ptr<ModSwUpdate> mod = makeModule();
    // The server closes only after makeModule(), which needs its port for the update URL. From
    // then on the address is valid but nobody listens there.
    server->close();
    mod->chkForUpdate();
    // The wait is shorter than the 20 s time-out, so success here means that the failed connection
    // itself ended the check.
    QVERIFY(mod->waitForCheck(5000));
    QVERIFY(!mod->timeoutTimer()->isActive());
    QCOMPARE(msg->errors().size(), 1);
    QVERIFY2(msg->errors()[0].startsWith(QStringLiteral("Update check failed: ")), qPrintable(msg->errors()[0]));
    QCOMPARE(mod->lastUpdateCheck, QDate(2023, 1, 1));
}

void TestModSwUpdate::secondCheckRestartsTimer()
{
    server->answer = false;
    std::unique_ptr<ModSwUpdate> mod = makeModule();
    mod->timeOut = 5;
    mod->chkForUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(server->requestLines.size(), 1, 10000);
    // Coarse timers may be 5 % off: compare with a wide margin.
    QTest::qWait(1500);
    // About 3500 ms of the 5000 are left. Even a timer running 5 % long, 5250 ms, would have no
    // more than 3750 left, below the limit of 4000.
    const int left = mod->timeoutTimer()->remainingTime();
    QVERIFY(left < 4000);
    server->answer = true;
    mod->chkForUpdate();
    // Started again: more time left than before the second check (not
    // asked to be the whole five seconds: a busy machine may take a while
    // between the two lines).
    QVERIFY(mod->timeoutTimer()->remainingTime() > left);
    QCOMPARE(net.asked >= 2, true);
    QVERIFY(mod->waitForCheck(10000));
    // Both connections end: the first because the new check drops its request, the second because
    // the server closes it after the answer.
    QTRY_COMPARE_WITH_TIMEOUT(server->disconnects, 2, 10000);
    // The dropped check leaves its "Checking" message but neither a result nor an error.
    QCOMPARE(msg->infos(), (QStringList{checking, checking, "No update available."}));
    QVERIFY(msg->errors().isEmpty());
}

void TestModSwUpdate::waitEndsOnceEndIsDue_data()
{
    QTest::addColumn<bool>("dueBefore"); // otherwise it becomes due during the wait
    QTest::newRow("due before the wait") << true;
    QTest::newRow("due during the wait") << false;
}

void TestModSwUpdate::waitEndsOnceEndIsDue()
{
    // A check to a server that never answers ends by its time-out alone. A
    // wait for it holds the program's end up no more: once the end is due
    // it returns at once, and the end stops a wait under way; the check is
    // still waiting for its answer then.
    QFETCH(bool, dueBefore);
    server->answer = false;
    std::unique_ptr<ModSwUpdate> mod = makeModule();
    mod->chkForUpdate();
    if (dueBefore)
        nsEventRuns::setEndDue(true);
    else
        QTimer::singleShot(0, mod.get(), [] { nsEventRuns::setEndDue(true); });
    // Longer than the check's time-out: a wait that held on would see it.
    const bool ended = mod->waitForCheck(60000);
    // The flag is global to the program and would cut short the waits of later tests. It is reset
    // before the comparisons because a failing QVERIFY leaves the function at once.
    nsEventRuns::setEndDue(false);
    QVERIFY(!ended);
    QVERIFY(mod->timeoutTimer()->isActive());
    QVERIFY(msg->errors().isEmpty());
}

void TestModSwUpdate::actions()
{
    std::unique_ptr<ModSwUpdate> mod = makeModule();
    const QList<QAction*> help = mod->menuActions(ModActionHookIf::eActionClassHelp);
    QCOMPARE(help.size(), 2);
    QCOMPARE(help[0]->text(), QStringLiteral("Check for Nublo update"));
    QCOMPARE(help[1]->text(), QStringLiteral("Open Nublo download page"));
    QCOMPARE(help[1]->toolTip(), QStringLiteral("Open Nublo download page in your standard web browser"));
    QVERIFY(mod->menuActions(ModActionHookIf::eActionClassFile).isEmpty());
    QVERIFY(mod->toolBarActions(ModActionHookIf::eActionClassHelp).isEmpty());
    help[1]->trigger();
    // Compared before the other action is triggered, which shows that the download page opens
    // without a check.
    QCOMPARE(opened, QList<QUrl>{ModSwUpdate::downloadUrl()});
    help[0]->trigger();
    QCOMPARE(msg->infos(), QStringList{checking});
    QVERIFY(mod->waitForCheck(10000));
}

void TestModSwUpdate::page_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("timeOut");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("shownTimeOut");
    QTest::addColumn<int>("intervalBack");
    QTest::addColumn<int>("timeOutBack");
    QTest::newRow("monthly, 45") << 3 << 45 << "Monthly" << 45 << 3 << 45;
    QTest::newRow("never") << 0 << 20 << "Never" << 20 << 0 << 20;
    QTest::newRow("90 shown as 60") << 2 << 90 << "Weekly" << 60 << 2 << 60;
    // With interval 9 the page takes over neither value and keeps its own defaults, so 33 is not
    // shown either. Applying then writes these defaults, 1 and 20, over the module's 9 and 33.
    QTest::newRow("unknown interval changes nothing") << 9 << 33 << "Daily" << 20 << 1 << 20;
}

void TestModSwUpdate::page()
{
    QFETCH(int, interval);
    QFETCH(int, timeOut);
    QFETCH(QString, shown);
    QFETCH(int, shownTimeOut);
    QFETCH(int, intervalBack);
    QFETCH(int, timeOutBack);
    std::unique_ptr<ModSwUpdate> mod = makeModule();
    nsModConfig::ModConfigPagePluginIf* pagePlugin = mod->configPage(0);
    // A second call must return the same page, not a new one, or the values would be set on one
    // page and read from another.
    QCOMPARE(mod->configPage(0), pagePlugin);
    QWidget* page = pagePlugin->pageWidget();
    // Set directly on the module, past the limits of rdAppCfg(), so that the page meets values
    // such as 90 and 9.
    mod->updateCheckInterval = interval;
    mod->timeOut = timeOut;
    mod->configPageSetConfig(pagePlugin);
    QComboBox* combo = page->findChild<QComboBox*>();
    QSpinBox* spin = page->findChild<QSpinBox*>();
    QCOMPARE(combo->currentText(), shown);
    QCOMPARE(spin->value(), shownTimeOut);
    const QDate last = mod->lastUpdateCheck;
    // Closing with true applies the page. It may change the interval and the time-out only; the
    // last check date and the year have to stay as they were.
    mod->configPageClose(true);
    QCOMPARE(mod->updateCheckInterval, intervalBack);
    QCOMPARE(mod->timeOut, timeOutBack);
    QCOMPARE(mod->lastUpdateCheck, last);
    QCOMPARE(mod->year, 2016);
}

void TestModSwUpdate::pageDefaults()
{
    SwUpdateConfigPage page;
    QCOMPARE(page.pageTitle(), QStringLiteral("Updates"));
    QCOMPARE(page.pageHelpRef(), QStringLiteral("pageId://configPageSwUpdate"));
    QVERIFY(!page.pageIcon().isNull());
    QComboBox* combo = page.findChild<QComboBox*>();
    QCOMPARE(combo->count(), 4);
    // The entry's data holds the interval, not its position: "Never" is the fourth entry and
    // stands for 0.
    QCOMPARE(combo->itemData(3).toInt(), 0);
    QSpinBox* spin = page.findChild<QSpinBox*>();
    QCOMPARE(spin->minimum(), 5);
    QCOMPARE(spin->maximum(), 60);
    bool releaseShown = false;
    // The label has no name to find it by, so the texts of all labels are searched for the
    // version.
    for (QLabel* l : page.findChildren<QLabel*>())
        releaseShown = releaseShown || l->text() == QCoreApplication::applicationVersion();
    QVERIFY(releaseShown);

    SwUpdateConfig cfgRecord;
    cfgRecord.updateCheckInterval = 3;
    cfgRecord.timeOut = 45;
    page.setConfig(&cfgRecord);
    page.setDefaultConfig();
    QCOMPARE(combo->currentText(), QStringLiteral("Daily"));
    QCOMPARE(spin->value(), 20);
    QCOMPARE(cfgRecord.updateCheckInterval, 3); // nothing reaches the record before apply

    // Closing without apply leaves the module's values.
    std::unique_ptr<ModSwUpdate> mod = makeModule();
    QWidget* modPage = mod->configPage(0)->pageWidget();
    mod->configPageSetConfig(nullptr);
    // Index 3 is "Never" and 50 is within the limits, so both fields now differ from the module's
    // 1 and 20, and an unwanted apply would show.
    modPage->findChild<QComboBox*>()->setCurrentIndex(3);
    modPage->findChild<QSpinBox*>()->setValue(50);
    mod->configPageClose(false);
    QCOMPARE(mod->timeOut, 20);
    QCOMPARE(mod->updateCheckInterval, 1);
}

// The test class is declared in a source file, so the moc output is included after it to supply
// the code for Q_OBJECT.
QTEST_MAIN(TestModSwUpdate)
#include "tst_modswupdate.moc"
