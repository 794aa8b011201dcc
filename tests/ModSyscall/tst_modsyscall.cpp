/*
 * Runs ModSyscall against fake message, project and GUI hosts and checks which external programs
 * it starts, waits for, refuses or ends. A typical test takes the fakes that init() has just made,
 * connects them with hookUp(), edits the `syscall` records and calls configPagesClosed(true) or
 * prjOpen() so that the monitors follow the records. It then calls run() with an event and
 * compares the recorded groups, results and messages with the expected ones. The programs are
 * `sleep` or small shell scripts written to a temporary directory that all tests share. The
 * end-due flag of nsEventRuns outlives a single test, so cleanup() resets it.
 */
#include "Common/EventRuns.h"
#include "ModSyscall/ModSyscall.h"
#include "ModSyscall/SyscallMonWidget.h"
#include "ModSyscall/SyscallMsgHndlr.h"

#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"
#include "NullModule.h"
#include "SyscallTestSupport.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using nsModSyscall::ModSyscall;
using nsModSyscall::SyscallConfig;
using nsModSyscall::SyscallMonWidget;
using namespace nsSyscallTest;

namespace
{
/// One program of a `run()` case: "args" is the argument-printing fixture,
/// "missing" a path that does not exist.
struct Prog {
    // The data rows fill this struct by position, so moving or inserting a field silently shifts
    // the values in run_data().
    bool en;
    // Sets the one event flag that belongs to the row's event; run() clears the other two.
    bool bound;
    // Goes through exePath(), so "args" and "missing" are keywords here and not file names.
    QString exe;
    QString arg;
    bool blocking;
    bool abort;
    // The exit code that counts as success, which need not be 0: argument "3" with 3 here
    // succeeds, with 0 here it fails.
    int success;
};

// These texts are compared in full with the recorded messages, so a change of wording in the
// module has to be made here too.
const QString nothingTodo = QStringLiteral("Nothing todo for event.");
const QString waiting = QStringLiteral("Waiting for program...");
const QString withSuccess = QStringLiteral("Program exited with success.");
const QString withoutSuccess = QStringLiteral("Program exited without success.");
const QString notStarted = QStringLiteral("Program not started: Nublo is ending.");

// A module that also implements the plugin interface. pluginRegistration() sets it beside a plain
// NullModule to show that the hook is handed out by interface.
class AsmPlugin : public NullModule, public ModSyscallPluginIf
{
};

} // namespace

// Lets a list of programs be a test data column. The macro has to stand at global scope, after
// Prog is complete.
Q_DECLARE_METATYPE(QList<Prog>)

class TestModSyscall : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls the private slots itself: this one once, init() and cleanup() around each test
    // and each data row, and a slot ending in _data to supply the rows of the test with the same
    // name.
    void initTestCase();
    void init();
    void cleanup();
    void run_data();
    void run();
    void alreadyRunning();
    void monitorDeletedDuringWait();
    void endDueDuringWaitEndsItAndStartsNoMore();
    void returnAskedStartsNoProgram_data();
    void returnAskedStartsNoProgram();
    void closingEndsWhatProgramStarted_data();
    void closingEndsWhatProgramStarted();
    void projectClosedInsideMonitorSignal();
    void keysRoundTrip_data();
    void keysRoundTrip();
    void missingKeysGiveDefaults();
    void monitorsFollowSettings();
    void configureOpensPage();
    void messageTable();
    void pluginRegistration();

private:
    // Each plugin interface has its own `hook`, so the cast picks which one is set. The hooks are
    // set before modInitIntermod(). The module gets raw pointers while the fixture keeps
    // ownership, so a module must be gone before init() replaces the fakes.
    void hookUp(ModSyscall& mod)
    {
        static_cast<ModMsgPluginIf&>(mod).hook = msg.get();
        static_cast<ModPrjPluginIf&>(mod).hook = prj.get();
        static_cast<ModGuiPluginIf&>(mod).hook = gui.get();
        mod.modInitIntermod();
    }
    // Used both to configure the program and to build the expected group text, so the two agree on
    // the path. Other values, such as the empty path of an unused program, are returned unchanged.
    QString exePath(const QString& kind) const
    {
        if (kind == QStringLiteral("args"))
            return argsProgram;
        if (kind == QStringLiteral("missing"))
            return dir.filePath(QStringLiteral("missing"));
        return kind;
    }

    // Lives as long as the test object, so a file written by one test or row is still there for
    // the next.
    QTemporaryDir dir;
    QString argsProgram;
    // The fakes are replaced before every test and row; modules under test are local to their test
    // function and end before that.
    std::unique_ptr<FakeMsg> msg;
    std::unique_ptr<FakePrj> prj;
    std::unique_ptr<FakeGui> gui;
};

void TestModSyscall::initTestCase()
{
    nsTestSupport::initApp();
    QVERIFY(dir.isValid());
    argsProgram = writeScript(dir.filePath(QStringLiteral("args.sh")), argsScript());
}

// New fakes for each data row as well, so that recorded messages, groups and widgets start empty
// and can be compared as whole lists.
void TestModSyscall::init()
{
    msg.reset(new FakeMsg);
    prj.reset(new FakePrj);
    gui.reset(new FakeGui);
}

// Runs even when a check has left the test early. A flag left set would make the following tests
// start no programs.
void TestModSyscall::cleanup()
{
    nsEventRuns::setEndDue(false);
}

// Event 0 is bound through execEventBut1, 1 through execEventBut2 and 2 through execEventSave; see
// the choice in run(). `groups` and `messages` list what is expected in order.
void TestModSyscall::run_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<QList<Prog>>("progs");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("groups"); // "%1 <arg>": the program number and its argument text
    QTest::addColumn<QList<bool>>("groupResults");
    QTest::addColumn<QStringList>("messages");

    const Prog off{false, false, QString(), QString(), true, false, 0};
    QTest::newRow("nothing bound")
        << 0 << QList<Prog>{{true, false, "args", "", true, false, 0}, off, off} << true << QStringList()
        << QList<bool>() << QStringList{nothingTodo};
    // 5 falls through to execEventBut1 when run() binds the program, so an enabled and bound
    // program exists and still must not start.
    QTest::newRow("invalid event")
        << 5 << QList<Prog>{{true, true, "args", "", true, false, 0}, off, off} << true << QStringList()
        << QList<bool>() << QStringList{nothingTodo};
    QTest::newRow("bound but disabled")
        << 1 << QList<Prog>{off, {false, true, "args", "", true, false, 0}, off} << true << QStringList()
        << QList<bool>() << QStringList{nothingTodo};
    QTest::newRow("success")
        << 0 << QList<Prog>{{true, true, "args", "3", true, false, 3}, off, off} << true << QStringList{"1 3"}
        << QList<bool>{true} << QStringList{waiting, withSuccess};
    // Program 1 exits with 3 where 0 is success. The failure is reported, but without the abort
    // rule its group still ends as true and program 2 runs.
    QTest::newRow("failure, abort off: next program runs")
        << 2
        << QList<Prog>{{true, true, "args", "3", true, false, 0}, {true, true, "args", "0", true, false, 0}, off}
        << true << QStringList{"1 3", "2 0"} << QList<bool>{true, true}
        << QStringList{waiting, withoutSuccess, waiting, withSuccess};
    // The same exit code 3 with the abort rule on: the group and the whole run become false, and
    // program 2 gets no group.
    QTest::newRow("failure, abort on: stops")
        << 2
        << QList<Prog>{{true, true, "args", "3", true, true, 0}, {true, true, "args", "0", true, false, 0}, off}
        << false << QStringList{"1 3"} << QList<bool>{false} << QStringList{waiting, withoutSuccess};
    // A program that can not be started stops the run even though its abort rule is off, so
    // program 3 gets no group.
    QTest::newRow("start failure stops later programs")
        << 1
        << QList<Prog>{{true, true, "missing", "", true, false, 0}, off, {true, true, "args", "", true, false, 0}}
        << false << QStringList{"1 "} << QList<bool>{false} << QStringList{"Can not start program."};
    // Program 1 would exit with 7 and has the abort rule on, but nobody waits for its exit code,
    // so it counts as true. The two messages come from program 3, which is waited for and exits
    // with 0.
    QTest::newRow("non-blocking counts at once")
        << 0
        << QList<Prog>{{true, true, "args", "7", false, true, 0}, off, {true, true, "args", "", true, false, 0}}
        << true << QStringList{"1 7", "3 "} << QList<bool>{true, true} << QStringList{waiting, withSuccess};
}

void TestModSyscall::run()
{
    QFETCH(int, event);
    QFETCH(QList<Prog>, progs);
    QFETCH(bool, result);
    QFETCH(QStringList, groups);
    QFETCH(QList<bool>, groupResults);
    QFETCH(QStringList, messages);

    ModSyscall mod(nullptr);
    hookUp(mod);
    // Every field a row controls is written for all three programs, so the result does not depend
    // on the module's defaults.
    for (int i = 0; i < 3; ++i) {
        auto& s = mod.syscall[i];
        const Prog& p = progs[i];
        s.en = p.en;
        s.execEventBut1 = s.execEventBut2 = s.execEventSave = false;
        (event == 1 ? s.execEventBut2 : event == 2 ? s.execEventSave : s.execEventBut1) = p.bound;
        s.exe = exePath(p.exe);
        s.arg = p.arg;
        s.blockingModeEn = p.blocking;
        s.abortIfNoSuccess = p.abort;
        s.retValOfSuccess = p.success;
    }
    // Applies the records set above; the monitors are created or removed to match them.
    mod.configPagesClosed(true);

    QCOMPARE(mod.run(nsModSyscall::eEvent_t(event)), result);
    QStringList expectedGroups;
    for (const QString& g : groups) {
        // Programs are numbered from 1: "3 " gives n = 3, the path of progs[2] and an empty
        // argument. The path and argument are filled in by one call, so a percent sign in the path
        // is not taken for a place marker.
        const int n = g.left(1).toInt();
        expectedGroups << QStringLiteral("Calling external program %1: %2 %3")
                              .arg(n)
                              .arg(exePath(progs[n - 1].exe), g.mid(2));
    }
    QCOMPARE(msg->groups, expectedGroups);
    QCOMPARE(msg->groupResults, groupResults);
    QStringList texts;
    for (const FakeMsg::Entry& e : msg->entries) {
        texts << e.text;
        // Hosts are lower case in a URL; the help module matches page ids in lower case.
        QCOMPARE(e.hlpUrl.toString(QUrl::RemoveFragment), QStringLiteral("pageid://syscallmessages"));
        QVERIFY(!e.hlpUrl.fragment().isEmpty());
        QVERIFY(e.srcUrl.isEmpty());
    }
    QCOMPARE(texts, messages);
    // A program that was not waited for may still be running; let it finish before the module goes
    // away. Programs that are off have no monitor.
    for (int i = 0; i < 3; ++i)
        if (mod.monitor(i))
            mod.monitor(i)->waitForFinished(10000);
}

void TestModSyscall::alreadyRunning()
{
    ModSyscall mod(nullptr);
    hookUp(mod);
    // `en` is not set here: program 1 is enabled in a new configuration, and several tests rely on
    // that.
    mod.syscall[0].execEventBut1 = true;
    mod.syscall[0].exe = QStringLiteral("sleep");
    mod.syscall[0].arg = QStringLiteral("30");
    mod.configPagesClosed(true);
    // Started from its monitor's Start button and still running.
    button(mod.monitor(0), QStringLiteral("Start"))->click();
    // 0 is the state while the program runs; a program that was ended shows 2 in
    // endDueDuringWaitEndsItAndStartsNoMore().
    QCOMPARE(mod.monitor(0)->state(), 0);
    QVERIFY(!mod.run(nsModSyscall::eEventBut1));
    QCOMPARE(msg->errors(), QStringList{"Program is already running"});
    QCOMPARE(msg->groupResults, QList<bool>{false});
    QCOMPARE(mod.monitor(0)->state(), 0); // still the first run
}

// The project closes while run() is still waiting on the monitor's program. The wait has to notice
// that its monitor is going away, report a failure and, with the abort rule on, return false.
void TestModSyscall::monitorDeletedDuringWait()
{
    prj->filePath = dir.filePath(QStringLiteral("p.nublo"));
    ModSyscall mod(nullptr);
    hookUp(mod);
    mod.syscall[0].execEventBut1 = true;
    // A program that runs for an hour: a wait that lasted until its own end
    // would meet QtTest's limit on a test function instead of returning.
    mod.syscall[0].exe = QStringLiteral("sleep");
    mod.syscall[0].arg = QStringLiteral("3600");
    mod.syscall[0].abortIfNoSuccess = true;
    mod.configPagesClosed(true);
    // Becomes null once the monitor is deleted, which may happen later from the event loop; hence
    // the repeated check below.
    QPointer<SyscallMonWidget> mon = mod.monitor(0);
    // Fires inside run(), because the wait goes on processing events.
    QTimer::singleShot(300, &mod, [&mod] { mod.prjClose(); });
    QVERIFY(!mod.run(nsModSyscall::eEventBut1));
    QTRY_VERIFY(mon.isNull());
    QVERIFY(gui->widgets.isEmpty());
    QCOMPARE(msg->errors(), QStringList{withoutSuccess});
    QCOMPARE(msg->groupResults, QList<bool>{false});
}

// Program 1 is ended during the wait and gives the error; program 2 is refused and gives the
// warning. Both still get a group that ends as true, since a refused start is not treated as a
// failure.
void TestModSyscall::endDueDuringWaitEndsItAndStartsNoMore()
{
    QWidget window;
    window.show();
    ModSyscall* mod = new ModSyscall(&window);
    hookUp(*mod);
    mod->syscall[0].execEventBut1 = true;
    mod->syscall[0].exe = QStringLiteral("sleep");
    mod->syscall[0].arg = QStringLiteral("30");
    mod->syscall[1].en = true; // bound as well, but the program is ending
    mod->syscall[1].execEventBut1 = true;
    mod->syscall[1].exe = argsProgram;
    mod->configPagesClosed(true);
    QTimer::singleShot(300, mod, [] { nsEventRuns::setEndDue(true); });
    QVERIFY(mod->run(nsModSyscall::eEventBut1)); // abort rule off: the run goes on
    // The program waited for was ended (it did not run to its own end), the
    // second one never started, and the files of the run count as written.
    QCOMPARE(mod->monitor(0)->state(), 2);
    QVERIFY(outputText(mod->monitor(1)).isEmpty());
    QCOMPARE(msg->errors(), QStringList{withoutSuccess});
    QCOMPARE(msg->warnings(), QStringList{notStarted});
    QCOMPARE(msg->groups.size(), 2);
    QCOMPARE(msg->groupResults, (QList<bool>{true, true}));
}

// Blocking or not must make no difference; only the reason for the refusal changes the warning.
void TestModSyscall::returnAskedStartsNoProgram_data()
{
    QTest::addColumn<bool>("blocking");
    QTest::addColumn<bool>("ending"); // otherwise a project change waits for the assembly run
    QTest::addColumn<QString>("warning");
    const QString closing = QStringLiteral("Program not started: the project is being closed.");
    QTest::newRow("ending, blocking") << true << true << notStarted;
    QTest::newRow("ending, not blocking") << false << true << notStarted;
    QTest::newRow("project change waits, blocking") << true << false << closing;
    QTest::newRow("project change waits, not blocking") << false << false << closing;
}

void TestModSyscall::returnAskedStartsNoProgram()
{
    QFETCH(bool, blocking);
    QFETCH(bool, ending);
    QFETCH(QString, warning);
    ModSyscall mod(nullptr);
    hookUp(mod);
    // Two programs, to show that refusing the first does not stop the run: the second gets its own
    // group and warning.
    for (int i = 0; i < 2; ++i) {
        mod.syscall[i].en = true;
        mod.syscall[i].execEventBut1 = true;
        mod.syscall[i].exe = argsProgram;
        mod.syscall[i].blockingModeEn = blocking;
    }
    mod.configPagesClosed(true);
    bool changed = false;
    {
        // As the program's assembly run does it.
        const nsEventRuns::Scope run(nsEventRuns::eAssembly, nullptr);
        if (ending)
            nsEventRuns::setEndDue(true);
        else
            QVERIFY(nsEventRuns::Operation(nsEventRuns::projectChange, nsEventRuns::eMade, nullptr, QString(),
                                           [&changed] { changed = true; })
                        .putOff());
        QVERIFY(mod.run(nsModSyscall::eEventBut1));
        QVERIFY(!changed);
    }
    QCOMPARE(changed, !ending);
    // Gives a program started by mistake time to print; without the wait, the empty output would
    // prove nothing in the non-blocking rows.
    QTest::qWait(200);
    QVERIFY(outputText(mod.monitor(0)).isEmpty());
    QVERIFY(outputText(mod.monitor(1)).isEmpty());
    QCOMPARE(msg->warnings(), (QStringList{warning, warning}));
    QVERIFY(msg->errors().isEmpty());
    QCOMPARE(msg->groupResults, (QList<bool>{true, true}));

    // No longer asked (the run returned; the end no longer due after a close
    // made again and refused): programs start again.
    nsEventRuns::setEndDue(false);
    // Drops the two warnings of the refused run, so that the check below sees only those of the
    // second run.
    msg->forget();
    QVERIFY(mod.run(nsModSyscall::eEventBut1));
    QVERIFY(msg->warnings().isEmpty());
    // In the non-blocking rows run() returns before the programs have printed, so the output is
    // polled for.
    QTRY_VERIFY(!outputText(mod.monitor(0)).isEmpty());
    QTRY_VERIFY(!outputText(mod.monitor(1)).isEmpty());
}

// The texts in `path` select the branch in closeNow(); one that matches no branch there destroys
// the module. The row that does so is non-blocking, so run() has returned by then.
void TestModSyscall::closingEndsWhatProgramStarted_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("blocking");
    QTest::newRow("program ending during the wait") << "end due" << true;
    QTest::newRow("project closed during the wait") << "project close" << true;
    QTest::newRow("program disabled during the wait") << "disable" << true;
    QTest::newRow("project closed, not blocking") << "project close" << false;
    QTest::newRow("module gone, not blocking") << "module gone" << false;
}

// The script starts a `sleep` in the background and then loops. Ending the script alone would
// leave that child running, so the test follows the child's process id and not the script's.
void TestModSyscall::closingEndsWhatProgramStarted()
{
    QFETCH(QString, path);
    QFETCH(bool, blocking);
    const QString pidFile = dir.filePath(QStringLiteral("child.pid"));
    // The directory is shared by the rows; an id left by the previous row would be taken for this
    // row's child.
    QFile::remove(pidFile);
    prj->filePath = dir.filePath(QStringLiteral("p.nublo"));
    std::unique_ptr<ModSyscall> mod(new ModSyscall(nullptr));
    hookUp(*mod);
    mod->syscall[0].execEventBut1 = true;
    mod->syscall[0].exe = writeScript(dir.filePath(QStringLiteral("family.sh")), familyScript(false));
    mod->syscall[0].arg = pidFile;
    mod->syscall[0].blockingModeEn = blocking;
    mod->configPagesClosed(true);
    qint64 child = 0;
    // Reads the child's id first, then closes in the way the row asks for.
    const auto closeNow = [&] {
        child = readPid(pidFile);
        if (path == QStringLiteral("end due")) {
            nsEventRuns::setEndDue(true);
        } else if (path == QStringLiteral("project close")) {
            mod->prjClose();
        } else if (path == QStringLiteral("disable")) {
            // Disabling takes effect in two steps: the record is changed, then
            // configPagesClosed(true) removes the monitor and ends its program.
            mod->syscall[0].en = false;
            mod->configPagesClosed(true);
        } else {
            mod.reset();
        }
    };
    if (blocking) {
        // Once the program has written its child's id, the window or project closes.
        QTimer poll;
        // Runs while run() is waiting. The timer is stopped before closing, so events processed
        // during the close can not start a second one. The script renames its finished file into
        // place, so an id that can be read is complete.
        connect(&poll, &QTimer::timeout, [&] {
            if (readPid(pidFile) > 0) {
                poll.stop();
                closeNow();
            }
        });
        poll.start(50);
        QVERIFY(mod->run(nsModSyscall::eEventBut1)); // no abort rule: the run goes on
    } else {
        QVERIFY(mod->run(nsModSyscall::eEventBut1));
        QTRY_VERIFY(readPid(pidFile) > 0);
        closeNow();
    }
    // processAlive() returns false for 0, so without this check the next one would pass even if no
    // child had ever been seen.
    QVERIFY(child > 0);
    // The child ends on its own time after the close, so its state is polled for up to 5 seconds.
    // A zombie counts as ended.
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(child), 5000);
}

void TestModSyscall::projectClosedInsideMonitorSignal()
{
    // A script reacting to the output view closes the window, which closes the
    // project and removes the monitor while the monitor is clearing its view.
    prj->filePath = dir.filePath(QStringLiteral("p.nublo"));
    ModSyscall mod(nullptr);
    hookUp(mod);
    mod.syscall[0].execEventBut1 = true;
    mod.syscall[0].exe = argsProgram;
    mod.configPagesClosed(true);
    QPointer<SyscallMonWidget> mon = mod.monitor(0);
    // The first run only fills the view. It needs text, so that clearing it for the second run
    // changes it and emits textChanged.
    QVERIFY(mon->run());
    QVERIFY(mon->waitForFinished(10000));
    QTRY_VERIFY(!outputText(mon).isEmpty());
    QTextBrowser* view = mon->findChild<QTextBrowser*>();
    // Connected after the first run, so that run's own output does not close the project.
    connect(view, &QTextBrowser::textChanged, &mod, [&mod] { mod.prjClose(); });
    // The monitor is removed while its program is being started, so the start counts as failed and
    // the run stops.
    QVERIFY(!mod.run(nsModSyscall::eEventBut1));
    QVERIFY(!mod.monitor(0));
    QCOMPARE(msg->groupResults, QList<bool>{false});
    QTRY_VERIFY(mon.isNull());
}

void TestModSyscall::keysRoundTrip_data()
{
    QTest::addColumn<bool>("storeRel");
    QTest::newRow("relative") << true;
    QTest::newRow("absolute") << false;
}

void TestModSyscall::keysRoundTrip()
{
    QFETCH(bool, storeRel);
    // A project directory of its own, with the program's path below it, so that the relative form
    // is exactly "tools/x.sh". The file itself is never created or run.
    QTemporaryDir prjDir;
    prj->filePath = prjDir.filePath(QStringLiteral("p.nublo"));
    const QString exe = prjDir.path() + QStringLiteral("/tools/x.sh");
    {
        ModSyscall mod(nullptr);
        hookUp(mod);
        auto& s = mod.syscall[0];
        s.exe = exe;
        s.storeRelToPrj = storeRel;
        s.execEventBut2 = true;
        // The two spaces must come back as two, both in the record and in the text the monitor
        // shows.
        s.arg = QStringLiteral("a  b");
        s.comment = QStringLiteral("c");
        s.retValOfSuccess = -5;
        s.abortIfNoSuccess = true;
        s.blockingModeEn = false;
        mod.syscall[1].en = true;
        mod.syscall[2].exe = QString();
        mod.prjSave();
        QCOMPARE(mod.syscall[0].exe, exe); // the record keeps the absolute path
    }
    QCOMPARE(prj->tree.value(QStringLiteral("Syscall/syscall0Exe"), QString()),
             storeRel ? QStringLiteral("tools/x.sh") : exe);
    QCOMPARE(prj->tree.value(QStringLiteral("Syscall/syscall0ExecEventBut2"), QString()), QStringLiteral("1"));
    QCOMPARE(prj->tree.value(QStringLiteral("Syscall/syscall0BlockingModeEn"), QString()), QStringLiteral("0"));
    QCOMPARE(prj->tree.value(QStringLiteral("Syscall/syscall1En"), QString()), QStringLiteral("1"));
    // The default "missing" tells a key stored with an empty value from a key that was not
    // written.
    QCOMPARE(prj->tree.value(QStringLiteral("Syscall/syscall2Exe"), QStringLiteral("missing")), QString());

    // A second module, so the values checked below can only come from the project tree and not
    // from the first module's records.
    ModSyscall mod(nullptr);
    hookUp(mod);
    mod.prjOpen();
    const auto& s = mod.syscall[0];
    QCOMPARE(s.exe, exe);
    QCOMPARE(s.storeRelToPrj, storeRel);
    QVERIFY(s.execEventBut2 && !s.execEventBut1 && !s.execEventSave);
    QCOMPARE(s.arg, QStringLiteral("a  b"));
    QCOMPARE(s.comment, QStringLiteral("c"));
    QCOMPARE(s.retValOfSuccess, -5);
    QVERIFY(s.abortIfNoSuccess && !s.blockingModeEn && s.en);
    QVERIFY(mod.syscall[1].en && !mod.syscall[2].en);
    QVERIFY(mod.syscall[2].exe.isEmpty()); // an empty path stays empty
    // prjOpen() creates the monitors itself; no configPagesClosed() is needed after it.
    QVERIFY(mod.monitor(0) && mod.monitor(1) && !mod.monitor(2));
    QCOMPARE(mod.monitor(0)->executableInfo(), exe + QStringLiteral(" a  b"));
}

void TestModSyscall::missingKeysGiveDefaults()
{
    prj->filePath = dir.filePath(QStringLiteral("p.nublo"));
    prj->tree.setValue(QStringLiteral("Syscall/syscall1En"), QStringLiteral("2")); // any non-zero is true
    ModSyscall mod(nullptr);
    hookUp(mod);
    // Fills the records with values other than the defaults, so the checks fail if prjOpen()
    // leaves a field alone when its key is missing.
    for (auto& s : mod.syscall) {
        s.execEventBut1 = s.abortIfNoSuccess = true;
        s.exe = QStringLiteral("/old");
        s.retValOfSuccess = 9;
    }
    mod.prjOpen();
    const SyscallConfig fresh;
    for (int i = 0; i < 3; ++i) {
        const auto& s = mod.syscall[i];
        // Program 1 is on by default, program 2 through the key set above, and program 3 stays
        // off.
        QCOMPARE(s.en, i != 2);
        QVERIFY(!s.execEventBut1 && !s.abortIfNoSuccess && s.blockingModeEn && s.storeRelToPrj);
        QVERIFY(s.exe.isEmpty());
        QCOMPARE(s.retValOfSuccess, fresh.syscall[i].retValOfSuccess);
    }
    QCOMPARE(gui->widgets.size(), 2);
    QCOMPARE(gui->widgets[mod.monitor(0)].name, QStringLiteral("External program 1"));
    QCOMPARE(gui->widgets[mod.monitor(1)].name, QStringLiteral("External program 2"));
    QCOMPARE(int(gui->widgets[mod.monitor(0)].location), int(ModGuiHookIf::eLocationDockBottom));
}

void TestModSyscall::monitorsFollowSettings()
{
    prj->filePath = dir.filePath(QStringLiteral("p.nublo"));
    ModSyscall mod(nullptr);
    hookUp(mod);
    mod.syscall[0].exe = QStringLiteral("sleep");
    mod.syscall[0].arg = QStringLiteral("30");
    mod.configPagesClosed(true);
    QPointer<SyscallMonWidget> mon = mod.monitor(0);
    QVERIFY(mon);
    QVERIFY(mon->run());

    // The page writes back on apply; disabling removes the monitor and kills the program.
    nsModConfig::ModConfigPagePluginIf* page = mod.configPage(0);
    QVERIFY(page);
    // While the page is open, asking again returns the same object.
    QCOMPARE(mod.configPage(0), page);
    mod.configPageSetConfig(page);
    QCheckBox* enable = nullptr;
    for (QCheckBox* box : page->pageWidget()->findChildren<QCheckBox*>())
        if (!enable && box->isChecked())
            enable = box; // the first checked box is program 1's "Enable:"
    QVERIFY(enable);
    enable->setChecked(false);
    // Closing with false drops the edit: the record stays enabled and, after
    // configPagesClosed(false), the monitor is still there.
    mod.configPageClose(false);
    QVERIFY(mod.syscall[0].en);
    mod.configPagesClosed(false);
    QVERIFY(mon);

    // The page was closed, so it is fetched and filled again, and the box is searched for anew
    // instead of using the old pointers.
    page = mod.configPage(0);
    mod.configPageSetConfig(page);
    enable = nullptr;
    for (QCheckBox* box : page->pageWidget()->findChildren<QCheckBox*>())
        if (!enable && box->isChecked())
            enable = box;
    enable->setChecked(false);
    mod.configPageClose(true);
    QVERIFY(!mod.syscall[0].en);
    // Closing the page with true only wrote the record; the monitor goes when all pages are
    // closed.
    mod.configPagesClosed(true);
    QVERIFY(!mod.monitor(0));
    QTRY_VERIFY(mon.isNull());
    QVERIFY(gui->widgets.isEmpty());
}

void TestModSyscall::configureOpensPage()
{
    // Declared before the module so that it is destroyed after it; hookUp() does not set this
    // hook.
    FakeConfig config;
    ModSyscall mod(nullptr);
    hookUp(mod);
    static_cast<ModConfigPluginIf&>(mod).hook = &config;
    // Creates the monitor that holds the button.
    mod.configPagesClosed(true);
    button(mod.monitor(0), QStringLiteral("Configure"))->click();
    QCOMPARE(config.opened, QStringList{"Ext progs"});
}

void TestModSyscall::messageTable()
{
    nsModSyscall::SyscallMsgHndlr handler;
    static_cast<ModMsgPluginIf&>(handler).hook = msg.get();
    // 8 and 1 lie outside what the handler supports. Each call gives the internal error, and the
    // group call still opens a group, with an empty text.
    handler.signMsg(nsModSyscall::SyscallMsgHndlr::eMsgType_t(8));
    handler.signMsgGroup(nsModSyscall::SyscallMsgHndlr::eMsgGrp_t(1), QStringLiteral("a"), QStringLiteral("b"));
    QCOMPARE(msg->errors(), (QStringList{"Internal error: Unsupported simulator message.",
                                        "Internal error: Unsupported simulator message."}));
    QCOMPARE(msg->groups, QStringList{QString()});
    QVERIFY(msg->entries[0].hlpUrl.isEmpty());
}

void TestModSyscall::pluginRegistration()
{
    ModSyscall mod(nullptr);
    AsmPlugin asmPlugin;
    NullModule other;
    // The list also holds the module itself and a module without the plugin interface; neither may
    // disturb the registration.
    mod.modRegisterPlugins({&mod, &asmPlugin, &other});
    QCOMPARE(asmPlugin.hook, static_cast<ModSyscallHookIf*>(&mod));
    mod.registerPlugin(nullptr);
    mod.unregisterPlugin(&asmPlugin);
    QVERIFY(!asmPlugin.hook);
    // Set by hand, so that a second unregistering that wrongly cleared the hook would show.
    asmPlugin.hook = static_cast<ModSyscallHookIf*>(&mod);
    mod.unregisterPlugin(&asmPlugin); // not registered: ignored
    QVERIFY(asmPlugin.hook);
}

// Creates the application object and runs the slots. The include after it is needed because a
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestModSyscall)
#include "tst_modsyscall.moc"
