// The executor of the PicoBlaze simulators: the loop that executes the
// decoded records (XPBlze6SimDecode.cpp) on the plain state. Single steps and
// runs both execute through it; the forms it has no code for go through
// their record's handler, with the same arithmetic (XPBlze6SimAlu.h).
//
// Each form's code ends in a jump of its own to the next instruction's code
// (threaded code): with thousands of instructions in a program, one shared
// jump would be mispredicted at almost every instruction. Breakpoints and
// the goal of a run are marks in the decoded records (D::eStop), so going on
// costs no test; only the call-stack forms test the depth goal.
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/ProcCommon/ProcSimCond.h"
#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimThreaded.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimAlu.h"

#include <utility>

namespace nsXPBlze6
{

using nsModAsmFe::Opcode;
using D = XPBlze6SimDecoded;
using Int = nsProc::ProcSimEdtInterrupt;

namespace
{

/// The registers of a bank with their notes and write marks.
using sBank_t = XPBlze6SimState::sRegBank_t*;

Q_ALWAYS_INLINE sBank_t bankOf(XPBlze6SimState& st, int b)
{
    return &st.regs[b];
}

Q_ALWAYS_INLINE sBank_t bankOf(XPBlze6SimState& st)
{
    return bankOf(st, st.bank);
}

Q_ALWAYS_INLINE int readReg(sBank_t b, int i, const QString* note)
{
    b->note[i] = note;
    return b->value[i];
}

Q_ALWAYS_INLINE void writeReg(sBank_t b, int i, int value, const QString* note, unsigned step)
{
    b->value[i] = value & 0xFF;
    b->step[i] = step;
    b->note[i] = note;
}

Q_ALWAYS_INLINE void setFlags(XPBlze6SimState& st, bool carry, bool zero, unsigned step)
{
    st.carry = carry;
    st.carryStep = step;
    st.zero = zero;
    st.zeroStep = step;
}

/// sX and op read in this order (each names its row), then sX written.
Q_ALWAYS_INLINE void execAlu(XPBlze6SimState& st, sBank_t b, const D& d, int kind, bool regOp, bool chainZero,
                             unsigned step)
{
    const int x = readReg(b, d.x, d.note.op0);
    const int y = regOp ? readReg(b, d.y, d.note.op1) : d.k;
    int r = 0;
    bool carry = false;
    bool zero = false;
    aluOp(kind, x, y, st.carry, st.zero, chainZero, &r, &carry, &zero);
    if (aluWritesReg(kind))
        writeReg(b, d.x, r, d.note.op0, step);
    setFlags(st, carry, zero, step);
}

Q_ALWAYS_INLINE void execShift(XPBlze6SimState& st, sBank_t b, const D& d, int kind, unsigned step)
{
    int r = 0;
    bool carry = false;
    shiftOp(kind, readReg(b, d.x, d.note.op0), st.carry, &r, &carry);
    writeReg(b, d.x, r, d.note.op0, step);
    setFlags(st, carry, (r & 0xFF) == 0, step);
}

Q_ALWAYS_INLINE bool holds(const XPBlze6SimState& st, int cond)
{
    return nsProc::simCondHolds(cond, st.carry, st.zero);
}

} // namespace

bool XPBlze6Sim::depthGoalReached() const
{
    return (m_goal == eGoalDepthAtMost && stackDepth() <= m_goalDepth)
           || (m_goal == eGoalDepthBelow && stackDepth() < m_goalDepth);
}

int XPBlze6Sim::markGoal()
{
    const int index = m_goal == eGoalTarget ? m_recordIndex.value(m_goalTarget, -1) : -1;
    if (index >= 0)
        setStop(index, true);
    return index;
}

void XPBlze6Sim::unmarkGoal(int index)
{
    if (index >= 0 && size_t(index) < m_prog.size())
        setStop(index, m_prog[size_t(index)].breakpoint);
}

void XPBlze6Sim::writePc(const XPBlze6SimDecoded* at, int executed)
{
    if (executed <= 0)
        return;
    Opcode* oc = m_records[size_t(at - m_prog.data())];
    m_current = oc;
    m_pcShownAddr = oc->pageAddr;
    m_pcShownRange = oc->memRange;
    m_savedLineIndex = oc->srcRef.lineIndex;
    m_st.clkPending += 2 * qint64(executed);
}

Q_ALWAYS_INLINE const XPBlze6Sim::sStackEntry_t* XPBlze6Sim::decodedTopFrame() const
{
    // A frame of this decoding is one of the current list: the executor
    // decodes a new list before it goes on.
    if (m_depth == 0)
        return nullptr;
    const sStackEntry_t& top = m_stack[size_t(m_depth - 1)];
    return top.progGen == m_progGen && top.callerIndex >= 0 ? &top : nullptr;
}

Q_ALWAYS_INLINE void XPBlze6Sim::popDecodedFrame()
{
    --m_depth;
    if (m_stackShown > m_depth)
        m_stackShown = m_depth;
}

Q_ALWAYS_INLINE const XPBlze6SimDecoded* XPBlze6Sim::returnBehindCaller()
{
    const sStackEntry_t* top = decodedTopFrame();
    const D* behind = top ? top->behind : nullptr;
    if (behind)
        popDecodedFrame();
    return behind;
}

Q_ALWAYS_INLINE XPBlze6Sim::sStackEntry_t& XPBlze6Sim::pushDecodedCall(const XPBlze6SimDecoded* d)
{
    // Only what the return needs: the rest waits for a look (settleFrame).
    sStackEntry_t& entry = m_stack[size_t(m_depth++)];
    entry.callerIndex = int(d - m_prog.data());
    entry.progGen = m_progGen;
    entry.behind = d->hasNext ? d + 1 : nullptr;
    entry.item.carry = m_st.carry;
    entry.item.zero = m_st.zero;
    entry.pending = true;
    return entry;
}

PROC_SIM_THREADED_BEGIN

XPBlze6Sim::eExecEnd_t XPBlze6Sim::execute(int count)
{
    // The code of each form, in the order of D::eOp_t.
#define XPBLZE6_ALU_LABELS(kind) &&aluR_##kind, &&aluK_##kind,
#define XPBLZE6_SHIFT_LABELS(kind) &&shift_##kind,
#define XPBLZE6_JUMP_LABELS(c) &&jump##c,
#define XPBLZE6_CALL_LABELS(c) &&call##c,
#define XPBLZE6_RET_LABELS(c) &&ret##c,
    static const void* const forms[] = {
        &&viaRecord, &&loadR, &&loadK,
        XPBLZE6_CONDS(XPBLZE6_JUMP_LABELS) XPBLZE6_CONDS(XPBLZE6_CALL_LABELS) XPBLZE6_CONDS(XPBLZE6_RET_LABELS)
        &&nop,       &&intr,   &&rdMemR,  &&rdMemK,  &&wrMemR, &&wrMemK,  &&wrPrtR,  &&wrPrtK, &&rdPrtR,  &&rdPrtK,
        &&starR,     &&starK,  &&regBank, &&hwBuild, &&loadRet, &&retI,  &&jumpRef, &&callRef, &&wrPrtKK,
        XPBLZE6_ALU_KINDS(XPBLZE6_ALU_LABELS) XPBLZE6_SHIFT_KINDS(XPBLZE6_SHIFT_LABELS) &&stop};
#undef XPBLZE6_ALU_LABELS
#undef XPBLZE6_SHIFT_LABELS
#undef XPBLZE6_JUMP_LABELS
#undef XPBLZE6_CALL_LABELS
#undef XPBLZE6_RET_LABELS
    static_assert(sizeof(forms) / sizeof(forms[0]) == D::eOpCount, "one code per form");
    m_forms = forms;

    if (m_progList != opcodeList() || m_progListEpoch != m_listEpoch)
        decodeProgram();
    XPBlze6SimState& st = m_st;
    const D* prog = m_prog.data();
    const bool chainZero = m_chainZero;
    const bool depthGoal = m_goal == eGoalDepthAtMost || m_goal == eGoalDepthBelow;
    int goalIndex = markGoal();
    int left = count; // instructions this call may still begin
    // Nothing more is counted per instruction: the instructions begun here
    // number `count - left`, the last one begun has the number `bias - left`,
    // and since the program counter was last written `synced - left` began.
    int synced = left;
    const unsigned bias = st.step + unsigned(count);
    const D* d = nullptr; // the instruction begun last
    if (m_current) {
        const int index = m_recordIndex.value(m_current, -1);
        d = index >= 0 ? prog + index : nullptr;
    }
    sBank_t bank = bankOf(st);

    // The end at `at`; `pending`: the last instruction begun did not execute.
#define XPBLZE6_FINISH(end, at, pending)                                                                               \
    do {                                                                                                               \
        /* Before the goal's mark goes: the end may be that the run arrived at it. */                                  \
        const auto ending = (end);                                                                                     \
        writePc(at, synced - left - (pending));                                                                        \
        st.step = bias - unsigned(left + (pending));                                                                   \
        unmarkGoal(goalIndex);                                                                                         \
        return ending;                                                                                                 \
    } while (false)

    // The number of the instruction executing.
#define XPBLZE6_STEP (bias - unsigned(left))
    // On to the instruction `to` whose code is `toCode`: it stops a run when
    // it is marked, else it executes when the count allows.
#define XPBLZE6_GO_TO(to, toCode)                                                                                      \
    do {                                                                                                               \
        const void* const code_ = (toCode);                                                                            \
        d = (to);                                                                                                      \
        PROC_SIM_JUMP(left, code_);                                                                                    \
    } while (false)
#define XPBLZE6_GO(to) XPBLZE6_GO_TO((to), forms[(to)->run])
    // On to the next record, with the code the current record holds for it.
#define XPBLZE6_NEXT() XPBLZE6_GO_TO(d + 1, d->nextCode)
    // The same after a change of the call stack: the depth goal may be reached.
#define XPBLZE6_GO_CHECKED_TO(to, toCode)                                                                              \
    do {                                                                                                               \
        if (Q_UNLIKELY(depthGoal) && depthGoalReached())                                                               \
            XPBLZE6_FINISH(eExecStop, (to), 0);                                                                        \
        XPBLZE6_GO_TO((to), (toCode));                                                                                 \
    } while (false)
#define XPBLZE6_GO_CHECKED(to) XPBLZE6_GO_CHECKED_TO((to), forms[(to)->run])

resume:
    // The current instruction executes whatever marks it: a run that starts
    // on a breakpoint goes on.
    if (--left < 0)
        XPBLZE6_FINISH(eExecCount, d, 1);
    if (Q_UNLIKELY(!d || st.interrupt == Int::eIntRequested))
        goto viaRecord; // an interrupt is entered there; nothing here requests one
    goto* forms[d->op];

countOut:
    XPBLZE6_FINISH(d->run == D::eStop ? eExecStop : eExecCount, d, 1);

stop:
    XPBLZE6_FINISH(eExecStop, d, 1); // it does not execute

#define XPBLZE6_ALU_CODE(kind)                                                                                         \
    aluR_##kind : execAlu(st, bank, *d, Opcode::kind, true, chainZero, XPBLZE6_STEP);                                  \
    XPBLZE6_NEXT();                                                                                                    \
    aluK_##kind : execAlu(st, bank, *d, Opcode::kind, false, chainZero, XPBLZE6_STEP);                                 \
    XPBLZE6_NEXT();
    XPBLZE6_ALU_KINDS(XPBLZE6_ALU_CODE)
#undef XPBLZE6_ALU_CODE

#define XPBLZE6_SHIFT_CODE(kind)                                                                                       \
    shift_##kind : execShift(st, bank, *d, Opcode::kind, XPBLZE6_STEP);                                                \
    XPBLZE6_NEXT();
    XPBLZE6_SHIFT_KINDS(XPBLZE6_SHIFT_CODE)
#undef XPBLZE6_SHIFT_CODE

loadR:
    writeReg(bank, d->x, readReg(bank, d->y, d->note.op1), d->note.op0, XPBLZE6_STEP);
    XPBLZE6_NEXT();
loadK:
    writeReg(bank, d->x, d->k, d->note.op0, XPBLZE6_STEP);
    XPBLZE6_NEXT();
nop:
    XPBLZE6_NEXT();
intr:
    st.interrupt = d->k;
    st.intWritten = true;
    XPBLZE6_NEXT();

    // Scratch pad and ports, each through a register or at a constant.
#define XPBLZE6_RDMEM_CODE(label, viaReg)                                                                              \
    label : {                                                                                                          \
        const int address = (viaReg) ? bank->value[d->y] : d->k;                                                       \
        if (address < 0 || size_t(address) >= st.scrpd.size())                                                         \
            goto viaRecord; /* the handler reports it */                                                               \
        if (viaReg)                                                                                                    \
            bank->note[d->y] = d->note.op1;                                                                            \
        writeReg(bank, d->x, st.scrpd[size_t(address)], d->note.op0, XPBLZE6_STEP);                                    \
        XPBLZE6_NEXT();                                                                                                \
    }
    XPBLZE6_RDMEM_CODE(rdMemR, true)
    XPBLZE6_RDMEM_CODE(rdMemK, false)
#undef XPBLZE6_RDMEM_CODE
#define XPBLZE6_WRMEM_CODE(label, viaReg)                                                                              \
    label : {                                                                                                          \
        const int address = (viaReg) ? bank->value[d->y] : d->k;                                                       \
        if (address < 0 || size_t(address) >= st.scrpd.size())                                                         \
            goto viaRecord;                                                                                            \
        const int a = readReg(bank, d->x, d->note.op0);                                                                \
        if (viaReg)                                                                                                    \
            bank->note[d->y] = d->note.op1;                                                                            \
        st.scrpd[size_t(address)] = a & 0xFF;                                                                          \
        st.scrpdWritten[size_t(address)] = 1;                                                                          \
        st.scrpdLastWritten = address;                                                                                 \
        st.scrpdStep = XPBLZE6_STEP;                                                                                   \
        XPBLZE6_NEXT();                                                                                                \
    }
    XPBLZE6_WRMEM_CODE(wrMemR, true)
    XPBLZE6_WRMEM_CODE(wrMemK, false)
#undef XPBLZE6_WRMEM_CODE

#define XPBLZE6_WRPRT_CODE(label, viaReg)                                                                              \
    label : {                                                                                                          \
        const int value = readReg(bank, d->x, d->note.op0);                                                            \
        const int port = (viaReg) ? readReg(bank, d->y, d->note.op1) : d->k;                                           \
        if (m_io)                                                                                                      \
            m_io->writePort(port, *d->note.op1, value & 0xFF, XPBLZE6_STEP);                                           \
        XPBLZE6_NEXT();                                                                                                \
    }
    XPBLZE6_WRPRT_CODE(wrPrtR, true)
    XPBLZE6_WRPRT_CODE(wrPrtK, false)
#undef XPBLZE6_WRPRT_CODE
wrPrtKK:
    if (m_io)
        m_io->writePort(d->k, *d->note.op1, d->x, XPBLZE6_STEP);
    XPBLZE6_NEXT();
    // A read that adds a device or finds no value goes through the
    // handler, which reports it.
#define XPBLZE6_RDPRT_CODE(label, viaReg)                                                                              \
    label : {                                                                                                          \
        const int port = (viaReg) ? bank->value[d->y] : d->k;                                                          \
        int value = 0;                                                                                                 \
        if (!m_io || !m_io->readPort(port, *d->note.op1, XPBLZE6_STEP, &value))                                        \
            goto viaRecord;                                                                                            \
        if (viaReg)                                                                                                    \
            bank->note[d->y] = d->note.op1;                                                                            \
        writeReg(bank, d->x, value, d->note.op0, XPBLZE6_STEP);                                                        \
        XPBLZE6_NEXT();                                                                                                \
    }
    XPBLZE6_RDPRT_CODE(rdPrtR, true)
    XPBLZE6_RDPRT_CODE(rdPrtK, false)
#undef XPBLZE6_RDPRT_CODE

    // Branches go to the target or the next record by one jump; a branch
    // not taken at the end of the list goes through the handler, which reports it.
#define XPBLZE6_JUMP_CODE(c)                                                                                           \
    jump##c : {                                                                                                        \
        const bool taken = holds(st, nsProc::eSimCond##c);                                                             \
        const D* to = taken ? d->branch.to : d + 1;                                                                    \
        const void* toCode = taken ? d->branch.toCode : d->nextCode;                                                   \
        XPBLZE6_GO_TO(to, toCode);                                                                                     \
    }
    XPBLZE6_CONDS(XPBLZE6_JUMP_CODE)
#undef XPBLZE6_JUMP_CODE
    // A call or return whose condition does not hold goes on to the next record.
#define XPBLZE6_NEXT_UNLESS_HOLDS(c)                                                                                   \
    if (!holds(st, nsProc::eSimCond##c))                                                                               \
        XPBLZE6_GO_CHECKED_TO(d + 1, d->nextCode);
#define XPBLZE6_CALL_CODE(c)                                                                                           \
    call##c : {                                                                                                        \
        XPBLZE6_NEXT_UNLESS_HOLDS(c);                                                                                  \
        if (stackDepth() >= callStackDepth)                                                                            \
            goto viaRecord; /* the handler reports the overflow */                                                     \
        pushDecodedCall(d);                                                                                            \
        XPBLZE6_GO_CHECKED_TO(d->branch.to, d->branch.toCode);                                                         \
    }
    XPBLZE6_CONDS(XPBLZE6_CALL_CODE)
#undef XPBLZE6_CALL_CODE
#define XPBLZE6_RET_CODE(c)                                                                                            \
    ret##c : {                                                                                                         \
        XPBLZE6_NEXT_UNLESS_HOLDS(c);                                                                                  \
        const D* behind = returnBehindCaller();                                                                        \
        if (!behind)                                                                                                   \
            goto viaRecord;                                                                                            \
        XPBLZE6_GO_CHECKED(behind);                                                                                    \
    }
    XPBLZE6_CONDS(XPBLZE6_RET_CODE)
#undef XPBLZE6_RET_CODE
#undef XPBLZE6_NEXT_UNLESS_HOLDS

    // Register banks, hardware build, LOADRET, RETI, branches through two
    // registers.
#define XPBLZE6_STAR_CODE(label, viaReg)                                                                               \
    label : {                                                                                                          \
        const int v = (viaReg) ? readReg(bank, d->y, d->note.op1) : d->k;                                              \
        /* The other bank takes the value; the selected bank stays selected. */                                        \
        writeReg(bankOf(st, st.bank ^ 1), d->x, v, d->note.op0, XPBLZE6_STEP);                                         \
        XPBLZE6_NEXT();                                                                                                \
    }
    XPBLZE6_STAR_CODE(starR, true)
    XPBLZE6_STAR_CODE(starK, false)
#undef XPBLZE6_STAR_CODE
regBank:
    st.bank = d->k;
    st.bankWritten = true;
    bank = bankOf(st);
    XPBLZE6_NEXT();
hwBuild : {
    if (!st.hasHwbld)
        goto viaRecord; // the handler reports it
    const sAluOut_t out = hwbuildOp(st.hwbld);
    writeReg(bank, d->x, out.r, d->note.op0, XPBLZE6_STEP);
    setFlags(st, out.carry, out.zero, XPBLZE6_STEP);
    XPBLZE6_NEXT();
}
loadRet : {
    const D* behind = returnBehindCaller();
    if (!behind)
        goto viaRecord;
    writeReg(bank, d->x, d->k, d->note.op0, XPBLZE6_STEP);
    XPBLZE6_GO_CHECKED(behind);
}
retI : {
    // Back to the calling or interrupted record itself.
    const sStackEntry_t* top = decodedTopFrame();
    if (!top || unsigned(m_records[size_t(top->callerIndex)]->memRange) >= unsigned(m_pageNames.size()))
        goto viaRecord;
    st.interrupt = d->k;
    st.intWritten = true;
    setFlags(st, top->item.carry, top->item.zero, XPBLZE6_STEP);
    const D* to = prog + top->callerIndex;
    popDecodedFrame();
    XPBLZE6_GO_CHECKED(to);
}
    // In the shared range the user picks the page: the handler asks. k
    // holds the record's range.
#define XPBLZE6_REF_CODE(label, isCall)                                                                                \
    label : {                                                                                                          \
        const int sx = bank->value[d->x];                                                                              \
        const int sy = bank->value[d->y];                                                                              \
        const int to = indexOfAddr(d->k, sx * 256 + sy);                                                               \
        if (to < 0 || ((isCall) && stackDepth() >= callStackDepth))                                                    \
            goto viaRecord;                                                                                            \
        const D* dest = prog + to;                                                                                     \
        bank->note[d->x] = d->note.op0;                                                                                \
        bank->note[d->y] = d->note.op1;                                                                                \
        if (!(isCall))                                                                                                 \
            XPBLZE6_GO(dest);                                                                                          \
        /* Its label names both registers with their values, made when shown. */                                       \
        sStackEntry_t& entry = pushDecodedCall(d);                                                                     \
        entry.value = sx;                                                                                              \
        entry.value2 = sy;                                                                                             \
        XPBLZE6_GO_CHECKED(dest);                                                                                      \
    }
    XPBLZE6_REF_CODE(jumpRef, false)
    XPBLZE6_REF_CODE(callRef, true)
#undef XPBLZE6_REF_CODE
#undef XPBLZE6_GO_CHECKED
#undef XPBLZE6_GO_CHECKED_TO
#undef XPBLZE6_NEXT
#undef XPBLZE6_GO
#undef XPBLZE6_GO_TO

viaRecord:
    // The instruction begun executes through its record.
    writePc(d, synced - left - 1);
    synced = left;
    st.step = XPBLZE6_STEP;
    {
        const quint64 epoch = m_epoch;
        if (!stepRecord())
            XPBLZE6_FINISH(eExecFailed, nullptr, 0);
        if (epoch != m_epoch)
            XPBLZE6_FINISH(eExecStop, nullptr, 0); // reset or reloaded meanwhile: the run ends here
    }
    synced = left;
    if (m_progList != opcodeList() || m_progListEpoch != m_listEpoch) {
        decodeProgram();
        prog = m_prog.data();
        goalIndex = markGoal();
    }
    bank = bankOf(st);
    {
        const int index = m_current ? m_recordIndex.value(m_current, -1) : -1;
        d = index >= 0 ? prog + index : nullptr;
    }
    if ((m_current && (m_current->breakpoint || m_current == m_goalTarget)) || depthGoalReached())
        XPBLZE6_FINISH(eExecStop, nullptr, 0);
    goto resume;
#undef XPBLZE6_STEP
#undef XPBLZE6_FINISH
}

PROC_SIM_THREADED_END

} // namespace nsXPBlze6
