/*
 * Checks the order in which modules are started and shut down, first with recording fakes and then
 * with the real main window. The fakes append each call to one shared string list, so comparing
 * that list with an expected one proves both the order of passes and the order of modules within a
 * pass. The window tests compare the class names of live modules and settings plugins with fixed
 * lists, and check that closing writes the settings back. Qt Test runs initTestCase first, which
 * hands the temporary directory to the application setup that the window tests build on.
 */
#include "ModLifeCycle.h"
#include "Nublo.h"

#include "ModCfgApp/ModCfgApp.h"
#include "TestSupport.h"

#include <QtTest>

// Has to stay at global scope, because the macro specialises a Qt template.
Q_DECLARE_METATYPE(ModPluginIf::eExitAnswer_t)

namespace
{
/// Records every life-cycle call as "pass:name".
class Recorder : public ModPluginIf
{
public:
    using Answer = ModPluginIf::eExitAnswer_t;
    Recorder(const QString& n, QStringList* l, Answer a = Answer::eAgreed) : name(n), log(l), answer(a) {}
    void modRegisterPlugins(QList<ModPluginIf*> list) override
    {
        *log << QStringLiteral("register:%1:%2").arg(name).arg(list.size());
    }
    void modInit() override { *log << QStringLiteral("init:") + name; }
    void modInitIntermod() override { *log << QStringLiteral("intermod:") + name; }
    void modRun() override { *log << QStringLiteral("run:") + name; }
    Answer modExitRequest() override
    {
        *log << QStringLiteral("request:") + name;
        return answer;
    }
    void modExitIntermod() override { *log << QStringLiteral("exitIntermod:") + name; }
    void modExit() override { *log << QStringLiteral("exit:") + name; }

    QString name;
    // Not owned. The recorders of one test share it, so it must outlive them.
    QStringList* log;
    // Read at each request, so a test can change the answer between two exit attempts.
    Answer answer;
};

QString className(ModPluginIf* mod)
{
    // Cross-cast from the interface to QObject: it succeeds only if the object's class derives
    // from both, otherwise the name comes back empty.
    QObject* obj = dynamic_cast<QObject*>(mod);
    return obj ? QString::fromLatin1(obj->metaObject()->className()) : QString();
}

// Used both as names for the fakes and as the exact order expected of the window. Entries must
// match the metaobject's class name, namespace included. A module added, removed or moved needs
// the same change here.
const QStringList moduleOrder = {
    "nsModMsg::ModMsg", "nsModPrj::ModPrj", "nsModSources::ModSources", "nsModProcessor::ModProcessor",
    "nsModAsmFe::ModAsmFe", "nsModSyscall::ModSyscall", "nsModEditor::ModEditor", "nsModSrcNavi::ModSrcNavi",
    "nsModHlp::ModHlp", "nsModNetwork::ModNetwork", "nsModSwUpdate::ModSwUpdate", "nsModAction::ModAction",
    "nsModArgs::ModArgs", "nsModCfgApp::ModCfgApp", "nsModClipboard::ModClipboard", "nsModConfig::ModConfig",
    "nsModFindReplace::ModFindReplace", "nsModGui::ModGui", "nsModTemplates::ModTemplates",
    "nsModScript::ModScript", "nsModImport::ModImport", "nsModFonts::ModFonts"};
} // namespace

class TestLifeCycle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void passesRunInOrderOverWholeList();
    void exitRefusedStopsAskingAndRunsNoPass();
    void realModuleListOrder();
    void settingsPluginsRegisteredInListOrder();
    void closeWritesSettingsFile();

private:
    QTemporaryDir configDir;
};

void TestLifeCycle::initTestCase()
{
    nsTestSupport::initApp(configDir.path());
}

void TestLifeCycle::passesRunInOrderOverWholeList()
{
    QStringList log;
    // Holds the same pointers as list, but under their concrete type, so that qDeleteAll destroys
    // them as Recorder.
    QList<Recorder*> recorders;
    QList<ModPluginIf*> list;
    for (const QString& name : moduleOrder) {
        recorders << new Recorder(name, &log);
        list << recorders.last();
    }
    nsModLifeCycle::startPasses(list);
    // What is told of the agreement sees the modules before they exit.
    QCOMPARE(nsModLifeCycle::exitPasses(list, [&log] { log << QStringLiteral("agreed"); }),
             ModPluginIf::eExitAnswer_t::eAgreed);

    QStringList expected;
    // Builds seven passes over 22 modules plus the single "agreed" entry, 155 entries in all. Each
    // pass must finish for the whole list before the next one begins.
    for (const QString& pass : QStringList{"register", "init", "intermod", "run", "request", "exitIntermod", "exit"}) {
        if (pass == QLatin1String("exitIntermod"))
            expected << QStringLiteral("agreed");
        for (const QString& name : moduleOrder) {
            // The 22 is the size of moduleOrder: every module is handed the complete list, itself
            // included.
            expected << (pass == QLatin1String("register") ? QStringLiteral("register:%1:22").arg(name)
                                                           : QStringLiteral("%1:%2").arg(pass, name));
        }
    }
    QCOMPARE(log, expected);
    qDeleteAll(recorders);
}

void TestLifeCycle::exitRefusedStopsAskingAndRunsNoPass()
{
    const ModPluginIf::eExitAnswer_t answer = ModPluginIf::eExitAnswer_t::eRefused;
    QStringList log;
    Recorder a(QStringLiteral("a"), &log), b(QStringLiteral("b"), &log, answer), c(QStringLiteral("c"), &log);
    const QList<ModPluginIf*> list{&a, &b, &c};
    QCOMPARE(nsModLifeCycle::exitPasses(list, [&log] { log << QStringLiteral("agreed"); }), answer);
    // b refuses, so c is never asked, the callback stays silent and no exit pass runs.
    QCOMPARE(log, (QStringList{"request:a", "request:b"}));

    // A later request asks again from the first module.
    log.clear();
    b.answer = ModPluginIf::eExitAnswer_t::eAgreed;
    QCOMPARE(nsModLifeCycle::exitPasses(list), ModPluginIf::eExitAnswer_t::eAgreed);
    QCOMPARE(log.mid(0, 3), (QStringList{"request:a", "request:b", "request:c"}));
    // Three modules times three passes (request, exitIntermod, exit); no callback is given here,
    // so nothing else is logged.
    QCOMPARE(log.size(), 9);
}

void TestLifeCycle::realModuleListOrder()
{
    Nublo window(0, nullptr);
    QStringList names;
    for (ModPluginIf* mod : window.modules())
        names << className(mod);
    QCOMPARE(names, moduleOrder);
    // Each module must be a QObject child of the window, which ties its lifetime to the window's.
    for (ModPluginIf* mod : window.modules())
        QCOMPARE(dynamic_cast<QObject*>(mod)->parent(), &window);
    // The exit passes free what the modules made.
    QVERIFY(window.close());
}

void TestLifeCycle::settingsPluginsRegisteredInListOrder()
{
    Nublo window(0, nullptr);
    nsModCfgApp::ModCfgApp* cfgApp = nullptr;
    for (ModPluginIf* mod : window.modules())
        if (auto c = dynamic_cast<nsModCfgApp::ModCfgApp*>(mod))
            cfgApp = c;
    // Stops the test before the null pointer would be used below.
    QVERIFY(cfgApp);
    QStringList names;
    for (ModCfgAppPluginIf* plugin : cfgApp->plugins())
        names << QString::fromLatin1(dynamic_cast<QObject*>(plugin)->metaObject()->className());
    // Seven of the 22 modules, in the same relative order as in moduleOrder.
    QCOMPARE(names, (QStringList{"nsModPrj::ModPrj", "nsModEditor::ModEditor", "nsModSrcNavi::ModSrcNavi",
                                 "nsModHlp::ModHlp", "nsModNetwork::ModNetwork", "nsModSwUpdate::ModSwUpdate",
                                 "nsModGui::ModGui"}));
    QVERIFY(window.close());
}

void TestLifeCycle::closeWritesSettingsFile()
{
    const QString ini = configDir.path() + QStringLiteral("/Quarnel GmbH/Nublo.ini");
    // QFile::open does not create missing directories.
    QDir().mkpath(QFileInfo(ini).path());
    {
        // The inner scope closes the file, flushing its content to disk before the window is
        // constructed.
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[HandMade]\nkey=kept\n");
    }
    auto* window = new Nublo(0, nullptr);
    // With the file gone, the key can only reappear if the window picked it up during construction
    // and writes it out again on close.
    QFile::remove(ini);
    QVERIFY(window->close());
    QSettings s(ini, QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("HandMade/key")).toString(), QStringLiteral("kept"));
    delete window;
}

// The moc include below is needed because the Q_OBJECT class is declared in a source file, and it
// must come after that class.
QTEST_MAIN(TestLifeCycle)
#include "tst_lifecycle.moc"
