// The Mico8 simulator executes the same in run mode as by single steps:
// short programs over every instruction kind, run from stop to stop and
// stepped to the same places, with the whole state compared at each stop.
#include "../SimStepRunCompare.h"
#include "Mico8SimFixture.h"

#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

#include <QtTest>

using namespace nsMico8SimTest;

namespace
{

// Touches arithmetic, logic, rotate, flag, scratch pad and jump instructions once each, with
// values chosen to move the flags. 240 + 32 leaves 16 in r0 with Carry set, which ADDC then adds
// to r2. AND r0, 15 gives 0, OR with 32 gives 32 and XOR with 32 gives 0 again, so TEST sees zero.
// The closing jump to itself gives further runs a place to stop.
const QByteArray progArithmetic = "isr:   RETI\n"
                                  "start: LOAD r0, 240\n"
                                  "       LOAD r1, 32\n"
                                  "       ADD r0, r1\n"
                                  "       ADDC r2, 255\n"
                                  "       SUB r3, 1\n"
                                  "       SUBC r3, r3\n"
                                  "       AND r0, 15\n"
                                  "       OR r0, r1\n"
                                  "       XOR r0, r1\n"
                                  "       COMP r0, 48\n"
                                  "       TEST r0, 129\n"
                                  "       ROL r6\n"
                                  "       ROR r7\n"
                                  "       ROLC r8\n"
                                  "       RORC r9, r3\n"
                                  "       SET C\n"
                                  "       CLR Z\n"
                                  "       SET Z\n"
                                  "       CLR C\n"
                                  "       LOAD r10, r0\n"
                                  "       WRMEM r0, 16\n"
                                  "       RDMEM r11, 16\n"
                                  "       WRMEM r1, (r2)\n"
                                  "       RDMEM r12, (r2)\n"
                                  "       NOP\n"
                                  "done:  JUMP done\n";

// A 16-bit count over the carry chain.
const QByteArray progCarryChain = "isr:   RETI\n"
                                  "start: LOAD r0, 253\n"
                                  "       LOAD r1, 255\n"
                                  "loop:  ADD r0, 1\n"
                                  "       ADDC r1, 0\n"
                                  "       SUB r2, 1\n"
                                  "       SUBC r3, 0\n"
                                  "       COMP r1, 0\n"
                                  "       JUMP NZ, loop\n"
                                  "       COMP r0, 0\n"
                                  "       JUMP NZ, loop\n"
                                  "       JUMP C, done\n"
                                  "       JUMP NC, done\n"
                                  "done:  JUMP done\n";

// The ADD r1, 255 in subr sets the flags that decide the next calls. The first call makes r1 255
// without Carry, so CALL Z is skipped and CALL NZ is taken; 255 + 255 leaves 254 with Carry, so
// CALL C is taken and CALL NC is skipped. At the end deep calls itself without returning until the
// call stack is full.
const QByteArray progCalls = "isr:   RETI\n"
                             "start: CALL subr\n"
                             "       CALL Z, subr\n"
                             "       CALL NZ, subr\n"
                             "       CALL C, subr\n"
                             "       CALL NC, subr\n"
                             "       LOAD r0, 0\n"
                             "       CALL lr\n"
                             "deep:  CALL deep\n"
                             "subr:  ADD r1, 255\n"
                             "       RET\n"
                             "lr:    LOAD r2, 66\n"
                             "       RET\n";

// No CALL comes before the RET, so it meets an empty call stack. The NOP behind it keeps the RET
// from also being the last instruction, which is a different edge case.
const QByteArray progEmptyReturn = "isr:   RETI\n"
                                   "start: NOP\n"
                                   "       RET\n"
                                   "       NOP\n";

// The last instruction a conditional jump: taken, then not, past the end.
const QByteArray progJumpAtEnd = "isr:   RETI\n"
                                 "start: LOAD r0, 3\n"
                                 "loop:  SUB r0, 1\n"
                                 "       JUMP NZ, loop\n";

// r0 counts passes of the main loop and r1 counts interrupts taken, so an interrupt lost or taken
// twice shows up in the registers as well as in the current line.
const QByteArray progInterrupts = "isr:   JUMP handler\n"
                                  "start: INT ENABLE\n"
                                  "loop:  ADD r0, 1\n"
                                  "       JUMP loop\n"
                                  "handler: ADD r1, 1\n"
                                  "       INT ENABLE\n"
                                  "       RETI\n";

// Declares one device of each kind, then writes and reads them. The memory covers ports 24 to 27,
// so 25 is its second address, reached once through r2 and once as a constant. Programs below
// reuse everything before "isr:" as their device settings; they must stay defined after this one,
// because globals in one source file are initialised in order of definition. Adding or removing a
// setting moves their code and so their breakpoints too.
const QByteArray progPorts = "#SET IODEV::out::EN, TRUE\n"
                             "#SET IODEV::out::SIMEN, TRUE\n"
                             "#SET IODEV::out::TYPE, REG\n"
                             "#SET IODEV::out::SIZE, 1\n"
                             "#SET IODEV::out::BASEADDR, 16\n"
                             "#SET IODEV::out::SIMACCESSMODE, WR\n"
                             "#SET IODEV::io::EN, TRUE\n"
                             "#SET IODEV::io::SIMEN, TRUE\n"
                             "#SET IODEV::io::TYPE, REG\n"
                             "#SET IODEV::io::SIZE, 1\n"
                             "#SET IODEV::io::BASEADDR, 17\n"
                             "#SET IODEV::fifo::EN, TRUE\n"
                             "#SET IODEV::fifo::SIMEN, TRUE\n"
                             "#SET IODEV::fifo::TYPE, FIFO\n"
                             "#SET IODEV::fifo::SIZE, 1\n"
                             "#SET IODEV::fifo::BASEADDR, 20\n"
                             "#SET IODEV::mem::EN, TRUE\n"
                             "#SET IODEV::mem::SIMEN, TRUE\n"
                             "#SET IODEV::mem::TYPE, MEM\n"
                             "#SET IODEV::mem::SIZE, 4\n"
                             "#SET IODEV::mem::BASEADDR, 24\n"
                             "isr:   RETI\n"               // line 21
                             "start: LOAD r0, 5\n"
                             "       WRPRT r0, 16\n"
                             "       WRPRT r0, 17\n"
                             "       RDPRT r1, 17\n"
                             "       WRPRT r0, 20\n"
                             "       ADD r0, 1\n"           // line 27
                             "       WRPRT r0, 20\n"
                             "       LOAD r2, 25\n"
                             "       WRPRT r0, (r2)\n"
                             "       RDPRT r3, 25\n"
                             "       WRPRT r0, 30\n"
                             "       RDPRT r4, 31\n"
                             "done:  JUMP done\n";         // line 34

// Thousands of writes to register and memory ports in turn within one run:
// each write replaces its port's kept one, so the queue drops and compacts
// while the one early write to io waits in it.
const QByteArray progPortsInTurn = progPorts.left(progPorts.indexOf("isr:"))
                                   + "isr:   RETI\n"               // line 21
                                     "start: LOAD r6, 0\n"
                                     "       LOAD r0, 0x42\n"
                                     "       WRPRT r0, 17\n"
                                     "outer: LOAD r0, 0\n"
                                     "loop:  WRPRT r0, 16\n"
                                     "       ADD r5, r0\n"
                                     "       LOAD r2, r0\n"
                                     "       AND r2, 3\n"
                                     "       ADD r2, 24\n"
                                     "       WRPRT r5, (r2)\n"
                                     "       ADD r0, 1\n"
                                     "       JUMP NZ, loop\n"
                                     "       ADD r6, 1\n"
                                     "       COMP r6, 5\n"
                                     "       JUMP NZ, outer\n"
                                     "done:  JUMP done\n";         // line 37

// Every device kind in a loop: a FIFO written (no device at its port: the
// panel adds one) and one read, a memory written and read at changing
// addresses, registers written and read; a long stretch between the stops,
// then a read at a port without a device.
const QByteArray progDeviceLoop = progPorts.left(progPorts.indexOf("isr:"))
                                  + "#SET IODEV::fin::EN, TRUE\n"
                                    "#SET IODEV::fin::SIMEN, TRUE\n"
                                    "#SET IODEV::fin::TYPE, FIFO\n"
                                    "#SET IODEV::fin::SIZE, 64\n"
                                    "#SET IODEV::fin::BASEADDR, 21\n"
                                    "#SET IODEV::fin::SIMACCESSMODE, RD\n"
                                    "isr:   RETI\n"               // line 27
                                    "start: LOAD r0, 0\n"
                                    "loop:  WRPRT r0, 22\n"
                                    "       RDPRT r1, 21\n"
                                    "       LOAD r2, r0\n"
                                    "       AND r2, 3\n"
                                    "       ADD r2, 24\n"
                                    "       WRPRT r1, (r2)\n"
                                    "       XOR r2, 1\n"
                                    "       RDPRT r3, (r2)\n"
                                    "       WRPRT r3, 16\n"
                                    "       RDPRT r4, 17\n"
                                    "       ADD r4, r3\n"
                                    "       WRPRT r4, 17\n"
                                    "       ADD r0, 1\n"
                                    "       COMP r0, 20\n"
                                    "       JUMP NZ, skip\n"
                                    "       NOP\n"                 // line 44
                                    "skip:  COMP r0, 40\n"
                                    "       JUMP NZ, loop\n"
                                    "       RDPRT r5, 29\n"
                                    "done:  JUMP done\n";         // line 48

// A loop calling blocks of every form in turn, as firmware does: ports at
// changing addresses of a memory device, the scratch pad through a
// register, conditional calls, and an interrupt routine; stops on a called
// block's first instruction, behind a call, inside a block and at the end.
const QByteArray progCalledBlocks = progPorts.left(progPorts.indexOf("isr:"))
                                    + "isr:   JUMP handler\n"      // line 21
                                      "start: INT ENABLE\n"
                                      "       LOAD r0, 0\n"
                                      "loop:  CALL blk1\n"
                                      "       CALL blk2\n"          // line 25
                                      "       ADD r0, 1\n"
                                      "       COMP r0, 48\n"
                                      "       JUMP NZ, loop\n"
                                      "done:  JUMP done\n"          // line 29
                                      "blk1:  LOAD r2, r0\n"
                                      "       AND r2, 3\n"
                                      "       ADD r2, 24\n"
                                      "       WRPRT r0, (r2)\n"
                                      "       RDPRT r3, (r2)\n"
                                      "       LOAD r4, r0\n"
                                      "       AND r4, 31\n"
                                      "       WRMEM r3, (r4)\n"
                                      "       RDMEM r5, (r4)\n"
                                      "       TEST r0, 4\n"
                                      "       CALL NZ, leaf\n"
                                      "       RET\n"
                                      "blk2:  COMP r0, 32\n"        // line 42
                                      "       CALL C, leaf\n"
                                      "       ROLC r6\n"
                                      "       RORC r7, r0\n"
                                      "       SET C\n"
                                      "       CLR Z\n"
                                      "       NOP\n"                 // line 48
                                      "       RET\n"
                                      "leaf:  XOR r7, r0\n"          // line 50
                                      "       RET\n"
                                      "handler: ADD r9, 1\n"
                                      "       RETI\n";

// Ten calls deep, the last one returns and is made again, from the same place
// with the same flags, to a breakpoint.
const QByteArray progCallAgain = "isr:   RETI\n"
                                 "start: CALL f1\n"
                                 "f1:    CALL f2\n"
                                 "f2:    CALL f3\n"
                                 "f3:    CALL f4\n"
                                 "f4:    CALL f5\n"
                                 "f5:    CALL f6\n"
                                 "f6:    CALL f7\n"
                                 "f7:    CALL f8\n"
                                 "f8:    CALL f9\n"
                                 "f9:    CALL leaf\n"
                                 "       JUMP f9\n"
                                 "leaf:  NOP\n"              // line 12
                                 "       RET\n";

// Programs run on Lattice's Mico8 core in a Verilog simulator: the port
// writes it made (at 2 clocks per instruction, the interrupt entry counting
// none, as the simulator counts them).
const QByteArray progRotate = "#SET PROC::LMICO8V3X::REGCOUNT, 16\n"
                              "isr: JUMP isrb\n"
                              "start: INT DISABLE\n"
                              "%1\n"
                              "WRPRT r0, 16\n"
                              "WRPRT r1, 17\n"
                              "WRPRT r2, 18\n"
                              "WRPRT r3, 19\n"
                              "LOAD r0, 0\n"
                              "JUMP NC, dC\n"
                              "LOAD r0, 1\n"
                              "dC: LOAD r1, 0\n"
                              "JUMP NZ, dZ\n"
                              "LOAD r1, 1\n"
                              "dZ: WRPRT r0, 8\n"
                              "WRPRT r1, 9\n"
                              "halt: JUMP halt\n"
                              "isrb: RETI\n";

// Puts the instructions under test into progRotate. Ports 16 to 19 then show r0 to r3, and ports 8
// and 9 show Carry and Zero as 0 or 1. The flags are read by conditional jumps after the register
// writes, which works only because WRPRT and LOAD leave them alone. A set flag runs one more LOAD,
// so the writes after it come 2 clocks later.
QByteArray rotateProgram(const char* lines)
{
    // QByteArray has no arg(), hence the way through QString. The program text may hold no other
    // percent placeholder than the one replaced here.
    return QString::fromLatin1(progRotate).arg(QLatin1String(lines)).toLatin1();
}

/// An interrupt routine that writes r0, taken twice while r0 counts up.
QByteArray retiProgram()
{
    // The routine at isrb ends in RETI without an INT ENABLE of its own, so a second interrupt can
    // be taken only if RETI itself enables them again.
    QByteArray out = "#SET PROC::LMICO8V3X::REGCOUNT, 16\n"
                     "isr: JUMP isrb\n"
                     "start: INT ENABLE\n"
                     "LOAD r0, 0\n";
    // One ADD per step makes r0 a record of when the interrupt came in. A request after 10
    // instructions follows INT ENABLE, LOAD and 8 ADDs, so the routine writes 8.
    for (int i = 0; i < 40; ++i)
        out += "ADD r0, 1\n";
    // The last write shows that no ADD was lost or repeated around the interrupts: r0 must be 40,
    // which is 28 in hex. 2 + 40 instructions and two passes of 3 through the interrupt code come
    // before it, 48 in all, hence clock 96.
    return out + "WRPRT r0, 16\n"
                 "halt: JUMP halt\n"
                 "isrb: WRPRT r0, 20\n"
                 "RETI\n";
}

// The ways of driving the simulator through the same program. howNames is indexed by these values,
// so both must keep the same order, with eHowCount last as the loop bound.
enum eHow_t { eSteps, eStepsThroughHandlers, eNextLine, eToEndOfCall, eRun, eHowCount };
const char* const howNames[] = {"steps", "steps through the handlers", "next line", "to end of call", "runs"};

// Drives the loaded program to haltLine in the given way and returns the port writes seen on the
// way. It only wraps the simulator in callbacks; nsSimStepRun::caseWrites decides when to step,
// give the command or request an interrupt. The callbacks hold a plain pointer to the simulator of
// f, so f has to outlive the call.
QStringList simWrites(Mico8Sim& f, const QList<int>& interrupts, int how, int haltLine)
{
    using nsModAsmFe::Arg;
    nsLMico8v3x::LMico8v3xSim* sim = f.sim();
    auto regValue = [sim](int index) { return sim->core()->registers()->valueField(index)->value(); };
    nsSimStepRun::sCaseDriver_t d;
    d.step = [sim] { sim->simNextInstruction(); };
    // Both stepping ways end in the last branch. What sets them apart is setDecodedForms, which
    // the caller must have set before.
    d.command = [sim, how] {
        if (how == eNextLine)
            sim->simNextLine();
        else if (how == eToEndOfCall)
            sim->simToEndOfCall();
        else if (how == eRun)
            sim->simRun();
        else
            sim->simNextInstruction();
    };
    // Reports whether the request is really pending after simInt, instead of taking it for
    // granted.
    d.request = [sim] {
        sim->simInt();
        return sim->core()->interrupt() == nsProc::ProcSimEdtInterrupt::eIntRequested;
    };
    d.clock = [sim] { return sim->statusBar()->clockCount(); };
    // Describes the write that the current instruction is about to make, so it has to be asked
    // before that instruction executes. The text is port and value as two upper case hex digits
    // each: WRPRT r0, 16 with 8 in r0 gives "10:08". With any other instruction, or none, the
    // string is empty.
    d.write = [sim, regValue]() -> QString {
        const nsLMico8v3x::LMico8v3xSim::Instr* in = sim->current();
        if (!in || in->kind != nsModAsmFe::Opcode::WRPRT)
            return QString();
        // A register operand holds the register's index in iValue, not its content, so the value
        // has to be looked up; a constant operand is the value itself.
        const int value = in->arg0.type == Arg::reg ? regValue(in->arg0.iValue) : in->arg0.iValue;
        // The port is tested the other way round: whatever is not a constant is taken as a
        // register holding the address, as in WRPRT r0, (r2).
        const int port = in->arg1.type == Arg::numeric ? in->arg1.iValue : regValue(in->arg1.iValue);
        return QStringLiteral("%1:%2").arg(port, 2, 16, QLatin1Char('0')).arg(value, 2, 16, QLatin1Char('0')).toUpper();
    };
    // The current instruction can be null, for instance after running past the end, so it is
    // checked before its line is read.
    d.halted = [sim, haltLine] { return sim->current() && sim->current()->lineNo == haltLine; };
    return nsSimStepRun::caseWrites(d, interrupts, true);
}

// Flattens what a user would see into a list of strings: registers and flags, ports, call stack,
// status bar, current line and messages. Two simulators are in the same state when their lists are
// equal, and a mismatch can be reported by its entry.
QStringList simState(Mico8Sim& f)
{
    nsLMico8v3x::LMico8v3xSim* sim = f.sim();
    // A run marks only its last instruction's writes, as a single step does: marks are compared.
    QStringList out = nsSimStepRun::viewState({sim->core(), sim->ioPanel(), sim->callStack(), sim->statusBar()},
                                              true);
    // -1 stands for no current instruction, so that a program which ran off its end still compares
    // equal on both sides.
    out << QStringLiteral("line: %1").arg(sim->current() ? sim->current()->lineNo : -1);
    out << f.texts();
    return out;
}

} // namespace

// Checks the simulator in two independent ways. hardwareCases compares port writes and their
// clocks with fixed expected values for each way of driving it; runMatchesSteps needs no expected
// values, as it compares a running simulator with a stepped one. The second alone would miss an
// error that both share.
class TstLMico8v3xStepRun : public QObject
{
    Q_OBJECT

private slots:
    // Each expected write reads port:value@clock, with port and value in hex and the clock in
    // decimal. In the first row INT DISABLE and the three inserted instructions take 2 clocks
    // each, so the write to port 16 is due at clock 8, as "10:00@8".
    void hardwareCases_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QList<int>>("interrupts"); // requested after these numbers of instructions
        QTest::addColumn<QString>("writes");
        // ROL and ROR keep Carry; only ROLC and RORC write it.
        QTest::newRow("ROL keeps Carry 0") << rotateProgram("CLR C\nLOAD r1, 0x81\nROL r1") << QList<int>()
                                           << "10:00@8 11:03@10 12:00@12 13:00@14 08:00@24 09:00@26";
        QTest::newRow("ROR keeps Carry 1") << rotateProgram("SET C\nLOAD r1, 0x02\nROR r1") << QList<int>()
                                           << "10:00@8 11:01@10 12:00@12 13:00@14 08:01@26 09:00@28";
        // The source and destination differ here: 0x80 rotated left must arrive in r1 as 1 while
        // r2 keeps 0x80, and Carry must stay 0 although a 1 bit went round.
        QTest::newRow("ROL of another register") << rotateProgram("CLR C\nLOAD r2, 0x80\nROL r1, r2")
                                                 << QList<int>()
                                                 << "10:00@8 11:01@10 12:80@12 13:00@14 08:00@24 09:00@26";
        QTest::newRow("ROLC writes Carry") << rotateProgram("CLR C\nLOAD r1, 0x81\nROLC r1") << QList<int>()
                                           << "10:00@8 11:02@10 12:00@12 13:00@14 08:01@26 09:00@28";
        // Nothing loads r0 before the ADD, so the expected 1 also requires that registers start at
        // 0.
        QTest::newRow("first ADD") << QByteArray("#SET PROC::LMICO8V3X::REGCOUNT, 16\n"
                                                 "isr: JUMP isrb\n"
                                                 "start: INT DISABLE\n"
                                                 "ADD r0, 1\n"
                                                 "WRPRT r0, 16\n"
                                                 "halt: JUMP halt\n"
                                                 "isrb: RETI\n")
                                   << QList<int>() << "10:01@4";
        // After RETI interrupts are enabled again: the second request is taken.
        QTest::newRow("RETI leaves interrupts enabled") << retiProgram() << QList<int>{10, 25}
                                                        << "14:08@22 14:14@52 10:28@96";
    }
    // Runs one program in every way listed in eHow_t and expects the same writes at the same
    // clocks each time.
    void hardwareCases()
    {
        QFETCH(QByteArray, program);
        QFETCH(QList<int>, interrupts);
        QFETCH(QString, writes);
        QList<int> breakpoints;
        int haltLine = -1;
        const QList<QByteArray> lines = program.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            // Breakpoints and instruction lines count from 0, as the index into the split text
            // does. The label must therefore start its line in every program used here.
            if (lines[i].startsWith("halt:"))
                haltLine = i;
            // A command that covers more than one instruction has to halt right before each write,
            // since a write is read from the instruction about to execute. Writes inside the
            // interrupt routine are marked as well.
            if (lines[i].startsWith("halt:") || lines[i].contains("WRPRT"))
                breakpoints << i;
        }
        const QStringList expected = nsSimStepRun::expandWrites(writes);
        for (int how = 0; how < eHowCount; ++how) {
            // A new simulator for each way, so that no registers, clocks or breakpoints carry over
            // from the one before.
            Mico8Sim f;
            QVERIFY2(f.start(program), qPrintable(f.texts().join('\n')));
            f.simEditor.marks[f.mainPath()] = breakpoints;
            // The marks set in the editor have to be in place before this call hands them to the
            // simulator.
            f.sim()->setBreakpoints();
            // This way uses the same single-step command as eSteps; the switch is the only
            // difference between them.
            if (how == eStepsThroughHandlers)
                f.sim()->setDecodedForms(false);
            const QStringList made = simWrites(f, interrupts, how, haltLine);
            if (made != expected)
                QFAIL(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(howNames[how]),
                                                              nsSimStepRun::firstDifference(expected, made))));
            // Matching writes are not enough: a message on the way fails the case too, and the
            // program must have come to rest on its halt line.
            QVERIFY2(f.texts().isEmpty(), qPrintable(f.texts().join('\n')));
            QVERIFY2(f.sim()->current() && f.sim()->current()->lineNo == haltLine, howNames[how]);
        }
    }

    // Breakpoints are program lines counted from 0, while stops count from 1. The number of stops
    // is the number of runs made, so it has to be large enough to reach the behaviour a row is
    // about.
    void runMatchesSteps_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QList<int>>("breakpoints");
        QTest::addColumn<QList<int>>("interrupts"); // requested after these stops
        QTest::addColumn<QList<int>>("octal");      // numbers shown in octal from these stops on
        QTest::addColumn<int>("stops");

        // The stops are the COMP, the SET C and the jump at the end; the fourth run starts on that
        // jump and comes straight back to it.
        QTest::newRow("every kind, flags, scratch pad")
            << progArithmetic << QList<int>{10, 16, 26} << QList<int>() << QList<int>() << 4;
        // The count starts at 253 in r0 and 255 in r1 and reaches zero in both after three passes.
        // That gives three stops at the SUB in the loop and three at the final jump.
        QTest::newRow("carry chain") << progCarryChain << QList<int>{5, 13} << QList<int>() << QList<int>() << 6;
        // Calls taken and not, returns, then a call stack overflow.
        QTest::newRow("calls, returns, overflow") << progCalls << QList<int>{6, 7} << QList<int>() << QList<int>() << 4;
        // Without a breakpoint, the first run ends at the failing RET and the second starts from
        // it, so repeating the failure is compared too.
        QTest::newRow("return with an empty call stack")
            << progEmptyReturn << QList<int>() << QList<int>() << QList<int>() << 2;
        // r0 counts 2, 1, 0: the jump is taken twice and then falls through past the last
        // instruction. The second run starts with nothing left to execute.
        QTest::newRow("conditional jump at the end")
            << progJumpAtEnd << QList<int>() << QList<int>() << QList<int>() << 2;
        // The stops alternate between the loop and the handler: 2, 4, 2, 4, 2. Requests after the
        // first and third stop are made in the loop, and the run that follows each one must end in
        // the handler.
        QTest::newRow("interrupts in and out")
            << progInterrupts << QList<int>{2, 4} << QList<int>{1, 3} << QList<int>() << 5;
        // Writes to every device kind and to no device, reads from a register,
        // a memory and from no device (the run stops, the next one reads).
        QTest::newRow("ports") << progPorts << QList<int>{27, 34} << QList<int>() << QList<int>() << 3;
        // Five passes of 256 with two writes each make 2560 writes before the only stop, plus the
        // one to io at the start.
        QTest::newRow("register ports written in turn")
            << progPortsInTurn << QList<int>{37} << QList<int>() << QList<int>() << 1;
        // Breakpoint 44 is the NOP that is reached only when r0 is 20, so about half of the 40
        // passes run before it and half after it without a breakpoint between.
        QTest::newRow("every device kind in a loop")
            << progDeviceLoop << QList<int>{44, 48} << QList<int>() << QList<int>() << 4;
        // Stops reached by calls and returns: a called subroutine's first
        // instruction, the instruction behind a call.
        QTest::newRow("breakpoints on call targets and behind calls")
            << progCalls << QList<int>{2, 9, 11} << QList<int>() << QList<int>() << 8;
        // Each pass meets at least three breakpoints, so ten stops cover only the first passes,
        // not the end of the loop at 48.
        QTest::newRow("blocks called from a loop")
            << progCalledBlocks << QList<int>{25, 29, 42, 48} << QList<int>{2, 5} << QList<int>() << 10;
        // While r0 is below 4 only blk2 calls leaf; from 4 to 7 blk1 calls it as well, so the same
        // breakpoint is reached with different return addresses on the call stack.
        QTest::newRow("a leaf called from blocks")
            << progCalledBlocks << QList<int>{29, 50} << QList<int>{3} << QList<int>() << 12;
        // The tenth call returns and is made again within one run, after the
        // base changed: its row shows its Level in the new base.
        QTest::newRow("a deep call made again after a base change")
            << progCallAgain << QList<int>{12} << QList<int>() << QList<int>{1} << 3;
    }

    /// The same with a pause for events after every few instructions, so a
    /// run also ends its bursts of instructions right before a breakpoint
    /// and goes on from there.
    void runMatchesStepsInShortBursts_data() { runMatchesSteps_data(); }
    // The test needs its own _data function because QFETCH inside runMatchesSteps reads the row of
    // the test that is running, which is this one. A failure there returns only from the inner
    // call, but QtTest still records it against this test.
    void runMatchesStepsInShortBursts()
    {
        nsSimStepRun::inShortBursts([this] { runMatchesSteps(); });
    }

    // Keeps two simulators with the same program side by side. One is run to its next stop, the
    // other is stepped until it should have stopped at the same place, and then their whole states
    // are compared. Interrupts and base changes are given to both after the comparison, so they
    // show their effect at the next stop.
    void runMatchesSteps()
    {
        QFETCH(QByteArray, program);
        QFETCH(QList<int>, breakpoints);
        QFETCH(QList<int>, interrupts);
        QFETCH(QList<int>, octal);
        QFETCH(int, stops);
        Mico8Sim stepped;
        Mico8Sim run;
        for (Mico8Sim* f : {&stepped, &run}) {
            QVERIFY2(f->start(program), qPrintable(f->texts().join('\n')));
            f->simEditor.marks[f->mainPath()] = breakpoints;
            f->sim()->setBreakpoints();
        }
        // The steps go through the handlers: the run's own forms must do the same.
        stepped.sim()->setDecodedForms(false);
        // An interrupt or base change listed for the last stop would never be compared, since no
        // run follows it.
        for (int stop = 1; stop <= stops; ++stop) {
            run.sim()->simRun();
            // The limit only keeps a program that never reaches a stop from hanging the test. It
            // must exceed the longest stretch between two stops; progPortsInTurn needs a little
            // over 10000 steps for its single one.
            for (int n = 0; n < 100000; ++n) {
                // The clock count tells whether the step did anything: an executed instruction
                // adds to it, while one that failed leaves it as it was.
                const qint64 before = stepped.sim()->statusBar()->clockCount();
                stepped.sim()->simNextInstruction();
                if (stepped.sim()->statusBar()->clockCount() == before)
                    break; // failed: a run stops there too
                // Tested after the step, so a stretch that starts on a breakpoint gets past it
                // first. With a jump to itself, one step comes back to the same breakpoint and
                // ends the stretch.
                if (stepped.sim()->current() && stepped.sim()->current()->breakpoint)
                    break;
            }
            const QStringList a = simState(stepped);
            const QStringList b = simState(run);
            // Stops at the first stop that differs, because later ones would mostly repeat the
            // same difference.
            if (a != b)
                QFAIL(qPrintable(QStringLiteral("stop %1:\n").arg(stop) + nsSimStepRun::difference(a, b)));
            // Both simulators stand at the same instruction here, so the request reaches them at
            // the same point of the program.
            if (interrupts.contains(stop)) {
                stepped.sim()->simInt();
                run.sim()->simInt();
            }
            // The base is not set back, so all later stops are compared in octal.
            if (octal.contains(stop)) {
                stepped.sim()->setBase(nsLMico8v3x::LMico8v3xSim::eBaseOct);
                run.sim()->setBase(nsLMico8v3x::LMico8v3xSim::eBaseOct);
            }
        }
    }
};

QTEST_MAIN(TstLMico8v3xStepRun)
#include "tst_lmico8v3xsteprun.moc"
