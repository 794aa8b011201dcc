// Runs only inside with-keyring.sh: a private D-Bus session with an unlocked
// gnome-keyring, so the real credential store is used.

#include "ModCfgApp/ModCfgApp.h"
#include "ModNetwork/KeychainCredentialStore.h"
#include "ModNetwork/ModNetwork.h"

#include "FakeMsg.h"
#include "TestSupport.h"

#include <QtTest>

using nsModNetwork::CredentialStore;
using nsModNetwork::KeychainCredentialStore;
using nsModNetwork::ModNetwork;

namespace
{
// Must match the key under which ModNetwork stores its password, since the tests below look up and
// delete that entry behind the module's back.
const QString keyPassword = QStringLiteral("ModNetwork/proxyUserPassword");
}

class TestKeyringCredentialStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void storeRoundTrip();
    void passwordStoredReadBackAndNotInFile();
    void legacyPasswordMovesIntoKeyring();

private:
    QString iniPath() const { return configDir.path() + QStringLiteral("/Quarnel GmbH/Nublo.ini"); }
    QByteArray readIni() const
    {
        // A file that cannot be opened reads as empty, the same as an empty file.
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir configDir;
};

void TestKeyringCredentialStore::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip the test functions, so nothing runs without a
    // session bus.
    QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"),
             "run through tests/ModNetwork/with-keyring.sh");
    QVERIFY(configDir.isValid());
    nsTestSupport::initApp(configDir.path());
}

// Runs before each test function. The keyring outlives a single test, so a password left there by
// one would be found by the next. The delete must also succeed when there is no entry yet.
void TestKeyringCredentialStore::init()
{
    QFile::remove(iniPath());
    KeychainCredentialStore store;
    QString error;
    QCOMPARE(store.deletePassword(keyPassword, &error), CredentialStore::eResultOk);
}

void TestKeyringCredentialStore::storeRoundTrip()
{
    KeychainCredentialStore store(QStringLiteral("nublo-test"));
    // The accented letter and the spaces show whether the text comes back from the store
    // unchanged.
    const QString secret = QStringLiteral("s3cr\u00e9t with spaces");
    QString error;
    QString readBack;
    // The entry must be absent at the start. init() clears only the module's own key, so this test
    // removes "k" itself before it ends.
    QCOMPARE(store.readPassword(QStringLiteral("k"), &readBack, &error), CredentialStore::eResultNotFound);
    QVERIFY2(store.writePassword(QStringLiteral("k"), secret, &error) == CredentialStore::eResultOk,
             qPrintable(error));
    QVERIFY2(store.readPassword(QStringLiteral("k"), &readBack, &error) == CredentialStore::eResultOk,
             qPrintable(error));
    QCOMPARE(readBack, secret);
    QCOMPARE(store.deletePassword(QStringLiteral("k"), &error), CredentialStore::eResultOk);
    QCOMPARE(store.readPassword(QStringLiteral("k"), &readBack, &error), CredentialStore::eResultNotFound);
    // Deleting what is not there is not a failure.
    QCOMPARE(store.deletePassword(QStringLiteral("k"), &error), CredentialStore::eResultOk);
}

void TestKeyringCredentialStore::passwordStoredReadBackAndNotInFile()
{
    // The time stamp gives each run its own password, so a value left from an earlier run cannot
    // satisfy the comparisons below.
    const QString secret = QStringLiteral("proxy-pw-%1").arg(QDateTime::currentMSecsSinceEpoch());
    FakeMsg msg;
    {
        // Both objects die at the end of this block, so the second half of the test can get its
        // values only from the file and the keyring.
        nsModCfgApp::ModCfgApp app(nullptr);
        ModNetwork net(nullptr);
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(&net));
        app.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
        // Loads the settings into `net`, which is why the fields are assigned after it.
        app.modInitIntermod();
        net.proxyType = 3;
        net.hostName = QStringLiteral("proxy.lan");
        net.userName = QStringLiteral("erin");
        net.password = secret;
        // Saves the changed fields: the checks below find the host name in the file and the
        // password in the keyring.
        app.modExitIntermod();
    }
    QVERIFY2(msg.entries.isEmpty(), qPrintable(msg.warnings().join('\n')));
    const QByteArray ini = readIni();
    // Shows that the file was really written; a missing one reads as empty and would pass the next
    // check as well.
    QVERIFY2(ini.contains("proxyHostName=proxy.lan"), ini.constData());
    QVERIFY2(!ini.contains(secret.toUtf8()) && !ini.contains("proxyUserPassword"), ini.constData());

    KeychainCredentialStore store;
    QString inStore;
    QString error;
    QCOMPARE(store.readPassword(keyPassword, &inStore, &error), CredentialStore::eResultOk);
    QCOMPARE(inStore, secret);

    // Next start reads it back.
    nsModCfgApp::ModCfgApp app(nullptr);
    ModNetwork net(nullptr);
    app.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
    app.modInitIntermod();
    QCOMPARE(net.proxy().password(), secret);
    QCOMPARE(net.proxy().user(), QStringLiteral("erin"));
}

void TestKeyringCredentialStore::legacyPasswordMovesIntoKeyring()
{
    // Opening a QFile for writing does not create missing folders.
    QDir().mkpath(QFileInfo(iniPath()).path());
    {
        // Leaving this block closes the file, so its content is on disk before the application
        // loads it.
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[ModNetwork]\nproxyType=3\nproxyHostName=proxy.lan\nproxyUserPassword=legacy-pw\n");
    }
    {
        nsModCfgApp::ModCfgApp app(nullptr);
        ModNetwork net(nullptr);
        app.registerPlugin(static_cast<ModCfgAppPluginIf*>(&net));
        app.modInitIntermod();
        // The moved password is usable in the same session that moves it, not just after a
        // restart.
        QCOMPARE(net.proxy().password(), QStringLiteral("legacy-pw"));
        app.modExitIntermod();
    }
    const QByteArray ini = readIni();
    QVERIFY2(!ini.contains("legacy-pw") && !ini.contains("proxyUserPassword"), ini.constData());

    // A new store object reads the entry, so the value comes from the keyring and not from the
    // module's memory.
    KeychainCredentialStore store;
    QString inStore;
    QString error;
    QCOMPARE(store.readPassword(keyPassword, &inStore, &error), CredentialStore::eResultOk);
    QCOMPARE(inStore, QStringLiteral("legacy-pw"));
}

QTEST_MAIN(TestKeyringCredentialStore)
#include "keyring_credentialstore.moc"
