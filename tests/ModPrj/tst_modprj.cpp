// The project module: open, save and close with their notifications, the
// typed keys, path conversions, window title, actions, the "Info" page and
// the script object.

#include "PrjTestSupport.h"

#include "ModPrj/PrjConfigPage.h"
#include "ModSources/ModSources.h"
#include "TestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QScriptEngine>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

using nsModPrj::ModPrj;
using nsModPrj::PrjActions;
using nsModPrj::PrjConfig;

class TestModPrj : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructedState();
    void openTellsEveryPluginInOrder();
    void openingSecondProjectSavesAndClosesFirst();
    void failedOpenLeavesNoProject();
    void closeClearsTreeBeforePlugins();
    void closeWithoutProject();
    void fileWithoutInfoGivesEmptyFields();
    void pluginRegisteredWhileOpen();
    void unregisterWhileOpenSavesAndCloses();
    void typedValuesSurviveSaveAndOpen();
    void savePrjCfgWritesInfoFirst();
    void pathConversions_data();
    void pathConversions();
    void scriptNameRefused_data();
    void scriptNameRefused();
    void projectActions();
    void closeActionShowsManagerOpenTab();
    void infoPage();
    void infoPageFollowsProject();
    void infoPageWithoutProjectShowsDefaults();
    void commentIsKeptAsPlainText_data();
    void commentIsKeptAsPlainText();
    void applyWithoutProjectLeavesTitle();
    void modExitSavesAndBuildsNoPage();
    void exitRefusedOnceWhenProjectCannotBeSaved();
    void scriptObject();
    void sourceListSurvivesMovedFolder();
    void projectGivenByRelativePath();

private:
    QTemporaryDir* dir = nullptr;
    PrjFixture* fx = nullptr;
    // Borrowed from fx, whose destructor deletes it; cleanup() must not delete it a second time.
    ModPrj* prj = nullptr;
    // Shared by the recorders of a test, so the order of calls across several plug-ins shows in
    // one list. init() empties it because the test object outlives the single tests.
    QStringList log;
    // Only builds the name; the file or folder need not exist, which the tests for missing files
    // use.
    QString path(const QString& name) const { return dir->filePath(name); }
};

void TestModPrj::initTestCase()
{
    nsTestSupport::initApp();
}

void TestModPrj::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    fx = new PrjFixture;
    prj = fx->prj;
    log.clear();
}

void TestModPrj::cleanup()
{
    // The fixture goes first, so the module is destroyed while its project folder still exists.
    delete fx;
    delete dir;
    // Objects given to deleteLater() wait for an event loop that these tests don't run. Sending
    // the deferred deletes here destroys them before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestModPrj::constructedState()
{
    QCOMPARE(prj->root.name(), QString("prj"));
    QVERIFY(!prj->isValid());
    QCOMPARE(prj->prjTitle(), QString("Untitled"));
    QCOMPARE(prj->prjVersion(), QString("0.1"));
    QCOMPARE(prj->prjComment(), QString());
    QCOMPARE(prj->prjFileName(), QString());
    // QDir takes an empty path as ".", so without a project the project folder is the working
    // folder.
    QCOMPARE(prj->prjDir().path(), QDir(QString()).path());
    QVERIFY(!prj->prjMngrPageWidget());
    QVERIFY(!prj->infoPage());
}

void TestModPrj::openTellsEveryPluginInOrder()
{
    PrjRecorder a("a", &log), b("b", &log);
    prj->registerPlugin(&a);
    prj->registerPlugin(&b);
    // The cast picks the hook interface among the module's several base classes, and gives
    // QCOMPARE two operands of the same type.
    QCOMPARE(a.hook, static_cast<ModPrjHookIf*>(prj));

    const QString file = fx->writeProject(path("demo.nublo"), "Demo", "0.1", "note");
    QVERIFY(prj->open(file));
    // Notification runs in two passes: each plug-in gets prjOpen() before the first one gets
    // prjOpened(). In prjOpened() a plug-in can therefore count on the others having had their
    // prjOpen().
    QCOMPARE(log, (QStringList{"a:open", "b:open", "a:opened", "b:opened"}));
    QVERIFY(prj->isValid());
    QCOMPARE(prj->prjTitle(), QString("Demo"));
    QCOMPARE(prj->prjComment(), QString("note"));
    QCOMPARE(prj->prjFileName(), QString("demo.nublo"));
    // The title carries the bare file name, while the message below carries the full path as it
    // was given to open().
    QCOMPARE(fx->gui.windowTitle, QString("demo.nublo ( Title: Demo, Project version: 0.1)"));
    QCOMPARE(fx->msg.infos(), (QStringList{"Open project: " + file, "Open project: Done"}));
    QVERIFY(prj->actions()->action(PrjActions::eActionClose)->isEnabled());
}

void TestModPrj::openingSecondProjectSavesAndClosesFirst()
{
    PrjRecorder a("a", &log);
    // With a key set, the recorder writes its own name in prjSave(), so a file saved after the
    // notification contains <saved>a</saved>.
    a.saveKey = "Rec/saved";
    prj->registerPlugin(&a);
    const QString first = fx->writeProject(path("first.nublo"), "First", "1");
    const QString second = fx->writeProject(path("second.nublo"), "Second", "2");

    QVERIFY(prj->open(first));
    log.clear();
    QVERIFY(prj->open(second));
    // The first project is saved and closed before the second is announced. If the order were
    // turned round, the plug-in would store its values for the first project in the tree of the
    // second.
    QCOMPARE(log, (QStringList{"a:save", "a:close", "a:open", "a:opened"}));
    QVERIFY(fileBytes(first).contains("<saved>a</saved>"));
    // The key written during the save belongs to the first file; getting the default back shows
    // that the tree was not carried over.
    QCOMPARE(prj->value("Rec/saved", QString("none")), QString("none"));
    QCOMPARE(prj->prjTitle(), QString("Second"));
}

void TestModPrj::failedOpenLeavesNoProject()
{
    PrjRecorder a("a", &log);
    a.saveKey = "Rec/saved";
    prj->registerPlugin(&a);
    const QString first = fx->writeProject(path("first.nublo"), "First", "1");
    QVERIFY(prj->open(first));
    log.clear();
    fx->msg.entries.clear();

    const QString missing = path("missing.nublo");
    QVERIFY(!prj->open(missing));
    QVERIFY(!prj->isValid());
    QVERIFY(!prj->root.hasChild());
    // The old project is already saved and closed when the open fails, and it doesn't come back.
    // Plug-ins get no open call for the missing file, so they stay in the closed state.
    QCOMPARE(log, (QStringList{"a:save", "a:close"}));
    QVERIFY(fileBytes(first).contains("<saved>a</saved>"));
    QCOMPARE(fx->msg.errors(), QStringList{"Project file does not exist: " + missing});
    QVERIFY(!prj->actions()->action(PrjActions::eActionClose)->isEnabled());
}

void TestModPrj::closeClearsTreeBeforePlugins()
{
    PrjRecorder a("a", &log);
    prj->registerPlugin(&a);
    QVERIFY(prj->open(fx->writeProject(path("demo.nublo"), "Demo", "0.1")));
    fx->msg.entries.clear();
    log.clear();

    QVERIFY(prj->closePrj());
    QCOMPARE(log, (QStringList{"a:save", "a:close"}));
    // The recorder asks the module from within prjClose(). By then the project is invalid and its
    // tree empty, so even PrjInfo/title yields the caller's default. A plug-in has to store its
    // values in prjSave(); in prjClose() it is too late.
    QVERIFY(!a.validAtClose);
    QCOMPARE(a.titleAtClose, QString("default"));
    QCOMPARE(fx->gui.windowTitle, QString());
    QCOMPARE(fx->msg.infos(), (QStringList{"Saving project configuration", "Close project: Done"}));
    QVERIFY(!prj->actions()->action(PrjActions::eActionClose)->isEnabled());
    // The record keeps the last project's information until the next open.
    QCOMPARE(prj->prjTitle(), QString("Demo"));
}

void TestModPrj::closeWithoutProject()
{
    PrjRecorder a("a", &log);
    prj->registerPlugin(&a);
    // Closing without a project is an error reported to the user, and plug-ins hear nothing of it.
    // modExit() differs: it stays silent in the same state.
    QVERIFY(!prj->closePrj());
    QCOMPARE(fx->msg.errors(), QStringList{"No project to close!"});
    QVERIFY(log.isEmpty());
}

void TestModPrj::fileWithoutInfoGivesEmptyFields()
{
    const QString file = path("bare.nublo");
    touchFile(file, "<project version=\"3\"><other><k>v</k></other></project>");
    QVERIFY(prj->open(file));
    // An opened file without PrjInfo gives empty strings, not the "Untitled" and "0.1" of a newly
    // built module. The window title then shows blanks in both places.
    QCOMPARE(prj->prjTitle(), QString());
    QCOMPARE(prj->prjVersion(), QString());
    QCOMPARE(prj->prjComment(), QString());
    QCOMPARE(fx->gui.windowTitle, QString("bare.nublo ( Title: , Project version: )"));
}

void TestModPrj::pluginRegisteredWhileOpen()
{
    QVERIFY(prj->open(fx->writeProject(path("demo.nublo"), "Demo", "0.1")));
    PrjRecorder late("late", &log);
    prj->registerPlugin(&late);
    // The second registration and the null pointer must change nothing, so the log holds just one
    // pair of calls. The null needs its cast because registerPlugin() is overloaded for more than
    // one plug-in type.
    prj->registerPlugin(&late);
    prj->registerPlugin(static_cast<ModPrjPluginIf*>(nullptr));
    QCOMPARE(log, (QStringList{"late:open", "late:opened"}));
    log.clear();
    QVERIFY(prj->closePrj());
    QCOMPARE(log, (QStringList{"late:save", "late:close"}));
}

void TestModPrj::unregisterWhileOpenSavesAndCloses()
{
    PrjRecorder a("a", &log);
    prj->registerPlugin(&a);
    QVERIFY(prj->open(fx->writeProject(path("demo.nublo"), "Demo", "0.1")));
    log.clear();
    prj->unregisterPlugin(&a);
    // Leaving an open project counts as a close for that plug-in: it can still save, then is told
    // to close, and only after that loses its hook. The second unregisterPlugin() adds no entry,
    // so the log stays at two.
    QCOMPARE(log, (QStringList{"a:save", "a:close"}));
    QVERIFY(!a.hook);
    prj->unregisterPlugin(&a);
    QCOMPARE(log.size(), 2);

    // The second plug-in type goes through its own overload, and its hook is set and cleared in
    // the same way.
    ModPrjPluginIfInterMod interMod;
    prj->registerPlugin(&interMod);
    QCOMPARE(interMod.hook, static_cast<ModPrjHookIf*>(prj));
    prj->unregisterPlugin(&interMod);
    QVERIFY(!interMod.hook);
}

void TestModPrj::typedValuesSurviveSaveAndOpen()
{
    const QString file = fx->writeProject(path("typed.nublo"), "T", "1");
    QVERIFY(prj->open(file));
    QFont font(QStringLiteral("DejaVu Sans Mono"), 11);
    prj->setValue("Mod/int", 42);
    // These entries contain characters that matter in the file: ":" separates list items there and
    // "&" is special in XML. Without escaping, "a:b" would come back as two items.
    prj->setValue("Mod/list", QStringList{"a:b", "c&d", "e"});
    prj->setValue("Mod/color", QColor(Qt::red));
    prj->setFont("Mod/font", font);
    prj->setValue("Mod/text", QString("x/y"));
    QVERIFY(prj->closePrj());
    // The default shows that closing dropped the values from memory, so what is read after the
    // next open() must come from the file.
    QCOMPARE(prj->value("Mod/int", -1), -1);

    QVERIFY(prj->open(file));
    QCOMPARE(prj->value("Mod/int", -1), 42);
    QCOMPARE(prj->value("Mod/list", QStringList()), (QStringList{"a:b", "c&d", "e"}));
    QCOMPARE(prj->value("Mod/color", QColor()), QColor(Qt::red));
    QCOMPARE(prj->font("Mod/font", QFont()).family(), font.family());
    QCOMPARE(prj->value("Mod/text", QString()), QString("x/y"));
    QCOMPARE(prj->value("Mod/missing", QString("dflt")), QString("dflt"));
}

void TestModPrj::savePrjCfgWritesInfoFirst()
{
    PrjRecorder a("a", &log);
    a.saveKey = "Rec/saved";
    prj->registerPlugin(&a);
    const QString file = path("fresh.nublo");
    touchFile(file, "<project version=\"3\"/>");
    QVERIFY(prj->open(file));
    // The title is set on the record alone, not in the tree; savePrjCfg() has to carry it into the
    // file.
    prj->title = "New title";
    prj->savePrjCfg();
    const QByteArray bytes = fileBytes(file);
    // The recorder writes its key during the same save, so this order shows that the project
    // information enters the tree before plug-ins are asked. If <Rec> were absent, indexOf() would
    // give -1 and the comparison would fail.
    QVERIFY(bytes.indexOf("<PrjInfo>") < bytes.indexOf("<Rec>"));
    QVERIFY(bytes.contains("<title>New title</title>"));
    // The file had no version, and the empty field is written as an empty element, not left out.
    QVERIFY(bytes.contains("<version></version>"));
}

// Each input goes through both conversions: "rel" is what convToRelPath() must give, "abs" what
// convToAbsPath() must give. Rows with "open" false expect the text back untouched, since there is
// no folder to relate it to.
void TestModPrj::pathConversions_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("rel");
    QTest::addColumn<QString>("abs");

    // "@" stands for the project folder.
    QTest::newRow("no project: unchanged") << false << "src/a.psm" << "src/a.psm" << "src/a.psm";
    QTest::newRow("no project: empty") << false << "" << "" << "";
    QTest::newRow("empty stays empty") << true << "" << "" << "";
    QTest::newRow("below") << true << "@/src/a.psm" << "src/a.psm" << "@/src/a.psm";
    QTest::newRow("relative in") << true << "src/a.psm" << "src/a.psm" << "@/src/a.psm";
    // A file outside the project folder still gets a relative name with "..", so it keeps its
    // place relative to the project.
    QTest::newRow("sibling") << true << "@/../other/b.psm" << "../other/b.psm" << "@/../other/b.psm";
    // The name begins with two dots but lies inside the folder. A test for a leading ".." alone
    // would mistake it for a path to the parent.
    QTest::newRow("dots in name") << true << "@/..x.psm" << "..x.psm" << "@/..x.psm";
    QTest::newRow("no project: dots unchanged") << false << "./sub/../a.psm" << "./sub/../a.psm" << "./sub/../a.psm";
    // This character takes two UTF-16 units in a QString; the pair must pass through whole and not
    // be taken for two lone surrogates.
    QTest::newRow("surrogate pair") << true << QString::fromUtf8("@/\xf0\x9f\x98\x80.psm")
                                    << QString::fromUtf8("\xf0\x9f\x98\x80.psm")
                                    << QString::fromUtf8("@/\xf0\x9f\x98\x80.psm");
}

void TestModPrj::pathConversions()
{
    QFETCH(bool, open);
    QFETCH(QString, in);
    QFETCH(QString, rel);
    QFETCH(QString, abs);

    const QString folder = path("prj");
    QDir().mkpath(folder);
    if (open)
        QVERIFY(prj->open(fx->writeProject(folder + "/p.nublo", "P", "1")));
    // Takes its text by value, so the replacement leaves the fetched string alone. cleanPath()
    // folds the dots: with the folder /t/prj, "@/../other/b.psm" becomes /t/other/b.psm.
    auto expand = [&](QString text) {
        return QDir::cleanPath(text.replace(QLatin1String("@"), folder));
    };
    const QString input = in.contains('@') ? in.replace(QLatin1String("@"), folder) : in;
    // Expectations without "@" are compared literally and not cleaned, because "./sub/../a.psm"
    // must keep its dots when no project is open.
    const QString expectedAbs = abs.isEmpty() || !abs.contains('@') ? abs : expand(abs);
    QCOMPARE(prj->convToRelPath(input), rel);
    QString copy = input;
    QCOMPARE(prj->convToRelPath(&copy), rel);
    QCOMPARE(prj->convToAbsPath(input), expectedAbs);
    QCOMPARE(prj->convToAbsPath(&copy), expectedAbs);
    // The pointer overloads return the result and leave the string they point to as it was.
    // convScriptPath() below works the other way and rewrites its argument.
    QCOMPARE(copy, input);
    QCOMPARE(prj->convToRelPath(static_cast<QString*>(nullptr)), QString());
    if (open)
        QCOMPARE(prj->prjDir().absolutePath(), folder);
    // A name a script gives means the same; without a project it means the
    // working folder of now, and one file has one name.
    QVERIFY(prj->convScriptPath(&copy));
    // An empty name stays empty in both states. Without a project, and with the working folder /w,
    // "./sub/../a.psm" becomes /w/a.psm.
    QCOMPARE(copy, open || input.isEmpty() ? expectedAbs : QDir::cleanPath(QDir::current().absoluteFilePath(input)));
    QVERIFY(fx->msg.errors().isEmpty());
}

void TestModPrj::scriptNameRefused_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    // The system takes a name only up to a NUL, and writes a lone surrogate as "?".
    const QString nul = "A file name must not contain a NUL character: ";
    const QString lone = "A file name must not contain a lone surrogate: ";
    // The NUL is put in through arg() because a plain literal converted to QString would end at
    // it. The expected message spells it as "\0", so the user can see where it sits.
    QTest::newRow("no project") << false << QString("a%1b.nublo").arg(QChar(0)) << nul + "a\\0b.nublo";
    QTest::newRow("open, relative") << true << QString("a%1b.nublo").arg(QChar(0)) << nul + "a\\0b.nublo";
    QTest::newRow("only NUL") << true << QString(QChar(0)) << nul + "\\0";
    QTest::newRow("at the end") << true << QString("@/p.nublo%1").arg(QChar(0)) << nul + "@/p.nublo\\0";
    QTest::newRow("low surrogate, no project") << false << QString("a%1b.nublo").arg(QChar(0xdc80))
                                               << lone + "a\\udc80b.nublo";
    QTest::newRow("high surrogate at the end") << true << QString("@/p.nublo%1").arg(QChar(0xd83d))
                                               << lone + "@/p.nublo\\ud83d";
    // Both halves are present, but the low surrogate comes first, so they form no pair and the
    // message escapes each of them.
    QTest::newRow("pair the wrong way round")
        << true << QString("%1%2.nublo").arg(QChar(0xde00)).arg(QChar(0xd83d)) << lone + "\\ude00\\ud83d.nublo";
    // With both faults in one name, the NUL decides which message is given; the surrogate is still
    // escaped in the text.
    QTest::newRow("NUL and a surrogate") << true << QString("a%1b%2.nublo").arg(QChar(0)).arg(QChar(0xdc80))
                                         << nul + "a\\0b\\udc80.nublo";
}

void TestModPrj::scriptNameRefused()
{
    QFETCH(bool, open);
    QFETCH(QString, name);
    QFETCH(QString, error);

    const QString folder = path("prj");
    QDir().mkpath(folder);
    const QString file = fx->writeProject(folder + "/p.nublo", "P", "1");
    if (open)
        QVERIFY(prj->open(file));
    name.replace(QLatin1String("@"), folder);
    error.replace(QLatin1String("@"), folder);

    QString copy = name;
    QVERIFY(!prj->convScriptPath(&copy));
    // A refused name is left as it was, so the caller doesn't go on with a half-converted path.
    QCOMPARE(copy, name);
    QCOMPARE(fx->msg.errors(), QStringList{error});

    // The calls of the script interface that take a file name refuse it.
    const QStringList collection = prj->prjMngrCollectionList();
    const QDir work = QDir::current();
    // The working folder becomes the project folder, so a relative name that slipped through would
    // create its file where the folder listing below finds it.
    QVERIFY(QDir::setCurrent(folder));
    prj->prjMngrHndlEventGenerateAdd(name, "T");
    prj->prjMngrHndlEventGenerateOpen(name, "T");
    prj->prjMngrHndlEventAdd(name);
    prj->prjMngrHndlEventOpen(name);
    // The result is kept and checked only after the working folder is restored: a failing QVERIFY
    // returns at once and would leave the wrong folder to the tests that follow.
    const bool opened = prj->open(name);
    QVERIFY(QDir::setCurrent(work.path()));
    QVERIFY(!opened);
    QStringList expected;
    // One error comes from convScriptPath() and one from each of the five calls after it, so every
    // refusal is reported exactly once.
    for (int call = 0; call < 6; ++call)
        expected << error;
    QCOMPARE(fx->msg.errors(), expected);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"p.nublo"});
    // A refused name also leaves an open project open. This differs from a well-formed name of a
    // missing file, where the old project is closed first.
    QCOMPARE(prj->isValid(), open);
    QCOMPARE(prj->prjMngrCollectionList(), collection);
}

void TestModPrj::projectActions()
{
    const QList<QAction*> actions = prj->menuActions(ModActionHookIf::eActionClassConfiguration);
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0)->text(), QString("New project..."));
    QCOMPARE(actions.at(1)->text(), QString("Open project..."));
    QCOMPARE(actions.at(2)->text(), QString("Close project"));
    // Starts at 1 because class 0 holds the three actions checked above; the tool bar loop
    // includes 0, since no class has tool bar actions.
    for (int cls = 1; cls <= 7; ++cls)
        QVERIFY(prj->menuActions(static_cast<ModActionHookIf::eActionClass_t>(cls)).isEmpty());
    for (int cls = 0; cls <= 7; ++cls)
        QVERIFY(prj->toolBarActions(static_cast<ModActionHookIf::eActionClass_t>(cls)).isEmpty());

    QSignalSpy spy(prj->actions(), &PrjActions::triggered);
    actions.at(2)->trigger();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<PrjActions::eAction_t>(), PrjActions::eActionClose);

    // The manager page is built on demand by the first action that needs it. Tab 0 belongs to "New
    // project...", tab 1 to "Open project...".
    actions.at(0)->trigger();
    QVERIFY(prj->prjMngrPageWidget());
    QCOMPARE(prj->prjMngrTabs()->currentIndex(), 0);
    actions.at(1)->trigger();
    QCOMPARE(prj->prjMngrTabs()->currentIndex(), 1);
}

void TestModPrj::closeActionShowsManagerOpenTab()
{
    QVERIFY(prj->open(fx->writeProject(path("demo.nublo"), "Demo", "0.1")));
    // Opening a project doesn't build the manager, so the page found after the trigger was made by
    // the close action.
    QVERIFY(!prj->prjMngrPageWidget());
    prj->actions()->action(PrjActions::eActionClose)->trigger();
    QVERIFY(!prj->isValid());
    QCOMPARE(fx->gui.windowTitle, QString());
    QVERIFY(prj->prjMngrPageWidget());
    QCOMPARE(prj->prjMngrTabs()->currentIndex(), 1);
    QCOMPARE(fx->gui.widgets.value(prj->prjMngrPageWidget()).location, ModGuiHookIf::eLocationCenter);
}

void TestModPrj::infoPage()
{
    QVERIFY(prj->open(fx->writeProject(path("demo.nublo"), "Demo", "0.3", "line 1\nline 2")));
    // Builds the manager before the configuration page, so the test can see it being disabled and
    // enabled again.
    prj->prjMngrSetup();
    QWidget* mngr = prj->prjMngrPageWidget();

    nsModConfig::ModConfigPagePluginIf* page = prj->configPage(0);
    QVERIFY(page);
    // Asking again returns the page that already exists instead of a second one with its own
    // edits.
    QCOMPARE(prj->configPage(0), page);
    QCOMPARE(page->pageTitle(), QString("Info"));
    QCOMPARE(page->pageHelpRef(), QString("pageId://configPagePrjInfo"));
    QVERIFY(!page->pageIcon().isNull());
    // While the page exists, the project actions and the manager are disabled, so the user can't
    // switch projects under the values being edited. They are enabled again after
    // configPagesClosed().
    for (QAction* a : prj->actions()->menuActions())
        QVERIFY(!a->isEnabled());
    QVERIFY(!fx->gui.widgets.value(mngr).enabled);

    prj->configPageSetConfig(page);
    QWidget* w = page->pageWidget();
    QLineEdit* titleEdit = w->findChild<QLineEdit*>("titleEdit");
    QLineEdit* versionEdit = w->findChild<QLineEdit*>("versionEdit");
    QTextEdit* commentEdit = w->findChild<QTextEdit*>("commentEdit");
    QCOMPARE(titleEdit->text(), QString("Demo"));
    QCOMPARE(versionEdit->text(), QString("0.3"));
    QCOMPARE(commentEdit->toPlainText(), QString("line 1\nline 2"));

    // An empty title fails the check, while a single blank passes: the text is not trimmed.
    titleEdit->clear();
    QVERIFY(!page->checkConfig());
    titleEdit->setText(" ");
    QVERIFY(page->checkConfig());
    page->setDefaultConfig();
    QCOMPARE(titleEdit->text(), QString("Untitled"));
    QCOMPARE(versionEdit->text(), QString("0.1"));
    QCOMPARE(commentEdit->toPlainText(), QString());

    titleEdit->setText("Renamed");
    // Closing with true copies the edits to the record and drops the page. The version becomes
    // 0.1, not the 0.3 of the file, because the defaults were set before the title was typed.
    prj->configPageClose(true);
    QVERIFY(!prj->infoPage());
    QCOMPARE(prj->prjTitle(), QString("Renamed"));
    QCOMPARE(fx->gui.windowTitle, QString("demo.nublo ( Title: Renamed, Project version: 0.1)"));
    prj->configPagesClosed(true);
    for (QAction* a : prj->actions()->menuActions())
        QVERIFY(a->isEnabled());
    QVERIFY(fx->gui.widgets.value(mngr).enabled);

    prj->savePrjCfg();
    QVERIFY(fileBytes(path("demo.nublo")).contains("<title>Renamed</title>"));

    // Cancel keeps the record.
    prj->configPage(0);
    prj->configPageSetConfig(nullptr);
    prj->infoPage()->findChild<QLineEdit*>("titleEdit")->setText("Dropped");
    prj->configPageClose(false);
    prj->configPagesClosed(false);
    QCOMPARE(prj->prjTitle(), QString("Renamed"));
}

void TestModPrj::infoPageFollowsProject()
{
    nsModConfig::ModConfigPagePluginIf* page = prj->configPage(0);
    page->setPrjConfigEnabled(false);
    QVERIFY(!page->pageIsEnabled());
    QLineEdit* titleEdit = page->pageWidget()->findChild<QLineEdit*>("titleEdit");

    QVERIFY(prj->open(fx->writeProject(path("demo.nublo"), "Demo", "0.1")));
    // The page is refilled by open() itself, without configPageSetConfig(). On close it goes to
    // the defaults, although the record still holds "Demo" at that point.
    QCOMPARE(titleEdit->text(), QString("Demo"));
    QVERIFY(prj->closePrj());
    QCOMPARE(titleEdit->text(), QString("Untitled"));
    prj->configPageClose(false);
}

void TestModPrj::infoPageWithoutProjectShowsDefaults()
{
    // The last project had no information: its empty title must not come back
    // on the page of the next dialog, where nobody could mend it.
    const QString bare = path("bare.nublo");
    // Written by hand because writeProject() sets the PrjInfo keys, and this file must have none.
    QFile file(bare);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<project version=\"3\"/>\n");
    file.close();
    QVERIFY(prj->open(bare));
    QVERIFY(prj->prjTitle().isEmpty());
    QVERIFY(prj->closePrj());

    nsModConfig::ModConfigPagePluginIf* page = prj->configPage(0);
    prj->configPageSetConfig(page);
    QCOMPARE(page->pageWidget()->findChild<QLineEdit*>("titleEdit")->text(), QString("Untitled"));
    // The check passes only because the page shows the default title; the empty title of the
    // record would be turned down.
    QVERIFY(page->checkConfig());
    // Applying the disabled page changes nothing: the record keeps the last values.
    prj->configPageClose(true);
    prj->configPagesClosed(true);
    QVERIFY(prj->prjTitle().isEmpty());
}

void TestModPrj::commentIsKeptAsPlainText_data()
{
    QTest::addColumn<QString>("comment");
    // A text edit that guesses the format would take these comments for rich text and drop the
    // tags. The comment goes from file to record to edit and back to the record, and must be the
    // same string at the end.
    QTest::newRow("markup-like") << "<b>bold</b> & <i>it</i>";
    QTest::newRow("several lines") << "one\ntwo\n\nfour";
    QTest::newRow("html document") << "<html><body><p>x</p></body></html>";
}

void TestModPrj::commentIsKeptAsPlainText()
{
    QFETCH(QString, comment);
    QVERIFY(prj->open(fx->writeProject(path("c.nublo"), "C", "1", comment)));
    prj->configPage(0);
    prj->configPageSetConfig(nullptr);
    prj->configPageClose(true);
    prj->configPagesClosed(true);
    QCOMPARE(prj->prjComment(), comment);
}

void TestModPrj::applyWithoutProjectLeavesTitle()
{
    // A marker value: if applying the page set the title without a project, even to an empty one,
    // the comparison below would show it.
    fx->gui.windowTitle = "untouched";
    prj->configPage(0);
    prj->configPageSetConfig(nullptr);
    prj->configPageClose(true);
    prj->configPagesClosed(true);
    QCOMPARE(fx->gui.windowTitle, QString("untouched"));
    // Closing the dialog must not simply enable every action; "Close project" stays disabled as
    // long as nothing is open.
    QVERIFY(!prj->actions()->action(PrjActions::eActionClose)->isEnabled());
    QVERIFY(prj->actions()->action(PrjActions::eActionOpen)->isEnabled());
}

void TestModPrj::modExitSavesAndBuildsNoPage()
{
    PrjRecorder a("a", &log);
    a.saveKey = "Rec/saved";
    prj->registerPlugin(&a);
    const QString file = fx->writeProject(path("demo.nublo"), "Demo", "0.1");
    QVERIFY(prj->open(file));
    QCOMPARE(prj->modExitRequest(), ModPluginIf::eExitAnswer_t::eAgreed);
    prj->modExit();
    QVERIFY(!prj->isValid());
    QVERIFY(fileBytes(file).contains("<saved>a</saved>"));
    QVERIFY(!prj->prjMngrPageWidget());
    // The close action brings up the manager, but at program end no widget may be created or
    // handed to the window.
    QVERIFY(fx->gui.widgets.isEmpty());
    // Without a project nothing happens, not even an error.
    fx->msg.entries.clear();
    prj->modExit();
    QVERIFY(fx->msg.entries.isEmpty());
}

void TestModPrj::exitRefusedOnceWhenProjectCannotBeSaved()
{
    PrjRecorder a("a", &log);
    prj->registerPlugin(&a);
    const QString file = fx->writeProject(path("lost.nublo"), "Lost", "0.1");
    QVERIFY(prj->open(file));
    // A folder where the project file was: no one can write it, root included.
    QVERIFY(QFile::remove(file));
    // The same name now belongs to a folder, so opening it for writing fails whatever the user's
    // rights are.
    QVERIFY(QDir().mkpath(file));
    fx->msg.entries.clear();

    QCOMPARE(prj->modExitRequest(), ModPluginIf::eExitAnswer_t::eRefused);
    QVERIFY(prj->isValid());
    const QStringList errors = fx->msg.errors();
    QCOMPARE(errors.size(), 2); // the writer's error, then why the program stays open
    QCOMPARE(errors.last(),
             QStringLiteral("The program stays open because the project file could not be saved: ") + file);
    // Asked again, the program may end.
    QCOMPARE(prj->modExitRequest(), ModPluginIf::eExitAnswer_t::eAgreed);

    // Once the file can be written again, the refusal is armed anew.
    QVERIFY(QDir().rmdir(file));
    // The save works now and brings the file back. That success resets the state, so the next
    // failure is refused again. The answers in this test run: refused, agreed, agreed, refused.
    QCOMPARE(prj->modExitRequest(), ModPluginIf::eExitAnswer_t::eAgreed);
    QVERIFY(QFile::exists(file));
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file));
    QCOMPARE(prj->modExitRequest(), ModPluginIf::eExitAnswer_t::eRefused);
    QVERIFY(QDir().rmdir(file));
}

void TestModPrj::scriptObject()
{
    prj->modInitIntermod();
    QCOMPARE(fx->script.objects.value("project").data(), static_cast<QObject*>(prj));

    const QString folder = path("scripted");
    QDir().mkpath(folder + "/src");
    touchFile(folder + "/src/main.psm");
    touchFile(folder + "/src/extra.psm");
    const QString file = fx->writeProject(folder + "/s.nublo", "Scripted", "2.0", QString(), {"src/main.psm"});

    nsModSources::ModSources sources(nullptr);
    sources.ModMsgPluginIf::hook = &fx->msg;
    // Registered before the script opens the project, so the sources module gets the open calls
    // and reads the stored list.
    prj->registerPlugin(&sources);
    sources.ModScriptPluginIf::hook = &fx->script;
    sources.modInitIntermod();
    QCOMPARE(fx->script.objects.value("sources").data(), static_cast<QObject*>(&sources));

    QScriptEngine engine;
    // newQObject() leaves ownership with C++ by default, so the engine doesn't delete the module
    // or the local sources object.
    engine.globalObject().setProperty("project", engine.newQObject(prj));
    engine.globalObject().setProperty("sources", engine.newQObject(&sources));
    engine.globalObject().setProperty("file", file);
    // Each step pushes its result to one array, and the joined string is compared in a single
    // check. An exception makes the result the error text, which QVERIFY2 prints.
    const QScriptValue result = engine.evaluate(
        "var out = [];"
        "out.push(project.open(file));"
        "out.push(project.prjTitle(), project.prjVersion(), project.isValid());"
        "out.push(sources.files().length);"
        "sources.addFile('src/extra.psm');"
        "out.push(sources.files().join('|'));"
        "project.savePrjCfg();"
        "project.close();"
        "out.push(project.isValid());"
        "out.join(';');");
    QVERIFY2(!engine.hasUncaughtException(), qPrintable(result.toString()));
    // The list starts with the one stored file. The second is added by a relative name, and
    // files() returns both as absolute paths in the project folder.
    QCOMPARE(result.toString(), QString("true;Scripted;2.0;true;1;%1/src/main.psm|%1/src/extra.psm;false").arg(folder));
    // "/" inside a value is stored as "&#47;", and XML then writes its "&" as "&amp;". The ":"
    // between the two names is the list separator and stays plain.
    QVERIFY(fileBytes(file).contains("<srcFiles>src&amp;#47;main.psm:src&amp;#47;extra.psm</srcFiles>"));
    QVERIFY(prj->prjMngrPageWidget());

    // The action slot takes the action's number.
    const QScriptValue r = engine.evaluate("project.hndlAction(0)");
    QVERIFY2(!engine.hasUncaughtException(), qPrintable(r.toString()));
    QCOMPARE(prj->prjMngrTabs()->currentIndex(), 0);

    // The open call of a script with a missing file reports false.
    engine.globalObject().setProperty("missing", path("nope.nublo"));
    QCOMPARE(engine.evaluate("project.open(missing)").toBool(), false);
    // The sources object ends with this function while the module lives until cleanup(), so it is
    // taken off the module first.
    prj->unregisterPlugin(&sources);
}

void TestModPrj::sourceListSurvivesMovedFolder()
{
    const QString folderA = path("A");
    QDir().mkpath(folderA + "/src");
    touchFile(folderA + "/src/one.psm");
    touchFile(folderA + "/src/two.psm");
    touchFile(folderA + "/top.psm");
    const QString fileA = fx->writeProject(folderA + "/p.nublo", "P", "1");

    nsModSources::ModSources sources(nullptr);
    sources.ModMsgPluginIf::hook = &fx->msg;
    prj->registerPlugin(&sources);

    QVERIFY(prj->open(fileA));
    QVERIFY(sources.files().isEmpty());
    // The files are added by absolute path and in an order that is not alphabetical, so both the
    // conversion to relative names and any sorting would show in the saved list.
    sources.addFile(folderA + "/src/two.psm");
    sources.addFile(folderA + "/top.psm");
    sources.addFile(folderA + "/src/one.psm");
    QVERIFY(prj->closePrj());
    QVERIFY(sources.files().isEmpty());
    QVERIFY(fileBytes(fileA).contains("<srcFiles>src&amp;#47;two.psm:top.psm:src&amp;#47;one.psm</srcFiles>"));

    const QString folderB = path("B");
    // After the rename, absolute paths into A would lead nowhere. The list comes back because its
    // relative names are resolved against the folder the project is opened from.
    QVERIFY(QDir().rename(folderA, folderB));
    QVERIFY(prj->open(folderB + "/p.nublo"));
    QCOMPARE(sources.files(),
             (QStringList{folderB + "/src/two.psm", folderB + "/top.psm", folderB + "/src/one.psm"}));
    QVERIFY(fx->msg.errors().isEmpty());
    prj->unregisterPlugin(&sources);
}

void TestModPrj::projectGivenByRelativePath()
{
    // As from the command line: a path relative to the working folder.
    const QString folder = path("rel/prj");
    QDir().mkpath(folder + "/src");
    touchFile(folder + "/src/main.psm");
    fx->writeProject(folder + "/r.nublo", "Rel", "1", QString(), {"src/main.psm"});
    nsModSources::ModSources sources(nullptr);
    prj->registerPlugin(&sources);

    // The working folder belongs to the whole process. It is restored before the checks, as a
    // failed check would leave this function early.
    const QString oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(path("rel")));
    const bool opened = prj->open("prj/r.nublo");
    const QString rel = prj->convToRelPath(folder + "/src/main.psm");
    QDir::setCurrent(oldCurrent);
    QVERIFY(opened);
    QCOMPARE(fx->gui.windowTitle, QString("r.nublo ( Title: Rel, Project version: 1)"));
    // Read after the working folder has changed back, so the absolute name can't depend on the
    // folder that was current during open().
    QCOMPARE(sources.files(), QStringList{folder + "/src/main.psm"});
    QCOMPARE(rel, QString("src/main.psm"));
    prj->unregisterPlugin(&sources);
}

QTEST_MAIN(TestModPrj)
#include "tst_modprj.moc"
