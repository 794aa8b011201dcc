#ifndef XPBLZESTEPRUNFIXTURE_H
#define XPBLZESTEPRUNFIXTURE_H

// Two PicoBlaze simulators on the same program: one goes by single steps,
// the other in run mode, from stop to stop; after each stop their views
// must show the same.

#include "SimStepRunCompare.h"
#include "XPBlze6SimFixture.h"

#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimRunPace.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"

#include <QtTest>

namespace nsSimStepRun
{

// The programs of the rows. A line marked "; stop" has a breakpoint, a
// line marked "; 6" is left out for the PicoBlaze 3.
inline const QString progArithmetic = QStringLiteral("start: LOAD s0, 0xF0\n"
                                                     "       LOAD s1, 0x20\n"
                                                     "       ADD s0, s1\n"
                                                     "       ADDC s2, 0xFF\n"
                                                     "       SUB s3, 0x01\n"
                                                     "       SUBC s3, s3\n"
                                                     "       AND s0, 0x0F\n"
                                                     "       OR s0, s1\n"
                                                     "       XOR s0, (s1)\n"
                                                     "       COMP s0, 0x30    ; stop\n"
                                                     "       COMPC s0, s1     ; 6\n"
                                                     "       TEST s0, 0x81\n"
                                                     "       TESTC s1, s1     ; 6\n"
                                                     "       SL0 s0\n"
                                                     "       SL1 s1\n"
                                                     "       SLX s2\n"
                                                     "       SR0 s3\n"
                                                     "       SR1 s4\n"
                                                     "       SRX s5\n"
                                                     "       ROL s6\n"
                                                     "       ROR s7           ; stop\n"
                                                     "       ROLC s8\n"
                                                     "       RORC s9\n"
                                                     "       LOAD sA, s0\n"
                                                     "       STAR sB, sA      ; 6\n"
                                                     "       REGBANK B        ; 6\n"
                                                     "       LOAD s0, 0x07    ; 6\n"
                                                     "       REGBANK A        ; 6\n"
                                                     "       HWBUILD sC       ; 6\n"
                                                     "       WRMEM s0, 0x10\n"
                                                     "       RDMEM sD, 0x10\n"
                                                     "       WRMEM s1, (s2)\n"
                                                     "       RDMEM sE, (s2)\n"
                                                     "       RDMEM sF, 0x40\n"
                                                     "       NOP\n"
                                                     "done:  JUMP done        ; stop");

// A 16-bit count up and down over the carry chain, with Zero from both bytes.
inline const QString progCarryChain = QStringLiteral("start: LOAD s0, 0xFD\n"
                                                     "       LOAD s1, 0xFF\n"
                                                     "loop:  ADD s0, 0x01\n"
                                                     "       ADDC s1, 0x00\n"
                                                     "       SUB s2, 0x01     ; stop\n"
                                                     "       SUBC s3, 0x00\n"
                                                     "       COMPC s3, s1     ; 6\n"
                                                     "       TESTC s2, 0xFF   ; 6\n"
                                                     "       COMP s1, 0x00\n"
                                                     "       JUMP NZ, loop\n"
                                                     "       COMP s0, 0x00\n"
                                                     "       JUMP NZ, loop\n"
                                                     "       JUMP C, done\n"
                                                     "       JUMP NC, done\n"
                                                     "done:  JUMP done        ; stop");

inline const QString progCalls = QStringLiteral("start: CALL sub\n"
                                                "       CALL Z, sub\n"
                                                "       CALL NZ, sub\n"
                                                "       CALL C, sub\n"
                                                "       CALL NC, sub\n"
                                                "       LOAD s0, 0x00    ; stop\n"
                                                "       COMP s0, 0x00\n"
                                                "       RET NZ\n"
                                                "       CALL lr2         ; 6\n"
                                                "       CALL lr          ; stop\n"
                                                "deep:  CALL deep\n"
                                                "sub:   ADD s1, 0xFF\n"
                                                "       RET C\n"
                                                "       RET NC\n"
                                                "lr:    LOAD s2, 0x42\n"
                                                "       RET\n"
                                                "lr2:   LOADRET s3, 0x43 ; 6");

inline const QString progEmptyReturn = QStringLiteral("start: NOP\n"
                                                      "       RET\n"
                                                      "       NOP");

inline const QString progInterrupts = QStringLiteral("start: INT ENABLE\n"
                                                     "loop:  ADD s0, 0x01     ; stop\n"
                                                     "       JUMP loop\n"
                                                     "       ORG 0x3F0\n"
                                                     "isr:   ADD s1, 0x01     ; stop\n"
                                                     "       RETI ENABLE\n"
                                                     "       ORG 0x3FF\n"
                                                     "       JUMP isr");

inline const QString progPorts = QStringLiteral("start: LOAD s0, 0x05\n"
                                                "       WRPRT s0, 0x10\n"
                                                "       WRPRT s0, 0x11\n"
                                                "       RDPRT s1, 0x11\n"
                                                "       WRPRT s0, 0x20\n"
                                                "       ADD s0, 0x01     ; stop\n"
                                                "       WRPRT s0, 0x20\n"
                                                "       LOAD s2, 0x31\n"
                                                "       WRPRT s0, (s2)\n"
                                                "       RDPRT s3, 0x31\n"
                                                "       WRPRT s0, 0x50\n"
                                                "       WRPRT 0x12, 0x10 ; 6\n"
                                                "       RDPRT s4, 0x60\n"
                                                "done:  JUMP done        ; stop");

// Thousands of writes to register and memory ports in turn within one run:
// each write replaces its port's kept one, so the queue drops and compacts
// while the one early write to IO waits in it.
inline const QString progPortsInTurn = QStringLiteral("start: LOAD s6, 0x00\n"
                                                      "       LOAD s0, 0x42\n"
                                                      "       WRPRT s0, 0x11\n"
                                                      "outer: LOAD s0, 0x00\n"
                                                      "loop:  WRPRT s0, 0x10\n"
                                                      "       ADD s5, s0\n"
                                                      "       LOAD s2, s0\n"
                                                      "       AND s2, 0x03\n"
                                                      "       ADD s2, 0x30\n"
                                                      "       WRPRT s5, (s2)\n"
                                                      "       ADD s0, 0x01\n"
                                                      "       JUMP NZ, loop\n"
                                                      "       ADD s6, 0x01\n"
                                                      "       COMP s6, 0x05\n"
                                                      "       JUMP NZ, outer\n"
                                                      "done:  JUMP done        ; stop");

// Every device kind in a loop: a FIFO written (no device at its port: the
// panel adds one) and one read, a memory written and read at changing
// addresses, registers written and read; a long stretch between the stops,
// then a read at a port without a device.
inline const QString progDeviceLoop = QStringLiteral("start: LOAD s0, 0x00\n"
                                                     "loop:  WRPRT s0, 0x22\n"
                                                     "       RDPRT s1, 0x21\n"
                                                     "       LOAD s2, s0\n"
                                                     "       AND s2, 0x03\n"
                                                     "       ADD s2, 0x30\n"
                                                     "       WRPRT s1, (s2)\n"
                                                     "       XOR s2, 0x01\n"
                                                     "       RDPRT s3, (s2)\n"
                                                     "       WRPRT s3, 0x10\n"
                                                     "       RDPRT s4, 0x11\n"
                                                     "       ADD s4, s3\n"
                                                     "       WRPRT s4, 0x11\n"
                                                     "       ADD s0, 0x01\n"
                                                     "       COMP s0, 0x14\n"
                                                     "       JUMP NZ, skip\n"
                                                     "       NOP              ; stop\n"
                                                     "skip:  COMP s0, 0x28\n"
                                                     "       JUMP NZ, loop\n"
                                                     "       RDPRT s5, 0x60\n"
                                                     "done:  JUMP done        ; stop");

// STAR into the other bank from either bank, REGBANK switching the bank the
// view shows while its rows carry notes, HWBUILD in both banks.
inline const QString progBanks = QStringLiteral("start: LOAD s0, 0x11\n"
                                                "       LOAD s1, 0x22\n"
                                                "       STAR s0, s1\n"
                                                "       STAR s2, 0x33\n"
                                                "       STAR s3, (s1)\n"
                                                "       REGBANK B        ; stop\n"
                                                "       ADD s0, s2       ; stop\n"
                                                "       STAR s4, s0\n"
                                                "       REGBANK A\n"
                                                "       LOAD s5, s4      ; stop\n"
                                                "       HWBUILD s6\n"
                                                "       REGBANK B\n"
                                                "       HWBUILD s7\n"
                                                "       STAR s8, 0x00\n"
                                                "       REGBANK A\n"
                                                "       REGBANK A\n"
                                                "done:  JUMP done        ; stop");

// Jumps and calls through two registers: into the page, into the shared
// range (the page has nothing there; where both have an instruction the
// page's counts), a call that returns, then calls into themselves until the
// call stack overflows.
inline const QString progRegisterBranches = QStringLiteral("start: LOAD s0, 0x01\n"
                                                           "       LOAD s1, 0x00\n"
                                                           "       JUMP (s0), (s1)\n"
                                                           "back:  LOAD s2, 0x01  ; stop\n"
                                                           "       LOAD s3, 0x10\n"
                                                           "       CALL (s2), (s3)\n"
                                                           "       LOAD s7, 0x30  ; stop\n"
                                                           "       JUMP (s2), (s7)\n"
                                                           "again: LOAD s3, 0x20  ; stop\n"
                                                           "       CALL (s2), (s3)\n"
                                                           "       NOP\n"
                                                           "       ORG 0x100\n"
                                                           "       ADD s5, 0x01\n"
                                                           "       JUMP back\n"
                                                           "       ORG 0x110\n"
                                                           "       ADD s6, 0x01\n"
                                                           "       RET\n"
                                                           "       ORG 0x120\n"
                                                           "deep:  CALL (s2), (s3)\n"
                                                           "       RANGE 0\n"
                                                           "       ORG 0x130\n"
                                                           "       ADD s4, 0x01   ; stop\n"
                                                           "       JUMP again\n"
                                                           "       ORG 0x100\n"
                                                           "       ADD s7, 0x10\n"
                                                           "       JUMP back");

// A jump through two registers to an address without an instruction.
inline const QString progRegisterJumpNowhere = QStringLiteral("start: LOAD s0, 0x02\n"
                                                              "       ADD s1, 0x01\n"
                                                              "       JUMP (s0), (s1)\n"
                                                              "       ORG 0x201\n"
                                                              "       JUMP start     ; stop");

// RETI on a call's frame makes the CALL current again, with its flags
// (Carry set, Zero clear);
// LOADRET from the call, then with an empty call stack.
inline const QString progReturns = QStringLiteral("start: LOAD s0, 0xFF\n"
                                                  "       ADD s0, 0x02\n"
                                                  "       CALL sub\n"
                                                  "       LOADRET s3, 0x45\n"
                                                  "sub:   ADD s1, 0xFF   ; stop\n"
                                                  "       COMP s1, 0xFC\n"
                                                  "       JUMP Z, out\n"
                                                  "       RETI DISABLE\n"
                                                  "out:   LOADRET s2, 0x44");

// The last instruction a conditional jump: taken, then not, past the end.
inline const QString progJumpAtEnd = QStringLiteral("start: LOAD s0, 0x03\n"
                                                    "loop:  SUB s0, 0x01\n"
                                                    "       JUMP NZ, loop");

inline const QString progEmptyRetI = QStringLiteral("start: NOP\n"
                                                    "       RETI ENABLE\n"
                                                    "       NOP");

// Blocks called in turn from a loop, as firmware does: ports of a memory
// device and scratch-pad cells at changing addresses, conditional calls and
// returns, the other bank, LOADRET; a breakpoint reached from the second
// half of the rounds on.
inline const QString progCalledBlocks = QStringLiteral("start: LOAD s0, 0x00\n"
                                                       "loop:  CALL blk1\n"
                                                       "       CALL blk2\n"
                                                       "       ADD s0, 0x01\n"
                                                       "       COMP s0, 0x30\n"
                                                       "       JUMP NZ, loop\n"
                                                       "done:  JUMP done        ; stop\n"
                                                       "blk1:  LOAD s2, s0\n"
                                                       "       AND s2, 0x03\n"
                                                       "       ADD s2, 0x30\n"
                                                       "       WRPRT s0, (s2)\n"
                                                       "       RDPRT s3, (s2)\n"
                                                       "       LOAD s4, s0\n"
                                                       "       AND s4, 0x3F\n"
                                                       "       WRMEM s3, (s4)\n"
                                                       "       RDMEM s5, (s4)\n"
                                                       "       TEST s0, 0x04\n"
                                                       "       CALL NZ, leaf\n"
                                                       "       RET\n"
                                                       "blk2:  STAR s6, s0      ; 6\n"
                                                       "       REGBANK B        ; 6\n"
                                                       "       ADD s6, 0x01     ; 6\n"
                                                       "       REGBANK A        ; 6\n"
                                                       "       CALL lret        ; 6\n"
                                                       "       COMP s0, 0x20\n"
                                                       "       RET C\n"
                                                       "       NOP              ; stop\n"
                                                       "       RET\n"
                                                       "leaf:  XOR s7, s0\n"
                                                       "       RET\n"
                                                       "lret:  LOADRET s8, 0x42 ; 6");

/// The program for the processor, and its breakpoint lines.
inline QString programFor(const QString& text, bool pb6, QList<int>* breakpoints)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!pb6 && line.contains(QLatin1String("; 6")))
            continue;
        if (line.contains(QLatin1String("; stop")))
            *breakpoints << lines.size();
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

/// The devices of the port rows: a register for output, a register both
/// ways, a FIFO and a memory of four cells.
template <class F>
void addPortDevices(F& f)
{
    f.addDevice(QStringLiteral("IODEV::OUT"), nsModAsmFe::IODev::devTypeReg, 0x10, 1);
    f.addDevice(QStringLiteral("IODEV::IO"), nsModAsmFe::IODev::devTypeReg, 0x11, 1);
    f.addDevice(QStringLiteral("IODEV::FIFO"), nsModAsmFe::IODev::devTypeFifo, 0x20, 1);
    f.addDevice(QStringLiteral("IODEV::MEM"), nsModAsmFe::IODev::devTypeMem, 0x30, 4);
    // An input FIFO the user filled.
    nsModAsmFe::IODev* in = f.addDevice(QStringLiteral("IODEV::FIN"), nsModAsmFe::IODev::devTypeFifo, 0x21, 64);
    in->simAccessMode = nsModAsmFe::IODev::simAccessRd;
    for (int i = 0; i < 64; ++i)
        in->values()[i] = unsigned(i * 7 + 3) & 0xFF;
}

template <class F>
QStringList simState(F& f, bool marks)
{
    QStringList out = viewState({f.sim.coreView(), f.sim.portView(), f.sim.callStackView(), f.sim.statusBar()},
                                marks);
    out << QStringLiteral("line: %1").arg(f.currentLine());
    for (const FakeMsg::Entry& e : f.msg.entries)
        out << QStringLiteral("message %1: %2").arg(int(e.type)).arg(e.text);
    return out;
}

/// Runs the program `stops` times to a stop in run mode and steps the other
/// simulator to the same place (a breakpoint or a failed step), comparing
/// both after every stop. At the stops listed in `interrupts` (counted from
/// 1) both get an interrupt request. marks: the change marks are compared
/// too. inSlots: the run goes in slots, as a large program's does.
template <class F>
void compareStepsAndRuns(const QStringList& sources, const QList<int>& breakpoints, bool ports,
                         const QList<int>& interrupts, int stops, bool marks, bool inSlots)
{
    F stepped(sources);
    F run(sources);
    // The steps go through the instructions' handlers: the run's own forms must do the same.
    stepped.sim.setDecodedForms(false);
    if (inSlots)
        run.sim.setSlotsFrom(0);
    for (F* f : {&stepped, &run}) {
        if (ports)
            addPortDevices(*f);
        f->editor.setBreakpoints(f->path(0), breakpoints);
        QVERIFY(f->init());
    }
    for (int stop = 1; stop <= stops; ++stop) {
        run.sim.simRun();
        for (int n = 0; n < 100000; ++n) {
            const qint64 before = stepped.sim.statusBar()->clockCount();
            stepped.sim.simNextInstruction();
            if (stepped.sim.statusBar()->clockCount() == before)
                break; // failed: a run stops there too
            if (stepped.current() && stepped.current()->breakpoint)
                break;
        }
        const QStringList a = simState(stepped, marks);
        const QStringList b = simState(run, marks);
        if (a != b)
            QFAIL(qPrintable(QStringLiteral("stop %1:\n").arg(stop) + difference(a, b)));
        if (interrupts.contains(stop)) {
            stepped.sim.simInt();
            run.sim.simInt();
        }
    }
}

/// The rows, for the PicoBlaze 6 or the PicoBlaze 3.
inline void addRows(bool pb6)
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QList<int>>("breakpoints");
    QTest::addColumn<bool>("ports");
    QTest::addColumn<QList<int>>("interrupts"); // requested after these stops
    QTest::addColumn<int>("stops");
    auto row = [pb6](const char* name, const QString& text, bool ports, const QList<int>& interrupts, int stops) {
        QList<int> breakpoints;
        const QString program = programFor(text, pb6, &breakpoints);
        QTest::newRow(name) << program << breakpoints << ports << interrupts << stops;
    };
    // The scratch-pad read beyond the pad fails: a run stops there too.
    row("every kind, flags, scratch pad", progArithmetic, false, {}, 4);
    row("carry chain", progCarryChain, false, {}, 6);
    // Calls taken and not, returns, then a call stack overflow.
    row("calls, returns, overflow", progCalls, false, {}, 4);
    row("return with an empty call stack", progEmptyReturn, false, {}, 2);
    row("interrupts in and out", progInterrupts, false, {1, 3}, 5);
    // Writes to every device kind and to no device, reads from a register,
    // a memory and from no device (the run stops, the next one reads).
    row("ports", progPorts, true, {}, 3);
    row("register ports written in turn", progPortsInTurn, true, {}, 1);
    row("every device kind in a loop", progDeviceLoop, true, {}, 4);
    row("RETI with an empty call stack", progEmptyRetI, false, {}, 2);
    row("conditional jump at the end", progJumpAtEnd, false, {}, 2);
    row("blocks called from a loop", progCalledBlocks, true, {2}, 8);
    if (!pb6)
        return; // none of these forms is a PicoBlaze 3 one
    row("register banks, hardware build", progBanks, false, {}, 4);
    // The last stops: the overflow, then the same CALL again.
    row("jumps and calls through two registers", progRegisterBranches, false, {}, 6);
    row("jump through two registers to no instruction", progRegisterJumpNowhere, false, {}, 3);
    row("returns from a call and with an empty stack", progReturns, false, {}, 6);
}

/// The test of a row. marks: the change marks are compared too. inSlots: the
/// run goes in slots.
template <class F>
void runRow(bool marks, bool inSlots = false);

/// The same with a pause for events after every few instructions, so a run
/// also ends its bursts of instructions right before a breakpoint.
template <class F>
void runRowInShortBursts(bool marks, bool inSlots = false)
{
    inShortBursts([marks, inSlots] { runRow<F>(marks, inSlots); });
}

template <class F>
void runRow(bool marks, bool inSlots)
{
    QFETCH(QString, program);
    QFETCH(QList<int>, breakpoints);
    QFETCH(bool, ports);
    QFETCH(QList<int>, interrupts);
    QFETCH(int, stops);
    compareStepsAndRuns<F>({program}, breakpoints, ports, interrupts, stops, marks, inSlots);
}

} // namespace nsSimStepRun

#endif // XPBLZESTEPRUNFIXTURE_H
