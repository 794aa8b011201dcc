// The source-file list: reading and writing it with the project, the
// membership question, the notifications and the page "Sources".

#include "ModSources/ModSources.h"
#include "ModSources/SourcesConfigPage.h"

#include "FakeMsg.h"
#include "FakeServices.h"
#include "NullModule.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QListView>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>

using nsModSources::ModSources;
using nsModSources::SourcesConfigPage;

namespace
{
/// Logs its notices; remembers how many messages existed at each list notice.
class SrcRecorder : public ModSourcesPluginIf
{
public:
    // Neither pointer is owned, so the log and the message fake must outlive the recorder. Several
    // recorders may share one log; the name in front of each entry tells them apart.
    SrcRecorder(const QString& n, QStringList* l, FakeMsg* m = nullptr) : name(n), log(l), msg(m) {}
    // Counting the messages inside the notice is what lets a test prove order: a message sent
    // after the notice would not be in the number.
    void srcFileListChanged() override
    {
        *log << name + ":list";
        if (msg)
            messagesAtNotice << msg->entries.size();
    }
    void srcFileContentChanged() override { *log << name + ":content"; }
    QString name;
    QStringList* log;
    FakeMsg* msg;
    // One number per list notice, in order; stays empty when no FakeMsg was given.
    QList<int> messagesAtNotice;
};

// Creates missing parent folders too, so touch(inPrj("src/a.psm")) also leaves a folder "src" that
// tests use as a path that exists but is no file. A failure to open is silent and shows up only in
// the test's own checks.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("; source\n");
}

// Reads the texts from the view's model rather than from srcFiles(), so it gives what the user
// sees: paths relative to the project folder. The model must be a QStandardItemModel with an item
// in each row.
QStringList rows(SourcesConfigPage* page)
{
    QStringList out;
    auto* model = qobject_cast<QStandardItemModel*>(page->view()->model());
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->item(r)->text();
    return out;
}
} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so every case
// starts with a new folder, new fakes and a new ModSources, and no case depends on another.
class TestModSources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openDropsMissingFilesAndSavesRelative();
    void emptyListIsStillAnnounced();
    void unreadableAndUnwritableFilesWarn();
    void closeEmptiesWithoutNotice();
    void pluginRegistration();
    void membershipCheck_data();
    void membershipCheck();
    void addedFileIsAnnouncedAfterMessage();
    void scriptObjectAndAddFile();
    void addFileTakesOnlyFiles_data();
    void addFileTakesOnlyFiles();
    void pageShowsRelativePaths();
    void pageAddFiles();
    void pageGoneWhileAsked_data();
    void pageGoneWhileAsked();
    void pageMoveAndRemove();
    void pageApplyAndCancel();
    void applyNotifiesOnlyWithProject();

private:
    QTemporaryDir* dir = nullptr;
    FakeMsg* msg = nullptr;
    FakePrj* prj = nullptr;
    ModSources* sources = nullptr;
    QStringList log;
    // A subfolder of the temporary folder, not the folder itself, so that tests can name
    // neighbours such as "other" and "prj2" that lie outside the project.
    QString prjFolder() const { return dir->filePath("prj"); }
    // A plain join without normalizing: an empty rel gives the folder with a trailing slash, which
    // is why membershipCheck() treats the empty path apart.
    QString inPrj(const QString& rel) const { return prjFolder() + "/" + rel; }
    void openProject(const QStringList& stored);
};

void TestModSources::initTestCase()
{
    nsTestSupport::initApp();
}

void TestModSources::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    QDir().mkpath(prjFolder());
    msg = new FakeMsg;
    prj = new FakePrj;
    sources = new ModSources(nullptr);
    // The hooks are set by hand in place of a registration. They need the class name in front
    // because ModSources inherits a member called hook from more than one plug-in interface.
    sources->ModMsgPluginIf::hook = msg;
    sources->ModPrjPluginIf::hook = prj;
    log.clear();
}

void TestModSources::cleanup()
{
    // Goes first because its hooks point at prj and msg, which must still exist while it is
    // destroyed.
    delete sources;
    delete prj;
    delete msg;
    delete dir;
}

// Plays the two steps of opening a project. The stored paths are relative to the project folder,
// as they stand in the project file.
void TestModSources::openProject(const QStringList& stored)
{
    prj->filePath = inPrj("p.nublo");
    prj->tree.clear();
    // An empty list leaves the key out altogether, so openProject({}) stands for a project that
    // has never stored any source files.
    if (!stored.isEmpty())
        prj->tree.setValue("sources/srcFiles", stored);
    sources->prjOpen();
    sources->prjOpened();
}

void TestModSources::openDropsMissingFilesAndSavesRelative()
{
    touch(inPrj("src/a.psm"));
    touch(inPrj("b.psm"));
    SrcRecorder rec("r", &log);
    sources->registerPlugin(&rec);

    // prjOpen() alone must stay silent; the notice is due only once prjOpened() has followed. The
    // single "r:list" checked below covers both calls.
    sources->prjOpen();
    QVERIFY(log.isEmpty());
    // A folder is no source file either.
    openProject({"src/a.psm", "src/missing.psm", "src", "b.psm"});
    // Dropping entries keeps the order of the rest: four stored paths become the first and the
    // fourth.
    QCOMPARE(sources->files(), (QStringList{inPrj("src/a.psm"), inPrj("b.psm")}));
    QCOMPARE(msg->errors(),
             (QStringList{"File does not exist: " + inPrj("src/missing.psm"), "File does not exist: " + inPrj("src")}));
    QCOMPARE(log, QStringList{"r:list"});

    // Saving writes the list as it is now, so the two dropped entries also vanish from the
    // project.
    sources->prjSave();
    QCOMPARE(prj->tree.value("sources/srcFiles", QStringList()), (QStringList{"src/a.psm", "b.psm"}));
}

void TestModSources::emptyListIsStillAnnounced()
{
    SrcRecorder rec("r", &log);
    sources->registerPlugin(&rec);
    openProject({});
    QVERIFY(sources->files().isEmpty());
    QCOMPARE(log, QStringList{"r:list"});
    sources->prjSave();
    // The default "missing" separates two cases: it would come back if the key had not been
    // written, while an empty result shows that the empty list was saved.
    QCOMPARE(prj->tree.value("sources/srcFiles", QString("missing")), QString());
}

void TestModSources::unreadableAndUnwritableFilesWarn()
{
    const QString file = inPrj("locked.psm");
    touch(file);
    QFile::setPermissions(file, QFileDevice::Permissions());
    // Asks for the access this user really has, since clearing the permission bits does not stop a
    // privileged user from reading.
    if (QFileInfo(file).isReadable())
        QSKIP("this user may read files without read permission");
    openProject({"locked.psm"});
    // One file gives both warnings, reading before writing, and unlike a missing file it stays in
    // the list.
    QCOMPARE(msg->warnings(), (QStringList{"No read access for file: " + file, "File is not writable: " + file}));
    QCOMPARE(sources->files(), QStringList{file});
}

void TestModSources::closeEmptiesWithoutNotice()
{
    touch(inPrj("a.psm"));
    SrcRecorder rec("r", &log);
    sources->registerPlugin(&rec);
    openProject({"a.psm"});
    // Opening has already logged a notice; without this the check for silence on closing would
    // fail.
    log.clear();
    sources->prjClose();
    QVERIFY(sources->files().isEmpty());
    QVERIFY(log.isEmpty());
}

void TestModSources::pluginRegistration()
{
    SrcRecorder a("a", &log), b("b", &log);
    sources->registerPlugin(&a);
    sources->registerPlugin(&b);
    // Registering twice must not notify twice, and null must be ignored: the log below holds "a"
    // once, in first place.
    sources->registerPlugin(&a);
    sources->registerPlugin(nullptr);
    QCOMPARE(a.hook, static_cast<ModSourcesHookIf*>(sources));
    sources->setFileContentChanged();
    QCOMPARE(log, (QStringList{"a:content", "b:content"}));

    log.clear();
    sources->unregisterPlugin(&a);
    QVERIFY(!a.hook);
    // Unregistering a plug-in that is no longer registered must do nothing.
    sources->unregisterPlugin(&a);
    sources->setFileContentChanged();
    QCOMPARE(log, QStringList{"b:content"});

    // Module-list registration picks out the plug-ins.
    struct Member : public NullModule, public ModSourcesPluginIf {
        void srcFileListChanged() override {}
        void srcFileContentChanged() override {}
    } member;
    // The member is handed over as a module only; its hook being set shows that its plug-in
    // interface was found through the module list.
    sources->modRegisterPlugins({sources, &member});
    QCOMPARE(member.hook, static_cast<ModSourcesHookIf*>(sources));
}

// "answer" is what the message box would return, "asked" whether it may appear at all. Rows that
// expect no question queue the answer that would give the opposite result, so a wrongly shown box
// is noticed. Paths are relative, because Qt Test calls this function before init() has made the
// folder.
void TestModSources::membershipCheck_data()
{
    QTest::addColumn<bool>("projectOpen");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("listAfter");

    const QStringList start{"a.psm"};
    QTest::newRow("listed") << true << "a.psm" << int(QMessageBox::No) << true << false << start;
    QTest::newRow("empty path") << true << "" << int(QMessageBox::Yes) << false << false << start;
    // The comparison is case-sensitive: "A.psm" is not the listed "a.psm", so the user is asked.
    QTest::newRow("other case asks, no") << true << "A.psm" << int(QMessageBox::No) << false << true << start;
    // Only a.psm is created on disk, so this row also shows that a file accepted by the user is
    // added without having to exist.
    QTest::newRow("new file, yes") << true << "src/new.psm" << int(QMessageBox::Yes) << true << true
                                   << QStringList{"a.psm", "src/new.psm"};
    // Closing the box without a choice counts as no.
    QTest::newRow("box closed") << true << "new.psm" << int(QMessageBox::Escape) << false << true << start;
    QTest::newRow("no project") << false << "new.psm" << int(QMessageBox::Yes) << false << false << QStringList();
}

void TestModSources::membershipCheck()
{
    QFETCH(bool, projectOpen);
    QFETCH(QString, file);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(bool, asked);
    QFETCH(QStringList, listAfter);

    touch(inPrj("a.psm"));
    if (projectOpen)
        openProject({"a.psm"});
    ScriptedDialogs dialogs;
    dialogs.boxResults.enqueue(answer);
    // The empty path must reach the check as empty; inPrj() would turn it into the project folder.
    const QString path = file.isEmpty() ? QString() : inPrj(file);
    QCOMPARE(sources->chkProjectMembership(path), result);
    QCOMPARE(dialogs.asked.size(), asked ? 1 : 0);
    if (asked) {
        // The question names the file relative to the project folder, although the check was given
        // the absolute path.
        QCOMPARE(dialogs.asked.first(),
                 "Add file to project: <p>The file is not added to the project:</p><p><b>" + file
                     + "</b></p><p>Do you want to add the file to the project?</p>");
    }
    QStringList expected;
    for (const QString& rel : listAfter)
        expected << inPrj(rel);
    QCOMPARE(sources->files(), expected);
}

void TestModSources::addedFileIsAnnouncedAfterMessage()
{
    openProject({});
    // Registered after the project is opened, so the notice of the opening is not in the log and
    // the later count of 1 belongs to the added file.
    SrcRecorder rec("r", &log, msg);
    sources->registerPlugin(&rec);
    // Starts the message count at zero, so the 1 seen at the notice is the "Added file" message,
    // already sent by then.
    msg->entries.clear();
    ScriptedDialogs dialogs;
    dialogs.boxResults.enqueue(QMessageBox::Yes);
    const QString file = inPrj("x.psm");
    touch(file);
    QVERIFY(sources->chkProjectMembership(file));
    QCOMPARE(msg->infos(), QStringList{"Added file to the project: " + file});
    QCOMPARE(rec.messagesAtNotice, QList<int>{1});
    // Never twice.
    QVERIFY(sources->addFile(file));
    // The second add reports success, as the file is in the list, but adds no entry and sends no
    // further notice.
    QCOMPARE(sources->files(), QStringList{file});
    QCOMPARE(log.size(), 1);
}

void TestModSources::scriptObjectAndAddFile()
{
    FakeScript script;
    // The hook must be in place before modInitIntermod(), which registers the object through it.
    sources->ModScriptPluginIf::hook = &script;
    sources->modInitIntermod();
    QCOMPARE(script.objects.value("sources").data(), static_cast<QObject*>(sources));

    // A script may give a path relative to the project folder.
    openProject({});
    touch(inPrj("src/rel.psm"));
    QVERIFY(sources->addFile("src/rel.psm"));
    QVERIFY(!sources->addFile(QString()));
    QCOMPARE(sources->files(), QStringList{inPrj("src/rel.psm")});
}

// An empty "added" means that addFile() must return false and leave the list alone; an empty
// "error" means that ModSources itself reports nothing. The NUL row puts the character behind the
// name of an existing file, so a path cut off at the NUL would wrongly be accepted.
void TestModSources::addFileTakesOnlyFiles_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("added"); // "" for none; "@" stands for the project folder
    QTest::addColumn<QString>("error");

    QTest::newRow("relative") << true << "src/a.psm" << "@/src/a.psm" << "";
    QTest::newRow("absolute") << true << "@/src/a.psm" << "@/src/a.psm" << "";
    QTest::newRow("missing") << true << "src/missing.psm" << "" << "File does not exist: @/src/missing.psm";
    QTest::newRow("folder") << true << "src" << "" << "File does not exist: @/src";
    QTest::newRow("project folder") << true << "@" << "" << "File does not exist: @";
    // Refused by the project service, which reports it.
    QTest::newRow("NUL") << true << QString("src/a.psm%1").arg(QChar(0)) << "" << "";
    QTest::newRow("empty") << true << "" << "" << "";
    // No list to add the file to.
    QTest::newRow("no project") << false << "@/src/a.psm" << ""
                                << "No project is open, the file is not added: @/src/a.psm";
}

void TestModSources::addFileTakesOnlyFiles()
{
    QFETCH(bool, open);
    QFETCH(QString, name);
    QFETCH(QString, added);
    QFETCH(QString, error);

    touch(inPrj("src/a.psm"));
    if (open)
        openProject({});
    SrcRecorder rec("r", &log);
    sources->registerPlugin(&rec);
    log.clear();
    // Filled in here and not in the data function, which runs before init() has made the temporary
    // folder.
    name.replace("@", prjFolder());
    added.replace("@", prjFolder());
    error.replace("@", prjFolder());

    // "added" drives the result, the list, the message, the notice and the saved value alike, so a
    // refused file must leave no trace in any of them.
    QCOMPARE(sources->addFile(name), !added.isEmpty());
    QCOMPARE(sources->files(), added.isEmpty() ? QStringList() : QStringList{added});
    QCOMPARE(msg->errors(), error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(msg->infos(), added.isEmpty() ? QStringList() : QStringList{"Added file to the project: " + added});
    QCOMPARE(log, added.isEmpty() ? QStringList() : QStringList{"r:list"});
    sources->prjSave();
    QCOMPARE(prj->tree.value("sources/srcFiles", QStringList()),
             added.isEmpty() ? QStringList() : QStringList{"src/a.psm"});
}

void TestModSources::pageShowsRelativePaths()
{
    touch(inPrj("src/a.psm"));
    touch(inPrj("b.psm"));
    openProject({"src/a.psm", "b.psm"});

    auto* page = static_cast<SourcesConfigPage*>(sources->configPage(0));
    // Asking again, even with another number, gives the existing page and not a second one.
    QCOMPARE(static_cast<SourcesConfigPage*>(sources->configPage(3)), page);
    QCOMPARE(page->pageTitle(), QString("Sources"));
    QCOMPARE(page->pageHelpRef(), QString("pageId://configPageSources"));
    QVERIFY(!page->pageIcon().isNull());
    QVERIFY(page->checkConfig());
    page->setPrjConfigEnabled(false);
    QVERIFY(!page->pageIsEnabled());
    page->setPrjConfigEnabled(true);
    QVERIFY(page->pageIsEnabled());

    sources->configPageSetConfig(nullptr);
    QCOMPARE(rows(page), (QStringList{"src/a.psm", "b.psm"}));
    QCOMPARE(page->view()->currentIndex().row(), 0);
    // There is no default list of files: the reset must leave the project's entries alone.
    page->setDefaultConfig();
    QCOMPARE(rows(page), (QStringList{"src/a.psm", "b.psm"}));
    // The page shows relative paths but hands back absolute ones, in the form files() uses.
    QCOMPARE(page->srcFiles(), sources->files());
    sources->configPageClose(false);
    QVERIFY(!sources->sourcesPage());
}

void TestModSources::pageGoneWhileAsked_data()
{
    QTest::addColumn<int>("question"); // the question during which the page goes, counted from 1
    QTest::newRow("the file chooser") << 1;
    QTest::newRow("a warning about a file") << 2;
}

// Two of the three chosen files lie outside the project, so both would bring a warning if the page
// were not closed. Closing it at question 1 must suppress both warnings, closing it at question 2
// the second one.
void TestModSources::pageGoneWhileAsked()
{
    // A handler that a question's loop runs closes the settings dialog: the
    // page goes while its question is open, and nothing more is done with it.
    QFETCH(int, question);
    touch(inPrj("a.psm"));
    openProject({"a.psm"});
    auto* page = static_cast<SourcesConfigPage*>(sources->configPage(0));
    sources->configPageSetConfig(page);
    ScriptedDialogs dialogs;
    dialogs.pathLists.enqueue({dir->filePath("other/x.psm"), dir->filePath("prj2/y.psm"), inPrj("c.psm")});
    const std::function<void()> close = [this] { sources->configPageClose(false); };
    dialogs.whileAsked = close;
    // The first question, the chooser, only replaces the handler by the closing one, so that the
    // page goes at the second question, the first warning.
    if (question == 2)
        dialogs.whileAsked = [&dialogs, close] { dialogs.whileAsked = close; };
    // The page is gone when this returns, so the pointer must not be used below; the checks ask
    // sources and dialogs instead.
    page->addFile();
    QVERIFY(!sources->sourcesPage());
    QCOMPARE(dialogs.asked.size(), question);
}

void TestModSources::pageAddFiles()
{
    touch(inPrj("a.psm"));
    openProject({"a.psm"});
    auto* page = static_cast<SourcesConfigPage*>(sources->configPage(0));
    sources->configPageSetConfig(page);

    ScriptedDialogs dialogs;
    // Cancel changes nothing.
    page->addFile();
    QCOMPARE(rows(page), QStringList{"a.psm"});

    dialogs.asked.clear();
    // Two names test the boundary of the project folder: "..x.psm" starts with two dots but lies
    // inside, and "prj2/y.psm" lies outside though its path begins with the same text as the
    // folder "prj".
    dialogs.pathLists.enqueue({dir->filePath("other/x.psm"), inPrj("..x.psm"), inPrj("a.psm"), inPrj("c.psm"),
                               inPrj("sub/b.psm"), dir->filePath("prj2/y.psm")});
    page->view()->setCurrentIndex(QModelIndex());
    page->addFile();
    // The accepted files follow the existing row in the order they were chosen.
    QCOMPARE(rows(page), (QStringList{"a.psm", "..x.psm", "c.psm", "sub/b.psm"}));
    QCOMPARE(page->view()->currentIndex().row(), 0);
    const QString outside = "Only files located beneath the project folder could be added to the project.";
    // The warnings are grouped by reason and not by the order of choice: y.psm was chosen last,
    // yet it is named before the duplicate a.psm.
    QCOMPARE(dialogs.asked, (QStringList{"Select psm template file",
                                         "Adding file: ../other/x.psm: \n\n" + outside,
                                         "Adding file: ../prj2/y.psm: \n\n" + outside,
                                         "Adding file: a.psm: \n\nFile is already added to the project."}));
    QCOMPARE(page->srcFiles(),
             (QStringList{inPrj("a.psm"), inPrj("..x.psm"), inPrj("c.psm"), inPrj("sub/b.psm")}));
    sources->configPageClose(false);
}

void TestModSources::pageMoveAndRemove()
{
    openProject({});
    auto* page = static_cast<SourcesConfigPage*>(sources->configPage(0));
    // Fills the page directly, without the project's list, so the three files need not exist on
    // disk.
    page->setConfig(sources, QDir(prjFolder()));
    page->setSrcFiles({inPrj("a.psm"), inPrj("b.psm"), inPrj("c.psm")});
    QListView* view = page->view();

    page->moveUp(); // first row: nothing
    QCOMPARE(rows(page), (QStringList{"a.psm", "b.psm", "c.psm"}));
    // The selection moves with the file: a.psm goes from row 0 to row 1 and stays current, so the
    // next moveDown() takes it on to row 2.
    page->moveDown();
    QCOMPARE(rows(page), (QStringList{"b.psm", "a.psm", "c.psm"}));
    QCOMPARE(view->currentIndex().row(), 1);
    page->moveDown();
    QCOMPARE(rows(page), (QStringList{"b.psm", "c.psm", "a.psm"}));
    page->moveDown(); // last row: nothing
    QCOMPARE(rows(page), (QStringList{"b.psm", "c.psm", "a.psm"}));
    page->moveUp();
    QCOMPARE(rows(page), (QStringList{"b.psm", "a.psm", "c.psm"}));
    QCOMPARE(view->currentIndex().row(), 1);

    // Removes the current row, a.psm at row 1.
    page->removeFile();
    QCOMPARE(rows(page), (QStringList{"b.psm", "c.psm"}));
    // With no current row, removing and moving must all do nothing.
    view->setCurrentIndex(QModelIndex());
    page->removeFile();
    page->moveUp();
    page->moveDown();
    QCOMPARE(rows(page), (QStringList{"b.psm", "c.psm"}));
    sources->configPageClose(false);
}

void TestModSources::pageApplyAndCancel()
{
    touch(inPrj("a.psm"));
    touch(inPrj("b.psm"));
    openProject({"a.psm", "b.psm"});

    auto* page = static_cast<SourcesConfigPage*>(sources->configPage(0));
    sources->configPageSetConfig(page);
    page->removeFile();
    // Closing with false drops the page's changes: a.psm was removed on the page only and is still
    // in the list.
    sources->configPageClose(false);
    QCOMPARE(sources->files(), (QStringList{inPrj("a.psm"), inPrj("b.psm")}));

    // The earlier page went with its closing, so a new one has to be fetched and filled before it
    // can be used.
    page = static_cast<SourcesConfigPage*>(sources->configPage(0));
    sources->configPageSetConfig(page);
    page->moveDown();
    sources->configPageClose(true);
    QVERIFY(!sources->sourcesPage());
    QCOMPARE(sources->files(), (QStringList{inPrj("b.psm"), inPrj("a.psm")}));
}

void TestModSources::applyNotifiesOnlyWithProject()
{
    SrcRecorder rec("r", &log);
    sources->registerPlugin(&rec);
    // First round without a project: even an accepted dialog has no list to announce.
    sources->configPage(0);
    sources->configPageSetConfig(nullptr);
    sources->configPageClose(true);
    sources->configPagesClosed(true);
    QVERIFY(log.isEmpty());

    openProject({});
    log.clear();
    sources->configPage(0);
    sources->configPageSetConfig(nullptr);
    sources->configPageClose(true);
    sources->configPagesClosed(true);
    // Accepting announces the list once even though nothing was changed on the page.
    QCOMPARE(log, QStringList{"r:list"});
    sources->configPage(0);
    sources->configPageClose(false);
    sources->configPagesClosed(false);
    // The log is not cleared before this round, so the same single entry shows that a cancelled
    // dialog adds no notice.
    QCOMPARE(log, QStringList{"r:list"});
}

// Supplies main(). The moc file has to be included below it because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_MAIN(TestModSources)
#include "tst_modsources.moc"
