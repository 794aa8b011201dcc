// The Mico8 simulator's execution: single steps through "Next instruction",
// flags, calls and returns, interrupts, ports and scratch pad.
#include "Mico8SimFixture.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOPluginIf.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ScriptedDialogs.h"

#include <QLabel>
#include <QTreeView>
#include <QtTest>

using namespace nsMico8SimTest;
using nsLMico8v3x::LMico8v3xSim;
using IntState = nsProc::ProcSimEdtInterrupt;

namespace
{

// Drives the simulator one instruction at a time through the plug-in's own commands and checks
// what each step leaves behind: registers, Carry and Zero, program counter, call stack, clock
// count and messages. Each test builds its own fixture, starts it with a small program whose
// address 0 holds the interrupt vector, triggers commands and then reads the views. Some tests put
// values into the core or swap in a patched program first, to reach states that plain source would
// not give. The clock count is a second witness: an executed instruction costs two clocks, while a
// refused one costs none.
const int stepCmd = 3;
// Only asks for an interrupt. The entry into the routine happens on the step that follows.
const int intCmd = 6;

// Returns the field's text as displayed, which is two hex digits for a register: 44 reads as "2C".
QString regText(LMico8v3xSim* sim, int index)
{
    return sim->core()->registers()->valueField(index)->text();
}

int regValue(LMico8v3xSim* sim, int index)
{
    return sim->core()->registers()->valueField(index)->value();
}

// The program counter is shown as three hex digits, so address 1 reads as "001". It names the
// instruction that the next step will execute.
QString pc(LMico8v3xSim* sim)
{
    return sim->core()->pcField()->text();
}

} // namespace

// QtTest calls the private slots as tests and runs a slot once for each row of the slot with the
// same name plus _data. No state passes from one row to the next, because the fixture is a local
// variable of the test body.
class TstLMico8v3xSimExec : public QObject
{
    Q_OBJECT

private slots:
    void addWriteJumpThroughTheAction();
    void flags_data();
    void flags();
    void callsAndReturns_data();
    void callsAndReturns();
    void callStackOverflow();
    void interruptEntersAndReturns_data();
    void interruptEntersAndReturns();
    void interruptFailures_data();
    void interruptFailures();
    void interruptNests();
    void interruptFromSharedCode();
    void interruptToggle();
    void readPortWithoutDevice();
    void portsAndScratchPad_data();
    void portsAndScratchPad();
    void registerBeyondCount();
    void unsupportedKind();
    void pastTheEnd();
};

void TstLMico8v3xSimExec::addWriteJumpThroughTheAction()
{
    // The fixture is the owner of the simulator, so the sim pointers taken from it in these tests
    // must not outlive it.
    Mico8Sim f;
    QVERIFY(f.start("isr:    RETI\n"
                     "start:  LOAD r1, 200\n"
                     "        LOAD r2, 100\n"
                     "        ADD r1, r2\n"
                     "        WRPRT r1, 5\n"
                     "        JUMP start\n"));
    LMico8v3xSim* sim = f.sim();
    // Four steps execute the two LOADs, ADD and WRPRT, which leaves JUMP as the next instruction.
    for (int i = 0; i < 4; ++i)
        f.trigger(stepCmd);
    // 200 + 100 = 300 does not fit in eight bits: 300 - 256 = 44, which is 2C in hex, and the
    // overflow goes to Carry.
    QCOMPARE(regText(sim, 1), QStringLiteral("2C"));
    QCOMPARE(regText(sim, 2), QStringLiteral("64"));
    QVERIFY(sim->core()->carryBit());
    QVERIFY(!sim->core()->zeroBit());
    QCOMPARE(f.simEditor.highlighted, QStringLiteral("main.psm#5"));
    // Four instructions at two clocks each make 8.
    QCOMPARE(sim->statusBar()->clockCount(), qint64(8));
    // The program declares no device for port 5, yet one is expected here after the write, holding
    // the last value written. The cast yields null if the device is of another kind, which the
    // check below catches.
    auto* out = dynamic_cast<nsProc::ProcSimIOFifo*>(
        sim->ioPanel()->ioPluginFor(5, nsProc::ProcSimIOPluginIf::eDirectionOut));
    QVERIFY(out);
    QCOMPARE(out->lastValueField()->text(), QStringLiteral("2C"));
    // The operand text is shown beside the register.
    QCOMPARE(sim->core()->registers()->findChildren<QLabel*>().isEmpty(), false);
    f.trigger(stepCmd);
    // JUMP goes to the label start, which lies at address 1 behind the single RETI.
    QCOMPARE(pc(sim), QStringLiteral("001"));
    QCOMPARE(f.texts(), QStringList());
}

// Each row holds one instruction, the registers and Carry before it, and the registers and both
// flags after it. Zero has no input column, as the test always clears it first.
void TstLMico8v3xSimExec::flags_data()
{
    QTest::addColumn<QByteArray>("instr");
    QTest::addColumn<int>("r1");
    QTest::addColumn<int>("r2");
    QTest::addColumn<bool>("carryIn");
    QTest::addColumn<int>("r1Out");
    QTest::addColumn<int>("r2Out");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<bool>("zero");

    QTest::newRow("ADD 200+100") << QByteArray("ADD r1, r2") << 200 << 100 << false << 44 << 100 << true << false;
    QTest::newRow("ADD 128+128") << QByteArray("ADD r1, r2") << 128 << 128 << false << 0 << 128 << true << true;
    // The incoming Carry takes part: 254 + 1 + 1 = 256 wraps to 0 and sets both flags.
    QTest::newRow("ADDC with C") << QByteArray("ADDC r1, r2") << 254 << 1 << true << 0 << 1 << true << true;
    // Plain ADD ignores the incoming Carry: 4 + 3 gives 7, not 8, and Carry ends up cleared.
    QTest::newRow("ADD number") << QByteArray("ADD r1, 3") << 4 << 0 << true << 7 << 0 << false << false;
    // Carry acts as a borrow in subtraction: 5 - 7 = -2 wraps to 254 and sets it.
    QTest::newRow("SUB 5-7") << QByteArray("SUB r1, r2") << 5 << 7 << false << 254 << 7 << true << false;
    QTest::newRow("SUB 7-7") << QByteArray("SUB r1, r2") << 7 << 7 << true << 0 << 7 << false << true;
    // The incoming Carry is subtracted as well: 5 - 5 - 1 = -1 wraps to 255 and borrows again, so
    // Zero stays clear although the operands are equal.
    QTest::newRow("SUBC 5-5 C") << QByteArray("SUBC r1, r2") << 5 << 5 << true << 255 << 5 << true << false;
    // COMP sets the flags as SUB would, 3 - 9 needing a borrow, but leaves r1 at 3.
    QTest::newRow("COMP 3/9") << QByteArray("COMP r1, r2") << 3 << 9 << false << 3 << 9 << true << false;
    QTest::newRow("COMP 9/9") << QByteArray("COMP r1, r2") << 9 << 9 << true << 9 << 9 << false << true;
    QTest::newRow("AND to 0 keeps C") << QByteArray("AND r1, r2") << 0xF0 << 0x0F << true << 0 << 0x0F << true
                                      << true;
    QTest::newRow("OR") << QByteArray("OR r1, r2") << 0xF0 << 0x0F << false << 0xFF << 0x0F << false << false;
    QTest::newRow("XOR to 0") << QByteArray("XOR r1, r2") << 0x5A << 0x5A << true << 0 << 0x5A << true << true;
    // F0 and 0F share no bit, so Zero is set while r1 keeps its value. This is what separates TEST
    // from AND.
    QTest::newRow("TEST F0/0F") << QByteArray("TEST r1, r2") << 0xF0 << 0x0F << true << 0xF0 << 0x0F << true << true;
    // Bit 7 moves out into Carry and the old Carry, here 0, moves in at bit 0, so 80 becomes 00
    // and both flags are set.
    QTest::newRow("ROLC 80") << QByteArray("ROLC r1") << 0x80 << 0 << false << 0x00 << 0 << true << true;
    // The old Carry enters at bit 7 and bit 0 leaves into Carry: 01 becomes 80 with Carry still
    // set.
    QTest::newRow("RORC 01 C") << QByteArray("RORC r1") << 0x01 << 0 << true << 0x80 << 0 << true << false;
    // ROL and ROR leave Carry as it was; only the carry forms write it.
    QTest::newRow("ROL 81 keeps C 0") << QByteArray("ROL r1") << 0x81 << 0 << false << 0x03 << 0 << false << false;
    QTest::newRow("ROL 02 keeps C 1") << QByteArray("ROL r1") << 0x02 << 0 << true << 0x04 << 0 << true << false;
    QTest::newRow("ROL 00 keeps C 1") << QByteArray("ROL r1") << 0x00 << 0 << true << 0x00 << 0 << true << true;
    QTest::newRow("ROR 01 keeps C 0") << QByteArray("ROR r1") << 0x01 << 0 << false << 0x80 << 0 << false << false;
    QTest::newRow("ROR 02 keeps C 1") << QByteArray("ROR r1") << 0x02 << 0 << true << 0x01 << 0 << true << false;
    // With two operands r2 is the source and r1 the target: 81 rotates to 03 in r1, and r2 stays
    // as it was.
    QTest::newRow("ROL rd != rb") << QByteArray("ROL r1, r2") << 0x00 << 0x81 << false << 0x03 << 0x81 << false
                                  << false;
    QTest::newRow("ROR rd != rb") << QByteArray("ROR r1, r2") << 0x00 << 0x01 << true << 0x80 << 0x01 << true
                                  << false;
    // 02 shifts to 01, the incoming Carry adds 80 and gives 81. The bit shifted out is 0, so Carry
    // is cleared. The old FF in r1 must not show up in the result.
    QTest::newRow("RORC rd != rb") << QByteArray("RORC r1, r2") << 0xFF << 0x02 << true << 0x81 << 0x02 << false
                                   << false;
    // r1 receives 0, yet Zero stays clear, so a load does not count as a result for the flags.
    QTest::newRow("LOAD keeps flags") << QByteArray("LOAD r1, r2") << 1 << 0 << true << 0 << 0 << true << false;
    QTest::newRow("SET C") << QByteArray("SET C") << 1 << 2 << false << 1 << 2 << true << false;
    QTest::newRow("CLR C") << QByteArray("CLR C") << 1 << 2 << true << 1 << 2 << false << false;
}

void TstLMico8v3xSimExec::flags()
{
    QFETCH(QByteArray, instr);
    QFETCH(int, r1);
    QFETCH(int, r2);
    QFETCH(bool, carryIn);
    QFETCH(int, r1Out);
    QFETCH(int, r2Out);
    QFETCH(bool, carry);
    QFETCH(bool, zero);

    Mico8Sim f;
    // The instruction lands at address 1. The NOP behind it matters: without a following
    // instruction the step would also report a zero program pointer, and the check for no messages
    // would fail.
    QVERIFY(f.start("isr:    RETI\nstart:  " + instr + "\n        NOP\n"));
    LMico8v3xSim* sim = f.sim();
    sim->core()->setReg(1, QString(), r1);
    sim->core()->setReg(2, QString(), r2);
    sim->core()->setCarryBit(carryIn);
    // Zero starts cleared, so a row that expects it set can only pass if the instruction itself
    // set it.
    sim->core()->setZeroBit(0);
    f.trigger(stepCmd);
    QCOMPARE(f.texts(), QStringList());
    QCOMPARE(regValue(sim, 1), r1Out);
    QCOMPARE(regValue(sim, 2), r2Out);
    QCOMPARE(sim->core()->carryBit(), carry);
    QCOMPARE(sim->core()->zeroBit(), zero);
    QCOMPARE(pc(sim), QStringLiteral("002"));
    QCOMPARE(sim->statusBar()->clockCount(), qint64(2));
}

// Each row gives a program, the number of steps, and the program counter, stack depth, messages
// and total clocks expected after them.
void TstLMico8v3xSimExec::callsAndReturns_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("pcAfter");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<qint64>("clocks");

    // A return without a frame still costs its two clocks, but there is nowhere to go: the shown
    // address stays at 001 and two messages come out of the one step.
    QTest::newRow("RET on empty stack")
        << QByteArray("isr: RETI\nstart: RET\nNOP\n") << 1 << "001" << 0
        << QStringList{"Internal error: Zero program pointer!", "Call stack is empty! Nothing to return."}
        << qint64(2);
    QTest::newRow("RETI on empty stack")
        << QByteArray("isr: RETI\nstart: RETI\nNOP\n") << 1 << "001" << 0
        << QStringList{"Internal error: Zero program pointer!", "Call stack is empty! Nothing to return."}
        << qint64(2);
    // After the failed return no instruction is current, so the second step only adds a message
    // and the count stays at 2.
    QTest::newRow("then nothing to execute")
        << QByteArray("isr: RETI\nstart: RET\nNOP\n") << 2 << "001" << 0
        << QStringList{"Internal error: Zero program pointer!", "Call stack is empty! Nothing to return.",
                       "No command to execute!"}
        << qint64(2);
    // The call is made from address 1 and the return continues at 2, one behind the CALL.
    QTest::newRow("CALL and RET") << QByteArray("isr: RETI\nstart: CALL subr\nNOP\nsubr: RET\n") << 2 << "002" << 0
                                  << QStringList() << qint64(4);
    // RETI looks at how the frame came about: after a CALL it goes on behind the calling
    // instruction, as RET does, instead of executing the CALL again.
    QTest::newRow("RETI after CALL returns behind it")
        << QByteArray("isr: RETI\nstart: CALL subr\nNOP\nsubr: RETI\n") << 2 << "002" << 0 << QStringList()
        << qint64(4);
    // Carry is clear after the start, so the condition C fails. The step moves on to address 2,
    // adds no frame and costs the same two clocks as a call that is taken.
    QTest::newRow("CALL not taken") << QByteArray("isr: RETI\nstart: CALL C, subr\nNOP\nsubr: RET\n") << 1 << "002"
                                    << 0 << QStringList() << qint64(2);
    QTest::newRow("CALL taken") << QByteArray("isr: RETI\nstart: CALL NC, subr\nNOP\nsubr: RET\n") << 1 << "003" << 1
                                << QStringList() << qint64(2);
    QTest::newRow("JUMP Z not taken") << QByteArray("isr: RETI\nstart: JUMP Z, far\nNOP\nfar: NOP\n") << 1 << "002"
                                      << 0 << QStringList() << qint64(2);
    // The CALL sits at address 1, the last one, so its return address 2 holds no instruction. The
    // frame is removed and the clocks are counted, but the shown address stays at the RET, 000.
    QTest::newRow("return behind the last instruction")
        << QByteArray("subr: RET\nstart: CALL subr\n") << 2 << "000" << 0
        << QStringList{"Internal error: Zero program pointer!"} << qint64(4);
}

void TstLMico8v3xSimExec::callsAndReturns()
{
    QFETCH(QByteArray, text);
    QFETCH(int, steps);
    QFETCH(QString, pcAfter);
    QFETCH(int, depth);
    QFETCH(QStringList, messages);
    QFETCH(qint64, clocks);

    Mico8Sim f;
    QVERIFY(f.start(text));
    for (int i = 0; i < steps; ++i)
        f.trigger(stepCmd);
    QCOMPARE(f.texts(), messages);
    QCOMPARE(pc(f.sim()), pcAfter);
    QCOMPARE(f.sim()->callStack()->count(), depth);
    QCOMPARE(f.sim()->statusBar()->clockCount(), clocks);
}

// The program calls itself without end, so each step adds one frame until the stack is full.
void TstLMico8v3xSimExec::callStackOverflow()
{
    Mico8Sim f;
    QVERIFY(f.start("isr: RETI\nstart: CALL start\n"));
    LMico8v3xSim* sim = f.sim();
    // The stack takes 31 frames, and filling it gives no message.
    for (int i = 0; i < 31; ++i)
        f.trigger(stepCmd);
    QCOMPARE(f.texts(), QStringList());
    f.trigger(stepCmd);
    QCOMPARE(f.texts(), QStringList{"Call stack overflow!"});
    QCOMPARE(f.msg.entries.last().srcUrl.fragment(), QStringLiteral("1"));
    QCOMPARE(sim->callStack()->count(), 31);
    // 31 calls at two clocks make 62. The refused one adds nothing.
    QCOMPARE(sim->statusBar()->clockCount(), qint64(62));
    // The first field is the frame's index in hex, 1E being 30 for the 31st frame, and the second
    // is the address of the CALL itself, not the one behind it.
    QCOMPARE(f.callStackRows().last(), QStringLiteral("1E|1|0|0|start"));
    QVERIFY(sim->current());
    // The refused CALL remains the current instruction, so the simulator has not moved.
    QCOMPARE(sim->current()->kind, int(nsModAsmFe::Opcode::CALL));
}

void TstLMico8v3xSimExec::interruptEntersAndReturns_data()
{
    QTest::addColumn<QByteArray>("inRoutine"); // the routine's instruction before RETI
    QTest::addColumn<int>("stateAfter");       // the core view's interrupt state after RETI
    // The entry leaves the enable bit set: after RETI interrupts are enabled
    // again, unless the routine disabled them.
    QTest::newRow("routine leaves the enable") << QByteArray("NOP") << int(IntState::eIntEnabled);
    QTest::newRow("routine disables") << QByteArray("INT DISABLE") << int(IntState::eIntDisabled);
}

void TstLMico8v3xSimExec::interruptEntersAndReturns()
{
    QFETCH(QByteArray, inRoutine);
    QFETCH(int, stateAfter);
    Mico8Sim f;
    QVERIFY(f.start("isr:     JUMP handler\n"
                     "start:   INT ENABLE\n"
                     "loop:    NOP\n"
                     "         JUMP loop\n"
                     "         NOP\n"
                     "handler: LOAD r5, 0x55\n"
                     "         " + inRoutine + "\n"
                     "         RETI\n"));
    LMico8v3xSim* sim = f.sim();
    // Carry is set before the interrupt and cleared inside the routine, so that the last checks
    // can tell a restored flag from an untouched one.
    sim->core()->setCarryBit(1);
    f.trigger(stepCmd);
    QCOMPARE(sim->core()->interrupt(), IntState::eIntEnabled);
    f.trigger(intCmd);
    // The command only marks the request. The program counter and call stack change with the next
    // step.
    QCOMPARE(sim->core()->interrupt(), IntState::eIntRequested);
    // One step does two things: it enters the interrupt and executes the instruction at the
    // vector, here JUMP handler. That is why the counter already shows 005.
    f.trigger(stepCmd);
    // The frame holds address 2, the interrupted NOP that has not been executed yet, and a 1 for
    // the saved Carry.
    QCOMPARE(f.callStackRows(), QStringList{"0|2|1|0|ISR"});
    QCOMPARE(pc(sim), QStringLiteral("005"));
    QCOMPARE(sim->core()->interrupt(), IntState::eIntInService);
    sim->core()->setCarryBit(0);
    f.trigger(stepCmd);
    QCOMPARE(regText(sim, 5), QStringLiteral("55"));
    // These two steps execute the row's own instruction and then RETI.
    f.trigger(stepCmd);
    f.trigger(stepCmd);
    QCOMPARE(int(sim->core()->interrupt()), stateAfter);
    QCOMPARE(sim->callStack()->count(), 0);
    // Unlike a return from CALL, this one resumes at the saved address itself, since the
    // instruction there was never executed.
    QCOMPARE(pc(sim), QStringLiteral("002"));
    QVERIFY(sim->core()->carryBit()); // restored from the frame
    // Five instructions ran: INT ENABLE, JUMP, LOAD, the row's instruction and RETI. The interrupt
    // entry itself costs no clocks.
    QCOMPARE(sim->statusBar()->clockCount(), qint64(10));
    QCOMPARE(f.simEditor.highlighted, QStringLiteral("main.psm#2"));
    QCOMPARE(f.texts(), QStringList());
}

// An empty text tells the test to remove the instruction at address 0. The rows differ in how far
// the entry gets before it fails.
void TstLMico8v3xSimExec::interruptFailures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("framesBefore");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<int>("depthAfter");
    QTest::addColumn<bool>("current");

    // Address 0 is empty: the program starts at 1 and 0 is left out.
    QTest::newRow("vector missing") << QByteArray() << 0
                                    << QStringList{"No instruction at interrupt vector: 0"}
                                    << int(IntState::eIntInService) << 1 << false;
    // The entry is refused before it changes anything: the request stays pending, the depth stays
    // at 31 and the interrupted instruction remains current. With the vector missing, by contrast,
    // the frame is already added and the state is already in service.
    QTest::newRow("full call stack") << QByteArray("isr: RETI\nstart: NOP\nNOP\n") << 31
                                     << QStringList{"Call stack overflow!"} << int(IntState::eIntRequested) << 31
                                     << true;
}

void TstLMico8v3xSimExec::interruptFailures()
{
    QFETCH(QByteArray, text);
    QFETCH(int, framesBefore);
    QFETCH(QStringList, messages);
    QFETCH(int, stateAfter);
    QFETCH(int, depthAfter);
    QFETCH(bool, current);

    Mico8Sim f;
    QVERIFY(f.start(text.isEmpty() ? QByteArray("isr: RETI\nstart: NOP\nNOP\n") : text));
    LMico8v3xSim* sim = f.sim();
    if (text.isEmpty()) {
        // Nothing at address 0 of the page.
        QVector<LMico8v3xSim::Instr> prog = sim->program();
        // Removing the first instruction shifts the others down by one, so the program now starts
        // at index 0 instead of 1.
        prog.removeFirst();
        sim->setProgram(prog, 0, 1);
    }
    for (int i = 0; i < framesBefore; ++i) {
        nsProc::ProcSimCallStack::sCallStackItem_t frame;
        frame.label = QStringLiteral("x");
        // The result is checked because a frame that was not added would leave room on the stack,
        // and the overflow would not occur.
        QVERIFY(sim->callStack()->add(frame));
    }
    // Setting the state directly takes the place of INT ENABLE and the interrupt command, so no
    // clocks have been counted before the step under test.
    sim->core()->setInterrupt(IntState::eIntRequested);
    f.trigger(stepCmd);
    QCOMPARE(f.texts(), messages);
    QCOMPARE(int(sim->core()->interrupt()), stateAfter);
    QCOMPARE(sim->callStack()->count(), depthAfter);
    QCOMPARE(sim->current() != nullptr, current);
    // In both rows the step fails before an instruction is executed.
    QCOMPARE(sim->statusBar()->clockCount(), qint64(0));
    if (current)
        QCOMPARE(pc(sim), QStringLiteral("001"));
}

// A routine that enables interrupts again can itself be interrupted, which puts a second ISR frame
// on top of the first.
void TstLMico8v3xSimExec::interruptNests()
{
    Mico8Sim f;
    QVERIFY(f.start("isr:   INT ENABLE\n"
                     "       NOP\n"
                     "       RETI\n"
                     "start: NOP\n"
                     "       NOP\n"));
    LMico8v3xSim* sim = f.sim();
    f.simEditor.startSet = false;
    // Execution begins at address 1, here the NOP inside the routine, although the label start
    // falls on address 3. Both frames below therefore hold address 1.
    QCOMPARE(pc(sim), QStringLiteral("001"));
    sim->core()->setInterrupt(IntState::eIntRequested);
    f.trigger(stepCmd); // entry, INT ENABLE executed
    // INT ENABLE takes the state from in service back to enabled, and only then does the interrupt
    // command make a new request.
    QCOMPARE(sim->core()->interrupt(), IntState::eIntEnabled);
    QCOMPARE(pc(sim), QStringLiteral("001"));
    f.trigger(intCmd);
    f.trigger(stepCmd); // second entry
    QCOMPARE(sim->callStack()->count(), 2);
    QCOMPARE(f.callStackRows(), (QStringList{"0|1|0|0|ISR", "1|1|0|0|ISR"}));
}

// Code in the shared range belongs to no single page, so an interrupt there has to ask which
// page's vector to take. Each vector changes a different flag or none, so the flags show which one
// was executed.
void TstLMico8v3xSimExec::interruptFromSharedCode()
{
    Mico8Sim f;
    QVERIFY(f.start("isr: RETI\nstart: NOP\n"));
    LMico8v3xSim* sim = f.sim();
    // Builds an instruction by hand. Range 0 is the shared one and range n stands for page n - 1,
    // so range 3 is page 2.
    auto instr = [](int range, int addr, int kind, int line) {
        LMico8v3xSim::Instr in;
        in.fileNo = 0;
        in.lineNo = line;
        in.lineIndex = line;
        in.memRange = range;
        in.pageAddr = addr;
        in.memAddr = addr;
        in.kind = kind;
        return in;
    };
    using nsModAsmFe::Opcode;
    // Vectors in page 0 and page 2, and in the shared range; current in shared code.
    QVector<LMico8v3xSim::Instr> prog{instr(1, 0, Opcode::NOP, 0), instr(0, 0, Opcode::SET, 1),
                                      instr(3, 0, Opcode::CLR, 2), instr(0, 5, Opcode::NOP, 3)};
    prog[1].arg0.type = nsModAsmFe::Arg::flagZ;
    prog[2].arg0.type = nsModAsmFe::Arg::flagC;
    // The second argument is the index of the instruction to start at, here the shared NOP at
    // address 5, and the third is the number of pages.
    sim->setProgram(prog, 3, 4);
    ScriptedDialogs dialogs;
    // The answers to the two page questions, in order: page 2 for the first interrupt and page 1
    // for the second.
    dialogs.pages << 2 << 1;
    sim->core()->setCarryBit(1);
    sim->core()->setInterrupt(IntState::eIntRequested);
    f.trigger(stepCmd);
    QCOMPARE(dialogs.asked, QStringList{"page of 4"});
    QVERIFY(!sim->core()->carryBit()); // CLR C of PAGE2 (range 3)
    QCOMPARE(sim->core()->pageLabel()->text(), QStringLiteral("SHARED"));

    // Page 1 (range 2) has no vector: the shared one is taken.
    sim->setProgram(prog, 3, 4);
    // The first entry left its frame on the stack, as no RETI was executed.
    sim->callStack()->clear();
    // Zero has to be clear beforehand, or the SET Z of the shared vector would leave no visible
    // trace.
    sim->core()->setZeroBit(0);
    sim->core()->setInterrupt(IntState::eIntRequested);
    f.trigger(stepCmd);
    QVERIFY(sim->core()->zeroBit()); // SET Z of the shared range
}

// The command switches between enabled and requested, so a second use withdraws a pending request.
// While interrupts are disabled or in service it has no effect.
void TstLMico8v3xSimExec::interruptToggle()
{
    Mico8Sim f;
    QVERIFY(f.start("isr: RETI\nstart: NOP\n"));
    LMico8v3xSim* sim = f.sim();
    const QList<QPair<IntState::eInt_t, IntState::eInt_t>> cases{{IntState::eIntEnabled, IntState::eIntRequested},
                                                                {IntState::eIntRequested, IntState::eIntEnabled},
                                                                {IntState::eIntDisabled, IntState::eIntDisabled},
                                                                {IntState::eIntInService, IntState::eIntInService}};
    for (const auto& c : cases) {
        sim->core()->setInterrupt(c.first);
        f.trigger(intCmd);
        QCOMPARE(sim->core()->interrupt(), c.second);
    }
}

// Reading a port that has no device adds one and stops with a message. The instruction is not
// finished, so the next step executes the same RDPRT again, now with a value to read.
void TstLMico8v3xSimExec::readPortWithoutDevice()
{
    Mico8Sim f;
    QVERIFY(f.start("isr: RETI\nstart: RDPRT r0, 7\nNOP\n"));
    LMico8v3xSim* sim = f.sim();
    f.trigger(stepCmd);
    QCOMPARE(f.texts(), QStringList{"An IO device was added to read. Please type in your value."});
    QCOMPARE(pc(sim), QStringLiteral("001"));
    nsProc::ProcSimIOPluginIf* in = sim->ioPanel()->ioPluginFor(7, nsProc::ProcSimIOPluginIf::eDirectionIn);
    QVERIFY(in);
    in->setValue(7, QString(), 0x42);
    // Clears the earlier message, so that the next check sees only what the second step reports.
    f.msg.entries.clear();
    f.trigger(stepCmd);
    QCOMPARE(f.texts(), QStringList());
    QCOMPARE(regText(sim, 0), QStringLiteral("42"));
    QCOMPARE(pc(sim), QStringLiteral("002"));
}

// In the rows that fail, the counter stays on the failing instruction and r0 keeps its 0.
void TstLMico8v3xSimExec::portsAndScratchPad_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("r0");
    QTest::addColumn<QString>("pcAfter");

    QTest::newRow("scratch pad write and read")
        << QByteArray("isr: RETI\nstart: LOAD r1, 0x33\nWRMEM r1, 5\nRDMEM r0, 5\nNOP\n") << 3 << QStringList()
        << 0x33 << "004";
    // The address comes from r2 at run time, so 200 is only found to lie outside the pad when the
    // write is executed.
    QTest::newRow("indirect address outside the pad")
        << QByteArray("isr: RETI\nstart: LOAD r2, 200\nWRMEM r1, (r2)\nNOP\n") << 2
        << QStringList{"Can not write scratchpad value."} << 0 << "002";
    QTest::newRow("read outside the pad") << QByteArray("isr: RETI\nstart: LOAD r2, 250\nRDMEM r0, (r2)\nNOP\n")
                                          << 2 << QStringList{"Can not read scratchpad value."} << 0 << "002";
    // The device is described in the source and starts with 17 hex, so the first read succeeds
    // without a message or a typed value.
    QTest::newRow("register device")
        << QByteArray("#SET IODEV::dev::EN, TRUE\n#SET IODEV::dev::SIMEN, TRUE\n#SET IODEV::dev::TYPE, REG\n"
                      "#SET IODEV::dev::SIZE, 1\n#SET IODEV::dev::BASEADDR, 3\n#SET IODEV::dev::SIMACCESSMODE, RD\n"
                      "#SET IODEV::dev::INITVALUE, 0x17\n"
                      "isr: RETI\nstart: RDPRT r0, 3\nNOP\n") << 1
        << QStringList() << 0x17 << "002";
    // The first read succeeds and moves on to address 2. The second finds the FIFO used up and
    // stays there, hence one message for two steps.
    QTest::newRow("exhausted FIFO")
        << QByteArray("#SET IODEV::keys::EN, TRUE\n#SET IODEV::keys::SIMEN, TRUE\n#SET IODEV::keys::TYPE, FIFO\n"
                      "#SET IODEV::keys::SIZE, 1\n#SET IODEV::keys::BASEADDR, 4\n"
                      "#SET IODEV::keys::SIMACCESSMODE, RD\n"
                      "isr: RETI\nstart: RDPRT r0, 4\nRDPRT r0, 4\nNOP\n") << 2
        << QStringList{"Can not read IO value."} << 0 << "002";
}

void TstLMico8v3xSimExec::portsAndScratchPad()
{
    QFETCH(QByteArray, text);
    QFETCH(int, steps);
    QFETCH(QStringList, messages);
    QFETCH(int, r0);
    QFETCH(QString, pcAfter);

    Mico8Sim f;
    QVERIFY(f.start(text));
    LMico8v3xSim* sim = f.sim();
    for (int i = 0; i < steps; ++i)
        f.trigger(stepCmd);
    QCOMPARE(f.texts(), messages);
    QCOMPARE(regValue(sim, 0), r0);
    QCOMPARE(pc(sim), pcAfter);
}

void TstLMico8v3xSimExec::registerBeyondCount()
{
    Mico8Sim f;
    // The count must be set before the start, because the simulator takes it into its
    // configuration, as the check below confirms.
    f.plugin.regCount = 16;
    QVERIFY(f.start("isr: RETI\nstart: NOP\n"));
    LMico8v3xSim* sim = f.sim();
    QCOMPARE(sim->config().regCount, 16);
    // A copy of the NOP at address 1 is turned into ADD r20, 1 and put back, so the register index
    // reaches the simulator without going through the assembler.
    LMico8v3xSim::Instr in = sim->program().at(1);
    in.kind = nsModAsmFe::Opcode::ADD;
    in.arg0.type = nsModAsmFe::Arg::reg;
    in.arg0.iValue = 20;
    in.arg0.name = QStringLiteral("r20");
    in.arg1.type = nsModAsmFe::Arg::numeric;
    in.arg1.iValue = 1;
    sim->setProgram({sim->program().at(0), in}, 1, 1);
    f.trigger(stepCmd);
    QCOMPARE(f.texts(), QStringList{"Internal error: Register index exceeds register count: 20"});
    // The index is checked before anything is counted: with 16 registers the valid ones are 0 to
    // 15, and 20 ends the step at no cost.
    QCOMPARE(sim->statusBar()->clockCount(), qint64(0));
}

// An opcode that the simulator does not execute gives a single message with the instruction's name
// in it, and the program counter stays where it was.
void TstLMico8v3xSimExec::unsupportedKind()
{
    Mico8Sim f;
    QVERIFY(f.start("isr: RETI\nstart: NOP\n"));
    LMico8v3xSim* sim = f.sim();
    LMico8v3xSim::Instr in = sim->program().at(1);
    in.kind = nsModAsmFe::Opcode::HWBUILD;
    in.name = QStringLiteral("HWBUILD");
    sim->setProgram({sim->program().at(0), in}, 1, 1);
    f.trigger(stepCmd);
    QCOMPARE(f.texts().size(), 1);
    QVERIFY(f.texts().first().contains(QStringLiteral("HWBUILD")));
    QCOMPARE(pc(sim), QStringLiteral("001"));
}

// Running off the end is noticed in two stages: the last instruction executes and reports that
// nothing follows, and later steps find no command.
void TstLMico8v3xSimExec::pastTheEnd()
{
    Mico8Sim f;
    QVERIFY(f.start("isr: RETI\nstart: NOP\n"));
    f.trigger(stepCmd);
    QCOMPARE(f.texts(), QStringList{"Internal error: Zero program pointer!"});
    // The NOP itself was executed, so its two clocks count in spite of the message.
    QCOMPARE(f.sim()->statusBar()->clockCount(), qint64(2));
    f.trigger(stepCmd);
    QCOMPARE(f.texts().last(), QStringLiteral("No command to execute!"));
    // The count is unchanged, since the second step had nothing to execute.
    QCOMPARE(f.sim()->statusBar()->clockCount(), qint64(2));
}

QTEST_MAIN(TstLMico8v3xSimExec)
#include "tst_lmico8v3xsimexec.moc"
