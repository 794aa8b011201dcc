// The three simulators run an arbitrary program under the run commands (run,
// next line, to end of call, to cursor) and must end where single steps
// through the instructions' handlers end. The input is read as a small
// program of the processor the first byte picks, maybe with an interrupt
// routine at the vector, with a register, a FIFO and a memory device (each
// may be missing, and ports without a device get the simulator's own views),
// assembled by the real front end and back end. Then commands, each maybe
// after some actions of the user (interrupt requests, number base,
// breakpoints, the text cursor, FIFO lists opened, typed into, emptied,
// their pointer moved), also steps and resets. A run pauses for events every
// few instructions (or every few thousand, so that FIFO lists pass their
// bound), writing its state back into the views at every pause or only when
// they are looked at; at the pauses the input looks at the views and acts as
// the user does, or stops or resets the run.
//
// Then the simulator starts afresh and steps the same program with the same
// actions at the same clock counts (a long run is run again, through the
// instructions' handlers, pausing as often). At every pause and after every command
// both must show the same in every view (also where a FIFO list's pointer
// stands, where its numbering starts, its note, the editor's current line),
// with the same messages; a run must stop at the first breakpoint or goal
// the steps pass, and an emptied FIFO list numbers from 0 again.
//
// One simulator per processor serves every input: enabled at the first, it
// takes each new program as a reload after the assembly run, as with a
// user who assembles while simulating, and is reset to the state of a newly
// enabled one before each of the two passes (enabling one costs more than
// most inputs).
//
// Input, dense so that a few bytes run a program, act at a pause and run on:
//   <processor> <run> <setup> [<3 devices>] [<start>] <lines> <form operand...>...
//   [<routine length> <form operand...>... <RETI operand>] <op>...
// <processor>: % 3 the processor; on the PicoBlazes (processor / 3) & 1
// runs the program in slots, as a large program's runs go. <run>: pace, a
// pause after 1 + (run % 16) instructions, or after 1024 << ((run >> 4) & 3)
// when both top bits are set and bit 3 is not (long runs). <setup>: bits 0-2
// the pauses before a run is stopped, 8 - (setup & 7); bit 3 the views
// written back at every pause (else only when looked at); bit 4 an
// interrupt routine; bit 5 INT ENABLE first; bit 6 devices follow; bit 7 the
// start pointer follows (line start % lines). <lines>: 1 + lines % n,
// n the bytes after it / 5, at least 1 and at most 48
// instructions. Each <op> until the input ends is a command (0 run, 1 next
// line, 2 to end of call, 3 to cursor, 4 step, 5 reset; op % 14) or an action
// of the user before the next command (6 + sAction_t::eKind_t, then its
// bytes; after three actions the next op is a command, op % 6); the pauses
// of a command take theirs from the same stream (readPauseAction: 0, also
// past the input's end, lets the run go on). Without any command, the ops
// are followed by a run. At most four commands; every byte is used, any
// input is a program.
// NUBLO_FUZZ_PROC=0, 1 or 2 fuzzes one processor (PicoBlaze 6, PicoBlaze 3,
// Mico8): its mutations all keep that processor, other inputs are passed over.

#include "FuzzProcRig.h"
#include "FuzzSimProgram.h"
#include "FuzzSimUser.h"
#include "FuzzSupport.h"

#include "ModProcessor/ProcCommon/ProcSimRunPace.h"

#include <QCoreApplication>
#include <QVector>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <vector>

namespace
{

using namespace nsFuzz;

const int maxLines = 48;
const int maxPauses = 8;   ///< pauses of one run before it is stopped
const int maxCommands = 4;
const int maxActions = 3;  ///< actions of the user before a command

int pinnedProc = -1; ///< the processor of the inputs taken; -1 all

enum eCommand_t { eCmdRun, eCmdNextLine, eCmdToEndOfCall, eCmdToCursor, eCmdStep, eCmdReset, eCmdCount };

/// A pause of a run: its clock count, what the views showed, what the input did.
struct sPause_t {
    qint64 clock;
    QStringList state;
    sAction_t action;
};

/// One command as it went in the run.
struct sCommand_t {
    int kind = eCmdStep;
    QVector<sAction_t> before;
    QVector<sPause_t> pauses;
    qint64 endClock = 0;
    bool stopped = false; ///< by the input at a pause (stop or reset)
    QStringList state;
};

template <class Sim>
qint64 clockOf(Sim* sim)
{
    return sim->statusBar()->clockCount();
}

/// The input's part at the pauses: posted before a command, it acts at the
/// run's next pause and posts itself again for the following one.
template <class Sim>
struct Pauses {
    Sim* sim;
    Bytes* in;
    sUser_t* user;
    FakeMsg* msg;
    sCommand_t* cmd;
    int left;
    bool active = true;

    void post()
    {
        QMetaObject::invokeMethod(
            qApp, [this] { atPause(); }, Qt::QueuedConnection);
    }
    void atPause()
    {
        if (!active)
            return;
        sim->syncViews(); // looking at the views, as the user does
        sPause_t p{clockOf(sim), stateOf(sim, *user, *msg, true), readPauseAction(*in)};
        if (--left <= 0 && p.action.kind != sAction_t::eReset)
            p.action.kind = sAction_t::eStop;
        cmd->pauses << p;
        apply(sim, *user, p.action);
        if (p.action.kind == sAction_t::eStop || p.action.kind == sAction_t::eReset) {
            cmd->stopped = true;
            active = false;
            return;
        }
        post();
    }
};

/// Where a run command must stop after a step (the breakpoints are those of
/// the editor the run last looked at): on an instruction with a breakpoint,
/// or at the command's goal.
template <class Sim>
struct Goal {
    Sim* sim;
    int kind;
    int depth;         ///< call depth at the start
    int target = -1;   ///< to cursor: line index of the target instruction
    bool single;       ///< next line not on a call: one step
    QSet<int> breakpoints;

    void takeBreakpoints(const SimEditor& editor, nsModAsmFe::OpcodeList* list, const QString& path)
    {
        breakpoints.clear();
        for (int line : editor.breakpoints.value(path))
            if (nsModAsmFe::Opcode* oc = list ? list->nextOfSrcRef(0, line) : nullptr)
                breakpoints.insert(oc->srcRef.lineIndex);
    }
    bool reached() const
    {
        if (breakpoints.contains(lineOf(sim)))
            return true;
        switch (kind) {
        case eCmdNextLine: return single || callDepth(sim) <= depth;
        case eCmdToEndOfCall: return callDepth(sim) < depth;
        case eCmdToCursor: return lineOf(sim) == target;
        default: return false;
        }
    }
};

template <class Sim>
void runCommand(Sim* sim, int kind)
{
    switch (kind) {
    case eCmdNextLine: sim->simNextLine(); break;
    case eCmdToEndOfCall: sim->simToEndOfCall(); break;
    case eCmdToCursor: sim->simToCursor(); break;
    case eCmdStep: sim->simNextInstruction(); break;
    case eCmdReset: sim->simRst(); break;
    default: sim->simRun(); break;
    }
}

/// The target of to cursor as line index; -1 when the command does nothing
/// (no cursor, a file of no project, no instruction at or after the cursor,
/// or the current instruction).
template <class Sim>
int cursorTarget(Sim* sim, const SimEditor& editor, nsModAsmFe::OpcodeList* list, const QString& path)
{
    if (editor.cursorPath != path || !list)
        return -1;
    nsModAsmFe::Opcode* oc = list->nextOfSrcRef(0, editor.cursor);
    return oc && oc->srcRef.lineIndex != lineOf(sim) ? oc->srcRef.lineIndex : -1;
}

void checkSame(const QStringList& stepped, const QStringList& ran, const QString& where, const QByteArray& text)
{
    if (stepped != ran)
        fail("run and steps differ", QStringLiteral("%1 of\n%2\n%3")
                                         .arg(where, QString::fromLatin1(text), nsSimStepRun::difference(stepped, ran)));
}

/// A long run again, as a run through the handlers that pauses where the
/// first one paused, with the same actions there: thousands of single steps
/// take longer than an input may (every step shows the state in the views).
template <class Sim>
struct Replay {
    Sim* sim;
    sUser_t* user;
    FakeMsg* msg;
    const sCommand_t* cmd;
    QString where;
    QByteArray text;
    int next = 0;
    bool active = true;

    void post()
    {
        QMetaObject::invokeMethod(
            qApp, [this] { atPause(); }, Qt::QueuedConnection);
    }
    void atPause()
    {
        if (!active)
            return;
        if (next >= cmd->pauses.size())
            fail("run and run through the handlers differ",
                 QStringLiteral("%1: a pause more, at clock %2, of\n%3")
                     .arg(where).arg(clockOf(sim)).arg(QString::fromLatin1(text)));
        const sPause_t& p = cmd->pauses.at(next++);
        sim->syncViews();
        checkSame(stateOf(sim, *user, *msg, true), p.state, QStringLiteral("%1, at pause %2").arg(where).arg(next),
                  text);
        apply(sim, *user, p.action);
        if (p.action.kind == sAction_t::eStop || p.action.kind == sAction_t::eReset)
            active = false;
        else
            post();
    }
};

/// The command again by single steps through the handlers, with the
/// pauses' actions at their clock counts (a long run: see Replay).
template <class Sim, class Plugin>
void stepCommand(Sim* sim, ProcRig<Plugin>& rig, sUser_t& user, const sCommand_t& cmd, const QString& where,
                 const QByteArray& text, bool longRun)
{
    if (longRun && cmd.kind != eCmdStep && cmd.kind != eCmdReset) {
        Replay<Sim> at{sim, &user, &rig.msg, &cmd, where, text};
        at.post();
        runCommand(sim, cmd.kind);
        at.active = false;
        QCoreApplication::sendPostedEvents();
        return;
    }
    nsModAsmFe::OpcodeList* list = rig.mod->opcodeList();
    Goal<Sim> goal{sim, cmd.kind, callDepth(sim), -1, cmd.kind == eCmdNextLine && !onCall(sim), {}};
    if (cmd.kind == eCmdStep || cmd.kind == eCmdReset
        || (cmd.kind == eCmdToCursor && (goal.target = cursorTarget(sim, *user.editor, list, user.path)) < 0)) {
        runCommand(sim, cmd.kind);
        return;
    }
    goal.takeBreakpoints(*user.editor, list, user.path);
    const qint64 start = clockOf(sim);
    int next = 0;
    bool over = false;
    // Whether the run's last instruction met its stop tests. They hold as
    // they were right after it: a breakpoint the user sets at a pause there,
    // on the instruction due next, stops the run only after that one.
    bool endReached = false;
    for (;;) {
        const qint64 clock = clockOf(sim);
        if (clock > start && clock < cmd.endClock && goal.reached())
            fail("run went past its stop", QStringLiteral("%1, at clock %2 of %3, of\n%4")
                                               .arg(where).arg(clock).arg(cmd.endClock).arg(QString::fromLatin1(text)));
        if (clock == cmd.endClock)
            endReached = clock > start && goal.reached();
        while (!over && next < cmd.pauses.size() && cmd.pauses.at(next).clock == clock) {
            const sPause_t& p = cmd.pauses.at(next++);
            checkSame(stateOf(sim, user, rig.msg, true), p.state,
                           QStringLiteral("%1, at the pause at clock %2").arg(where).arg(clock), text);
            apply(sim, user, p.action);
            over = p.action.kind == sAction_t::eStop || p.action.kind == sAction_t::eReset;
            if (p.action.kind == sAction_t::eBreakpoint)
                goal.takeBreakpoints(*user.editor, list, user.path);
        }
        if (over || clock >= cmd.endClock)
            break;
        sim->simNextInstruction();
        if (clockOf(sim) == clock)
            break; // failed where the run went on: the states tell
    }
    // A run that ended by itself short of its goal ended at a failed instruction.
    if (!cmd.stopped && clockOf(sim) == cmd.endClock && !endReached)
        sim->simNextInstruction();
}

/// The input's program and how its runs go.
struct sSetup_t {
    bool longRun = false;
    int pace = 1;        ///< instructions between pauses
    int pauses = maxPauses;
    bool refreshAll = false; ///< the views written back at every pause
    bool routine = false;
    int start = -1;      ///< the start pointer's line, -1 for none
    QByteArray text;
};

sSetup_t readSetup(Bytes& in, eProc_t proc)
{
    sSetup_t s;
    const int run = in.next();
    // Mostly a few instructions between pauses; in an eighth of the inputs
    // thousands, so that FIFO lists fill past their bound (such an input
    // costs as much as a hundred others).
    s.longRun = (run & 0xC0) == 0xC0 && (run & 0x0F) < 8;
    s.pace = s.longRun ? 1024 << ((run >> 4) & 3) : 1 + run % 16;
    const int setup = in.next();
    s.pauses = maxPauses - setup % maxPauses;
    s.refreshAll = setup & 8;
    s.routine = setup & 0x10;
    if (setup & 0x40)
        s.text = device(in.next(), "reg") + device(in.next(), "fifo") + device(in.next(), "mem");
    const int start = setup & 0x80 ? in.next() : -1;
    if (setup & 0x20)
        s.text += "P0: INT ENABLE\n";
    // The program takes at most about half of the bytes left (a line is two
    // to three), so that an input of any length also has ops: with up to 48
    // lines, the program of a short input took all of it, and each of its
    // runs went on unwatched.
    const int linesByte = in.next();
    const int lines = 1 + linesByte % qBound(1, int(in.left()) / 5, maxLines);
    const sForms_t forms = proc == eProcMico8    ? formsOf(mico8Forms, mico8MoreForms)
                           : proc == eProcPBlze3 ? formsOf(picoBlaze3Forms)
                                                 : formsOf(picoBlazeForms, picoBlazeMoreForms);
    s.text += instructions(in, proc, lines, forms);
    if (s.routine)
        s.text = withInterruptRoutine(in, proc, lines, forms, s.text);
    const int textLines = int(s.text.count('\n')) + 1;
    // The start pointer: where the input puts it; past the Mico8's jump at
    // its vector when there is one, else the first instruction.
    if (start >= 0)
        s.start = start % textLines;
    else if (s.routine && proc == eProcMico8)
        s.start = 1;
    return s;
}

/// One op of the input: a command, or an action of the user before the next.
struct sOp_t {
    int command = -1; ///< -1: an action
    sAction_t action;
};

sOp_t readOp(Bytes& in, bool actions)
{
    sOp_t op;
    const int v = in.next() % (eCmdCount + (actions ? sAction_t::eUserCount : 0));
    if (v < eCmdCount)
        op.command = v;
    else
        op.action = readAction(in, v - eCmdCount);
    return op;
}

/// The plug-in's simulator, enabled at the first input and kept on; enabled
/// anew only when it refused the program of the assembly run.
template <class Plugin>
auto keptSimulator(ProcRig<Plugin>& rig)
{
    auto* sim = simOf(rig.plugin);
    if (sim && !sim->hasProgram()) {
        rig.plugin.simAction(0); // off
        sim = nullptr;
    }
    if (!sim && rig.plugin.simAction(0))
        sim = simOf(rig.plugin);
    return sim;
}

/// The simulator in the state of one just enabled for the program it has:
/// see afresh(); the user's editor as the pass before found it (breakpoints
/// the simulator takes anew at its next run once the user toggled one).
template <class Sim, class Plugin>
void startPass(Sim* sim, ProcRig<Plugin>& rig, sUser_t& user, const sSetup_t& setup)
{
    const bool toggled = rig.simEditor.toggled;
    rig.simEditor.forgetSimState();
    rig.simEditor.toggled = toggled;
    if (setup.start >= 0) {
        rig.simEditor.startPath = user.path;
        rig.simEditor.start = setup.start;
    }
    user.cleared.clear();
    afresh(sim, rig.mod->ioDevList(), user.baseChanged);
    user.baseChanged = false;
    rig.msg.entries.clear();
}

/// A PicoBlaze program of any size runs in slots, as a large one does, or
/// never (the fuzzed programs are small); the Mico8 has no slots.
template <class Sim>
void runInSlots(Sim* sim, bool on)
{
    if constexpr (std::is_base_of_v<nsXPBlze6::XPBlze6Sim, Sim>) {
        sim->setSlotsFrom(on ? 0 : std::numeric_limits<int>::max());
    } else {
        Q_UNUSED(sim)
        Q_UNUSED(on)
    }
}

template <class Plugin>
void run(const uint8_t* data, size_t size, eProc_t proc, const QString& extension, bool inSlots)
{
    Bytes in(data, size);
    const sSetup_t setup = readSetup(in, proc);

    ProcRig<Plugin>& rig = rigOf<Plugin>();
    const QString path = rig.dir.path() + QStringLiteral("/prj/f0.") + extension;
    sUser_t user{&rig.simEditor, path, int(setup.text.count('\n')) + 1, {}};
    rig.simEditor.forgetSimState();
    auto* sim = rig.assemble({setup.text}, extension) ? keptSimulator(rig) : nullptr;
    if (!sim) {
        endInput(simOf(rig.plugin), rig, user);
        return;
    }
    using Sim = std::remove_pointer_t<decltype(sim)>;
    runInSlots(sim, inSlots);

    const int pollBefore = nsProc::simRunPollInterval;
    const qint64 pauseBefore = nsProc::simRunPauseAfterMs;
    const qint64 refreshBefore = nsProc::simRunRefreshAfterMs;
    nsProc::simRunPollInterval = setup.pace;
    nsProc::simRunPauseAfterMs = 0;
    // The views written back at every pause, or only when looked at.
    nsProc::simRunRefreshAfterMs = setup.refreshAll ? 0 : std::numeric_limits<qint64>::max();

    rig.simEditor.toggled = false;
    startPass(sim, rig, user, setup);
    const QStringList fresh = stateOf(sim, user, rig.msg, false);
    QVector<sCommand_t> done;
    while (done.size() < maxCommands && !(in.done() && !done.isEmpty())) {
        sCommand_t c;
        for (;;) {
            // After maxActions actions the next op is a command.
            const sOp_t op = in.done() ? sOp_t{eCmdRun, {}} : readOp(in, c.before.size() < maxActions);
            if (op.command >= 0) {
                c.kind = op.command;
                break;
            }
            c.before << op.action;
            apply(sim, user, op.action);
        }
        Pauses<Sim> at{sim, &in, &user, &rig.msg, &c, setup.pauses};
        if (c.kind != eCmdStep && c.kind != eCmdReset)
            at.post();
        runCommand(sim, c.kind);
        at.active = false;
        QCoreApplication::sendPostedEvents(); // the one still posted does nothing now
        c.endClock = clockOf(sim);
        c.state = stateOf(sim, user, rig.msg, false);
        checkCleared(sim, user);
        done << c;
    }

    // The same afresh by single steps through the handlers (long runs: by
    // runs through the handlers, pausing as often).
    startPass(sim, rig, user, setup);
    const QStringList again = stateOf(sim, user, rig.msg, false);
    if (again != fresh)
        fail("simulator reset for the second pass",
             QStringLiteral("it differs from the first pass's start:\n%1\n%2")
                 .arg(nsSimStepRun::difference(fresh, again), QString::fromLatin1(setup.text)));
    sim->setDecodedForms(false);
    for (int i = 0; i < done.size(); ++i) {
        const sCommand_t& c = done.at(i);
        for (const sAction_t& a : c.before)
            apply(sim, user, a);
        const QString where = QStringLiteral("command %1 (%2)").arg(i + 1).arg(c.kind);
        stepCommand(sim, rig, user, c, where, setup.text, setup.longRun);
        checkSame(stateOf(sim, user, rig.msg, false), c.state, QStringLiteral("after ") + where, setup.text);
        checkCleared(sim, user);
    }
    sim->setDecodedForms(true);
    nsProc::simRunPollInterval = pollBefore;
    nsProc::simRunPauseAfterMs = pauseBefore;
    nsProc::simRunRefreshAfterMs = refreshBefore;
    endInput(sim, rig, user);
}

} // namespace

/// libFuzzer calls this once, before its time limit per input starts: the
/// rigs made, and each simulator enabled by a first small input, so that the
/// first inputs of the fuzzing do not pay for it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const QByteArray pin = qgetenv("NUBLO_FUZZ_PROC");
    if (!pin.isEmpty())
        pinnedProc = std::atoi(pin.constData()) % eProcCount;
    makeAllRigs();
    for (uint8_t proc = 0; proc < eProcCount; ++proc) {
        const uint8_t warmUp[] = {proc, 0, 0, 0};
        if (pinnedProc < 0 || pinnedProc == proc)
            LLVMFuzzerTestOneInput(warmUp, sizeof warmUp);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    initApp();
    if (size < 2)
        return 0;
    const int proc = data[0] % eProcCount;
    if (pinnedProc >= 0 && proc != pinnedProc)
        return 0;
    const bool inSlots = (data[0] / eProcCount) & 1;
    switch (proc) {
    case eProcPBlze6: run<nsXPBlze6::XPBlze6>(data + 1, size - 1, eProcPBlze6, QStringLiteral("psm"), inSlots); break;
    case eProcPBlze3: run<nsXPBlze3::XPBlze3>(data + 1, size - 1, eProcPBlze3, QStringLiteral("psm"), inSlots); break;
    default: run<nsLMico8v3x::LMico8v3x>(data + 1, size - 1, eProcMico8, QStringLiteral("asm"), false); break;
    }
    finishInput();
    return 0;
}

#ifdef NUBLO_LIBFUZZER
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace
{

/// Where an input's program ends and the user's part (the ops) begins.
size_t programEnd(const uint8_t* data, size_t size)
{
    if (size < 2)
        return size;
    Bytes in(data + 1, size - 1);
    readSetup(in, eProc_t(data[0] % eProcCount));
    return 1 + in.used();
}

/// With one processor pinned, every input made keeps it.
void keepPinned(uint8_t* data, size_t size)
{
    if (pinnedProc >= 0 && size > 0) // the processor's other bits kept
        data[0] = uint8_t(data[0] / eProcCount % (256 / eProcCount) * eProcCount + pinnedProc);
}

} // namespace

/// A byte put into or taken out of the program moves every op behind it
/// onto other bytes, other commands and actions; one among the ops leaves
/// the program as it was. So a quarter of the mutations change the program
/// alone, the ops kept as they were behind it, a quarter the ops alone, and
/// the rest the input as a whole.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    const size_t split = programEnd(data, size);
    if (seed % 4 == 0 && split < maxSize) {
        size = split + LLVMFuzzerMutate(data + split, size - split, maxSize - split);
    } else if (seed % 4 == 1 && split > 0 && split < size) {
        const std::vector<uint8_t> ops(data + split, data + size);
        const size_t n = LLVMFuzzerMutate(data, split, maxSize - ops.size());
        std::copy(ops.begin(), ops.end(), data + n);
        size = n + ops.size();
    } else {
        size = LLVMFuzzerMutate(data, size, maxSize);
    }
    keepPinned(data, size);
    return size;
}

/// The program of one input with the user's part of another: what the user
/// did that reached far in one program is tried on the others.
extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* data1, size_t size1, const uint8_t* data2, size_t size2,
                                            uint8_t* out, size_t maxOutSize, unsigned int)
{
    const size_t program = std::min(programEnd(data1, size1), maxOutSize);
    const size_t from = programEnd(data2, size2);
    const size_t ops = std::min(size2 - from, maxOutSize - program);
    std::copy(data1, data1 + program, out);
    std::copy(data2 + from, data2 + from + ops, out + program);
    keepPinned(out, program + ops);
    return program + ops;
}
#endif
