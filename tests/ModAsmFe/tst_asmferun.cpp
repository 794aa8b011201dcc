// The assembly run: its stage groups, results, back-end calls and action states;
// the binding of a processor back end.

#include "AsmFeRunFixture.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"

#include "ModAsmFe/AsmElements/Equ/EquList.h"
#include "ModAsmFe/AsmElements/Equ/EquListView.h"
#include "ModAsmFe/AsmElements/MetaTags.h"
#include "ModAsmFe/AsmFeStatusBar.h"
#include "ModAsmFe/TargetHexConfig.h"

#include "StderrCapture.h"
#include "TestSupport.h"

#include "Common/EventRuns.h"

#include <QAction>
#include <QLabel>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

using nsAsmFeTest::RunFixture;
using nsAsmFeTest::StubBackend;
using nsModAsmFe::ModAsmFe;

namespace
{

// The titles have to match the run's message groups character for character, since scenarios() and
// other tests compare whole lists of them. The two back-end titles contain "Stub CPU", so they
// hold only for runs with the stub back end.
const QString gOuter = QStringLiteral("Assembling...");
const QString gParse = QStringLiteral("Parsing files...");
const QString gSet = QStringLiteral("Check SET directives...");
const QString gLabel = QStringLiteral("Check Label directives...");
const QString gOrg = QStringLiteral("Check ORG directives...");
const QString gEqu = QStringLiteral("Check EQU directives...");
const QString gMap = QStringLiteral("Map code to memory ranges...");
const QString gAddrMap = QStringLiteral("Refresh editor memory address map information...");
const QString gInst = QStringLiteral("Check instructions...");
const QString gBe1 = QStringLiteral("Run backend stage 1 for Stub CPU ...");
const QString gIODevs = QStringLiteral("Setup IO devices files...");
const QString gBe2 = QStringLiteral("Run backend stage 2 for Stub CPU ...");
const QString gUsage = QStringLiteral("Check usage of directives...");
const QString gCompleter = QStringLiteral("Refresh editor text completer...");
const QString gMenu = QStringLiteral("Refresh editor insertion menu...");
const QString gViewer = QStringLiteral("Refresh IO device map viewer...");
const QString gWrite = QStringLiteral("Write IO devices to files...");
const QString gExec = QStringLiteral("Executing external programs...");

// The order is the order in which the four groups open inside the write group. The row "output
// file to write" depends on it: its failing result is the third of these, the hex pass.
const QStringList passes{QStringLiteral("Writing vhdl files..."), QStringLiteral("Writing verilog files..."),
                          QStringLiteral("Writing hex files..."), QStringLiteral("Writing mem files...")};

// Namespace-scope objects of one source file are initialised in the order of their definitions.
// The lists therefore have to stay below the strings they copy, and allStages below frontStages.
const QStringList frontStages{gOuter, gParse, gSet, gLabel, gOrg, gEqu};
// Six front stages and ten more make 16 groups. The data rows count on this number, as in
// trues(16) for a full run without output, so a new stage also changes the counts in the rows and
// the 36 in triggerDuringRunIsQueued().
const QStringList allStages = frontStages + QStringList{gMap, gAddrMap, gInst, gBe1, gIODevs, gBe2, gUsage,
                                                        gCompleter, gMenu, gViewer};

// Gives n successful closes, to which a row appends its failures. The detour over QVector is there
// because QList in Qt 5 has no constructor taking a count and a value.
QList<bool> trues(int n)
{
    return QList<bool>(QVector<bool>(n, true).toList());
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the slot of the same name. Each test builds its own RunFixture, and mostly
// a StubBackend to register, then triggers a run and reads what the fakes recorded: groups opened
// and closed, results told to the back end, program events and errors. Nothing carries over
// between tests except the end-due flag of nsEventRuns, which the tests that set it have to reset.
class TestAsmFeRun : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test.
    void initTestCase() { nsTestSupport::initApp(); }

    void scenarios_data();
    void scenarios();
    void noProjectDoesNothing();
    void triggersMapToEvents();
    void triggerDuringRunIsQueued();
    void queuedTriggerNotBegunOnceEndIsDue();
    void waitedRunRefusedAsAsked_data();
    void waitedRunRefusedAsAsked();
    void stageFlagDuringBackendStage1();
    void viewsFollowProject();
    void exampleSourcesAssemble();

    void bindingAdoptsNamesInOrder();
    void bindingReplacesHardwareEntries();
    void unbindingKeepsNameAndEntries();
    void nullTablesLeaveTablesEmpty();
};

// Each row streams its values in the order of the columns: six switches for the setup, the event,
// seven expected results and last the source text. A list that is extended within a row needs its
// own parentheses, as in (trues(5) << false); without them the false would go to the row as the
// value of the next column.
void TestAsmFeRun::scenarios_data()
{
    QTest::addColumn<bool>("backend");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("stage1Ok");
    QTest::addColumn<bool>("stage2Ok");
    QTest::addColumn<bool>("hexEnabled");
    QTest::addColumn<bool>("programsOk");
    QTest::addColumn<int>("event");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QList<bool>>("closes");
    QTest::addColumn<QList<bool>>("setAssembled");
    QTest::addColumn<bool>("assembled");
    QTest::addColumn<bool>("writeEnabled");
    QTest::addColumn<QList<int>>("programEvents");
    QTest::addColumn<QByteArray>("source");

    // Closing order: every stage group before the outer one, then the output groups.
    QTest::newRow("no back end") << false << true << true << true << false << true << 3 << frontStages
                                 << (trues(5) << false) << QList<bool>{} << false << false << QList<int>{} << QByteArray("start: LOAD s0, 1\n");
    // Parsing and the outer group both close as failed. No back end is registered, so the list of
    // results told to it stays empty, in contrast to the row "parsing fails" below, where it
    // receives one false.
    QTest::newRow("no back end, parsing fails")
        << false << false << true << true << false << true << 3 << QStringList{gOuter, gParse}
        << QList<bool>{false, false} << QList<bool>{} << false << false << QList<int>{} << QByteArray("start: LOAD s0, 1\n");
    // With event 0 the run ends after its 16 stages: no write group, no program group and no
    // program event, yet the source counts as assembled and the write buttons are enabled.
    QTest::newRow("event 0") << true << true << true << true << false << true << 0 << allStages
                             << trues(16) << QList<bool>{true} << true << true << QList<int>{} << QByteArray("start: LOAD s0, 1\n");
    // Event 3 opens the write group but none of the format passes inside it, then the program
    // group: 16 + 2 = 18 groups. The programs see event 2, one less than the assembler's event;
    // events 1 and 2 likewise arrive as 0 and 1.
    QTest::newRow("event 3") << true << true << true << true << false << true << 3
                             << (allStages + QStringList{gWrite, gExec}) << trues(18) << QList<bool>{true} << true
                             << true << QList<int>{2} << QByteArray("start: LOAD s0, 1\n");
    // The buttons write every format by default; with no device enabled each pass only warns.
    QTest::newRow("event 1") << true << true << true << true << false << true << 1
                             << (allStages + QStringList{gWrite} + passes + QStringList{gExec}) << trues(22)
                             << QList<bool>{true} << true << true << QList<int>{0} << QByteArray("start: LOAD s0, 1\n");
    // The 22 groups are 16 stages, the write group, four passes and the program group.
    QTest::newRow("event 2") << true << true << true << true << false << true << 2
                             << (allStages + QStringList{gWrite} + passes + QStringList{gExec}) << trues(22)
                             << QList<bool>{true} << true << true << QList<int>{1} << QByteArray("start: LOAD s0, 1\n");
    QTest::newRow("parsing fails") << true << false << true << true << false << true << 3
                                   << QStringList{gOuter, gParse} << QList<bool>{false, false}
                                   << QList<bool>{false} << false << false << QList<int>{} << QByteArray("start: LOAD s0, 1\n");
    // The eight successes are the five inner front stages plus memory map, address map and
    // instruction check. Stage 1 and then the outer group close as failed, and neither later
    // stages nor output follow.
    QTest::newRow("back end stage 1 fails")
        << true << true << false << true << false << true << 3
        << (frontStages + QStringList{gMap, gAddrMap, gInst, gBe1}) << (trues(8) << false << false)
        << QList<bool>{false} << false << false << QList<int>{} << QByteArray("start: LOAD s0, 1\n");
    // Two more groups succeed than in the row above, back-end stage 1 and the IO device setup,
    // which gives ten successes before the two failures.
    QTest::newRow("back end stage 2 fails")
        << true << true << true << false << false << true << 3
        << (frontStages + QStringList{gMap, gAddrMap, gInst, gBe1, gIODevs, gBe2})
        << (trues(10) << false << false) << QList<bool>{false} << false << false << QList<int>{} << QByteArray("start: LOAD s0, 1\n");
    // The programs run after the back end has been told of success, so it still receives true and
    // the write buttons stay enabled. Only isAssembled() turns false through the failed program.
    QTest::newRow("external program fails")
        << true << true << true << true << false << false << 3 << (allStages + QStringList{gWrite, gExec})
        << (trues(17) << false) << QList<bool>{true} << false << true << QList<int>{2} << QByteArray("start: LOAD s0, 1\n");
    // HEX enabled without an output file: the HEX pass fails, the run too, no programs start.
    QTest::newRow("output file to write") << true << true << true << true << true << true << 1
                                          << (allStages + QStringList{gWrite} + passes)
                                          << (trues(18) << false << true << false)
                                          << QList<bool>{true} << false << true << QList<int>{} << QByteArray("start: LOAD s0, 1\n");
    // HEX is enabled without an output file here too, but event 3 runs no format pass, so the
    // missing name does no harm.
    QTest::newRow("output file not for this event")
        << true << true << true << true << true << true << 3 << (allStages + QStringList{gWrite, gExec})
        << trues(18) << QList<bool>{true} << true << true << QList<int>{2} << QByteArray("start: LOAD s0, 1\n");
    // Each front-end stage ends the run when a record fails it.
    QTest::newRow("SET stage fails") << true << true << true << true << false << true << 3
                                     << QStringList{gOuter, gParse, gSet} << QList<bool>{true, false, false}
                                     << QList<bool>{false} << false << false << QList<int>{}
                                     << QByteArray("#SET EDITOR::FOO, 1\nNOP\n");
    // Parsing and the SET check succeed, then the label named "load" fails its stage. The outer
    // group closes last, which gives true, true, false, false.
    QTest::newRow("label stage fails") << true << true << true << true << false << true << 3
                                       << QStringList{gOuter, gParse, gSet, gLabel}
                                       << QList<bool>{true, true, false, false} << QList<bool>{false} << false
                                       << false << QList<int>{} << QByteArray("load: NOP\n");
    // The #EQU has a name but no value. It passes the four stages from parsing to ORG, and only
    // the EQU stage fails it.
    QTest::newRow("EQU stage fails") << true << true << true << true << false << true << 3 << frontStages
                                     << (trues(4) << false << false) << QList<bool>{false} << false << false
                                     << QList<int>{} << QByteArray("#EQU X\nNOP\n");
    // FOO gets through all front stages and both map stages; it fails in the instruction check,
    // before the back end's stage 1 is started.
    QTest::newRow("instruction check fails")
        << true << true << true << true << false << true << 3 << (frontStages + QStringList{gMap, gAddrMap, gInst})
        << (trues(7) << false << false) << QList<bool>{false} << false << false << QList<int>{}
        << QByteArray("FOO\n");
    // The label failure ends the run at the same group as with a back end. The test still expects
    // the error about the missing back end in this case.
    QTest::newRow("no back end, label stage fails")
        << false << true << true << true << false << true << 3 << QStringList{gOuter, gParse, gSet, gLabel}
        << QList<bool>{true, true, false, false} << QList<bool>{} << false << false << QList<int>{}
        << QByteArray("load: NOP\n");
}

// Runs one row from start to end: set up the stub and the fake programs, open the project,
// assemble once, then compare the records. The back end has to be registered before the project is
// opened, because the define for the processor is expected as the very first message.
void TestAsmFeRun::scenarios()
{
    QFETCH(bool, backend);
    QFETCH(bool, readable);
    QFETCH(bool, stage1Ok);
    QFETCH(bool, stage2Ok);
    QFETCH(bool, hexEnabled);
    QFETCH(bool, programsOk);
    QFETCH(int, event);
    QFETCH(QStringList, groups);
    QFETCH(QList<bool>, closes);
    QFETCH(QList<bool>, setAssembled);
    QFETCH(bool, assembled);
    QFETCH(bool, writeEnabled);
    QFETCH(QList<int>, programEvents);
    QFETCH(QByteArray, source);

    RunFixture f;
    StubBackend be;
    be.stage1Ok = stage1Ok;
    be.stage2Ok = stage2Ok;
    if (backend)
        f.mod->registerPlugin(&be);
    f.syscall.result = programsOk;
    // The unreadable case names a file that is never written, so parsing fails when it tries to
    // open it.
    const QString src = readable ? f.write(QStringLiteral("main.psm"), source)
                                 : f.dir.path() + QStringLiteral("/prj/missing.psm");
    f.open({src});
    f.mod->targetHex->en = hexEnabled; // the project keys were read on opening
    f.mod->assemble(ModAsmFe::eAssembleEvent_t(event));

    // Groups are recorded when they open and results when they close, so the same index in the two
    // lists need not mean the same group. The outer group is first in groups, but its result comes
    // after those of all its stages.
    QCOMPARE(f.msg.groups, groups);
    QCOMPARE(f.msg.groupResults, closes);
    // One value per run that had a back end. In rows without one the stub was never registered and
    // its list is empty.
    QCOMPARE(be.results, setAssembled);
    QCOMPARE(f.mod->isAssembled(), assembled);
    // Index 0 is "Run assembler", which has to stay enabled whatever the outcome, so that a failed
    // run can be repeated. Indexes 2 and 3 are the two write buttons.
    const QList<QAction*> actions = f.mod->menuActions(ModActionHookIf::eActionClassAssembler);
    QVERIFY(actions.at(0)->isEnabled());
    QCOMPARE(actions.at(2)->isEnabled(), writeEnabled);
    QCOMPARE(actions.at(3)->isEnabled(), writeEnabled);
    QCOMPARE(f.syscall.events, programEvents);
    // The navigator is told once per run, after parsing, whatever the outcome.
    QCOMPARE(f.navi.calls, (QStringList{QStringLiteral("clear"), QStringLiteral("show")}));
    if (backend)
        QCOMPARE(f.msg.entries.first().text, QStringLiteral("Set processor define: PROC::STUB"));
    else
        QVERIFY(f.msg.errors().contains(QStringLiteral("No assembler backend registerd. Please select a processor.")));
    // The editor gets its address map exactly once if the run reached that stage, and not at all
    // if it ended earlier.
    QCOMPARE(f.editor.mapsGiven, groups.contains(gAddrMap) ? 1 : 0);
}

// A back end is registered, so the missing project is the only reason left for the three entry
// points to do nothing.
void TestAsmFeRun::noProjectDoesNothing()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.mod->assemble(ModAsmFe::eAssembleEventSave);
    f.mod->srcFileContentChanged();
    f.mod->srcFileListChanged();
    QVERIFY(f.msg.groups.isEmpty());
    QVERIFY(be.results.isEmpty());
    QVERIFY(f.navi.calls.isEmpty());
    QVERIFY(!f.mod->isAssembled());
}

// Five triggers give five runs, but only four program events, since the change of the file list
// runs no programs. The events 2, 2, 0, 1 belong to saving, "Run assembler", button 1 and button
// 2, in this order.
void TestAsmFeRun::triggersMapToEvents()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.open({f.write(QStringLiteral("a.psm"), "NOP\n")});
    f.mod->srcFileListChanged();   // no output, no programs
    f.mod->srcFileContentChanged(); // after saving
    const QList<QAction*> actions = f.mod->menuActions(ModActionHookIf::eActionClassAssembler);
    actions.at(0)->trigger(); // Run assembler
    actions.at(2)->trigger(); // button 1
    actions.at(3)->trigger(); // button 2
    QCOMPARE(f.syscall.events, (QList<int>{2, 2, 0, 1}));
    QCOMPARE(be.results.size(), 5);
}

void TestAsmFeRun::triggerDuringRunIsQueued()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.open({f.write(QStringLiteral("a.psm"), "NOP\n")});
    int nested = 0;
    // The callback is called while the run waits for its programs, and the queued run calls it
    // again. The counter lets only the first call trigger; otherwise every run would queue a
    // further one.
    f.syscall.duringRun = [&]() {
        // A save while the programs of the first run are waited for.
        if (nested++ == 0) {
            f.mod->srcFileContentChanged();
            f.mod->srcFileContentChanged(); // the same trigger again: one run for both
            QCOMPARE(be.results.size(), 1); // not started inside the first run
        }
    };
    // One direct run and one queued run, both finished when assemble() returns: two results and
    // two program events, although the callback asked twice.
    f.mod->assemble(ModAsmFe::eAssembleEventSave);
    QCOMPARE(be.results, (QList<bool>{true, true}));
    QCOMPARE(f.syscall.events, (QList<int>{2, 2}));
    // The second run's outer group opens after the first run's last group closed.
    const QStringList once = allStages + QStringList{gWrite, gExec};
    QCOMPARE(f.msg.groups, once + once);
    // Two complete runs of 18 groups each, all of them closed.
    QCOMPARE(f.msg.groupResults.size(), 36);
}

void TestAsmFeRun::queuedTriggerNotBegunOnceEndIsDue()
{
    // A save during the wait for the first run's programs, and the program's
    // end due before that run is done: the run the save asked for would
    // begin work, so it is not begun, and it says so.
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.open({f.write(QStringLiteral("a.psm"), "NOP\n")});
    int nested = 0;
    f.syscall.duringRun = [&]() {
        if (nested++ == 0) {
            f.mod->srcFileContentChanged();
            // Set after the save has been queued, while the first run is still in progress. That
            // run finishes, and the flag is met only when the queued one is about to begin.
            nsEventRuns::setEndDue(true);
        }
    };
    // The flag is shared by the whole test program. A failing check returns from the test at once,
    // so the reset has to be in a guard; otherwise the flag would stay set for the tests that
    // follow.
    const auto notDue = qScopeGuard([] { nsEventRuns::setEndDue(false); });
    StderrCapture err;
    f.mod->assemble(ModAsmFe::eAssembleEventSave);
    QCOMPARE(be.results.size(), 1);
    QVERIFY2(err.text().contains("warning: Run assembler not done: Nublo is ending."), qPrintable(err.text()));
}

// The rows "assembler.run" and "button 1" use the same event. Only the way in differs, and the
// warning has to name that way, not the event.
void TestAsmFeRun::waitedRunRefusedAsAsked_data()
{
    QTest::addColumn<bool>("byScript"); // assembler.run, or the entry for the event
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("route");
    QTest::newRow("assembler.run") << true << int(ModAsmFe::eAssembleEventBut1) << "assembler.run";
    QTest::newRow("Run assembler") << false << int(ModAsmFe::eAssembleEventNone) << "Run assembler";
    QTest::newRow("button 1") << false << int(ModAsmFe::eAssembleEventBut1) << "Write output files button 1";
    QTest::newRow("button 2") << false << int(ModAsmFe::eAssembleEventBut2) << "Write output files button 2";
}

void TestAsmFeRun::waitedRunRefusedAsAsked()
{
    // A run that waited for a simulator command, the program's end due by
    // the time the command has returned: it is not begun, named as asked.
    QFETCH(bool, byScript);
    QFETCH(int, event);
    QFETCH(QString, route);
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.open({f.write(QStringLiteral("a.psm"), "NOP\n")});
    const auto notDue = qScopeGuard([] { nsEventRuns::setEndDue(false); });
    StderrCapture err;
    {
        // While this object lives, a simulator command counts as running and the requested run has
        // to wait. The end is marked as due inside the block, before the object is destroyed; set
        // after the block, it would come too late to stop the waiting run.
        const nsEventRuns::Scope command(nsEventRuns::eSimulator, nullptr);
        if (byScript)
            f.mod->run(event);
        else
            f.mod->assemble(ModAsmFe::eAssembleEvent_t(event));
        nsEventRuns::setEndDue(true);
    }
    // No result reached the back end, so the run was refused before it began and not broken off
    // later.
    QVERIFY(be.results.isEmpty());
    QVERIFY2(err.text().contains(QStringLiteral("warning: %1 not done: Nublo is ending.").arg(route)),
             qPrintable(err.text()));
}

// The stub samples the flag from within its stage 1, since after the run its value at that moment
// can no longer be seen. The list of calls also shows that stage 1 comes before stage 2 and that
// each is called once.
void TestAsmFeRun::stageFlagDuringBackendStage1()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run("NOP\n");
    QVERIFY(be.flagDuringStage1);
    QCOMPARE(be.calls, (QStringList{QStringLiteral("stage1"), QStringLiteral("stage2")}));
}

// The two views have different lifetimes: the EQU list stays docked with or without a project,
// while the IO device viewer is docked on opening and removed by prjClose(). A project without
// source files is enough for that.
void TestAsmFeRun::viewsFollowProject()
{
    RunFixture f;
    // The EQU list view is in the right dock from the start.
    QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocationDockRight, f.mod->equList()->listView()));
    QVERIFY(!f.gui.hasWidget(ModGuiHookIf::eLocationDockBottom, f.mod->ioDevViewer()));
    f.open({});
    QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocationDockBottom, f.mod->ioDevViewer()));
    f.mod->prjClose();
    QVERIFY(!f.gui.hasWidget(ModGuiHookIf::eLocationDockBottom, f.mod->ioDevViewer()));
    QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocationDockRight, f.mod->equList()->listView()));
}

void TestAsmFeRun::exampleSourcesAssemble()
{
    RunFixture f;
    StubBackend be;
    be.regs.clear();
    const QString digits = QStringLiteral("0123456789ABCDEF");
    // Replaces the stub's own registers by s0 to sF, named by hexadecimal digit: i = 10 gives sA
    // with number 10.
    for (int i = 0; i < 16; ++i)
        be.regs.insert(QStringLiteral("s") + digits.at(i), i);
    be.pageSize = 4096; // the PicoBlaze 6 program memory: the ORG at 0x3FF leaves room behind it
    f.mod->registerPlugin(&be);
    // Read from the checkout, never written.
    const QString dir = QStringLiteral(NUBLO_SOURCE_DIR) + QStringLiteral("/examples/pblaze6/src/");
    f.open({dir + QStringLiteral("main.psm"), dir + QStringLiteral("delay.psm")});
    // The event without output keeps the run from writing files or starting programs, so the
    // groups are exactly allStages.
    f.mod->assemble(ModAsmFe::eAssembleEventNone);
    QVERIFY2(f.msg.errors().isEmpty(), qPrintable(f.msg.errors().join(QLatin1Char('\n'))));
    QCOMPARE(f.msg.groups, allStages);
    QVERIFY(f.mod->isAssembled());
    // The interrupt routine closes the page at its ORG address.
    QVERIFY(f.msg.warnings().isEmpty());
    // 0x3FF is 1023, the last address of a block of 1024 words.
    QCOMPARE(f.mod->opcodeList()->opcodeOfAddr(0x3FF)->opcode, nsModAsmFe::Opcode::RETI);
    QCOMPARE(f.mod->equList()->listView()->table()->rowCount(), 2);
}

// Registering hands the module to the back end as its hook and turns the back end's name tables
// into entries below "Hardware". Each leaf is flattened to group/name=text, so that a single
// comparison covers grouping, order, name and inserted text.
void TestAsmFeRun::bindingAdoptsNamesInOrder()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    QCOMPARE(be.hook, static_cast<ModAsmFeHookIf*>(f.mod));
    nsModEditor::EditorSupportMenuNode* hw = nullptr;
    for (auto* n : f.editor.menu.children)
        if (n->name == QStringLiteral("Hardware"))
            hw = n;
    // The pointer is still null if the loop found no "Hardware" node, so this check has to come
    // before the first access.
    QVERIFY(hw);
    QStringList paths;
    for (auto* group : hw->children)
        for (auto* leaf : group->children)
            paths << group->name + QLatin1Char('/') + leaf->name + QLatin1Char('=') + leaf->text;
    // Sorted, whatever the hash order.
    QCOMPARE(paths, (QStringList{QStringLiteral("Register/s0=s0"), QStringLiteral("Register/s1=s1"),
                                 QStringLiteral("Register/sA=sA"), QStringLiteral("Pages/A=A"),
                                 QStringLiteral("Pages/B=B")}));
    QCOMPARE(hw->children.first()->children.first()->type, nsModEditor::EditorSupportMenuNode::eTypeText);
}

// The second back end differs on purpose: one register r0 and no bank table. Entries left over
// from the first one would show up as a "Pages" group or as more than one register.
void TestAsmFeRun::bindingReplacesHardwareEntries()
{
    RunFixture f;
    StubBackend first;
    StubBackend second;
    second.banksNull = true;
    second.regs = {{QStringLiteral("r0"), 0}};
    f.mod->registerPlugin(&first);
    f.mod->unregisterPlugin(&first);
    f.mod->registerPlugin(&second);
    QCOMPARE(first.hook, nullptr);
    nsModEditor::EditorSupportMenuNode* hw = nullptr;
    for (auto* n : f.editor.menu.children)
        if (n->name == QStringLiteral("Hardware"))
            hw = n;
    QVERIFY(hw);
    QCOMPARE(hw->children.size(), 1);
    QCOMPARE(hw->children.first()->name, QStringLiteral("Register"));
    QCOMPARE(hw->children.first()->children.size(), 1);
    QCOMPARE(hw->children.first()->children.first()->name, QStringLiteral("r0"));
}

// Unregistering takes back the hook and the highlight rules, but leaves the "Hardware" level in
// the menu. The rule "x" is put in by hand, so that there is certainly something to remove.
void TestAsmFeRun::unbindingKeepsNameAndEntries()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.editor.highlightRules << qMakePair(ModEditorHookIf::eHighlightRule_t(0), QStringLiteral("x"));
    f.mod->unregisterPlugin(&be);
    QCOMPARE(be.hook, nullptr);
    QVERIFY(f.editor.highlightRules.isEmpty());
    int hardware = 0;
    for (auto* n : f.editor.menu.children)
        hardware += n->name == QStringLiteral("Hardware");
    QCOMPARE(hardware, 1);
    // A run without back end now ends for want of one.
    f.run("NOP\n");
    QVERIFY(f.msg.errors().contains(QStringLiteral("No assembler backend registerd. Please select a processor.")));
    QVERIFY(be.results.isEmpty());
    // Null has to be accepted by both calls. There is no check after them: it is enough that they
    // return.
    f.mod->registerPlugin(static_cast<ModAsmFePluginIfBackend*>(nullptr));
    f.mod->unregisterPlugin(static_cast<ModAsmFePluginIfBackend*>(nullptr));
}

// Both tables are null pointers here, not empty tables. The "Hardware" level may be absent or
// present without children; both pass.
void TestAsmFeRun::nullTablesLeaveTablesEmpty()
{
    RunFixture f;
    StubBackend be;
    be.regsNull = true;
    be.banksNull = true;
    f.mod->registerPlugin(&be);
    for (auto* n : f.editor.menu.children)
        QVERIFY(n->name != QStringLiteral("Hardware") || n->children.isEmpty());
}

// Supplies main() with the application object. The moc file has to be included below because the
// class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestAsmFeRun)
#include "tst_asmferun.moc"
