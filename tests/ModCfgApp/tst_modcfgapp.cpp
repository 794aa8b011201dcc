/*
 * Checks how settings travel between plug-ins, the service's tree in memory and the ini file on
 * disk. SettingsUser plays a plug-in: registration gives it a hook, through which it reads its key
 * once the service has loaded and writes it back when the service saves or the plug-in leaves.
 * init() removes the ini file before each test, so a test that needs content calls writeIni()
 * before it loads the service. Results are taken from the call log, from the service or from a
 * separate look at the file.
 */
#include "ModCfgApp/ModCfgApp.h"

#include "FakeMsg.h"
#include "FullDisk.h"
#include "NullModule.h"
#include "TestSupport.h"

#include <QtTest>

namespace
{
/// A settings plug-in that keeps one integer under its own key.
class SettingsUser : public ModCfgAppPluginIf
{
public:
    // The log is borrowed: it must outlive the last rdAppCfg() or wrAppCfg(), and null turns
    // logging off.
    explicit SettingsUser(const QString& k, QStringList* log = nullptr) : key(k), calls(log) {}
    void rdAppCfg() override
    {
        // A missing key gives -1, which differs from the 0 the field starts with, so a read that
        // found nothing can be told from no read at all.
        value = hook->value(key, -1);
        if (calls)
            *calls << QStringLiteral("rd:") + key;
    }
    void wrAppCfg() override
    {
        hook->setValue(key, value);
        if (calls)
            *calls << QStringLiteral("wr:") + key;
    }
    QString key;
    QStringList* calls;
    int value = 0;
};

class InterModUser : public ModCfgAppPluginIfInterMod
{
};

/// A module implementing both kinds: must be taken as the ordinary kind only.
class BothKinds : public NullModule, public ModCfgAppPluginIf, public ModCfgAppPluginIfInterMod
{
public:
    void rdAppCfg() override {}
    void wrAppCfg() override {}
};
} // namespace

class TestModCfgApp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void registrationRules();
    void interModGetsPointerOnly();
    void bothKindsRegisteredAsOrdinary();
    void iniRoundTripKeepsUnknownKeys();
    void loadedPluginsReadAtOnceAndWriteOnLeave();
    void saveCollectsBeforeWriting();
    void emptyValuesAreNotWritten();
    void emptyTreeLeavesEmptyFile();
    void nonNumericTextReadsAsZero();
    void unwritableFileIsReported();
    void nearlyFullDiskKeepsOldFile();

private:
    // QSettings forms the path from base folder, organization and application name, so both names
    // here must equal those the test application runs under.
    QString iniPath() const { return configDir.path() + QStringLiteral("/Quarnel GmbH/Nublo.ini"); }
    void writeIni(const QByteArray& content);
    QByteArray readIni() const;

    QTemporaryDir configDir;
};

void TestModCfgApp::init()
{
    QVERIFY(configDir.isValid());
    nsTestSupport::initApp(configDir.path());
    QFile::remove(iniPath());
}

void TestModCfgApp::writeIni(const QByteArray& content)
{
    // QFile creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(iniPath()).path());
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray TestModCfgApp::readIni() const
{
    QFile f(iniPath());
    // A file that cannot be opened gives the same empty array as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void TestModCfgApp::registrationRules()
{
    nsModCfgApp::ModCfgApp app(nullptr);
    ModCfgAppHookIf* service = &app;
    SettingsUser a(QStringLiteral("A/a")), b(QStringLiteral("B/b"));

    // The cast gives the null pointer a type, which picks the overload for ordinary plug-ins.
    service->registerPlugin(static_cast<ModCfgAppPluginIf*>(nullptr));
    QVERIFY(app.plugins().isEmpty());

    // b goes in first and twice: the list keeps the order of registration and drops the repeat, so
    // b, a, b gives {b, a}.
    service->registerPlugin(&b);
    service->registerPlugin(&a);
    service->registerPlugin(&b);
    QCOMPARE(app.plugins(), (QList<ModCfgAppPluginIf*>{&b, &a}));
    QCOMPARE(a.hook, service);

    // Unknown plug-in: its hook stays as it is.
    SettingsUser stranger(QStringLiteral("S/s"));
    // Only the address is compared, never followed. It must not be null, or the test could not
    // tell whether unregisterPlugin() had cleared the hook.
    ModCfgAppHookIf* marker = reinterpret_cast<ModCfgAppHookIf*>(&stranger);
    stranger.hook = marker;
    service->unregisterPlugin(&stranger);
    QCOMPARE(stranger.hook, marker);
    service->unregisterPlugin(static_cast<ModCfgAppPluginIf*>(nullptr));

    service->unregisterPlugin(&b);
    QCOMPARE(app.plugins(), (QList<ModCfgAppPluginIf*>{&a}));
    QVERIFY(!b.hook);
}

void TestModCfgApp::interModGetsPointerOnly()
{
    nsModCfgApp::ModCfgApp app(nullptr);
    InterModUser user;
    app.registerPlugin(&user);
    QCOMPARE(user.hook, static_cast<ModCfgAppHookIf*>(&app));
    QVERIFY(app.plugins().isEmpty());
    app.unregisterPlugin(&user);
    QVERIFY(!user.hook);
}

void TestModCfgApp::bothKindsRegisteredAsOrdinary()
{
    nsModCfgApp::ModCfgApp app(nullptr);
    BothKinds both;
    app.modRegisterPlugins({&both, &app});
    QCOMPARE(app.plugins(), (QList<ModCfgAppPluginIf*>{&both}));
    // Both interfaces bring a member called hook, so the cast has to choose one of them.
    QVERIFY(static_cast<ModCfgAppPluginIf&>(both).hook);
    QVERIFY(!static_cast<ModCfgAppPluginIfInterMod&>(both).hook);
}

void TestModCfgApp::iniRoundTripKeepsUnknownKeys()
{
    // In an ini file %20 stands for a space and a backslash separates sub-groups, so these lines
    // hold the keys "Foreign/keep me" and "Foreign/nested/deep" looked up at the end.
    writeIni("[ModGui]\nwidth=800\n\n[Foreign]\nkeep%20me=yes\nnested\\deep=1\n");
    QStringList log;
    SettingsUser gui(QStringLiteral("ModGui/width"), &log);
    {
        nsModCfgApp::ModCfgApp app(nullptr);
        app.registerPlugin(&gui);
        QVERIFY(log.isEmpty()); // not loaded yet: no read
        app.modInitIntermod();
        QCOMPARE(log, QStringList{"rd:ModGui/width"});
        QCOMPARE(gui.value, 800);
        gui.value = 1024;
        // Leaving makes the plug-in hand over its 1024 and the service save. The block then
        // destroys the service, so the checks below see only what reached the file.
        app.modExitIntermod();
    }
    QSettings s(iniPath(), QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("ModGui/width")).toString(), QStringLiteral("1024"));
    QCOMPARE(s.value(QStringLiteral("Foreign/keep me")).toString(), QStringLiteral("yes"));
    QCOMPARE(s.value(QStringLiteral("Foreign/nested/deep")).toString(), QStringLiteral("1"));
}

void TestModCfgApp::loadedPluginsReadAtOnceAndWriteOnLeave()
{
    writeIni("[Late]\nv=7\n");
    nsModCfgApp::ModCfgApp app(nullptr);
    app.modInitIntermod();
    QStringList log;
    SettingsUser late(QStringLiteral("Late/v"), &log);
    // The tree is already loaded, so registration itself has to trigger the read: 7 arrives
    // without another modInitIntermod().
    app.registerPlugin(&late);
    QCOMPARE(late.value, 7);
    late.value = 9;
    app.unregisterPlugin(&late);
    QCOMPARE(log, (QStringList{"rd:Late/v", "wr:Late/v"}));
    // The 9 is looked up in the service; saving it to the file is not part of this test.
    QCOMPARE(app.value(QStringLiteral("Late/v"), 0), 9);
}

void TestModCfgApp::saveCollectsBeforeWriting()
{
    nsModCfgApp::ModCfgApp app(nullptr);
    FakeMsg msg;
    app.ModMsgPluginIfInterMod::hook = &msg;
    QStringList log;
    SettingsUser first(QStringLiteral("First/x"), &log), second(QStringLiteral("Second/x"), &log);
    app.registerPlugin(&first);
    app.registerPlugin(&second);
    app.modInitIntermod();
    // Drops the two "rd:" entries logged while loading, so the comparison below sees only the
    // save.
    log.clear();
    first.value = 3;
    app.saveAppConfig();
    QCOMPARE(log, (QStringList{"wr:First/x", "wr:Second/x"}));
    QCOMPARE(msg.infos(), QStringList{"Saving application configuation"});
    QSettings s(iniPath(), QSettings::IniFormat);
    // Loading had set the value to -1, so a 3 in the file shows that wrAppCfg() ran before the
    // file was written.
    QCOMPARE(s.value(QStringLiteral("First/x")).toString(), QStringLiteral("3"));
}

void TestModCfgApp::emptyValuesAreNotWritten()
{
    writeIni("[G]\ngone=old\nstay=here\n");
    nsModCfgApp::ModCfgApp app(nullptr);
    app.modInitIntermod();
    // Overwrites the loaded text "old". The saved file must then lack the key altogether, not keep
    // it with nothing behind the equals sign.
    app.setValue(QStringLiteral("G/gone"), QString());
    app.saveAppConfig();
    QSettings s(iniPath(), QSettings::IniFormat);
    QVERIFY(!s.contains(QStringLiteral("G/gone")));
    QCOMPARE(s.value(QStringLiteral("G/stay")).toString(), QStringLiteral("here"));
}

void TestModCfgApp::emptyTreeLeavesEmptyFile()
{
    writeIni("[G]\nold=1\n");
    nsModCfgApp::ModCfgApp app(nullptr);
    app.saveAppConfig(); // never loaded: the tree is empty
    // Saving replaces the content instead of merging with it, so the old key vanishes although the
    // service never read it.
    QVERIFY(readIni().trimmed().isEmpty());
}

void TestModCfgApp::nonNumericTextReadsAsZero()
{
    writeIni("[ModGui]\nwidth=wide\n");
    nsModCfgApp::ModCfgApp app(nullptr);
    QCOMPARE(app.value(QStringLiteral("ModGui/width"), 640), 640); // before loading
    app.modInitIntermod();
    // The default counts only while the key is missing. Now it exists, so its text is converted,
    // and "wide" gives 0 rather than 640.
    QCOMPARE(app.value(QStringLiteral("ModGui/width"), 640), 0);
}

void TestModCfgApp::unwritableFileIsReported()
{
    // A plain file where the organization folder belongs: no one can write there, root included.
    QTemporaryDir blocked;
    QFile blocker(blocked.path() + QStringLiteral("/Quarnel GmbH"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Affects only QSettings objects created from now on, so it has to come before the service.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocked.path());

    nsModCfgApp::ModCfgApp app(nullptr);
    FakeMsg msg;
    app.ModMsgPluginIfInterMod::hook = &msg;
    app.setValue(QStringLiteral("G/k"), 1);
    app.saveAppConfig();
    QCOMPARE(msg.errors().size(), 1);
    QVERIFY2(msg.errors().first().contains(QStringLiteral("Nublo.ini")), qPrintable(msg.errors().first()));
}

void TestModCfgApp::nearlyFullDiskKeepsOldFile()
{
    FullDisk disk;
    if (!disk.isMounted())
        QSKIP("needs root to mount a small tmpfs");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, disk.path(QString()));
    const QString file = disk.path(QStringLiteral("Quarnel GmbH/Nublo.ini"));
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    const QByteArray old("[G]\nold=1\n");
    {
        // The inner block closes the file, so its bytes are written before fill() takes up the
        // remaining space.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    // One page is left: a part of the new settings fits, the rest does not.
    QVERIFY(disk.fill(4096));

    nsModCfgApp::ModCfgApp app(nullptr);
    FakeMsg msg;
    app.ModMsgPluginIfInterMod::hook = &msg;
    // The values alone need 100 * 60 = 6000 bytes, more than the 4096 left, so the save runs out
    // of space part of the way.
    for (int i = 0; i < 100; ++i)
        app.setValue(QStringLiteral("G/key%1").arg(i), QString(60, QLatin1Char('v')));
    app.saveAppConfig();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The old content must survive byte for byte, neither cut short nor replaced by the part that
    // fitted.
    QCOMPARE(f.readAll(), old);
    QCOMPARE(msg.errors().size(), 1);
    QVERIFY2(msg.errors().first().contains(QStringLiteral("Nublo.ini")), qPrintable(msg.errors().first()));
}

// No widgets are involved, so an application object without a display is enough.
QTEST_GUILESS_MAIN(TestModCfgApp)
#include "tst_modcfgapp.moc"
