// The PicoBlaze 6 instruction semantics: registers, flags, banks, scratch
// pad, ports and clock after each instruction kind.

#include "XPBlze6SimFixture.h"

#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOMem.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOReg8Bit.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"
#include "TestSupport.h"

#include <QtTest>

using nsXPBlze6::XPBlze6Sim;
using Int = nsProc::ProcSimEdtInterrupt;

namespace
{
// A successful instruction costs two clocks and a failed one none, so the tests use this count to
// see how many instructions really completed. Three executed writes, for example, read as 6.
qint64 clocks(XPBlze6Sim& sim)
{
    return sim.statusBar()->clockCount();
}
} // namespace

// Each test builds its own fixture from a short program, prepares registers and flags through the
// core view, steps or runs the simulator and reads the same views back. Source lines count from 0,
// and currentLine() is the line to execute next, so a failed instruction leaves it unchanged. Qt
// Test pairs a slot with the one of the same name ending in _data and calls it once per row.
class TestXPBlze6SimInstr : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the first test, so the application is set up before a
    // fixture creates its views.
    void initTestCase() { nsTestSupport::initApp(); }

    // Every arithmetic, logic, compare and test form: a in s0, b in s1 (or
    // the number), flags before -> s0, flags after.
    void aluFlags_data()
    {
        QTest::addColumn<QString>("mnemonic");
        QTest::addColumn<QString>("form"); // reg, ref or num
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("c");
        QTest::addColumn<bool>("z");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("cOut");
        QTest::addColumn<bool>("zOut");
        // The streamed values must match the columns in order and type, hence the conversion of
        // the C strings to QString.
        auto row = [](const char* name, const char* mn, const char* form, int a, int b, bool c, bool z, int r,
                      bool cOut, bool zOut) {
            QTest::newRow(name) << QString(mn) << QString(form) << a << b << c << z << r << cOut << zOut;
        };
        // Both flags are set beforehand and clear afterwards: ADD neither adds the old carry nor
        // keeps the old zero flag.
        row("add", "ADD", "reg", 0x12, 0x34, true, true, 0x46, false, false);
        // 1 + 255 = 256 keeps only the low eight bits, 0, and the lost bit becomes the carry.
        // Likewise 200 + 100 = 300 leaves 300 - 256 = 44 in the next row.
        row("add wraps to 0", "ADD", "reg", 1, 255, false, false, 0, true, true);
        row("add num", "ADD", "num", 200, 100, false, false, 44, true, false);
        row("add ref", "ADD", "ref", 3, 4, false, false, 7, false, false);
        row("addc with carry", "ADDC", "reg", 1, 1, true, false, 3, false, false);
        // With ADDC a zero result sets Z only if Z was set before, so that after a chain of bytes
        // Z tells whether the whole number is zero. The same 0 + 0 therefore gives Z 0 here and Z
        // 1 in the next row.
        row("addc 0+0 C0 Z0 keeps Z0", "ADDC", "reg", 0, 0, false, false, 0, false, false);
        row("addc 0+0 C0 Z1", "ADDC", "reg", 0, 0, false, true, 0, false, true);
        // 255 + 0 + 1 = 256 leaves 0 with carry. Z then depends on its old value alone, which is
        // what this row and the next differ in.
        row("addc 255+0+C", "ADDC", "num", 255, 0, true, true, 0, true, true);
        row("addc 255+0+C Z0", "ADDC", "num", 255, 0, true, false, 0, true, false);
        row("sub", "SUB", "reg", 5, 3, true, true, 2, false, false);
        row("sub equal", "SUB", "num", 5, 5, false, false, 0, false, true);
        // 3 - 5 = -2 is stored as 256 - 2 = 254, and the carry flag reports the borrow.
        row("sub borrow", "SUB", "reg", 3, 5, false, false, 254, true, false);
        // 0 - 255 - 1 = -256 is 0 in eight bits although a borrow occurred, so C and Z can be set
        // together. As with ADDC, Z also needs its old value to be 1.
        row("subc 0-255-1 Z1", "SUBC", "reg", 0, 255, true, true, 0, true, true);
        row("subc 0-255-1 Z0", "SUBC", "reg", 0, 255, true, false, 0, true, false);
        row("subc 5-4-1 Z1", "SUBC", "num", 5, 4, true, true, 0, false, true);
        // The incoming carry is subtracted too: 5 - 5 - 1 = -1 is stored as 255 with a borrow, so
        // equal operands do not give zero here.
        row("subc 5-5-1", "SUBC", "num", 5, 5, true, true, 255, true, false);
        // The logic rows all start with the carry set and expect it clear, whatever the result.
        row("and", "AND", "reg", 0xF0, 0x3C, true, true, 0x30, false, false);
        row("and zero", "AND", "num", 0xF0, 0x0F, true, false, 0, false, true);
        row("or", "OR", "reg", 0xF0, 0x0F, true, true, 0xFF, false, false);
        row("or zero", "OR", "num", 0, 0, true, false, 0, false, true);
        row("xor", "XOR", "reg", 0xFF, 0x0F, true, true, 0xF0, false, false);
        row("xor zero", "XOR", "ref", 0x5A, 0x5A, true, false, 0, false, true);
        // The compare rows expect s0 to keep its value; only the flags change. C means a is less
        // than b, Z means they are equal.
        row("comp less", "COMP", "reg", 3, 5, false, true, 3, true, false);
        row("comp equal", "COMP", "num", 5, 5, true, false, 5, false, true);
        row("comp greater", "COMP", "reg", 6, 5, true, true, 6, false, false);
        // COMPC takes the old carry off as well: 5 - 5 - 1 is below zero, so C is set and Z is
        // clear. Without the carry the difference is 0, and Z follows its old value in the next
        // two rows.
        row("compc 5,5 C1", "COMPC", "reg", 5, 5, true, true, 5, true, false);
        row("compc 5,5 C0 Z1", "COMPC", "reg", 5, 5, false, true, 5, false, true);
        row("compc 5,5 C0 Z0", "COMPC", "num", 5, 5, false, false, 5, false, false);
        row("compc 6,5 C1 Z1", "COMPC", "num", 6, 5, true, true, 6, false, true);
        // Zero from the 8-bit difference, as SUBC: 0 - 255 - 1 is 0 in eight bits.
        row("compc 0-255-1 Z1", "COMPC", "num", 0, 255, true, true, 0, true, true);
        row("compc 0-255-1 Z0", "COMPC", "reg", 0, 255, true, false, 0, true, false);
        // TEST masks a with b and puts the parity of the remaining bits into C: 0x0F & 0x03 has
        // two ones, so C is 0, while 0xFF & 0x07 has three, so C is 1. The register itself is not
        // changed.
        row("test even", "TEST", "reg", 0x0F, 0x03, true, true, 0x0F, false, false);
        row("test odd", "TEST", "num", 0xFF, 0x07, false, true, 0xFF, true, false);
        row("test zero", "TEST", "ref", 0xF0, 0x0F, true, false, 0xF0, false, true);
        // TESTC counts the old carry into the parity: one bit plus the carry makes two, so C is 0.
        // In the next row two bits plus the carry make three, so C is 1.
        row("testc odd C1", "TESTC", "reg", 0x01, 0x01, true, true, 0x01, false, false);
        row("testc even C1", "TESTC", "num", 0x03, 0x03, true, true, 0x03, true, false);
        // The masked value is 0 in this row and the next, but Z is set only where it was set
        // before, as in ADDC and SUBC.
        row("testc zero Z1", "TESTC", "num", 0xF0, 0x0F, false, true, 0xF0, false, true);
        row("testc zero Z0", "TESTC", "num", 0xF0, 0x0F, false, false, 0xF0, false, false);
    }

    void aluFlags()
    {
        QFETCH(QString, mnemonic);
        QFETCH(QString, form);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, c);
        QFETCH(bool, z);
        // A register operand may stand with or without parentheses; both forms must deliver the
        // value of s1.
        const QString op = form == QLatin1String("num") ? QString::number(b)
                           : form == QLatin1String("ref") ? QStringLiteral("(s1)")
                                                          : QStringLiteral("s1");
        SimFixture f({QStringLiteral("%1 s0, %2\nNOP").arg(mnemonic, op)});
        QVERIFY(f.init());
        nsXPBlze6::XPBlze6SimCore* core = f.sim.coreView();
        core->setReg(0, QString(), a);
        // In the number form s1 holds 0x77, which the instruction must not use. For 200 + 100 the
        // result is 44; taking s1 by mistake would give 200 + 119 - 256 = 63.
        core->setReg(1, QString(), form == QLatin1String("num") ? 0x77 : b);
        core->setCarryBit(c);
        core->setZeroBit(z);
        f.sim.simNextInstruction();
        QCOMPARE(f.msg.entries.size(), 0);
        QTEST(core->regValue(0, 0), "result");
        QTEST(core->carryBit(), "cOut");
        QTEST(core->zeroBit(), "zOut");
        // The second operand is only read, so s1 must still hold what was put there.
        QCOMPARE(core->regValue(0, 1), form == QLatin1String("num") ? 0x77 : b);
        QCOMPARE(f.currentLine(), 1);
        // QCOMPARE needs the same type on both sides, hence qint64 around the expected number.
        QCOMPARE(clocks(f.sim), qint64(2));
    }

    void shifts_data()
    {
        QTest::addColumn<QString>("mnemonic");
        QTest::addColumn<int>("v");
        QTest::addColumn<bool>("c");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("cOut");
        QTest::addColumn<bool>("zOut");
        auto row = [](const char* name, const char* mn, int v, bool c, int r, bool cOut, bool zOut) {
            QTest::newRow(name) << QString(mn) << v << c << r << cOut << zOut;
        };
        // 0x81 is 1000 0001: the top bit leaves into C and comes in again at the bottom, giving
        // 0000 0011.
        row("rol 0x81", "ROL", 0x81, false, 0x03, true, false);
        // The carry set beforehand does not enter the result, unlike with ROLC in the next row,
        // where 128 with carry becomes 1.
        row("rol 0", "ROL", 0, true, 0, false, true);
        row("rolc 128 C1", "ROLC", 128, true, 1, true, false);
        row("rolc 128 C0", "ROLC", 128, false, 0, true, true);
        row("ror 0x01", "ROR", 0x01, false, 0x80, true, false);
        row("ror 0x02", "ROR", 0x02, true, 0x01, false, false);
        row("rorc 1 C0", "RORC", 1, false, 0, true, true);
        // RORC moves the old carry into the top bit: 2 >> 1 is 1, plus 0x80 gives 0x81. The bit
        // shifted out is 0, so the carry ends clear.
        row("rorc 2 C1", "RORC", 2, true, 0x81, false, false);
        row("sl0 128", "SL0", 128, false, 0, true, true);
        row("sl0 0x41", "SL0", 0x41, true, 0x82, false, false);
        row("sl1 128", "SL1", 128, false, 1, true, false);
        row("sl1 0", "SL1", 0, false, 1, false, false);
        // SLX fills the free bottom bit with a copy of the old bottom bit: 0x81 gives 0x02 plus 1.
        // With 0x80 the copied bit is 0, so the result is 0 even though the carry was set.
        row("slx 0x81", "SLX", 0x81, false, 0x03, true, false);
        row("slx 0x80", "SLX", 0x80, true, 0x00, true, true);
        row("sr0 1", "SR0", 1, true, 0, true, true);
        row("sr0 0x82", "SR0", 0x82, false, 0x41, false, false);
        row("sr1 0", "SR1", 0, false, 0x80, false, false);
        row("sr1 1", "SR1", 1, false, 0x80, true, false);
        // SRX keeps the top bit: 129 is 1000 0001 and becomes 1100 0000, which is 192, with the
        // lowest bit in C.
        row("srx 129", "SRX", 129, false, 192, true, false);
        row("srx 1", "SRX", 1, false, 0, true, true);
    }

    void shifts()
    {
        QFETCH(QString, mnemonic);
        QFETCH(int, v);
        QFETCH(bool, c);
        SimFixture f({QStringLiteral("%1 s7\nNOP").arg(mnemonic)});
        QVERIFY(f.init());
        nsXPBlze6::XPBlze6SimCore* core = f.sim.coreView();
        core->setReg(7, QString(), v);
        core->setCarryBit(c);
        // Z starts as the opposite of C, so a row such as 0x81 under ROL starts with Z set and
        // shows that a result other than zero clears it.
        core->setZeroBit(!c);
        f.sim.simNextInstruction();
        QCOMPARE(f.msg.entries.size(), 0);
        QTEST(core->regValue(0, 7), "result");
        QTEST(core->carryBit(), "cOut");
        QTEST(core->zeroBit(), "zOut");
        // Besides the value, the instruction leaves a note at the register it wrote, here the
        // register's name as in the program.
        QCOMPARE(core->regNote(0, 7), QStringLiteral("s7"));
        QCOMPARE(clocks(f.sim), qint64(2));
    }

    // A first operand that is no register fails before anything is written.
    void operandErrors_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("error");
        QTest::newRow("add number first") << "ADD 5, s1" << "Internal error: Argument is no register: 5";
        // Nothing in this program defines foo, and a bare name has no value to subtract. NZ in the
        // next row fails with the same message in the value position.
        QTest::newRow("sub label second") << "SUB s0, foo" << "Internal error: Can not get value of argument: foo";
        QTest::newRow("test flag second") << "TEST s0, NZ" << "Internal error: Can not get value of argument: NZ";
        QTest::newRow("shift number") << "SL0 3" << "Internal error: Argument is no register: 3";
        QTest::newRow("wrprt flag first") << "WRPRT Z, 0x01" << "Internal error: Argument is no numeric: Z";
        // A constant can be written only to a port given as a number. A port taken from a register
        // needs a register as its source, as in writePortCreatesFifo.
        QTest::newRow("wrprt constant to register port") << "WRPRT 0x12, s1"
                                                         << "Internal error: Argument is no numeric: s1";
        QTest::newRow("loadret register") << "LOADRET s0, s1" << "Internal error: Argument is no numeric: s1";
    }

    void operandErrors()
    {
        QFETCH(QString, program);
        QFETCH(QString, error);
        SimFixture f({program + QStringLiteral("\nNOP")});
        QVERIFY(f.init());
        // The 9 and the set carry reveal a partly executed instruction. Had foo counted as 0, SUB
        // would leave 9 - 0 = 9 in s0, and only the cleared carry would show it.
        f.sim.coreView()->setReg(0, QString(), 9);
        f.sim.coreView()->setCarryBit(1);
        f.sim.simNextInstruction();
        QCOMPARE(f.msg.errors(), QStringList({error}));
        // The failed instruction stays current and costs no clocks, so a further step would meet
        // it again.
        QCOMPARE(f.currentLine(), 0);
        QCOMPARE(clocks(f.sim), qint64(0));
        QCOMPARE(f.sim.coreView()->regValue(0, 0), 9);
        QVERIFY(f.sim.coreView()->carryBit());
    }

    void hwbuild_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("zOut");
        QTest::newRow("0") << 0 << true;
        QTest::newRow("0x42") << 0x42 << false;
    }

    void hwbuild()
    {
        QFETCH(int, h);
        SimFixture f({QStringLiteral("HWBUILD s2\nNOP")});
        QVERIFY(f.init());
        nsXPBlze6::XPBlze6SimCore* core = f.sim.coreView();
        // HWBUILD loads the value held by this editor of the core view, so the test supplies it
        // there and not in the program.
        core->hwbldEditor()->setValue(h);
        core->setReg(2, QString(), 0x99);
        core->setZeroBit(!h);
        f.sim.simNextInstruction();
        QCOMPARE(core->regValue(0, 2), h);
        // The carry is expected set for both values, while Z depends on the value loaded.
        QVERIFY(core->carryBit());
        QTEST(core->zeroBit(), "zOut");
        QCOMPARE(clocks(f.sim), qint64(2));
    }

    void starWritesOnlyTheOtherBank()
    {
        SimFixture f({QStringLiteral("STAR s3, s5\nSTAR s4, 0x21\nREGBANK B\nSTAR s3, (s5)\nNOP")});
        QVERIFY(f.init());
        nsXPBlze6::XPBlze6SimCore* core = f.sim.coreView();
        // The two banks hold different values in s5, so the value that arrives tells which bank
        // was read. The 0x11 in s3 of bank A shows whether the first STAR wrongly writes the
        // active bank.
        core->setRegValue(0, 5, 0x5A, false);
        core->setRegValue(1, 5, 0xA5, false);
        core->setRegValue(0, 3, 0x11, false);
        f.sim.simNextInstruction();
        // The source comes from the active bank A and the target lies in bank B, while the active
        // bank stays A.
        QCOMPARE(core->regValue(1, 3), 0x5A);
        QCOMPARE(core->regValue(0, 3), 0x11);
        QCOMPARE(core->bank(), 0);
        QCOMPARE(core->regNote(1, 3), QStringLiteral("s3"));
        f.sim.simNextInstruction();
        QCOMPARE(core->regValue(1, 4), 0x21);
        QCOMPARE(core->regValue(0, 4), 0);
        f.sim.simNextInstruction(); // REGBANK B
        QCOMPARE(core->bank(), 1);
        f.sim.simNextInstruction(); // from bank B to bank A
        // With B active the direction turns round: 0xA5 from B replaces the 0x11 in s3 of bank A.
        QCOMPARE(core->regValue(0, 3), 0xA5);
        QCOMPARE(core->bank(), 1);
        QCOMPARE(clocks(f.sim), qint64(8));
    }

    void regbankSelectsTheBankWritten()
    {
        SimFixture f({QStringLiteral("REGBANK B\nLOAD s0, 0x05\nREGBANK A\nLOAD s0, 0x06\nNOP")});
        QVERIFY(f.init());
        nsXPBlze6::XPBlze6SimCore* core = f.sim.coreView();
        f.sim.simNextInstruction();
        QCOMPARE(core->bank(), 1);
        f.sim.simNextInstruction();
        f.sim.simNextInstruction();
        QCOMPARE(core->bank(), 0);
        f.sim.simNextInstruction();
        // Both values are read only after the second LOAD, so this also shows that writing s0 in
        // bank A left the 5 in bank B alone.
        QCOMPARE(core->regValue(1, 0), 5);
        QCOMPARE(core->regValue(0, 0), 6);
    }

    // Scratch pad of 64 cells: 63 is the last one, 64 fails without cycles.
    void scratchPad_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("error");
        // An empty error text marks a row in which the access succeeds; the test chooses its
        // checks by it.
        QTest::newRow("write 63") << "WRMEM s0, 63" << QString();
        QTest::newRow("write 64") << "WRMEM s0, 64" << "Can not write scratchpad value.";
        QTest::newRow("write via register 64") << "WRMEM s0, s1" << "Can not write scratchpad value.";
        QTest::newRow("read 63") << "RDMEM s2, 63" << QString();
        QTest::newRow("read 64") << "RDMEM s2, 64" << "Can not read scratchpad value.";
        QTest::newRow("read via reference 64") << "RDMEM s2, (s1)" << "Can not read scratchpad value.";
    }

    void scratchPad()
    {
        QFETCH(QString, program);
        QFETCH(QString, error);
        SimFixture f({program + QStringLiteral("\nNOP")});
        QVERIFY(f.init());
        nsXPBlze6::XPBlze6SimCore* core = f.sim.coreView();
        core->setReg(0, QString(), 0x3C);
        core->setReg(1, QString(), 64);
        // Cell 63 gets a known value for two purposes: RDMEM must fetch it, and a refused write
        // must leave it as it is.
        core->setScrpd(63, 0x77);
        f.sim.simNextInstruction();
        int cell = 0;
        // scrpd() returns whether the address is valid and delivers the content through the
        // pointer.
        QVERIFY(core->scrpd(63, &cell));
        if (error.isEmpty()) {
            QVERIFY(f.msg.entries.isEmpty());
            QCOMPARE(f.currentLine(), 1);
            QCOMPARE(clocks(f.sim), qint64(2));
            if (program.startsWith(QLatin1String("WRMEM")))
                QCOMPARE(cell, 0x3C);
            else
                QCOMPARE(core->regValue(0, 2), 0x77);
        } else {
            QCOMPARE(f.msg.errors(), QStringList({error}));
            QCOMPARE(f.currentLine(), 0);
            QCOMPARE(clocks(f.sim), qint64(0));
            // Address 64 must not be limited to the last cell: a write landing in 63 would leave
            // 0x3C here, and a read from there would put 0x77 into s2.
            QCOMPARE(cell, 0x77);
            QCOMPARE(core->regValue(0, 2), 0);
        }
    }

    // A read where no device answers adds an input register and stops; the
    // next step reads what the user typed there.
    void readPortCreatesRegister()
    {
        SimFixture f({QStringLiteral("RDPRT s0, 0x05\nNOP")});
        QVERIFY(f.init());
        // No breakpoint is set; the run ends by itself at the read that finds no device.
        f.sim.simRun();
        QCOMPARE(f.msg.warnings(), QStringList({"An IO device was added to read. Please type in your value."}));
        QCOMPARE(f.currentLine(), 0);
        QCOMPARE(clocks(f.sim), qint64(0));
        QCOMPARE(f.sim.portView()->ioPlugins().size(), 1);
        auto* reg = dynamic_cast<nsProc::ProcSimIOReg8Bit*>(f.sim.portView()->ioPlugins().at(0));
        // The cast gives null for a device of another kind, and QVERIFY then leaves the test
        // before the pointer is used.
        QVERIFY(reg);
        reg->valueField()->setValue(0xAB);
        // The same RDPRT is executed again and now finds the register. The clock ends at 2, so the
        // first attempt added nothing.
        f.sim.simNextInstruction();
        QCOMPARE(f.sim.coreView()->regValue(0, 0), 0xAB);
        QCOMPARE(f.currentLine(), 1);
        QCOMPARE(clocks(f.sim), qint64(2));
    }

    // A written value reaches a register device before a later read in the same command.
    void readPortSeesEarlierWrite()
    {
        SimFixture f({QStringLiteral("LOAD s1, 0x42\nWRPRT s1, 0x07\nRDPRT s2, 0x07\nNOP")});
        f.addDevice(QStringLiteral("IODEV::IO"), nsModAsmFe::IODev::devTypeReg, 0x07, 1);
        QVERIFY(f.init());
        // The breakpoint on the final NOP ends the run after the read, so write and read belong to
        // one command. Stepping would not test this, since every step is a command of its own.
        f.editor.setBreakpoints(f.path(0), {3});
        f.sim.simRun();
        QCOMPARE(f.currentLine(), 3);
        QCOMPARE(f.sim.coreView()->regValue(0, 2), 0x42);
    }

    void writePortCreatesFifo()
    {
        SimFixture f({QStringLiteral("WRPRT s0, 0x01\nWRPRT 0x12, 0x02\nWRPRT s0, (s1)\nNOP")});
        QVERIFY(f.init());
        f.sim.coreView()->setReg(0, QString(), 0x33);
        f.sim.coreView()->setReg(1, QString(), 0x01);
        f.sim.simNextInstruction();
        // A write to a port without a device creates a FIFO and goes on: unlike the read it gives
        // no warning, and the value is already taken.
        QCOMPARE(f.sim.portView()->ioPlugins().size(), 1);
        auto* fifo = dynamic_cast<nsProc::ProcSimIOFifo*>(f.sim.portView()->ioPlugins().at(0));
        QVERIFY(fifo);
        QCOMPARE(fifo->lastValueField()->value(), 0x33);
        f.sim.simNextInstruction();
        QCOMPARE(f.sim.portView()->ioPlugins().size(), 2);
        auto* second = dynamic_cast<nsProc::ProcSimIOFifo*>(f.sim.portView()->ioPlugins().at(1));
        QVERIFY(second);
        QCOMPARE(second->lastValueField()->value(), 0x12);
        f.sim.simNextInstruction(); // the port from a register in parentheses
        // s1 holds 1, so this write goes to port 1, whose FIFO exists since the first step. A
        // third device would mean that the port number was taken wrongly.
        QCOMPARE(f.sim.portView()->ioPlugins().size(), 2);
        QVERIFY(f.msg.entries.isEmpty());
        QCOMPARE(clocks(f.sim), qint64(6));
    }

    // Within one command a FIFO takes every write, a register shows the last one.
    void portWritesOfARun()
    {
        SimFixture f({QStringLiteral("WRPRT s0, 0x01\nADD s0, 0x01\nWRPRT s0, 0x01\nADD s0, 0x01\nWRPRT s0, 0x01\n"
                                     "WRPRT s0, 0x07\nWRPRT 0x05, 0x07\nNOP")});
        f.addDevice(QStringLiteral("IODEV::OUT"), nsModAsmFe::IODev::devTypeReg, 0x07, 1);
        QVERIFY(f.init());
        f.editor.setBreakpoints(f.path(0), {7});
        f.sim.simRun();
        QCOMPARE(f.currentLine(), 7);
        QCOMPARE(f.sim.portView()->ioPlugins().size(), 2);
        // The declared register comes first in the list; the FIFO is created during the run and
        // follows it.
        auto* reg = dynamic_cast<nsProc::ProcSimIOReg8Bit*>(f.sim.portView()->ioPlugins().at(0));
        auto* fifo = dynamic_cast<nsProc::ProcSimIOFifo*>(f.sim.portView()->ioPlugins().at(1));
        QVERIFY(reg && fifo);
        // Port 7 receives 2 from s0 and then the constant 5, and only the later value remains
        // visible.
        QCOMPARE(reg->valueField()->value(), 5);
        QCOMPARE(fifo->listEditor()->lines(), QStringList({"00", "01", "02", ""})); // and the line to come
    }

    // A memory shows the address and value of the last write, also when the
    // run wrote another cell after an earlier write to the same cell.
    void memoryShowsTheLastWriteOfARun()
    {
        SimFixture f({QStringLiteral("LOAD s0, 0x01\nWRPRT s0, 0x10\nLOAD s0, 0x02\nWRPRT s0, 0x11\n"
                                     "LOAD s0, 0x03\nWRPRT s0, 0x10\nNOP")});
        f.addDevice(QStringLiteral("IODEV::MEM"), nsModAsmFe::IODev::devTypeMem, 0x10, 4);
        QVERIFY(f.init());
        f.editor.setBreakpoints(f.path(0), {6});
        f.sim.simRun();
        QCOMPARE(f.currentLine(), 6);
        // Still one device: the write to 0x11 reached the memory that starts at 0x10, and no FIFO
        // was created for it.
        QCOMPARE(f.sim.portView()->ioPlugins().size(), 1);
        auto* mem = dynamic_cast<nsProc::ProcSimIOMem*>(f.sim.portView()->ioPlugins().at(0));
        QVERIFY(mem);
        // The writes are 1 to 0x10, 2 to 0x11 and 3 to 0x10. If the third merely replaced the
        // first in its old place, the view would end on 0x11 with the value 2.
        QCOMPARE(mem->addrField()->value(), 0x10);
        QCOMPARE(mem->valueField()->value(), 3);
    }

    void loadRetReturnsAfterTheCall()
    {
        SimFixture f({QStringLiteral("start: CALL sub\n NOP\nsub: LOADRET s0, 0x12")});
        QVERIFY(f.init());
        f.sim.simNextInstruction();
        f.sim.simNextInstruction();
        QCOMPARE(f.sim.coreView()->regValue(0, 0), 0x12);
        QCOMPARE(f.currentLine(), 1);
        QCOMPARE(f.sim.callStackView()->count(), 0);
        QCOMPARE(clocks(f.sim), qint64(4));
    }

    // Two registers in parentheses: sX * 256 + sY.
    void doubleRegisterTarget_data()
    {
        QTest::addColumn<int>("sx");
        QTest::addColumn<int>("sy");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("error");
        QTest::newRow("address 3") << 0 << 3 << 3 << QString();
        QTest::newRow("address 0x102") << 1 << 2 << 5 << QString();
        QTest::newRow("sX 16") << 16 << 0 << 0 << "Internal error: No instruction at address: 4096";
    }

    void doubleRegisterTarget()
    {
        QFETCH(int, sx);
        QFETCH(int, sy);
        QFETCH(QString, error);
        SimFixture f({QStringLiteral("JUMP (s0), (s1)\nNOP\nNOP\nNOP\nORG 0x102\nNOP\nNOP")});
        QVERIFY(f.init());
        f.sim.coreView()->setReg(0, QString(), sx);
        f.sim.coreView()->setReg(1, QString(), sy);
        f.sim.simNextInstruction();
        QTEST(f.currentLine(), "line");
        QCOMPARE(f.msg.errors(), error.isEmpty() ? QStringList() : QStringList({error}));
        QCOMPARE(clocks(f.sim), qint64(error.isEmpty() ? 2 : 0));
    }

    void callStackLabelOfDoubleRegisterCall()
    {
        SimFixture f({QStringLiteral("CALL (s0), (s1)\nNOP\nNOP\nRET")});
        QVERIFY(f.init());
        f.sim.coreView()->setReg(1, QString(), 3);
        f.sim.simNextInstruction();
        QCOMPARE(f.currentLine(), 3);
        // The entry shows the values the registers had at the call, as the target cannot be named
        // by a label. They give 0 * 256 + 3, the address of RET.
        QCOMPARE(f.sim.callStackView()->model()->item(0, 4)->text(), QStringLiteral("s0 = 0, s1 = 3"));
        f.sim.simNextInstruction();
        QCOMPARE(f.currentLine(), 1);
    }

    // The interrupt routine changes the flags with ALU instructions; RETI
    // brings them back and runs the interrupted instruction next.
    void interruptRoundTripRestoresFlags()
    {
        SimFixture f({QStringLiteral("start: INT ENABLE\n"
                                     "       ADD s0, 0x01\n"
                                     "       JUMP start\n"
                                     "       ORG 0x3F0\n"
                                     "isr:   ADD s1, 0xFF\n"
                                     "       COMP s1, 0xFF\n"
                                     "       RETI ENABLE\n"
                                     "       ORG 0x3FF\n"
                                     "       JUMP isr")});
        QVERIFY(f.init());
        nsXPBlze6::XPBlze6SimCore* core = f.sim.coreView();
        f.sim.simNextInstruction();
        // C 0 and Z 1 are the opposite of what the routine leaves behind, C 1 and Z 0, so a flag
        // that RETI fails to restore is noticed.
        core->setCarryBit(0);
        core->setZeroBit(1);
        // With s1 at 1 the routine's ADD gives 1 + 255 = 256, stored as 0 with C and Z set; COMP
        // then finds 0 below 255, which keeps C set and clears Z.
        core->setReg(1, QString(), 1);
        // This only requests the interrupt; the next step enters it and already executes the jump
        // at 0x3FF.
        f.sim.simInt();
        f.sim.simNextInstruction(); // entry, JUMP isr
        QCOMPARE(core->interrupt(), Int::eIntInService);
        f.sim.simNextInstruction(); // ADD: s1 0, C 1, Z 1
        QVERIFY(core->carryBit());
        f.sim.simNextInstruction(); // COMP: C 1, Z 0
        QVERIFY(!core->zeroBit());
        f.sim.simNextInstruction(); // RETI
        QCOMPARE(f.currentLine(), 1);
        QVERIFY(!core->carryBit());
        QVERIFY(core->zeroBit());
        QCOMPARE(core->interrupt(), Int::eIntEnabled);
        QCOMPARE(core->regValue(0, 0), 0);
        f.sim.simNextInstruction();
        QCOMPARE(core->regValue(0, 0), 1);
        // Executed were INT ENABLE, JUMP, ADD, COMP, RETI and the interrupted ADD: 6 * 2 = 12, and
        // the entry adds 2 to make 14.
        QCOMPARE(clocks(f.sim), qint64(2 * 6 + 2)); // six instructions and the entry
    }
};

// This supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestXPBlze6SimInstr)
#include "tst_xpblze6siminstr.moc"
