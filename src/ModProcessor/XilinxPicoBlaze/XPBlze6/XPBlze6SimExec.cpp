// The executor of the PicoBlaze simulators: the loop that executes the
// decoded records (XPBlze6SimDecode.cpp) on the plain state. Single steps and
// runs both execute through it; the forms it has no code for go through
// their record's handler, with the same arithmetic (XPBlze6SimAlu.h).
//
// Each form's code ends in a jump of its own to the next instruction's code
// (threaded code): one shared jump would be mispredicted at almost every
// instruction. Breakpoints and the goal of a run are marks in the decoded
// records (D::eStop), so going on costs no test; only the call-stack forms
// test the depth goal. A program of thousands of instructions has more
// targets for these jumps than the processor keeps: it runs in slots
// (XPBlze6SimSlots.cpp), and its forms' code here takes only what the slots
// leave to it. The forms' work is shared with the slots (XPBlze6SimForms.h).
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/ProcCommon/ProcSimCond.h"
#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimThreaded.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimAlu.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimForms.h"

#include <utility>

namespace nsXPBlze6
{

using nsModAsmFe::Opcode;
using D = XPBlze6SimDecoded;
using Int = nsProc::ProcSimEdtInterrupt;
using namespace nsXPBlze6Forms;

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
        XPBLZE6_ALU_KINDS(XPBLZE6_ALU_LABELS) XPBLZE6_SHIFT_KINDS(XPBLZE6_SHIFT_LABELS) &&stop,
        &&enterSlots}; // past the forms: where they go on in slots (codeOf)
#undef XPBLZE6_ALU_LABELS
#undef XPBLZE6_SHIFT_LABELS
#undef XPBLZE6_JUMP_LABELS
#undef XPBLZE6_CALL_LABELS
#undef XPBLZE6_RET_LABELS
    static_assert(sizeof(forms) / sizeof(forms[0]) == D::eOpCount + 1, "one code per form, then the slots");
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

enterSlots : {
    // A program in slots goes on there from d; they take its count themselves.
    const sSlotsEnd_t end = runSlots(int(d - prog), left + 1, bias, depthGoal);
    left = end.left;
    bank = bankOf(st);
    if (Q_UNLIKELY(size_t(end.at) >= m_prog.size()))
        XPBLZE6_FINISH(eExecFailed, nullptr, 0); // never: the last instruction leaves the slots
    d = prog + end.at;
    switch (end.how) {
    case eSlotsCount:
        goto countOut;
    case eSlotsStop:
        goto stop;
    case eSlotsGoal:
        XPBLZE6_FINISH(eExecStop, d, 0);
    default:
        goto* forms[d->op]; // its form's own code executes it, then goes back into the slots
    }
}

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

    // The forms that go on to the next record, and those that may go
    // through the handler instead, which reports what is wrong.
#define XPBLZE6_FORM_WORK(work)                                                                                        \
    {                                                                                                                  \
        const unsigned step = XPBLZE6_STEP;                                                                            \
        nsProc::ProcSimIO* const io = m_io;                                                                            \
        Q_UNUSED(step) Q_UNUSED(io)                                                                                    \
        work;                                                                                                          \
    }
#define XPBLZE6_FORM_CODE(label, work)                                                                                 \
    label : XPBLZE6_FORM_WORK(work) XPBLZE6_NEXT();
#define XPBLZE6_FALLIBLE_CODE(label, work)                                                                             \
    label : XPBLZE6_FORM_WORK(if (!(work)) goto viaRecord) XPBLZE6_NEXT();
    XPBLZE6_ONE_CALL_FORMS(XPBLZE6_FORM_CODE, XPBLZE6_FALLIBLE_CODE)
#undef XPBLZE6_FORM_CODE
#undef XPBLZE6_FALLIBLE_CODE
#undef XPBLZE6_FORM_WORK
nop:
    XPBLZE6_NEXT();
regBank:
    execRegBank(st, *d);
    bank = bankOf(st);
    XPBLZE6_NEXT();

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
        if (stackDepth() >= callStackDepth())                                                                          \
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

    // LOADRET, RETI, branches through two registers.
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
    if (top->item.bank != st.bank) {
        st.bank = top->item.bank;
        st.bankWritten = true;
        bank = bankOf(st);
    }
    const D* to = prog + top->callerIndex;
    popDecodedFrame();
    XPBLZE6_GO_CHECKED(to);
}
#define XPBLZE6_REF_CODE(label, isCall)                                                                                \
    label : {                                                                                                          \
        const int to = branchRefTarget(d, isCall);                                                                     \
        if (to < 0)                                                                                                    \
            goto viaRecord;                                                                                            \
        if (!(isCall))                                                                                                 \
            XPBLZE6_GO(prog + to);                                                                                     \
        XPBLZE6_GO_CHECKED(prog + to);                                                                                 \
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
