/*
 * Tests how proxy settings travel between settings, credential store and configuration page, and
 * how they turn into a QNetworkProxy. The modules are built around one in-memory store per test,
 * so a second module on the same store plays a restart of the program. Tests that call rdAppCfg()
 * and wrAppCfg() directly work on a fake settings tree, while those that go through ModCfgApp use
 * a real file in a temporary directory. init() renews the store, the directory and a sentinel
 * application proxy before each test function, because proxy() can replace that program-wide
 * proxy.
 */
#include "ModNetwork/ModNetwork.h"
#include "ModNetwork/NetworkConfigPage.h"

#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"
#include "MemoryCredentialStore.h"
#include "ModCfgApp/ModCfgApp.h"
#include "ModConfig/ModConfig.h"
#include "NullModule.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using nsModNetwork::ModNetwork;
using nsModNetwork::NetworkConfig;
using nsModNetwork::NetworkConfigPage;

// Lets the proxy type be used as a column of the test data table and be fetched from it.
Q_DECLARE_METATYPE(QNetworkProxy::ProxyType)

namespace
{
// Names the password both in the settings tree and in the credential store, so a test can follow
// it from one to the other.
const QString keyPassword = QStringLiteral("ModNetwork/proxyUserPassword");

/// The fields of a network page, found the way a user sees them.
struct PageFields {
    // `page` must contain a group box named "configWidget", as the other look-ups go through it.
    // The widgets belong to the page, so the pointers are valid only until the page is closed.
    explicit PageFields(QWidget* page)
    {
        group = page->findChild<QGroupBox*>(QStringLiteral("configWidget"));
        type = group->findChild<QComboBox*>();
        port = group->findChild<QSpinBox*>();
        // Direct children only, because a QSpinBox contains a QLineEdit of its own that would
        // shift the indexes. The rest relies on the page creating its edits in the order host,
        // user, password. value() gives null for a missing one, which pageLayout() checks.
        const auto edits = group->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        host = edits.value(0);
        user = edits.value(1);
        password = edits.value(2);
    }
    QGroupBox* group;
    QComboBox* type;
    QSpinBox* port;
    QLineEdit* host;
    QLineEdit* user;
    QLineEdit* password;
};

// A module that offers the network plugin interface and adds nothing, so that registration has
// something to accept and its `hook` can be checked.
class ProxyUser : public NullModule, public ModNetworkPluginIf
{
};

} // namespace

class TestModNetwork : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void registersNetworkPlugins();
    void defaultsWithoutSettings();
    void proxyForEachType_data();
    void proxyForEachType();
    void settingsRoundTripKeepsPasswordOutOfFile();
    void legacyPasswordMovesToStore();
    void legacyPasswordLeavesRealFileAndSurvivesRestart();
    void unreachableStoreKeepsPasswordForSession();
    void legacyPasswordStaysUntilStoreAccepts_data();
    void legacyPasswordStaysUntilStoreAccepts();
    void unreadableStoreEntryIsNotClobbered();
    void clearedPasswordLeavesStore();
    void pageLayout();
    void pageFieldsRoundTrip();
    void pageKeepsSelectionForUnknownType();
    void pageLifeThroughConfigProtocol();
    void dialogAppliesToSettingsFile();
    void dialogDefaultsThenCancelKeepsSettings();

private:
    QString iniPath() const { return configDir->path() + QStringLiteral("/Quarnel GmbH/Nublo.ini"); }
    QByteArray readIni() const;
    void writeIni(const QByteArray& content);

    // Held by pointer so that init() can replace it; the old directory is deleted together with
    // its files.
    std::unique_ptr<QTemporaryDir> configDir;
    // Shared with the modules under test, so the test can inspect the entries after a module is
    // gone and hand them to the next one.
    std::shared_ptr<MemoryCredentialStore> store;
    FakeCfgApp cfgApp;
    FakeMsg msg;
    // A recognisable application proxy: if its host name is still set after a call, the
    // program-wide proxy was not replaced.
    const QNetworkProxy sentinel{QNetworkProxy::HttpProxy, QStringLiteral("sentinel.invalid"), 1};
};

void TestModNetwork::init()
{
    configDir.reset(new QTemporaryDir);
    QVERIFY(configDir->isValid());
    nsTestSupport::initApp(configDir->path());
    store = std::make_shared<MemoryCredentialStore>();
    // The fakes live as long as the test object, so what an earlier test function left in them has
    // to be cleared by hand.
    cfgApp.tree.clear();
    msg.entries.clear();
    QNetworkProxy::setApplicationProxy(sentinel);
}

void TestModNetwork::cleanup()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // Objects released with deleteLater() wait for an event loop; handling those events here keeps
    // them from living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray TestModNetwork::readIni() const
{
    QFile f(iniPath());
    // A missing file reads as empty, so a check that something is not in the file also passes when
    // there is no file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestModNetwork::writeIni(const QByteArray& content)
{
    // The settings folder does not exist yet in a fresh temporary directory, and opening a file
    // does not create it.
    QDir().mkpath(QFileInfo(iniPath()).path());
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

void TestModNetwork::registersNetworkPlugins()
{
    ModNetwork net(nullptr, store);
    ProxyUser help, update;
    // Five slots but two accepted plugins: `net` does not register itself, the second `help` is
    // dropped as a duplicate, and the null pointer is skipped. The order of first appearance is
    // kept.
    net.modRegisterPlugins({&help, &net, &update, &help, nullptr});
    QCOMPARE(net.plugins(), (QList<ModNetworkPluginIf*>{&help, &update}));
    QCOMPARE(help.hook, static_cast<ModNetworkHookIf*>(&net));
    QCOMPARE(update.hook, static_cast<ModNetworkHookIf*>(&net));
}

void TestModNetwork::defaultsWithoutSettings()
{
    ModNetwork net(nullptr, store);
    cfgApp.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
    // The tree was cleared in init() and the store is new, so what follows are the module's own
    // defaults.
    net.rdAppCfg();

    QCOMPARE(net.proxyType, 0);
    QCOMPARE(net.port, 8080);
    QVERIFY(net.hostName.isEmpty() && net.userName.isEmpty() && net.password.isEmpty());

    const QNetworkProxy p = net.proxy();
    QCOMPARE(p.type(), QNetworkProxy::NoProxy);
    QVERIFY(p.hostName().isEmpty());
    // The default port 8080 stays in the module's field; for type 0 proxy() leaves it out and the
    // result has port 0.
    QCOMPARE(p.port(), quint16(0));
    QCOMPARE(QNetworkProxy::applicationProxy().hostName(), sentinel.hostName());
}

void TestModNetwork::proxyForEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QNetworkProxy::ProxyType>("expected");

    const QString u = QStringLiteral("alice"), pw = QStringLiteral("s3cret");
    const QList<QNetworkProxy::ProxyType> types{QNetworkProxy::NoProxy,     QNetworkProxy::DefaultProxy,
                                                QNetworkProxy::Socks5Proxy, QNetworkProxy::HttpProxy,
                                                QNetworkProxy::HttpCachingProxy, QNetworkProxy::FtpCachingProxy};
    // The list index is the stored type number, which differs from Qt's own enumeration: stored 2
    // means SOCKS 5, while Qt's value 2 is NoProxy. The expected types are therefore listed by
    // name. Six types with two rows each make 12 rows, and four special cases follow.
    for (int t = 0; t < types.size(); ++t) {
        QTest::addRow("type %d, no credentials", t) << t << QString() << QString() << types[t];
        QTest::addRow("type %d, user and password", t) << t << u << pw << types[t];
    }
    QTest::newRow("user without password") << 3 << u << QString() << QNetworkProxy::HttpProxy;
    QTest::newRow("password without user") << 3 << QString() << pw << QNetworkProxy::HttpProxy;
    // Valid numbers run from 0 to 5. Values on either side, here 9 and -1, fall back to the
    // default proxy but still carry host, port and credentials.
    QTest::newRow("stored type out of range") << 9 << u << pw << QNetworkProxy::DefaultProxy;
    QTest::newRow("negative stored type") << -1 << QString() << QString() << QNetworkProxy::DefaultProxy;
}

void TestModNetwork::proxyForEachType()
{
    QFETCH(int, type);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QNetworkProxy::ProxyType, expected);

    ModNetwork net(nullptr, store);
    net.proxyType = type;
    net.hostName = QStringLiteral("proxy.example.org");
    net.port = 3128;
    net.userName = user;
    net.password = password;

    // Besides returning the proxy, this call sets it as the application proxy for types other than
    // 0; the checks on applicationProxy() below depend on that side effect.
    const QNetworkProxy p = net.proxy();
    QCOMPARE(p.type(), expected);
    if (type == 0) {
        // Nothing but the type, and the program-wide proxy stays as it was.
        QVERIFY(p.hostName().isEmpty());
        QCOMPARE(p.port(), quint16(0));
        QVERIFY(p.user().isEmpty() && p.password().isEmpty());
        QCOMPARE(QNetworkProxy::applicationProxy().hostName(), sentinel.hostName());
        return;
    }
    QCOMPARE(p.hostName(), QStringLiteral("proxy.example.org"));
    QCOMPARE(p.port(), quint16(3128));
    QCOMPARE(p.user(), user);
    QCOMPARE(p.password(), password);
    if (expected == QNetworkProxy::DefaultProxy) {
        // Qt reads an application proxy of the default type as "no proxy of
        // our own"; what counts is that the earlier one was replaced.
        QVERIFY(QNetworkProxy::applicationProxy().hostName() != sentinel.hostName());
        return;
    }
    QCOMPARE(QNetworkProxy::applicationProxy().type(), expected);
    QCOMPARE(QNetworkProxy::applicationProxy().hostName(), QStringLiteral("proxy.example.org"));
    QCOMPARE(QNetworkProxy::applicationProxy().port(), quint16(3128));
    QCOMPARE(QNetworkProxy::applicationProxy().password(), password);
}

void TestModNetwork::settingsRoundTripKeepsPasswordOutOfFile()
{
    cfgApp.tree.setValue(QStringLiteral("ModNetwork/proxyType"), 3);
    cfgApp.tree.setValue(QStringLiteral("ModNetwork/proxyPort"), 3128);
    cfgApp.tree.setValue(QStringLiteral("ModNetwork/proxyHostName"), QStringLiteral("proxy.lan"));
    cfgApp.tree.setValue(QStringLiteral("ModNetwork/proxyUserName"), QStringLiteral("bob"));
    // The password is put in the store and not in the tree, so finding "pw1" after the load shows
    // where it came from.
    store->entries.insert(keyPassword, QStringLiteral("pw1"));

    ModNetwork net(nullptr, store);
    cfgApp.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
    net.rdAppCfg();
    QCOMPARE(net.proxyType, 3);
    QCOMPARE(net.port, 3128);
    QCOMPARE(net.hostName, QStringLiteral("proxy.lan"));
    QCOMPARE(net.userName, QStringLiteral("bob"));
    QCOMPARE(net.password, QStringLiteral("pw1"));

    // Saving an unchanged password does not touch the store.
    net.wrAppCfg();
    net.wrAppCfg();
    // Adding both counters catches a rewrite of the same value as well as a delete followed by a
    // new write.
    QCOMPARE(store->writes + store->deletes, 0);

    net.proxyType = 2;
    net.port = 1080;
    net.hostName = QStringLiteral("socks.lan");
    net.userName = QStringLiteral("carol");
    net.password = QStringLiteral("pw2");
    net.wrAppCfg();
    // The fallback -1 differs from the expected value, so a key that was never written fails the
    // check.
    QCOMPARE(cfgApp.tree.value(QStringLiteral("ModNetwork/proxyType"), -1), 2);
    QCOMPARE(cfgApp.tree.value(QStringLiteral("ModNetwork/proxyPort"), -1), 1080);
    QCOMPARE(cfgApp.tree.value(QStringLiteral("ModNetwork/proxyHostName"), QString()), QStringLiteral("socks.lan"));
    QCOMPARE(cfgApp.tree.value(QStringLiteral("ModNetwork/proxyUserName"), QString()), QStringLiteral("carol"));
    // With an empty fallback this holds for a key that is absent as well as for one that was
    // blanked.
    QVERIFY(cfgApp.tree.value(keyPassword, QString()).isEmpty());
    QCOMPARE(store->entries.value(keyPassword), QStringLiteral("pw2"));
    QVERIFY(msg.entries.isEmpty());
}

void TestModNetwork::legacyPasswordMovesToStore()
{
    cfgApp.tree.setValue(keyPassword, QStringLiteral("old"));
    cfgApp.tree.setValue(QStringLiteral("ModNetwork/proxyType"), 3);
    ModNetwork net(nullptr, store);
    cfgApp.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
    // Registered before the load, so a warning raised while the password is moved would be
    // recorded and fail the check below.
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&net));
    net.rdAppCfg();

    // The move happens while reading: wrAppCfg() has not been called at this point.
    QCOMPARE(store->entries.value(keyPassword), QStringLiteral("old"));
    QVERIFY(cfgApp.tree.value(keyPassword, QString()).isEmpty());
    QCOMPARE(net.proxy().password(), QStringLiteral("old"));
    QVERIFY(msg.entries.isEmpty());

    // A password already in the store wins over a stale one in the file.
    cfgApp.tree.setValue(keyPassword, QStringLiteral("stale"));
    store->entries.insert(keyPassword, QStringLiteral("current"));
    ModNetwork next(nullptr, store);
    cfgApp.registerPlugin(static_cast<ModCfgAppPluginIf*>(&next));
    next.rdAppCfg();
    QCOMPARE(next.password, QStringLiteral("current"));
    QCOMPARE(store->entries.value(keyPassword), QStringLiteral("current"));
    // The stale value is removed from the tree although it was not used, so no clear text stays
    // behind.
    QVERIFY(cfgApp.tree.value(keyPassword, QString()).isEmpty());
}

void TestModNetwork::legacyPasswordLeavesRealFileAndSurvivesRestart()
{
    writeIni("[ModNetwork]\nproxyType=3\nproxyHostName=proxy.lan\nproxyPort=3128\n"
             "proxyUserName=bob\nproxyUserPassword=legacy-pw\n");
    {
        // First session. Its objects end with the block, so the second one below has just the file
        // and the store to start from.
        nsModCfgApp::ModCfgApp app(nullptr);
        ModNetwork net(nullptr, store);
        app.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
        app.modInitIntermod();
        QCOMPARE(net.proxy().password(), QStringLiteral("legacy-pw"));
        app.modExitIntermod();
    }
    const QByteArray ini = readIni();
    QVERIFY2(!ini.contains("legacy-pw") && !ini.contains("proxyUserPassword"), ini.constData());
    // Shows that the file still has its other settings; a missing file would have passed the check
    // above too.
    QVERIFY(ini.contains("proxyHostName=proxy.lan"));

    // Next start: the password comes from the store.
    nsModCfgApp::ModCfgApp app(nullptr);
    ModNetwork net(nullptr, store);
    app.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
    app.modInitIntermod();
    const QNetworkProxy p = net.proxy();
    QCOMPARE(p.user(), QStringLiteral("bob"));
    QCOMPARE(p.password(), QStringLiteral("legacy-pw"));
}

void TestModNetwork::unreachableStoreKeepsPasswordForSession()
{
    // Reading and writing both fail, so the password can neither be fetched from the store nor
    // moved into it.
    store->readable = false;
    store->writable = false;
    writeIni("[ModNetwork]\nproxyType=3\nproxyHostName=proxy.lan\nproxyUserPassword=legacy-pw\n");

    nsModCfgApp::ModCfgApp app(nullptr);
    ModNetwork net(nullptr, store);
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&net));
    app.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
    app.modInitIntermod();
    QCOMPARE(net.proxy().password(), QStringLiteral("legacy-pw"));
    // The start meets a locked store and a password it cannot move, yet the user gets a single
    // warning.
    QCOMPARE(msg.warnings().size(), 1);

    // A password typed in this session is used but not written anywhere in clear.
    net.password = QStringLiteral("typed-pw");
    app.saveAppConfig();
    app.modExitIntermod();
    QCOMPARE(net.proxy().password(), QStringLiteral("typed-pw"));
    // Still one after an explicit save and the exit, so later failures of the same store are not
    // reported again.
    QCOMPARE(msg.warnings().size(), 1);
    QVERIFY(msg.warnings().first().contains(QStringLiteral("store locked")));
    const QByteArray ini = readIni();
    // "pw" occurs in both "legacy-pw" and "typed-pw", so this rules out either one. The old
    // password leaves the file because a typed one replaced it; in
    // legacyPasswordStaysUntilStoreAccepts(), where nothing replaces it, it stays.
    QVERIFY2(!ini.contains("pw") && !ini.contains("proxyUserPassword"), ini.constData());
    QVERIFY(store->entries.isEmpty());
}

void TestModNetwork::legacyPasswordStaysUntilStoreAccepts_data()
{
    QTest::addColumn<bool>("readable");
    // `writable` is false in both rows. With `readable` false the read already reports the store
    // as unavailable; with true the read answers "not found" and it is the write that gets
    // refused.
    QTest::newRow("store not reachable") << false;
    QTest::newRow("store refuses the entry") << true;
}

void TestModNetwork::legacyPasswordStaysUntilStoreAccepts()
{
    QFETCH(bool, readable);
    store->readable = readable;
    store->writable = false;
    writeIni("[ModNetwork]\nproxyType=3\nproxyHostName=proxy.lan\nproxyUserPassword=legacy-pw\n");
    {
        nsModCfgApp::ModCfgApp app(nullptr);
        ModNetwork net(nullptr, store);
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(&net));
        app.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
        app.modInitIntermod();
        // The session can use the password from the file even though the move failed.
        QCOMPARE(net.proxy().password(), QStringLiteral("legacy-pw"));
        app.modExitIntermod();
    }
    // The file still holds the only copy of the password.
    QVERIFY2(readIni().contains("proxyUserPassword=legacy-pw"), readIni().constData());

    // A later start that reaches the store moves it there, and only then blanks the key.
    store->readable = true;
    store->writable = true;
    nsModCfgApp::ModCfgApp app(nullptr);
    ModNetwork net(nullptr, store);
    app.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
    app.modInitIntermod();
    // Checked before the exit, so the password is known to be in the store before the file is
    // saved without it.
    QCOMPARE(store->entries.value(keyPassword), QStringLiteral("legacy-pw"));
    app.modExitIntermod();
    const QByteArray ini = readIni();
    QVERIFY2(!ini.contains("legacy-pw") && !ini.contains("proxyUserPassword"), ini.constData());
    QVERIFY(ini.contains("proxyHostName=proxy.lan"));
}

void TestModNetwork::unreadableStoreEntryIsNotClobbered()
{
    // The store holds a password but refuses to hand it out this time.
    store->entries.insert(keyPassword, QStringLiteral("kept"));
    // `writable` stays true, so a delete during saving would succeed and lose the entry; the
    // checks below would notice.
    store->readable = false;
    ModNetwork net(nullptr, store);
    cfgApp.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&net));
    net.rdAppCfg();
    // Empty here means "could not be read", not "cleared by the user". Saving has to tell the two
    // apart, see clearedPasswordLeavesStore() for the other case.
    QVERIFY(net.password.isEmpty());

    net.wrAppCfg();
    QCOMPARE(store->entries.value(keyPassword), QStringLiteral("kept"));
    QCOMPARE(store->deletes, 0);
    // With no password in the settings to move, a failed read alone raises no message.
    QVERIFY(msg.entries.isEmpty());

    // A password the user sets is still stored.
    net.password = QStringLiteral("new");
    net.wrAppCfg();
    QCOMPARE(store->entries.value(keyPassword), QStringLiteral("new"));
}

void TestModNetwork::clearedPasswordLeavesStore()
{
    store->entries.insert(keyPassword, QStringLiteral("x"));
    ModNetwork net(nullptr, store);
    cfgApp.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
    // The load has to come first: the module then knows the stored password, and clearing the
    // field counts as a change to be saved.
    net.rdAppCfg();
    net.password.clear();
    net.wrAppCfg();
    // Asks for the key and not for its value, since an entry with an empty password would be a
    // leftover as well.
    QVERIFY(!store->entries.contains(keyPassword));
    QCOMPARE(net.proxy().password(), QString());
}

void TestModNetwork::pageLayout()
{
    NetworkConfigPage page;
    QCOMPARE(page.pageWidget(), &page);
    QCOMPARE(page.pageTitle(), QStringLiteral("Network"));
    QCOMPARE(page.pageHelpRef(), QStringLiteral("pageId://configPageNetwork"));
    QVERIFY(!page.pageIcon().isNull());
    // Switching project configuration off must leave this page usable.
    page.setPrjConfigEnabled(false);
    QVERIFY(page.pageIsEnabled());
    QVERIFY(page.isEnabled());
    QVERIFY(page.checkConfig());

    QLabel* title = page.findChild<QLabel*>(QStringLiteral("pageTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Network configuration"));
    QVERIFY(page.findChild<QFrame*>(QStringLiteral("pageTitleUnderline")));

    PageFields f(&page);
    QVERIFY(f.group && f.type && f.port && f.host && f.user && f.password);
    QCOMPARE(f.group->title(), QStringLiteral("Proxy"));
    // Compared character by character and in this order, so a change to the texts in the page has
    // to be made here too.
    const QStringList texts{"No Proxy",      "Default Proxy",      "Socks 5 Proxy", "HTTP Proxy (recommendet)",
                            "HTTP Caching Proxy", "FTP Caching Proxy"};
    QCOMPARE(f.type->count(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(f.type->itemText(i), texts[i]);
        // Index and item data are the same number, which is why the dialog tests can call
        // setCurrentIndex(3) and expect proxyType 3.
        QCOMPARE(f.type->itemData(i).toInt(), i);
    }
    QCOMPARE(f.port->minimum(), 0);
    // The highest port that fits into the 16 bits QNetworkProxy uses for it.
    QCOMPARE(f.port->maximum(), 65535);
    QCOMPARE(f.port->value(), 8080);
    QCOMPARE(f.password->echoMode(), QLineEdit::Password);
    QCOMPARE(f.host->echoMode(), QLineEdit::Normal);
}

void TestModNetwork::pageFieldsRoundTrip()
{
    NetworkConfigPage page;
    NetworkConfig in;
    in.proxyType = NetworkConfig::eProxyTypeHttpCachingProxy;
    in.port = 1234;
    in.hostName = QStringLiteral(" host ");
    in.userName = QStringLiteral("user ");
    in.password = QStringLiteral(" pw");
    page.setConfig(&in);

    NetworkConfig out;
    page.config(&out);
    QCOMPARE(out.proxyType, in.proxyType);
    QCOMPARE(out.port, 1234);
    QCOMPARE(out.hostName, in.hostName); // as typed, not trimmed
    QCOMPARE(out.userName, in.userName);
    QCOMPARE(out.password, in.password);

    page.setDefaultConfig();
    // `out` still holds the values from the first half, so a field that config() left unwritten
    // would be caught by the checks below.
    page.config(&out);
    const NetworkConfig defaults;
    QCOMPARE(out.proxyType, defaults.proxyType);
    QCOMPARE(out.port, 8080);
    QVERIFY(out.hostName.isEmpty() && out.userName.isEmpty() && out.password.isEmpty());
}

void TestModNetwork::pageKeepsSelectionForUnknownType()
{
    NetworkConfigPage page;
    NetworkConfig rec;
    rec.proxyType = NetworkConfig::eProxyTypeSocks5Proxy;
    page.setConfig(&rec);
    // No entry has the number 9, so the combo box keeps the SOCKS 5 selection from the first call,
    // while the other fields are still taken over.
    rec.proxyType = 9;
    rec.hostName = QStringLiteral("h");
    page.setConfig(&rec);
    NetworkConfig out;
    page.config(&out);
    // The cast is needed because QCOMPARE wants the same type on both sides and the field is
    // compared as int.
    QCOMPARE(out.proxyType, int(NetworkConfig::eProxyTypeSocks5Proxy));
    QCOMPARE(out.hostName, QStringLiteral("h"));

    // A fresh page shows "No Proxy" for a type it cannot show.
    NetworkConfigPage fresh;
    fresh.setConfig(&rec);
    fresh.config(&out);
    QCOMPARE(out.proxyType, 0);
}

void TestModNetwork::pageLifeThroughConfigProtocol()
{
    ModNetwork net(nullptr, store);
    net.hostName = QStringLiteral("before");
    ModConfigPluginIf* plugin = &net;
    QCOMPARE(plugin->configPageCnt(), 1);
    QVERIFY(plugin->configPageCloseRequest());

    nsModConfig::ModConfigPagePluginIf* page = plugin->configPage(0);
    QVERIFY(page);
    // A second call gives the page that already exists, even with an index beyond the single page.
    QCOMPARE(plugin->configPage(5), page);
    // Fills the page from the module's settings; the host field then shows "before".
    plugin->configPageSetConfig(page);
    PageFields f(page->pageWidget());
    QCOMPARE(f.host->text(), QStringLiteral("before"));

    f.host->setText(QStringLiteral("after"));
    // QPointer turns null when the widget is destroyed, so the check after closing proves that the
    // page is deleted at once and not later from the event loop. `f` must not be used after that.
    QPointer<QWidget> widget = page->pageWidget();
    plugin->configPageClose(false);
    QVERIFY(!widget);
    QCOMPARE(net.hostName, QStringLiteral("before"));

    // The first page is gone, so a new one is requested, filled and searched for its fields again.
    page = plugin->configPage(0);
    plugin->configPageSetConfig(page);
    PageFields g(page->pageWidget());
    g.host->setText(QStringLiteral("after"));
    g.type->setCurrentIndex(3);
    g.password->setText(QStringLiteral("pw"));
    // With true the edits are kept; the same call with false above dropped the new host name.
    plugin->configPageClose(true);
    plugin->configPagesClosed(true);
    QCOMPARE(net.hostName, QStringLiteral("after"));
    QCOMPARE(net.proxyType, 3);
    QCOMPARE(net.proxy().password(), QStringLiteral("pw"));
    plugin->configPageClose(true); // no page: nothing
}

void TestModNetwork::dialogAppliesToSettingsFile()
{
    nsModCfgApp::ModCfgApp app(nullptr);
    ModNetwork net(nullptr, store);
    nsModConfig::ModConfig config(nullptr);
    FakeGui gui;
    gui.registerPlugin(static_cast<ModGuiPluginIf*>(&config));
    // Both modules are registered before modInitIntermod() runs, so it can reach them.
    app.modRegisterPlugins({&net, &config});
    app.modInitIntermod();
    // The dialog takes its pages from the modules given here, so this comes before openDialog().
    config.modRegisterPlugins({&net, &config});

    // Asked for in lower case although the page title is "Network"; that page must be the current
    // one nevertheless.
    config.openDialog(QStringLiteral("network"));
    QWidget* dialog = config.dialogWidget();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QListWidget*>()->currentItem()->text(), QStringLiteral("Network"));
    PageFields f(dialog->findChild<NetworkConfigPage*>());
    f.type->setCurrentIndex(3);
    f.host->setText(QStringLiteral("proxy.lan"));
    f.port->setValue(3128);
    f.user->setText(QStringLiteral("dora"));
    f.password->setText(QStringLiteral("dialog-pw"));
    // The button is found by its visible text. click() emits the signal directly, so the outcome
    // can be checked right after the loop.
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Apply and close"))
            b->click();

    QVERIFY(!config.dialogWidget());
    // modExitIntermod() has not been called, so applying the dialog itself must have saved the
    // settings.
    const QByteArray ini = readIni();
    QVERIFY2(ini.contains("proxyHostName=proxy.lan") && ini.contains("proxyType=3")
                 && ini.contains("proxyPort=3128") && ini.contains("proxyUserName=dora"),
             ini.constData());
    QVERIFY2(!ini.contains("dialog-pw") && !ini.contains("proxyUserPassword"), ini.constData());
    // The password takes the other route and ends up in the store.
    QCOMPARE(store->entries.value(keyPassword), QStringLiteral("dialog-pw"));
    QCOMPARE(net.proxy().hostName(), QStringLiteral("proxy.lan"));
}

void TestModNetwork::dialogDefaultsThenCancelKeepsSettings()
{
    ModNetwork net(nullptr, store);
    // Set directly on the module, without any settings behind it, so the final checks compare
    // against exactly these values.
    net.proxyType = 3;
    net.hostName = QStringLiteral("proxy.lan");
    net.port = 3128;
    net.password = QStringLiteral("pw");
    nsModConfig::ModConfig config(nullptr);
    config.modRegisterPlugins({&net});

    config.openDialog(QStringLiteral("Network"));
    QWidget* dialog = config.dialogWidget();
    PageFields f(dialog->findChild<NetworkConfigPage*>());
    QCOMPARE(f.host->text(), QStringLiteral("proxy.lan"));
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Set page default values"))
            b->click();
    // The button resets the fields of the page; the module keeps its values as long as the dialog
    // is not applied.
    QCOMPARE(f.type->currentText(), QStringLiteral("No Proxy"));
    QCOMPARE(f.port->value(), 8080);
    QVERIFY(f.host->text().isEmpty() && f.user->text().isEmpty() && f.password->text().isEmpty());

    // Closing with false discards the page, so the defaults shown in it never reach `net`.
    config.closeDialog(false);
    QCOMPARE(net.proxyType, 3);
    QCOMPARE(net.hostName, QStringLiteral("proxy.lan"));
    QCOMPARE(net.port, 3128);
    QCOMPARE(net.password, QStringLiteral("pw"));
}

QTEST_MAIN(TestModNetwork)
#include "tst_modnetwork.moc"
