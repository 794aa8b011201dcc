// The PicoBlaze 6 simulator frame and program flow on real views, with
// instruction records built from small programs.

#include "XPBlze6SimFixture.h"

#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOReg8Bit.h"
#include "ModProcessor/ProcCommon/ProcSimScrpd.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCoreReg.h"
#include "ModGui/ModGui.h"
#include "ScriptedDialogs.h"
#include "SimStepRunCompare.h"
#include "TestSupport.h"

#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using nsXPBlze6::XPBlze6Sim;
using Int = nsProc::ProcSimEdtInterrupt;

namespace
{
// The program of the issue, with a comment line before the subroutine.
const QString progA = QStringLiteral("start: LOAD s0, 0x00\n"
                                     "       CALL sub\n"
                                     "       LOAD s1, 0x22\n"
                                     "       JUMP start\n"
                                     "; the subroutine\n"
                                     "sub:   LOAD s0, 0x11\n"
                                     "       RET\n"
                                     "       ORG 0x3FF\n"
                                     "       RETI ENABLE");

// Interrupts: the vector jumps to a routine elsewhere in the page.
const QString progC = QStringLiteral("start: INT ENABLE\n"
                                     "       CALL Z, sub\n"
                                     "       CALL sub\n"
                                     "       JUMP start\n"
                                     "sub:   LOAD s0, 0x11\n"
                                     "       RET\n"
                                     "       ORG 0x3F0\n"
                                     "isr:   LOAD s2, 0x33\n"
                                     "       RETI ENABLE\n"
                                     "       ORG 0x3FF\n"
                                     "       JUMP isr");

// RET meets an empty call stack here, so a run over this program ends on a failed step. The NOP
// and the RET count 2 clocks each, which makes 4, and the program counter field keeps showing 001.
const QString progRet = QStringLiteral("start: NOP\n"
                                       "       RET\n"
                                       "       NOP");

// The text is in the current base and padded, so address 4 reads 004 in hex. The field keeps its
// last text when no instruction is current; tests of that state have to ask for the current
// instruction or line as well.
QString pcText(XPBlze6Sim& sim)
{
    return sim.coreView()->pcEditor()->text();
}

// The count is what the status bar shows, which can lag behind the program while a run is going
// on. An instruction counts 2 clocks and an interrupt entry 2 of its own, so 8 clocks stand for
// four plain steps.
qint64 clocks(XPBlze6Sim& sim)
{
    return sim.statusBar()->clockCount();
}

// The row must exist, because the item is used without a check. Row 0 is the one entry in the
// tests that read it.
QString stackCell(XPBlze6Sim& sim, int row, int column)
{
    return sim.callStackView()->model()->item(row, column)->text();
}

// Turns the command column of commands_data into a call. QFAIL leaves only this function, so an
// unknown name marks the test as failed while commandRow still carries on with its own checks.
void command(XPBlze6Sim& sim, const QString& name)
{
    if (name == QLatin1String("run"))
        sim.simRun();
    else if (name == QLatin1String("nextInstruction"))
        sim.simNextInstruction();
    else if (name == QLatin1String("nextLine"))
        sim.simNextLine();
    else if (name == QLatin1String("toEndOfCall"))
        sim.simToEndOfCall();
    else if (name == QLatin1String("toCursor"))
        sim.simToCursor();
    else
        QFAIL("unknown command");
}
} // namespace

// Each test builds its own fixture, so programs, messages and views do not carry over from one to
// the next. A run is a plain call that returns only when the run has ended. Whatever has to happen
// during it is therefore set up as a timer beforehand and fires from the events the run lets
// through.
class TestXPBlze6Sim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    // The numbers 4, 5, 6 and 8 are the left, right and bottom docks and the second status bar
    // area; realWindowAreas checks the same places by their names.
    void initPlacesViews()
    {
        SimFixture f({progA});
        QVERIFY(f.init());
        QCOMPARE(f.gui.widgets.size(), 4);
        const auto& core = f.gui.widgets[f.sim.coreView()];
        QCOMPARE(int(core.location), 4);
        QCOMPARE(core.name, QStringLiteral("Processor core"));
        QCOMPARE(int(f.gui.widgets[f.sim.portView()].location), 5);
        QCOMPARE(f.gui.widgets[f.sim.portView()].name, QStringLiteral("Processor ports"));
        QCOMPARE(int(f.gui.widgets[f.sim.callStackView()].location), 6);
        QCOMPARE(f.gui.widgets[f.sim.callStackView()].name, QStringLiteral("Processor callstack"));
        QCOMPARE(int(f.gui.widgets[f.sim.statusBar()].location), 8);
        // The shared range comes first, followed by one name per configured page. With a page
        // count of 3 the list ends at PAGE2, as reloadTakesNewPagesAndVector shows.
        QCOMPARE(f.sim.pageNames(), QStringList({"SHARED", "PAGE0"}));
        QVERIFY(f.editor.simRunning);
        // The editor records a highlight as path and line with a colon between them, and the line
        // counts from 0.
        QCOMPARE(f.editor.highlighted, f.path(0) + QStringLiteral(":0"));
        QCOMPARE(pcText(f.sim), QStringLiteral("000"));
        QCOMPARE(f.sim.coreView()->pageLabel()->text(), QStringLiteral("PAGE0"));

        // Leaving the simulator takes the views out of the window and resets the view pointer to
        // null, so coreView() may not be used between simExit and a new init.
        f.sim.simExit();
        QVERIFY(f.gui.widgets.isEmpty());
        QVERIFY(!f.sim.coreView());
        QVERIFY(!f.editor.simRunning);
    }

    void initWithoutAssembly()
    {
        SimFixture f({progA});
        // Without assembled code init gives up before it creates a view. The message carries a
        // help link instead of a source link, as there is no instruction to point at.
        f.asmFe.assembled = false;
        QVERIFY(!f.init());
        QVERIFY(!f.sim.coreView());
        QCOMPARE(f.msg.errors(), QStringList({"Need successfull assembled code for simulation."}));
        QCOMPARE(f.msg.entries[0].hlpUrl.scheme(), QStringLiteral("pageid"));
        QCOMPARE(f.msg.entries[0].hlpUrl.host(), QStringLiteral("xpblze6simmessages")); // hosts read in lower case
        QCOMPARE(f.msg.entries[0].hlpUrl.fragment(), QStringLiteral("errNoOpcodeAssembled"));
    }

    // The walk-through of the issue.
    void stepsCallsAndBreakpoints()
    {
        SimFixture f({progA});
        QVERIFY(f.init());
        f.sim.simNextInstruction();
        f.sim.simNextInstruction();
        QCOMPARE(pcText(f.sim), QStringLiteral("004"));
        QCOMPARE(f.sim.coreView()->pageLabel()->text(), QStringLiteral("PAGE0"));
        QCOMPARE(f.sim.callStackView()->count(), 1);
        QStringList row;
        for (int c = 0; c < 5; ++c)
            row << stackCell(f.sim, 0, c);
        // The 1 matches the CALL at address 1, not the instruction behind it. RET still continues
        // at 002, while RETI goes back to the stored instruction itself, see
        // retiAfterCallRunsTheCallAgain.
        QCOMPARE(row, QStringList({"0", "1", "0", "0", "sub"}));
        f.sim.simNextInstruction();
        f.sim.simNextInstruction();
        QCOMPARE(pcText(f.sim), QStringLiteral("002"));
        QCOMPARE(f.sim.coreView()->regValue(0, 0), 0x11);
        QCOMPARE(f.sim.coreView()->regNote(0, 0), QStringLiteral("s0"));
        // LOAD, CALL, LOAD and RET make four instructions of 2 clocks each.
        QCOMPARE(clocks(f.sim), qint64(8));
        QCOMPARE(f.sim.statusBar()->findChild<QLabel*>(QStringLiteral("simTimeCount"))->text(), QStringLiteral("100"));
        QCOMPARE(f.sim.callStackView()->count(), 0);
        QCOMPARE(f.editor.highlighted, f.path(0) + QStringLiteral(":2"));

        SimFixture g({progA});
        QVERIFY(g.init());
        g.editor.setBreakpoints(g.path(0), {3});
        g.sim.simRun();
        QCOMPARE(pcText(g.sim), QStringLiteral("003"));
        QCOMPARE(clocks(g.sim), qint64(10));
        QVERIFY(!g.sim.isRunning());
        // This run starts on the breakpoint where the last one stopped and must get off it first.
        // The JUMP and the five instructions of the next round add 12 clocks, so 10 becomes 22.
        g.sim.simRun();
        QCOMPARE(pcText(g.sim), QStringLiteral("003"));
        QCOMPARE(clocks(g.sim), qint64(22));
        QCOMPARE(g.editor.highlighted, g.path(0) + QStringLiteral(":3"));
        QVERIFY(g.msg.entries.isEmpty());
    }

    // Line numbers count from 0. A cursor of -1 leaves the editor without one, and a stopLine of
    // -1 means that no instruction is current at the end. The clock count includes the steps made
    // in the before column.
    void commands_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QList<int>>("breakpoints");
        QTest::addColumn<QString>("before"); // n: next instruction, i: interrupt request
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("stopLine");
        QTest::addColumn<QString>("pc");
        QTest::addColumn<int>("clockCount");
        QTest::addColumn<int>("depth");

        QTest::newRow("run from a breakpoint") << progA << QList<int>{0, 3} << "" << -1 << "run" << 3 << "003" << 10 << 0;
        QTest::newRow("next instruction ignores a breakpoint")
            << progA << QList<int>{0} << "" << -1 << "nextInstruction" << 1 << "001" << 2 << 0;
        // The step n reaches the CALL with 2 clocks. The command then executes CALL, LOAD and RET
        // as one line, 6 clocks more, and the stack is empty again.
        QTest::newRow("next line over a taken call") << progA << QList<int>{} << "n" << -1 << "nextLine" << 2 << "002" << 8 << 0;
        // A breakpoint inside the subroutine wins over the end of the line. The command stops
        // before RET with the call still open, hence a depth of 1.
        QTest::newRow("next line stops at a breakpoint in the call")
            << progA << QList<int>{6} << "n" << -1 << "nextLine" << 6 << "005" << 6 << 1;
        QTest::newRow("next line over a call not taken")
            << progC << QList<int>{} << "n" << -1 << "nextLine" << 2 << "002" << 4 << 0;
        // The interrupt entry counts 2 clocks of its own.
        QTest::newRow("next line on a call with an interrupt requested")
            << progC << QList<int>{} << "nni" << -1 << "nextLine" << 2 << "002" << 12 << 0;
        QTest::newRow("to end of call in an interrupt routine")
            << progC << QList<int>{} << "nin" << -1 << "toEndOfCall" << 1 << "001" << 10 << 0;
        QTest::newRow("to end of call from a subroutine")
            << progA << QList<int>{} << "nn" << -1 << "toEndOfCall" << 2 << "002" << 8 << 0;
        // When the cursor is on the current instruction, nothing is executed and the clock stays
        // at 0.
        QTest::newRow("to cursor on the current line") << progA << QList<int>{} << "" << 0 << "toCursor" << 0 << "000" << 0 << 0;
        QTest::newRow("to cursor on a comment line") << progA << QList<int>{} << "" << 4 << "toCursor" << 5 << "004" << 4 << 1;
        QTest::newRow("to cursor on the next line") << progA << QList<int>{} << "" << 1 << "toCursor" << 1 << "001" << 2 << 0;
        // The goal is the line behind the CALL, so the whole subroutine is executed on the way:
        // four instructions, 8 clocks.
        QTest::newRow("to cursor behind a call") << progA << QList<int>{} << "" << 2 << "toCursor" << 2 << "002" << 8 << 0;
        QTest::newRow("to cursor on a line reached in sequence and by a branch")
            << progA << QList<int>{} << "nnnnn" << 0 << "toCursor" << 0 << "000" << 12 << 0;
        QTest::newRow("to cursor stops at a breakpoint first")
            << progA << QList<int>{2} << "nn" << 0 << "toCursor" << 2 << "002" << 8 << 0;
        // The RET has nothing to return to. The run must end by itself at that point rather than
        // go on without a current instruction.
        QTest::newRow("run ends on a failed step") << progRet << QList<int>{} << "" << -1 << "run" << -1 << "001" << 4 << 0;
    }
    // At the default pace and in short bursts, which also end right as the
    // run arrives at its goal; with the forms' code and in slots.
    void commands()
    {
        // The failure macros return only from commandRow, so the loop has to ask for a failure
        // itself. Otherwise a failed row would be repeated in the other modes and report follow-up
        // errors.
        for (bool inSlots : {false, true}) {
            commandRow(inSlots);
            if (!QTest::currentTestFailed())
                nsSimStepRun::inShortBursts([this, inSlots] { commandRow(inSlots); });
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The flags are changed inside the interrupt routine on purpose: only then can the check at
    // the end tell restored flags from flags that were never touched.
    void interruptRestoresFlagsAndInstruction()
    {
        SimFixture f({progC});
        QVERIFY(f.init());
        f.sim.simNextInstruction(); // INT ENABLE
        QCOMPARE(f.sim.coreView()->interrupt(), Int::eIntEnabled);
        // Carry is set before the interrupt is entered, so the stack entry holds carry 1 and zero
        // 0.
        f.sim.coreView()->setCarryBit(1);
        f.sim.simInt();
        QCOMPARE(f.sim.coreView()->interrupt(), Int::eIntRequested);
        f.sim.simNextInstruction(); // entry and JUMP isr
        QCOMPARE(f.sim.coreView()->interrupt(), Int::eIntInService);
        QCOMPARE(stackCell(f.sim, 0, 4), QStringLiteral("ISR"));
        // The interrupted instruction is the CALL Z at address 1, which has not been executed yet.
        QCOMPARE(stackCell(f.sim, 0, 1), QStringLiteral("1"));
        QCOMPARE(f.currentLine(), 7);
        // Both flags now have the opposite of their saved values.
        f.sim.coreView()->setCarryBit(0);
        f.sim.coreView()->setZeroBit(1);
        f.sim.simNextInstruction();
        f.sim.simNextInstruction(); // RETI ENABLE
        // RETI goes back to the interrupted instruction itself, because that one still has to be
        // executed.
        QCOMPARE(f.currentLine(), 1);
        QVERIFY(f.sim.coreView()->carryBit());
        QVERIFY(!f.sim.coreView()->zeroBit());
        QCOMPARE(f.sim.coreView()->interrupt(), Int::eIntEnabled);
    }

    // simInt works as a switch only between enabled and requested: a second call takes the request
    // back. While interrupts are disabled or one is in service, it changes nothing.
    void interruptRequestToggles()
    {
        SimFixture f({progC});
        QVERIFY(f.init());
        f.sim.simInt(); // disabled: nothing
        QCOMPARE(f.sim.coreView()->interrupt(), Int::eIntDisabled);
        f.sim.coreView()->setInterrupt(Int::eIntEnabled);
        f.sim.simInt();
        f.sim.simInt();
        QCOMPARE(f.sim.coreView()->interrupt(), Int::eIntEnabled);
        f.sim.coreView()->setInterrupt(Int::eIntInService);
        f.sim.simInt();
        QCOMPARE(f.sim.coreView()->interrupt(), Int::eIntInService);
    }

    // An interrupt entry needs a place on the call stack as a CALL does. If there is none, the
    // request must stay pending and the current instruction must not move, so that nothing is half
    // done.
    void interruptWithFullCallStack()
    {
        SimFixture f({QStringLiteral("INT ENABLE\nr: CALL r")});
        QVERIFY(f.init());
        f.sim.simRun(); // 30 calls, the PicoBlaze 6's stack, then the overflow stops the run
        QCOMPARE(f.sim.callStackView()->count(), 30);
        QCOMPARE(f.msg.errors(), QStringList({"Call stack overflow!"}));
        // The run has left the same message behind. Without clearing the list, the check below
        // could not tell that the step reported it again.
        f.msg.entries.clear();
        f.sim.simInt();
        // Kept as a pointer, so the check below asks for the very same instruction and not just
        // one with the same address.
        nsModAsmFe::Opcode* before = f.current();
        f.sim.simNextInstruction();
        QCOMPARE(f.msg.errors(), QStringList({"Call stack overflow!"}));
        QCOMPARE(f.sim.coreView()->interrupt(), Int::eIntRequested);
        QCOMPARE(f.current(), before);
        QCOMPARE(f.sim.callStackView()->count(), 30);
    }

    // The entry itself takes place: the return entry is pushed and the interrupt is in service.
    // Only then does the lookup at 1023, which is 0x3FF, find nothing, and the simulator is left
    // without a current instruction.
    void noInstructionAtVector()
    {
        SimFixture f({QStringLiteral("INT ENABLE\nloop: JUMP loop")});
        QVERIFY(f.init());
        f.sim.simNextInstruction();
        f.sim.simInt();
        f.sim.simNextInstruction();
        QCOMPARE(f.msg.errors(), QStringList({"No instruction at interrupt vector: 1023"}));
        QVERIFY(!f.current());
        QCOMPARE(f.sim.coreView()->interrupt(), Int::eIntInService);
        QCOMPARE(f.sim.callStackView()->count(), 1);
        f.msg.entries.clear();
        // With no current instruction a step only reports this, until a reload, a reset or the
        // cursor gives the program counter a new place.
        f.sim.simNextInstruction();
        QCOMPARE(f.msg.errors(), QStringList({"No command to execute!"}));
    }

    // Code in the shared range does not tell which page is active, and both pages have an
    // instruction at the vector. The simulator therefore has to ask the user.
    void sharedRangeInterruptAsksPage()
    {
        ScriptedDialogs dialogs;
        // The scripted answer must be in the queue before the step that opens the dialog. Answer 1
        // is PAGE1, whose code stands under RANGE 2 and loads 2 into s5; PAGE0 would load 1.
        dialogs.pages.enqueue(1);
        SimFixture f({QStringLiteral("RANGE 0\n"
                                     "start: INT ENABLE\n"
                                     "loop: JUMP loop\n"
                                     "RANGE 1\nORG 0x3FF\n"
                                     "LOAD s5, 0x01\n"
                                     "RANGE 2\nORG 0x3FF\n"
                                     "LOAD s5, 0x02")});
        f.cfg.pageCount = 2;
        f.editor.startPath = f.path(0);
        f.editor.startLine = 0;
        QVERIFY(f.init());
        QCOMPARE(f.sim.coreView()->pageLabel()->text(), QStringLiteral("SHARED"));
        f.sim.simNextInstruction();
        f.sim.simInt();
        f.sim.simNextInstruction();
        QCOMPARE(dialogs.asked, QStringList({"page of 2"}));
        QCOMPARE(f.sim.coreView()->regValue(0, 5), 2);
        QCOMPARE(f.sim.coreView()->pageLabel()->text(), QStringLiteral("PAGE1"));
    }

    void startPointer_data()
    {
        QTest::addColumn<int>("file"); // -1 none, 9 a file outside the run
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("expected");
        // The expected values are running line indexes over both files, except that 0 and 9 both
        // lead to the instruction at address 0 on index 10.
        QTest::newRow("none") << -1 << 0 << 0;
        QTest::newRow("file outside the run") << 9 << 2 << 0;
        QTest::newRow("on an instruction") << 0 << 2 << 2;
        QTest::newRow("on a comment") << 0 << 4 << 5;
        // No instruction follows in the first file, so the search goes on into the second one. Its
        // first line, index 9, is only an ORG, and the start ends up on index 10.
        QTest::newRow("after the last instruction of a file") << 0 << 8 << 9;
    }
    void startPointer()
    {
        QFETCH(int, file);
        QFETCH(int, line);
        // Address 0 lies in the second file, so "none" and "outside" start there.
        SimFixture f({QStringLiteral("ORG 0x10\nfirst: NOP\n       NOP\n       NOP\n; c\n       NOP\n       JUMP first\n\n"),
                      QStringLiteral("ORG 0\nzero: JUMP zero")});
        if (file == 9)
            f.editor.startPath = f.dir.filePath(QStringLiteral("elsewhere.psm"));
        else if (file >= 0)
            f.editor.startPath = f.path(file);
        f.editor.startLine = line;
        QVERIFY(f.init());
        // The first file takes the indexes 0 to 8, counting the empty pieces behind its last line
        // breaks. The ORG of the second file is 9 and its JUMP is 10.
        const int zeroLine = 10; // running index of "zero: JUMP zero"
        QFETCH(int, expected);
        QCOMPARE(f.currentLine(), expected == 0 ? zeroLine : expected == 9 ? zeroLine : expected);
    }

    // A breakpoint on a line without an instruction applies to the next instruction, across the
    // end of a file if need be. Breakpoints of files that are not part of the program are ignored.
    void breakpointsOnLinesWithoutInstruction()
    {
        SimFixture f({QStringLiteral("start: LOAD s0, 0x01\n; comment\n\n       LOAD s1, 0x02\n       JUMP next\n\n"),
                      QStringLiteral("next:  LOAD s2, 0x03\n       JUMP start")});
        QVERIFY(f.init());
        f.editor.setBreakpoints(f.path(0), {1, 5});
        // This file is not in the instruction list. The count of flagged instructions below must
        // not include it.
        f.editor.breakpoints.insert(f.dir.filePath(QStringLiteral("other.psm")), {0});
        f.sim.simRun();
        QCOMPARE(f.currentLine(), 3); // below the comment
        f.sim.simRun();
        QCOMPARE(f.current()->srcRef.fileNo, 1); // the empty last line breaks in the next file
        QCOMPARE(f.current()->srcRef.lineNo, 0);
        int flagged = 0;
        for (auto* oc = f.asmFe.list->first(); oc; oc = oc->next)
            flagged += oc->breakpoint ? 1 : 0;
        QCOMPARE(flagged, 2);
        // Removed in the editor: gone before the next run.
        f.editor.setBreakpoints(f.path(0), {});
        f.editor.setBreakpoints(f.path(0), {4});
        f.sim.simRun();
        QCOMPARE(f.currentLine(), 4);
    }

    // The instruction list is replaced by the new assembly, so the old instruction pointers no
    // longer count. The reload finds its place again by the line index.
    void reloadKeepsPc()
    {
        SimFixture f({progA});
        QVERIFY(f.init());
        f.sim.simNextInstruction();
        f.sim.simNextInstruction(); // in sub, one entry on the stack
        f.reassemble({progA});
        QVERIFY(f.sim.simReload(&f.cfg));
        QCOMPARE(f.currentLine(), 5);
        // The place must be an instruction of the new list, not just one on the same line.
        QCOMPARE(f.current(), f.asmFe.list->nextOfLineIndex(5));
        QCOMPARE(f.msg.warnings(),
                 QStringList({"Call stack may becomes invalid due to reloading sources to simulator!"}));
        // The warning concerns the whole stack and no single line, so it has no source link.
        QCOMPARE(f.msg.entries[0].srcUrl, nsModMsg::MsgUrl());
        QCOMPARE(f.sim.callStackView()->count(), 1);
        // The return still finds the caller, now in the new list.
        f.sim.simNextInstruction();
        f.sim.simNextInstruction();
        QCOMPARE(f.currentLine(), 2);
    }

    // Scratchpad size, page size and clock are checked in this order, and the message names just
    // the first one that differs. The unchanged values are 64 and 1024.
    void reloadRefusesChangedSettings_data()
    {
        QTest::addColumn<int>("scrpdSize");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<double>("clkFreq");
        QTest::addColumn<QString>("setting");
        QTest::newRow("all three") << 128 << 2048 << 50e6 << "scrpdSize";
        QTest::newRow("page size and clock") << 64 << 2048 << 50e6 << "pageSize";
        QTest::newRow("clock") << 64 << 1024 << 50e6 << "clkFreq";
    }
    void reloadRefusesChangedSettings()
    {
        QFETCH(int, scrpdSize);
        QFETCH(int, pageSize);
        QFETCH(double, clkFreq);
        QFETCH(QString, setting);
        SimFixture f({progA});
        QVERIFY(f.init());
        f.sim.simNextInstruction();
        nsXPBlze6::XPBlze6Config changed = f.cfg;
        changed.scrpdSize = scrpdSize;
        changed.pageSize = pageSize;
        changed.clkFreq = clkFreq;
        // A new vector alone would be accepted. Here it shows that a refused reload takes over
        // none of the new settings.
        changed.intVectorAddr = 0x10;
        QVERIFY(!f.sim.simReload(&changed));
        QCOMPARE(f.msg.errors(), QStringList({"At least one processor settings was changed. Please restart simulator "
                                              "or restore the setting: "
                                              + setting}));
        QCOMPARE(f.sim.config().intVectorAddr, 0x3FF);
        // After the refusal nothing can be executed, but the line of the last instruction is kept
        // aside, so a later reload with the old settings can go on from it.
        QVERIFY(!f.current());
        QCOMPARE(f.sim.savedLineIndex(), 1);
        f.msg.entries.clear();
        // This failed step must not touch the saved line, which the reload below still needs.
        f.sim.simNextInstruction();
        QCOMPARE(f.msg.errors(), QStringList({"No command to execute!"}));
        // Restored settings: the reload finds the line again.
        QVERIFY(f.sim.simReload(&f.cfg));
        QCOMPARE(f.currentLine(), 1);
    }

    // Page count and interrupt vector may change while the simulator is open, unlike the three
    // settings of reloadRefusesChangedSettings.
    void reloadTakesNewPagesAndVector()
    {
        SimFixture f({progA});
        QVERIFY(f.init());
        nsXPBlze6::XPBlze6Config changed = f.cfg;
        changed.pageCount = 3;
        changed.intVectorAddr = 0x10;
        QVERIFY(f.sim.simReload(&changed));
        QCOMPARE(f.sim.pageNames(), QStringList({"SHARED", "PAGE0", "PAGE1", "PAGE2"}));
        QCOMPARE(f.sim.config().intVectorAddr, 0x10);
    }

    void reloadFailures()
    {
        SimFixture f({progA});
        QVERIFY(f.init());
        f.editor.setBreakpoints(f.path(0), {3});
        f.sim.simRun(); // at line 3
        f.reassemble({QStringLiteral("start: LOAD s0, 0x00\n JUMP start")});
        QVERIFY(!f.sim.simReload(&f.cfg));
        QCOMPARE(f.msg.errors(),
                 QStringList({"Can not restore program counter. Please set manually from cursor."}));
        QVERIFY(!f.current());
        // The count is taken before the run, so that an attempt to highlight anything without a
        // current instruction would show.
        const int highlights = f.editor.highlightCount;
        f.sim.simRun();
        QCOMPARE(f.msg.errors().last(), QStringLiteral("No command to execute!"));
        QCOMPARE(f.editor.highlightCount, highlights); // nothing to show without an instruction

        f.asmFe.assembled = false;
        f.msg.entries.clear();
        QVERIFY(!f.sim.simReload(&f.cfg));
        QCOMPARE(f.msg.errors(), QStringList({"Need successfull assembled code for simulation."}));
        QCOMPARE(f.sim.savedLineIndex(), 3);
        // The program grows again: the saved line is found.
        f.asmFe.assembled = true;
        f.reassemble({progA});
        QVERIFY(f.sim.simReload(&f.cfg));
        QCOMPARE(f.currentLine(), 3);
    }

    void setPcFromCursor()
    {
        SimFixture f({progA});
        QVERIFY(f.init());
        // The simulator adds no message of its own in this case; a second one would only repeat
        // the editor's.
        QVERIFY(!f.sim.setPcFromCursor()); // no cursor: the editor reports it
        QVERIFY(f.msg.entries.isEmpty());
        f.editor.cursorPath = f.dir.filePath(QStringLiteral("other.psm"));
        QVERIFY(!f.sim.setPcFromCursor());
        QCOMPARE(f.msg.errors(), QStringList({"The current file not part of the project."}));
        f.editor.cursorPath = f.path(0);
        f.editor.cursor = 7;
        QVERIFY(f.sim.setPcFromCursor());
        QCOMPARE(pcText(f.sim), QStringLiteral("3FF"));
        f.editor.cursor = 20;
        f.msg.entries.clear();
        QVERIFY(!f.sim.setPcFromCursor());
        QCOMPARE(f.msg.errors(), QStringList({"No command to execute!"}));
    }

    // A reset clears registers of both banks, scratchpad, flags, interrupt state and call stack.
    // Clock count, chosen bank and hwbuild value stay as they are.
    void resetKeepsClockBankAndHwbuild()
    {
        SimFixture f({progA});
        nsModAsmFe::IODev* pad = new nsModAsmFe::IODev;
        pad->devName = QStringLiteral("IODEV::SCRPD");
        pad->devType = nsModAsmFe::IODev::devTypeMem;
        pad->memSize = 4;
        pad->simEn = true;
        pad->setInitValue(7, nullptr);
        pad->initDevice();
        f.asmFe.devices.append(pad);
        // The scratchpad takes its first contents from the device with this name, so the name must
        // be in the settings before init. Cell 3 then starts with 7.
        f.cfg.scrpdIODev = pad->devName;
        QVERIFY(f.init());
        int cell = 0;
        f.sim.coreView()->scrpd(3, &cell);
        QCOMPARE(cell, 7);
        f.sim.simNextInstruction();
        f.sim.simNextInstruction();
        // The register is written after the switch to bank 1, so the check of regValue(1, 2) shows
        // that the reset also reaches the second bank.
        f.sim.coreView()->setBank(1);
        f.sim.coreView()->setReg(2, QStringLiteral("x"), 5);
        f.sim.coreView()->setCarryBit(1);
        f.sim.coreView()->hwbldEditor()->setValue(0x42);
        f.sim.simRst();
        QCOMPARE(f.currentLine(), 0);
        QCOMPARE(pcText(f.sim), QStringLiteral("000"));
        QCOMPARE(f.sim.coreView()->regValue(1, 2), 0);
        QCOMPARE(f.sim.coreView()->regValue(0, 0), 0);
        f.sim.coreView()->scrpd(3, &cell);
        // The reset leaves zeros in the scratchpad and does not load the device's initial value 7
        // again.
        QCOMPARE(cell, 0);
        QVERIFY(!f.sim.coreView()->carryBit());
        QCOMPARE(f.sim.coreView()->interrupt(), Int::eIntDisabled);
        QCOMPARE(f.sim.callStackView()->count(), 0);
        // The 4 clocks are those of the two steps made before the reset.
        QCOMPARE(clocks(f.sim), qint64(4));
        QCOMPARE(f.sim.coreView()->bank(), 1);
        int h = 0;
        f.sim.coreView()->hwbld(&h);
        QCOMPARE(h, 0x42);
    }

    // A value typed into a field and not confirmed (the tool buttons take no
    // focus) reaches the program clamped, and the field then shows it.
    void typedValuesReachTheProgramClamped_data()
    {
        // Octal 400 is 256 and decimal 300 is above 255 too, so both are cut to 255. Hex 1b is 27
        // and fits, so it is used unchanged.
        QTest::addColumn<QString>("field"); // reg, scrpd, hwbuild, port
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("used");
        const int bases[] = {8, 10, 16};
        const char* typed[] = {"400", "300", "1b"};
        const int used[] = {255, 255, 0x1B};
        for (const char* field : {"reg", "scrpd", "hwbuild", "port"})
            for (int i = 0; i < 3; ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1 base %2 %3").arg(field).arg(bases[i]).arg(typed[i])))
                    << QString(field) << bases[i] << QString(typed[i]) << used[i];
    }

    void typedValuesReachTheProgramClamped()
    {
        QFETCH(QString, field);
        QFETCH(int, base);
        QFETCH(QString, typed);
        QFETCH(int, used);
        // Each program copies the field under test into s1, so one comparison of s1 serves all
        // four cases. The edit picked below must match the operand: cell 5 for RDMEM and port 0x10
        // for RDPRT.
        const QString program = field == QLatin1String("reg")       ? QStringLiteral("LOAD s1, s0")
                                : field == QLatin1String("scrpd")   ? QStringLiteral("RDMEM s1, 0x05")
                                : field == QLatin1String("hwbuild") ? QStringLiteral("HWBUILD s1")
                                                                    : QStringLiteral("RDPRT s1, 0x10");
        SimFixture f({program + QStringLiteral("\nNOP")});
        // The device must be known before init, which builds the port view from the list.
        f.addDevice(QStringLiteral("IODEV::IN"), nsModAsmFe::IODev::devTypeReg, 0x10, 1);
        QVERIFY(f.init());
        f.sim.setBase(base == 8 ? XPBlze6Sim::eBaseOct : base == 10 ? XPBlze6Sim::eBaseDec : XPBlze6Sim::eBaseHex);
        nsXPBlze6::XPBlze6SimCore* core = f.sim.coreView();
        auto* device = f.sim.portView()->findChild<nsProc::ProcSimIOReg8Bit*>();
        QVERIFY(device);
        nsProc::ProcSimEdtNumeric* edit = field == QLatin1String("reg")       ? core->regView()->row(0, 0).value
                                          : field == QLatin1String("scrpd")   ? core->scrpdView()->cell(5)
                                          : field == QLatin1String("hwbuild") ? core->hwbldEditor()
                                                                              : device->valueField();
        // Selecting the old text makes the typed digits replace it instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        // The field still shows exactly what was typed, so nothing has been clamped before the
        // step.
        QCOMPARE(edit->text(), typed);

        f.sim.simNextInstruction();
        QCOMPARE(f.msg.entries.size(), 0);
        QCOMPARE(core->regValue(0, 1), used);
        // The field is rewritten in its own base: after 400 in octal it shows the text for 255.
        QCOMPARE(edit->text(), edit->valueText(used));
    }

    void ioDevices()
    {
        SimFixture f({progA});
        f.addDevice(QStringLiteral("IODEV::LED"), nsModAsmFe::IODev::devTypeReg, 0x10, 1);
        f.addDevice(QStringLiteral("IODEV::FAR"), nsModAsmFe::IODev::devTypeReg, 300, 1);
        f.addDevice(QStringLiteral("IODEV::FIFO"), nsModAsmFe::IODev::devTypeFifo, 0x20, 1);
        QVERIFY(f.init());
        // LED and FIFO remain. Address 300 is above 255, the highest port, so FAR is left out with
        // a warning and init still succeeds.
        QCOMPARE(f.sim.portView()->ioPlugins().size(), 2);
        QCOMPARE(f.msg.warnings(),
                 QStringList({"IO device IODEV::FAR lies outside the port range and is not simulated."}));

        SimFixture g({progA});
        auto* bad = new nsModAsmFe::IODev;
        // No device type is set here. Unlike an address out of range, this makes init fail.
        bad->devName = QStringLiteral("IODEV::BAD");
        bad->simEn = true;
        g.asmFe.devices.append(bad);
        QVERIFY(!g.init());
        QCOMPARE(g.msg.errors(), QStringList({"Internal error: Unsupported device type for IO Device!"}));

        SimFixture h({progA});
        auto* badMode = new nsModAsmFe::IODev;
        badMode->devName = QStringLiteral("IODEV::MODE");
        badMode->devType = nsModAsmFe::IODev::devTypeReg;
        // The type is valid this time, so init gets as far as the access mode and fails on that.
        badMode->simAccessMode = 7;
        badMode->simEn = true;
        h.asmFe.devices.append(badMode);
        QVERIFY(!h.init());
        QCOMPARE(h.msg.errors(), QStringList({"Internal error: Unsupported direction for IODevice!"}));
    }

    // The ids stand in the order of the message type values, so the index is the type. Types 4 to
    // 12, from the call stack overflow to the hwbuild read, concern the instruction being executed
    // and link to its line.
    void sourceLinks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("linked");
        const char* ids[] = {"errNoOpcodeToExec", "errNoOpcodeAtIntVect", "errNoOpcodeAssembled",
                             "warnCallStackInvalidDueToReload", "errCallStackOverflow", "errCallStackEmpty",
                             "errCallStackInvalidRetAddr", "errScrpdRd", "errScrpdWr", "warnIODevAddedToRd",
                             "errIODevRd", "errRegRd", "errHwBuildRd", "errProcSetChanged", "errPcRestore",
                             "errPcNoPrjFile"};
        for (int t = 0; t < 16; ++t)
            QTest::newRow(ids[t]) << t << QString::fromLatin1(ids[t]) << (t >= 4 && t <= 12);
    }
    void sourceLinks()
    {
        QFETCH(int, type);
        QFETCH(QString, id);
        QFETCH(bool, linked);
        SimFixture f({progA});
        QVERIFY(f.init());
        f.sim.simNextInstruction(); // current: line 1
        f.sim.signMsg(XPBlze6Sim::eMsgType_t(type), QStringLiteral("s3"), 5);
        QCOMPARE(f.msg.entries.size(), 1);
        const FakeMsg::Entry& e = f.msg.entries[0];
        QCOMPARE(e.hlpUrl.fragment(), id);
        // Types 3 and 9, the reload note and the added device, are the two warnings; the rest are
        // not.
        QCOMPARE(e.type == ModMsgHookIf::eMsgTypeWarning, type == 3 || type == 9);
        if (linked) {
            // The name shown to the user counts lines from 1, the fragment of the link from 0. The
            // same line is therefore 2 here and 1 below.
            QCOMPARE(e.srcUrl.displayName(), QStringLiteral("src/file0.psm#2"));
            QCOMPARE(e.srcUrl.scheme(), QStringLiteral("file"));
            QCOMPARE(e.srcUrl.path(), f.path(0));
            QCOMPARE(e.srcUrl.fragment(), QStringLiteral("1"));
        } else {
            QVERIFY(e.srcUrl.isEmpty());
        }
        // The number argument goes into the text of type 1 and the string argument into that of
        // type 11.
        if (type == 1)
            QCOMPARE(e.text, QStringLiteral("No instruction at interrupt vector: 5"));
        if (type == 11)
            QCOMPARE(e.text, QStringLiteral("Can not get value of register: s3"));
    }

    void baseReachesEveryView_data()
    {
        // The column holds the values of the enumeration, 0, 1 and 2, not the radix. Any width
        // difference shows in pc: address 3 takes four digits in octal and decimal and three in
        // hex.
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pc");
        QTest::newRow("oct") << 0 << "OCT" << "0003";
        QTest::newRow("dec") << 1 << "DEC" << "0003";
        QTest::newRow("hex") << 2 << "HEX" << "003";
        QTest::newRow("other acts as hex") << 7 << "HEX" << "003";
    }
    void baseReachesEveryView()
    {
        QFETCH(int, base);
        SimFixture f({progA});
        QVERIFY(f.init());
        f.editor.setBreakpoints(f.path(0), {3});
        f.sim.simRun();
        f.sim.setBase(XPBlze6Sim::eBase_t(10)); // first decimal, so the switch back is seen
        f.sim.setBase(XPBlze6Sim::eBase_t(1));
        f.sim.setBase(XPBlze6Sim::eBase_t(base));
        QTEST(f.sim.statusBar()->findChild<QLabel*>(QStringLiteral("simValueFormat"))->text(), "text");
        QTEST(pcText(f.sim), "pc");
        QCOMPARE(f.sim.coreView()->regView()->row(0, 1).value->base(), base == 0 ? 8 : base == 1 ? 10 : 16);
    }

    // Focus on one of the simulator's views brings both the core view and the call-stack view
    // forward and clears the messages. Focus for another plugin must do neither.
    void focusBringsViewsForward()
    {
        SimFixture f({progA});
        QVERIFY(f.init());
        // Both docks are emptied in the record first, so a view found there later was put there by
        // setFocus.
        f.gui.current[4] = nullptr;
        f.gui.current[6] = nullptr;
        f.msg.entries.append({ModMsgHookIf::eMsgTypeInfo, QStringLiteral("old"), QUrl(), nsModMsg::MsgUrl()});
        ModGuiPluginIf* stranger = nullptr;
        f.sim.setFocus(ModGuiHookIf::eLocationDockLeft, stranger, nullptr);
        QVERIFY(!f.gui.current[4]);
        QCOMPARE(f.msg.entries.size(), 1);
        f.sim.setFocus(ModGuiHookIf::eLocationDockLeft, &f.sim, f.sim.coreView());
        QCOMPARE(f.gui.current[4].data(), static_cast<QWidget*>(f.sim.coreView()));
        QCOMPARE(f.gui.current[6].data(), static_cast<QWidget*>(f.sim.callStackView()));
        QVERIFY(f.msg.entries.isEmpty());
    }

    // The real window areas: a write brings the core view forward, and the focus
    // round trip through the GUI service settles.
    void realWindowAreas()
    {
        QMainWindow window;
        auto* gui = new nsModGui::ModGui(&window);
        SimFixture f({progA});
        // The fixture has connected the simulator to its own recording service. That link is cut
        // first, so the real service can take its place before init adds the views.
        f.sim.ModGuiPluginIf::hook = nullptr;
        gui->registerPlugin(static_cast<ModGuiPluginIf*>(&f.sim));
        QVERIFY(f.init());
        QVERIFY(gui->hasWidget(ModGuiHookIf::eLocationDockLeft, f.sim.coreView()));
        QVERIFY(gui->hasWidget(ModGuiHookIf::eLocationDockRight, f.sim.portView()));
        QVERIFY(gui->hasWidget(ModGuiHookIf::eLocationDockBottom, f.sim.callStackView()));
        QVERIFY(gui->hasWidget(ModGuiHookIf::eLocationStatusBar2, f.sim.statusBar()));
        // A second widget in the left dock hides the core view, so that the write in the next step
        // has something to bring forward.
        QWidget other;
        gui->addWidget(nullptr, ModGuiHookIf::eLocationDockLeft, &other, QStringLiteral("other"));
        QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationDockLeft), &other);
        f.msg.entries.append({ModMsgHookIf::eMsgTypeInfo, QStringLiteral("old"), QUrl(), nsModMsg::MsgUrl()});
        f.sim.simNextInstruction(); // writes s0
        QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationDockLeft), static_cast<QWidget*>(f.sim.coreView()));
        QVERIFY(f.msg.entries.isEmpty()); // the simulator's views got the focus
        // The widget is a local object, so it leaves the window while it still exists.
        gui->removeWidget(&other);
        // The views are removed while the plugin is still registered, since simExit needs the
        // service for that.
        f.sim.simExit();
        QVERIFY(!gui->hasWidget(ModGuiHookIf::eLocationDockLeft, f.sim.coreView()));
        gui->unregisterPlugin(static_cast<ModGuiPluginIf*>(&f.sim));
    }

    void unknownMessageAndInternalError()
    {
        SimFixture f({progA});
        // The sixteen known types run from 0 to 15, so 16 is the first value without a text. It
        // gives an internal error with no help page, and needs no init.
        f.sim.signMsg(XPBlze6Sim::eMsgType_t(16));
        QCOMPARE(f.msg.errors(), QStringList({"Internal error: Unsupported simulator message."}));
        QVERIFY(f.msg.entries[0].hlpUrl.isEmpty());
    }

    // An unsupported instruction is reported and not skipped: the program counter stays on it and
    // no clocks are counted.
    void unsupportedKinds()
    {
        SimFixture f({QStringLiteral("CLR s0\nBOGUS s1")});
        QVERIFY(f.init());
        f.sim.simNextInstruction();
        QCOMPARE(f.msg.errors(), QStringList({"Unsupported instruction: CLR"}));
        QCOMPARE(f.currentLine(), 0);
        QCOMPARE(clocks(f.sim), qint64(0));
    }

    // An unresolved label stops the step before any clock is counted, and the instruction stays
    // current. A return on an empty stack does count its 2 clocks and leaves no current
    // instruction, so the cursor has to set one before each further step.
    void flowErrors()
    {
        SimFixture f({QStringLiteral("JUMP NZ, nowhere\nRET\nRETI DISABLE\nRET")});
        QVERIFY(f.init());
        f.sim.coreView()->setZeroBit(1); // not taken, the label still has to resolve
        f.sim.simNextInstruction();
        QCOMPARE(f.msg.errors(), QStringList({"Internal error: Label is not resolved: nowhere"}));
        QCOMPARE(f.currentLine(), 0);
        f.msg.entries.clear();
        f.editor.cursorPath = f.path(0);
        f.editor.cursor = 1;
        QVERIFY(f.sim.setPcFromCursor());
        f.sim.simNextInstruction(); // RET on an empty stack
        QCOMPARE(f.msg.errors(),
                 QStringList({"Internal error: Zero program pointer!", "Call stack is empty! Nothing to return."}));
        // These 2 clocks are from the RET alone; the failed JUMP before it has added none.
        QCOMPARE(clocks(f.sim), qint64(2));
        QVERIFY(!f.current());
        f.editor.cursor = 2;
        QVERIFY(f.sim.setPcFromCursor());
        f.msg.entries.clear();
        f.sim.simNextInstruction(); // RETI on an empty stack
        QCOMPARE(f.msg.errors(),
                 QStringList({"Internal error: Zero program pointer!", "Call stack is empty! Nothing to return."}));
        QCOMPARE(clocks(f.sim), qint64(4));
        QCOMPARE(f.sim.coreView()->interrupt(), Int::eIntDisabled);
    }

    // RETI resumes the stored instruction, which after a CALL is the CALL itself. It also brings
    // back the flags saved by the CALL, here the carry that was cleared in between.
    void retiAfterCallRunsTheCallAgain()
    {
        SimFixture f({QStringLiteral("start: CALL sub\n NOP\nsub: RETI DISABLE")});
        QVERIFY(f.init());
        f.sim.coreView()->setCarryBit(1);
        f.sim.simNextInstruction();
        f.sim.coreView()->setCarryBit(0);
        f.sim.simNextInstruction();
        QCOMPARE(f.currentLine(), 0);
        QVERIFY(f.sim.coreView()->carryBit());
        QCOMPARE(f.sim.callStackView()->count(), 0);
    }

    // The instruction is executed and counted before the missing successor is noticed. Only the
    // following step finds nothing to execute.
    void lastInstructionLeavesNoCurrent()
    {
        SimFixture f({QStringLiteral("NOP")});
        QVERIFY(f.init());
        f.sim.simNextInstruction();
        QCOMPARE(f.msg.errors(), QStringList({"Internal error: Zero program pointer!"}));
        QCOMPARE(clocks(f.sim), qint64(2));
        f.sim.simNextInstruction();
        QCOMPARE(f.msg.errors().last(), QStringLiteral("No command to execute!"));
    }

    void registerNotesAndHighlights()
    {
        SimFixture f({QStringLiteral("LOAD s3, s2\nLOAD s4, (s3)\nLOAD s5, 0x07")});
        QVERIFY(f.init());
        // The value is put in by hand before the command. The step clears such marks when it
        // begins, which is why s2 is not red below.
        f.sim.coreView()->setReg(2, QString(), 0x21);
        f.sim.simNextInstruction();
        nsXPBlze6::XPBlze6SimCore* core = f.sim.coreView();
        QCOMPARE(core->regValue(0, 3), 0x21);
        QCOMPARE(core->regNote(0, 2), QStringLiteral("s2"));
        QCOMPARE(core->regNote(0, 3), QStringLiteral("s3"));
        // The text colour marks a written register. A register that is only read gets its note but
        // no colour.
        auto red = [&](int i) { return core->regView()->row(0, i).value->palette().color(QPalette::Text) == QColor(Qt::red); };
        QVERIFY(red(3));
        QVERIFY(!red(2));
        f.sim.simNextInstruction();
        // The operand in brackets yields the value of s3 itself, 0x21, and the note of s3 keeps
        // the brackets.
        QCOMPARE(core->regValue(0, 4), 0x21);
        QCOMPARE(core->regNote(0, 3), QStringLiteral("(s3)"));
        QVERIFY(!red(3)); // the command cleared the earlier highlights
        QVERIFY(red(4));
    }

    // Marks go only when a command begins: after a run every change of the run is marked.
    void runMarksEveryChange()
    {
        SimFixture f({QStringLiteral("LOAD s1, 1\n"
                                     "LOAD s2, 2\n"
                                     "LOAD s3, 3\n"
                                     "WRMEM s3, 9\n"
                                     "stop: JUMP stop")});
        QVERIFY(f.init());
        // The breakpoint on the final JUMP ends the run after all four writes.
        f.editor.setBreakpoints(f.path(0), {4});
        f.sim.simRun();
        QCOMPARE(f.currentLine(), 4);
        nsXPBlze6::XPBlze6SimCore* core = f.sim.coreView();
        auto red = [](QWidget* w) { return w->palette().color(QPalette::Text) == QColor(Qt::red); };
        QList<int> marked;
        for (int i = 0; i < 16; ++i)
            if (red(core->regView()->row(0, i).value))
                marked << i;
        QCOMPARE(marked, QList<int>({1, 2, 3}));
        QVERIFY(red(core->scrpdView()->cell(9)));
        // The JUMP writes nothing, so the marks can only have gone because a new command began.
        f.sim.simNextInstruction();
        QVERIFY(!red(core->regView()->row(0, 3).value));
        QVERIFY(!red(core->scrpdView()->cell(9)));
    }

    void endlessLoopStoppedByTimer()
    {
        SimFixture f({QStringLiteral("loop: JUMP loop")});
        QVERIFY(f.init());
        bool sawRunning = false;
        // The timer must be set up before the run. simRun does not return until it is stopped, but
        // it lets events through, so the timer fires inside it.
        QTimer::singleShot(100, [&] {
            sawRunning = f.sim.isRunning();
            f.sim.simStop();
        });
        f.sim.simRun();
        QVERIFY(sawRunning);
        QVERIFY(!f.sim.isRunning());
        QVERIFY(clocks(f.sim) > 0);
        QCOMPARE(f.currentLine(), 0);
    }

    void userEditsDuringRunCount()
    {
        // A register typed in during a pause is what the next instruction
        // reads, also where the pause left the views as they were.
        nsSimStepRun::OnlyLightPauses light;
        SimFixture f({QStringLiteral("loop: LOAD s1, s0\n JUMP loop")});
        QVERIFY(f.init());
        nsProc::ProcSimEdtNumeric* field = f.sim.coreView()->regView()->row(0, 0).value;
        // The digits are typed without Enter, as in typedValuesReachTheProgramClamped. The endless
        // loop copies s0 to s1, so the value shows up in s1 on the next round.
        QTimer::singleShot(50, [&] {
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("5A"));
        });
        QTimer::singleShot(150, [&] { f.sim.simStop(); });
        f.sim.simRun();
        QCOMPARE(f.sim.coreView()->regValue(0, 1), 0x5A);
    }

    void lightPausesShowTheRunWhenLookedAt()
    {
        // Between write-backs the views show an earlier state; the user's
        // first click, a command or a state report brings them up to the run,
        // which goes on from there.
        nsSimStepRun::OnlyLightPauses light;
        SimFixture f({QStringLiteral("loop: ADD s0, 01\n JUMP loop")});
        QVERIFY(f.init());
        qint64 before = -1;
        qint64 clicked = -1;
        int s0 = -1;
        QTimer::singleShot(50, [&] {
            // Read ahead of the click, so it gives what the status bar showed untouched: still the
            // 0 from the start.
            before = clocks(f.sim);
            QTest::mouseClick(f.sim.statusBar(), Qt::LeftButton);
            clicked = clocks(f.sim);
            s0 = f.sim.coreView()->regValue(0, 0);
            QTimer::singleShot(50, [&] { f.sim.simStop(); });
        });
        f.sim.simRun();
        QCOMPARE(before, 0);
        QVERIFY(clicked > 0);
        // ADD and JUMP take turns, beginning with ADD, so n executed instructions contain (n + 1)
        // / 2 additions. With 1026 clocks that is 513 instructions and 257 additions, and the
        // 8-bit register holds 1. Register and clock count must belong to the same moment for this
        // to hold.
        QCOMPARE(qint64(s0), (clicked / 2 + 1) / 2 % 256);
        const qint64 end = clocks(f.sim);
        // The click only refreshes the views; a larger count at the end shows that the run went on
        // after it.
        QVERIFY(end > clicked);
        QCOMPARE(qint64(f.sim.coreView()->regValue(0, 0)), (end / 2 + 1) / 2 % 256);
    }

    void resetDuringRunEndsIt()
    {
        // Both as the control makes them: the reset a command of its own
        // inside the run's pause.
        SimFixture f({QStringLiteral("start: NOP\nloop: LOAD s1, 0x01\n JUMP loop")});
        QVERIFY(f.init());
        QTimer::singleShot(80, &f.sim, [&] { f.asCommand([&] { f.sim.simRst(); }); });
        f.asCommand([&] { f.sim.simRun(); });
        QVERIFY(!f.sim.isRunning());
        QCOMPARE(f.currentLine(), 0);
        // Nothing from before the reset came back.
        QCOMPARE(f.sim.coreView()->regValue(0, 1), 0);
    }

    void assemblyDuringRunWaitsForIt()
    {
        // The run stops at its next pause; the new program replaces the one
        // it ran on only once the run has returned, and the simulator reloads
        // it before the command's caller goes on.
        SimFixture f({QStringLiteral("start: NOP\nloop: LOAD s1, 0x01\n JUMP loop")});
        QVERIFY(f.init());
        // The pointer serves only for comparing. The list behind it may be gone once the new
        // program is in place, so it must not be followed.
        const nsModAsmFe::OpcodeList* old = f.asmFe.list.get();
        bool putOff = false;
        bool oldAfterRun = false;
        QTimer::singleShot(80, &f.sim, [&] {
            putOff = f.assemble({QStringLiteral("start: NOP\nloop: LOAD s1, 0x02\n JUMP loop")});
        });
        f.asCommand([&] {
            f.sim.simRun();
            // Read right after the run has returned but still inside the command, the moment at
            // which the old list must still be in place.
            oldAfterRun = f.asmFe.list.get() == old;
        });
        QVERIFY(putOff);
        QVERIFY(oldAfterRun);
        QVERIFY(f.asmFe.list.get() != old);
        QVERIFY(!f.sim.isRunning());
        QVERIFY(f.current());
        // The pause may come at any of the three instructions, so each of them is a valid place
        // after the reload.
        QVERIFY(f.current() == f.asmFe.list->first() || f.current() == f.asmFe.list->first()->next
                || f.current() == f.asmFe.list->first()->next->next);
        // Two steps are enough from any of the three places to execute the new LOAD: NOP and LOAD,
        // LOAD and JUMP, or JUMP and LOAD.
        f.sim.simNextInstruction();
        f.sim.simNextInstruction();
        QCOMPARE(f.sim.coreView()->regValue(0, 1), 2);
    }

    void longRunWritesViewsRarely()
    {
        SimFixture f({QStringLiteral("loop: LOAD s1, 0x01\n NOP\n JUMP loop")});
        QVERIFY(f.init());
        QSignalSpy changes(f.sim.coreView(), &nsXPBlze6::XPBlze6SimCore::contentChanged);
        QTimer poll;
        // The status bar moves only when the run writes its state back, so this poll also relies
        // on that happening now and then. 2000000 clocks are 1000000 instructions.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (f.sim.statusBar()->clockCount() >= 2000000)
                f.sim.simStop();
        });
        poll.start(5);
        // Setting up the simulator writes state as well, so only the writes from here on are
        // counted.
        const int writesBefore = f.sim.stateWriteCount();
        f.sim.simRun();
        const qint64 executed = clocks(f.sim) / 2;
        QVERIFY(executed >= 1000000);
        // For 1000000 instructions this allows fewer than 10000 writes, so views written on every
        // step would fail by far.
        QVERIFY(f.sim.stateWriteCount() - writesBefore < executed / 100);
        QVERIFY(changes.count() < executed / 100);
    }

private:
    // Runs one row of commands_data on a fresh fixture. It is not a slot of its own, so QtTest
    // does not call it directly; commands calls it several times for the same row.
    void commandRow(bool inSlots)
    {
        QFETCH(QString, program);
        QFETCH(QList<int>, breakpoints);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, command);
        SimFixture f({program});
        // The mode is chosen before init, so the program is handled that way from its first
        // instruction.
        if (inSlots)
            f.sim.setSlotsFrom(0);
        QVERIFY(f.init());
        if (!breakpoints.isEmpty())
            f.editor.setBreakpoints(f.path(0), breakpoints);
        for (QChar c : before) {
            if (c == QLatin1Char('n'))
                f.sim.simNextInstruction();
            else
                f.sim.simInt();
        }
        // Set after the steps in the before column, so the cursor affects only the command under
        // test.
        if (cursor >= 0) {
            f.editor.cursorPath = f.path(0);
            f.editor.cursor = cursor;
        }
        // A run that misses its stop would go on for ever: stopped after a
        // while, it fails below.
        QTimer guard;
        // A single-shot timer is inactive once it has fired. The check after the command uses that
        // to tell a proper stop from one forced by the guard.
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&f] { f.sim.simStop(); });
        guard.start(5000);
        ::command(f.sim, command);
        QVERIFY(guard.isActive());
        QTEST(f.currentLine(), "stopLine");
        QTEST(pcText(f.sim), "pc");
        QTEST(int(clocks(f.sim)), "clockCount");
        QTEST(f.sim.callStackView()->count(), "depth");
        QVERIFY(!f.sim.isRunning());
    }
};

QTEST_MAIN(TestXPBlze6Sim)
#include "tst_xpblze6sim.moc"
