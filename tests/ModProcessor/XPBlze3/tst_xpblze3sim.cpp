// The PicoBlaze 3 simulator where it differs from the PicoBlaze 6 one: the
// core view, ADDC/SUBC flags, refused kinds and operand forms, the highlight
// of the last instruction only, reload checks, focus order, interrupts.

#include "XPBlze3SimFixture.h"

#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"
#include "ModProcessor/ProcCommon/ProcSimScrpd.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCoreReg.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

using Int = nsProc::ProcSimEdtInterrupt;

namespace
{
// Reads the simulated clock count from the status bar. An executed instruction adds two clocks in
// these tests, so five steps give 10, and a refused instruction leaves the count at 0.
qint64 clocks(Sim3Fixture& f)
{
    return f.sim.statusBar()->clockCount();
}

// The vector jumps to a routine elsewhere in the page.
const QString progInt = QStringLiteral("start: INT ENABLE\n"
                                       "       LOAD s0, 0x01\n"
                                       "       LOAD s1, 0x02\n"
                                       "       JUMP start\n"
                                       "       ORG 0x3F0\n"
                                       "isr:   LOAD s2, 0x33\n"
                                       "       ADD s2, 0xCD\n"
                                       "       RETI ENABLE\n"
                                       "       ORG 0x3FF\n"
                                       "       JUMP isr");

/// Records the order in which views are brought forward.
class OrderGui : public FakeGui
{
public:
    // Notes the widget first and then lets the base class act, so the simulator still gets the
    // fake's usual behaviour while the order is recorded.
    void setCurrentWidget(QWidget* widget) override
    {
        calls << widget;
        FakeGui::setCurrentWidget(widget);
    }
    QList<QWidget*> calls;
};
} // namespace

// Tests of one simulator driven through its views. A test builds its own fixture from a small
// program text, changes settings in f.cfg if it needs to, and then calls init(), which hands the
// settings to the simulator. After that it steps or runs and reads registers, flags, clocks and
// messages back. No state passes from one test to the next. Line numbers in the checks count from
// 0 within the program text.
class TestXPBlze3Sim : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the other tests, so the application setup is in place
    // before the first fixture creates widgets.
    void initTestCase() { nsTestSupport::initApp(); }

    void coreViewHasOneRegisterSetAnd64Cells()
    {
        Sim3Fixture f({QStringLiteral("NOP")});
        // Asks for more than the core offers and has to be set before init(). The core, its
        // scratch pad view and the simulator's own configuration must all come out at 64.
        f.cfg.scrpdSize = 128;
        QVERIFY(f.init());
        QCOMPARE(f.core()->scrpdSize(), 64);
        QCOMPARE(f.core()->scrpdView()->size(), 64);
        QVERIFY(!f.core()->hwbldEditor());
        QVERIFY(!f.core()->hwbld(nullptr));
        // The bank selector still exists as an object and is merely hidden. isHidden() reports the
        // explicit hiding, whereas isVisible() would also be false just because a parent is not
        // shown.
        QVERIFY(f.core()->regView()->bankSelector()->isHidden());
        // The captions must be gone as well, or a label would stand beside a control that is
        // absent or hidden.
        for (QLabel* label : f.core()->findChildren<QLabel*>()) {
            QVERIFY(label->text() != QStringLiteral("HWBuild:"));
            QVERIFY(label->text() != QStringLiteral("Bank:"));
        }
        QCOMPARE(f.sim.config().scrpdSize, 64);
    }

    // ADDC and SUBC take Zero from their own result (PicoBlaze 6 ANDs it with Z before).
    void addcSubcZeroFromResult()
    {
        // Trace: s0 becomes 5, then 6 with Z 0 and C 0. ADDC s1 gives 0 + 0 + 0 = 0 and sets Z,
        // although Z was 0 before. SUBC s2 gives 0 - 0xFF = 0x01 with a borrow, so C 1 and Z 0.
        // SUBC s3 gives 0 - 0xFF - 1 = -0x100, which wraps to 0x00 with C 1 and Z 1.
        Sim3Fixture f({QStringLiteral("LOAD s0, 0x05\nADD s0, 0x01\nADDC s1, 0x00\nSUBC s2, 0xFF\nSUBC s3, 0xFF\nNOP")});
        QVERIFY(f.init());
        for (int i = 0; i < 3; ++i)
            f.sim.simNextInstruction();
        // This is the deciding check for ADDC: ADD left Z at 0, so a Zero flag combined with its
        // earlier value would still be 0 here.
        QVERIFY(f.core()->zeroBit());
        f.sim.simNextInstruction();
        f.sim.simNextInstruction();
        QCOMPARE(f.reg(0), 0x06);
        QCOMPARE(f.reg(1), 0x00);
        QCOMPARE(f.reg(2), 0x01);
        QCOMPARE(f.reg(3), 0x00);
        QVERIFY(f.core()->carryBit());
        // The same check for SUBC: s2 = 0x01 had cleared Z just before, and the zero result in s3
        // must set it again.
        QVERIFY(f.core()->zeroBit());
        QCOMPARE(clocks(f), qint64(10));
        QVERIFY(f.msg.errors().isEmpty());
    }

    void compare_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("carry");
        QTest::addColumn<bool>("zero");
        // Carry acts as the borrow of a - b: 3 - 4 borrows and sets it, 4 - 3 does not, and equal
        // values set Zero alone.
        QTest::newRow("3, 4") << 3 << 4 << true << false;
        QTest::newRow("4, 3") << 4 << 3 << false << false;
        QTest::newRow("equal") << 7 << 7 << false << true;
    }
    void compare()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, carry);
        QFETCH(bool, zero);
        // Compares the same two values twice, first with a register as second operand and then
        // with a constant. Both forms must give the same flags.
        Sim3Fixture f({QStringLiteral("COMP s0, s1\nCOMP s0, %1").arg(b)});
        QVERIFY(f.init());
        f.core()->setReg(0, QString(), a);
        f.core()->setReg(1, QString(), b);
        // Both flags start opposite to the expected result, so an instruction that leaves a flag
        // untouched fails. For 3 and 4, C goes from 0 to 1 and Z from 1 to 0.
        f.core()->setCarryBit(!carry);
        f.core()->setZeroBit(!zero);
        f.sim.simNextInstruction();
        QCOMPARE(f.core()->carryBit(), carry);
        QCOMPARE(f.core()->zeroBit(), zero);
        f.sim.simNextInstruction();
        QCOMPARE(f.core()->carryBit(), carry);
        QCOMPARE(f.core()->zeroBit(), zero);
        // A compare sets flags without storing the difference, so s0 must still hold a after both
        // instructions.
        QCOMPARE(f.reg(0), a);
    }

    // Instructions the PicoBlaze 3 does not have; nothing executes, the PC stays.
    void refusedKinds_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        // These kinds are refused whatever their operands. The message names the mnemonic alone,
        // which section() cuts out as the first word: "LOADRET s0, 0x01" gives "LOADRET".
        for (const char* line : {"COMPC s0, s1", "TESTC s0, 0x01", "STAR s0, s1", "REGBANK B", "HWBUILD s0",
                                 "LOADRET s0, 0x01", "CLR s0", "SET s0"})
            QTest::newRow(line) << QString(line)
                                << QStringLiteral("Unsupported instruction: %1").arg(QString(line).section(' ', 0, 0));
        // From here on the instruction kind is supported but the operand form is not: JUMP and
        // CALL take a label, and WRPRT needs a register as its source. The error therefore
        // concerns the argument.
        QTest::newRow("register-pair jump") << "JUMP (s0), (s1)" << "Internal error: Unsupported argument!";
        QTest::newRow("register-pair call") << "CALL (s0), (s1)" << "Internal error: Unsupported argument!";
        QTest::newRow("output of a number") << "WRPRT 0x12, 0x04" << "Internal error: Argument is no register: 0x12";
    }
    void refusedKinds()
    {
        QFETCH(QString, line);
        QFETCH(QString, error);
        Sim3Fixture f({line + QStringLiteral("\nNOP")});
        QVERIFY(f.init());
        // A value that an executed instruction would disturb: CLR would leave 0 and LOADRET 0x01,
        // so an unchanged 0x12 shows that s0 was not written.
        f.core()->setReg(0, QString(), 0x12);
        f.sim.simNextInstruction();
        // Comparing the whole list also requires that the refusal is reported exactly once.
        QCOMPARE(f.msg.errors(), QStringList({error}));
        QCOMPARE(f.currentLine(), 0);
        QCOMPARE(clocks(f), qint64(0));
        QCOMPARE(f.reg(0), 0x12);
        // A refused CALL must not leave a return address behind.
        QCOMPARE(f.sim.callStackView()->count(), 0);
        // Index 0 is the first bank, so a refused REGBANK B has not moved the selector either.
        QVERIFY(!f.core()->regView()->bankSelector()->currentIndex());
    }

    void labelJumpsCallsAndOutput()
    {
        Sim3Fixture f({QStringLiteral("start: CALL sub\n"
                                      "       JUMP NZ, start\n"
                                      "       NOP\n"
                                      "sub:   LOAD s0, 0x2A\n"
                                      "       WRPRT s0, 0x04\n"
                                      "       RET")});
        QVERIFY(f.init());
        f.core()->setZeroBit(1);
        for (int i = 0; i < 5; ++i)
            f.sim.simNextInstruction();
        QVERIFY(f.msg.errors().isEmpty());
        QCOMPARE(f.currentLine(), 2);
        // One write to one port address must give exactly one entry in the port view, and its last
        // value is what s0 held.
        QCOMPARE(f.sim.portView()->ioPlugins().size(), 1);
        auto* fifo = dynamic_cast<nsProc::ProcSimIOFifo*>(f.sim.portView()->ioPlugins().at(0));
        QVERIFY(fifo);
        QCOMPARE(fifo->lastValueField()->value(), 0x2A);
        QCOMPARE(clocks(f), qint64(10));
    }

    // Highlights are removed before every instruction: after a run only the
    // last instruction's writes are red.
    void highlightsOnlyTheLastInstruction()
    {
        Sim3Fixture f({QStringLiteral("start: LOAD s1, 0x01\n"
                                      "       LOAD s2, 0x02\n"
                                      "       ADD s3, 0x03\n"
                                      "       LOAD s4, 0x04\n"
                                      "       NOP\n"
                                      "       JUMP start")});
        QVERIFY(f.init());
        f.editor.setBreakpoints(f.path(0), {3});
        f.sim.simRun();
        QCOMPARE(f.currentLine(), 3);
        QCOMPARE(f.reg(1), 1);
        QCOMPARE(f.reg(3), 3);
        // s1 was written in the same run, as its value shows, but two instructions before the
        // stop, so its mark has to be gone.
        QVERIFY(!f.red(1));
        QVERIFY(!f.red(2));
        QVERIFY(f.red(3));
        f.sim.simNextInstruction();
        QVERIFY(!f.red(3));
        QVERIFY(f.red(4));
        // An instruction writing nothing leaves nothing red; reset does not clear separately.
        f.sim.simNextInstruction();
        // NOP wrote nothing, yet the mark of LOAD s4 must disappear, so the clearing cannot depend
        // on a new write.
        QVERIFY(!f.red(4));
    }

    // The same for ports: writes of earlier instructions of a run are shown, not marked.
    void portHighlightOnlyTheLastInstruction()
    {
        Sim3Fixture f({QStringLiteral("WRPRT s0, 0x01\nWRPRT s1, 0x02\nNOP\nWRPRT s1, 0x01\nNOP")});
        QVERIFY(f.init());
        f.core()->setReg(0, QString(), 0x11);
        f.core()->setReg(1, QString(), 0x22);
        f.editor.setBreakpoints(f.path(0), {2, 4});
        f.sim.simRun();
        QCOMPARE(f.currentLine(), 2);
        QCOMPARE(f.sim.portView()->ioPlugins().size(), 2);
        auto field = [&](int i) {
            return dynamic_cast<nsProc::ProcSimIOFifo*>(f.sim.portView()->ioPlugins().at(i))->lastValueField();
        };
        // The mark is the red text colour of the field, read from its palette.
        auto marked = [&](int i) { return field(i)->palette().color(QPalette::Text) == QColor(Qt::red); };
        QCOMPARE(field(0)->value(), 0x11);
        QCOMPARE(field(1)->value(), 0x22);
        // Entry 0 is port 1 and entry 1 is port 2. Both show their values, but the write to port 2
        // came last and is the one marked.
        QVERIFY(!marked(0));
        QVERIFY(marked(1));
        f.sim.simRun(); // NOP, then WRPRT to port 1
        QCOMPARE(f.currentLine(), 4);
        QCOMPARE(field(0)->value(), 0x22);
        QVERIFY(marked(0));
        QVERIFY(!marked(1));
    }

    void reloadChecks_data()
    {
        QTest::addColumn<int>("scrpdSize");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<double>("clkFreq");
        QTest::addColumn<QString>("setting");
        // Both settings differ here, but the message names pageSize alone: the page size is
        // checked before the clock and the first difference ends the check.
        QTest::newRow("page size and clock") << 64 << 2048 << 50e6 << "pageSize";
        QTest::newRow("clock") << 64 << 1024 << 50e6 << "clkFreq";
        // Page size and clock stay as they were. The scratch pad size may differ because the
        // simulator uses 64 in any case.
        QTest::newRow("scratch pad size accepted") << 128 << 1024 << 10e6 << "";
    }
    void reloadChecks()
    {
        QFETCH(int, scrpdSize);
        QFETCH(int, pageSize);
        QFETCH(double, clkFreq);
        QFETCH(QString, setting);
        Sim3Fixture f({QStringLiteral("NOP\nNOP\nNOP")});
        f.cfg.clkFreq = 10e6;
        QVERIFY(f.init());
        f.sim.simNextInstruction();
        // A copy, so that f.cfg still holds the settings used by init() and can serve as the
        // restored configuration at the end.
        nsXPBlze3::XPBlze3Config changed = f.cfg;
        changed.scrpdSize = scrpdSize;
        changed.pageSize = pageSize;
        changed.clkFreq = clkFreq;
        if (setting.isEmpty()) {
            QVERIFY(f.sim.simReload(&changed));
            QVERIFY(f.msg.errors().isEmpty());
            QCOMPARE(f.currentLine(), 1);
            QCOMPARE(f.core()->scrpdSize(), 64);
            return;
        }
        QVERIFY(!f.sim.simReload(&changed));
        QCOMPARE(f.msg.errors(), QStringList({"At least one processor settings was changed. Please restart simulator "
                                              "or restore the setting: "
                                              + setting}));
        QCOMPARE(f.msg.entries.last().hlpUrl, QUrl(QStringLiteral("pageid://XPBlze3SimMessages#errProcSetChanged")));
        QVERIFY(!f.current());
        QVERIFY(f.sim.simReload(&f.cfg));
        QCOMPARE(f.currentLine(), 1);
    }

    void focusOrder_data()
    {
        QTest::addColumn<bool>("stackCurrent");
        QTest::newRow("core became current") << false;
        QTest::newRow("call stack became current") << true;
    }
    void focusOrder()
    {
        QFETCH(bool, stackCurrent);
        // Declared before the fixture and so destroyed after it. The hook stays valid even if a
        // failing check returns before the fixture's own GUI is put back.
        OrderGui order;
        Sim3Fixture f({QStringLiteral("NOP")});
        QVERIFY(f.init());
        // Swapped in after init(), so calls made while the views are set up do not enter the
        // record.
        f.sim.ModGuiPluginIf::hook = &order;
        QWidget* current = stackCurrent ? static_cast<QWidget*>(f.sim.callStackView()) : f.sim.coreView();
        f.sim.setFocus(ModGuiHookIf::eLocationDockLeft, &f.sim, current);
        // Status bar, core and ports come forward in this order in both rows. The call stack
        // follows last, and is left out when it is itself the view that became current.
        QList<QWidget*> expected{f.sim.statusBar(), f.sim.coreView(), f.sim.portView()};
        if (!stackCurrent)
            expected << f.sim.callStackView();
        QCOMPARE(order.calls, expected);
        f.sim.ModGuiPluginIf::hook = &f.gui;
    }

    // An interrupt entered before LOAD s1: the routine's RETI ENABLE runs LOAD s1
    // next with C and Z restored and interrupts enabled.
    void interruptRoundTrip()
    {
        Sim3Fixture f({progInt});
        QVERIFY(f.init());
        f.sim.simNextInstruction(); // INT ENABLE
        f.sim.simNextInstruction(); // LOAD s0
        // C 1 and Z 0 are the values that the interrupt entry has to save and RETI has to restore.
        f.core()->setCarryBit(1);
        f.core()->setZeroBit(0);
        // This merely files the request. The entry happens within the next step, which also
        // executes the JUMP at the vector.
        f.sim.simInt();
        QCOMPARE(f.core()->interrupt(), Int::eIntRequested);
        f.sim.simNextInstruction(); // entry and JUMP isr
        QCOMPARE(f.core()->interrupt(), Int::eIntInService);
        QCOMPARE(f.sim.callStackView()->count(), 1);
        f.sim.simNextInstruction(); // LOAD s2
        f.sim.simNextInstruction(); // ADD s2: 0x33 + 0xCD = 0x100, C 1 Z 1
        QVERIFY(f.core()->zeroBit());
        // ADD left Z at 1, and C is now cleared by hand, so both flags differ from the saved pair.
        // Restoring just one of them would fail the checks below.
        f.core()->setCarryBit(0);
        f.sim.simNextInstruction(); // RETI ENABLE
        QCOMPARE(f.currentLine(), 2);
        QVERIFY(f.core()->carryBit());
        QVERIFY(!f.core()->zeroBit());
        QCOMPARE(f.core()->interrupt(), Int::eIntEnabled);
        QCOMPARE(f.sim.callStackView()->count(), 0);
        f.sim.simNextInstruction();
        QCOMPARE(f.reg(1), 2);
        QVERIFY(f.msg.errors().isEmpty());
    }
};

// Supplies main() and runs the private slots as tests. The class with Q_OBJECT is defined in this
// source file, so the moc output has to be included after it.
QTEST_MAIN(TestXPBlze3Sim)
#include "tst_xpblze3sim.moc"
