// The Mico8 simulator's executor: the loop that executes the decoded program
// (LMico8v3xSimDecode.cpp) on the state copy. Single steps and runs both
// execute through it; the forms it has no code for go through step(), with
// the same arithmetic (LMico8v3xSimAlu.h).
//
// Each form's code ends in a jump of its own to the next instruction's code
// (threaded code, ProcSimThreaded.h): with thousands of instructions in a
// program, one shared jump would be mispredicted at almost every
// instruction. Breakpoints and the goal of a run are marks in the decoded
// records (eStop), so going on costs no test; only the call-stack forms test
// the depth goal.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimAlu.h"
#include "ModProcessor/ProcCommon/ProcSimCond.h"
#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimThreaded.h"

#include <algorithm>

namespace nsLMico8v3x
{

using nsModAsmFe::Opcode;
using D = LMico8v3xSimDecoded;
using IntState = nsProc::ProcSimEdtInterrupt;

void LMico8v3xSim::writePc(const LMico8v3xSimDecoded* at, int executed)
{
    if (executed <= 0)
        return;
    currentIndex = int(at - prog.data());
    curLineIndex = instrs.constData()[currentIndex].lineIndex;
    st.clkPending += qint64(executed) * procConfig.instrClkCnt;
}

void LMico8v3xSim::pushDecodedCall(int index, const QString* label)
{
    const Instr& caller = instrs.constData()[index];
    frames.push_back(
        Frame{QString(), st.carry, st.zero, caller.pageAddr, caller.lineIndex, false, index, programEpoch, label});
}

LMico8v3xSim::eExecEnd_t LMico8v3xSim::execute(eGoal_t goal, int depth, int target, int count)
{
    // A depth goal the call stack meets already (its rows were changed at
    // a pause) stops the run after the next instruction, unless it is a call.
    if (depthGoalReached(goal, depth)) {
        const eExecEnd_t end = executeDecoded(goal, depth, target, 1);
        if (end != eExecCount)
            return end;
        if (depthGoalReached(goal, depth))
            return eExecStop;
        if (--count <= 0)
            return eExecCount;
    }
    return executeDecoded(goal, depth, target, count);
}

PROC_SIM_THREADED_BEGIN

LMico8v3xSim::eExecEnd_t LMico8v3xSim::executeDecoded(eGoal_t goal, int depth, int target, int count)
{
    // The code of each form, in the order of D::eOp_t.
#define LMICO8_ALU_LABELS(kind) &&aluR_##kind, &&aluK_##kind,
#define LMICO8_ROT_LABELS(kind) &&rot_##kind,
    static const void* const codes[] = {
        &&viaRecord, &&loadR,  &&loadK,  &&jump,   &&call,   &&ret,    &&retI,   &&nop,
        &&setC,      &&clrC,   &&setZ,   &&clrZ,   &&intr,   &&rdMemR, &&rdMemK, &&wrMemR,
        &&wrMemK,    &&wrPrtR, &&wrPrtK, &&rdPrtR, &&rdPrtK,
        LMICO8_ALU_KINDS(LMICO8_ALU_LABELS) LMICO8_ROT_KINDS(LMICO8_ROT_LABELS) &&stop};
#undef LMICO8_ALU_LABELS
#undef LMICO8_ROT_LABELS
    static_assert(sizeof(codes) / sizeof(codes[0]) == D::eOpCount, "one code per form");
    if (forms != codes) {
        forms = codes;
        decoded = false;
    }

    if (!decodedNow())
        decodeProgram();
    const D* base = prog.data();
    const bool depthGoal = goal == eGoalDepthAtMost || goal == eGoalDepthBelow;
    const int goalIndex = goal == eGoalTarget ? target : -2;
    int goalMark = markGoal(goal, target);
    int left = count; // instructions this call may still begin
    // Nothing more is counted per instruction: the instructions begun here
    // number `count - left`, the last one begun has the number `bias - left`,
    // and since the program counter was last written `synced - left` began.
    int synced = left;
    const quint64 bias = st.step + quint64(count);
    const D* d = unsigned(currentIndex) < prog.size() ? base + currentIndex : nullptr; // the instruction begun last

    // Register access with the marks the views show: a read marks the row
    // and notes the operand, a write records its instruction.
#define LMICO8_READ(i, text) (st.note[(i)] = (text), st.reg[(i)])
#define LMICO8_WRITE(i, value, text)                                                                                   \
    do {                                                                                                               \
        st.reg[(i)] = (value)&0xFF;                                                                                    \
        st.regWritten[(i)] = LMICO8_STEP;                                                                              \
        st.note[(i)] = (text);                                                                                         \
    } while (false)
    // The end at `at`; `pending`: the last instruction begun did not execute.
#define LMICO8_FINISH(end, at, pending)                                                                                \
    do {                                                                                                               \
        /* Before the goal's mark goes: the end may be that the run arrived at it. */                                  \
        const auto ending = (end);                                                                                     \
        writePc(at, synced - left - (pending));                                                                        \
        st.step = bias - quint64(left + (pending));                                                                    \
        unmarkGoal(goalMark);                                                                                          \
        return ending;                                                                                                 \
    } while (false)
    // The number of the instruction executing.
#define LMICO8_STEP (bias - quint64(left))
    // On to the instruction `to`: it stops a run when it is marked, else it
    // executes when the count allows.
#define LMICO8_GO(to)                                                                                                  \
    do {                                                                                                               \
        d = (to);                                                                                                      \
        PROC_SIM_JUMP(left, d->code);                                                                                  \
    } while (false)
    // The same after a change of the call stack: the depth goal may be reached.
#define LMICO8_GO_CHECKED(to)                                                                                          \
    do {                                                                                                               \
        if (Q_UNLIKELY(depthGoal) && depthGoalReached(goal, depth))                                                    \
            LMICO8_FINISH(eExecStop, (to), 0);                                                                         \
        LMICO8_GO(to);                                                                                                 \
    } while (false)

resume:
    // The current instruction executes whatever marks it: a run that starts
    // on a breakpoint goes on.
    if (--left < 0)
        LMICO8_FINISH(eExecCount, d, 1);
    if (Q_UNLIKELY(!d || !st.loaded || st.intState == IntState::eIntRequested))
        goto viaRecord; // an interrupt is entered there; nothing here requests one
    goto* codes[d->op];

countOut:
    LMICO8_FINISH(d->run == D::eStop ? eExecStop : eExecCount, d, 1);

stop:
    LMICO8_FINISH(eExecStop, d, 1); // it does not execute

#define LMICO8_ALU_CODE(kind)                                                                                          \
    aluR_##kind : {                                                                                                    \
        const int rd = LMICO8_READ(d->x, d->note0);                                                                    \
        const int v = LMICO8_READ(d->y, d->note1);                                                                     \
        LMICO8_ALU(Opcode::kind, rd, v);                                                                               \
        LMICO8_GO(d->next);                                                                                            \
    }                                                                                                                  \
    aluK_##kind : LMICO8_ALU(Opcode::kind, LMICO8_READ(d->x, d->note0), d->k);                                         \
    LMICO8_GO(d->next);
    // The result, Carry and Zero as the kind leaves them.
#define LMICO8_ALU(kind, rd, v)                                                                                        \
    do {                                                                                                               \
        const sMico8AluOut_t out = mico8Alu(kind, rd, v, st.carry);                                                    \
        if (out.store)                                                                                                 \
            LMICO8_WRITE(d->x, out.result, d->note0);                                                                  \
        if (out.setCarry) {                                                                                            \
            st.carry = out.carry;                                                                                      \
            st.carryWritten = LMICO8_STEP;                                                                             \
        }                                                                                                              \
        st.zero = out.zero;                                                                                            \
        st.zeroWritten = LMICO8_STEP;                                                                                  \
    } while (false)
    LMICO8_ALU_KINDS(LMICO8_ALU_CODE)
#undef LMICO8_ALU
#undef LMICO8_ALU_CODE

#define LMICO8_ROT_CODE(kind)                                                                                          \
    rot_##kind : {                                                                                                     \
        int result = 0;                                                                                                \
        bool carry = false;                                                                                            \
        mico8Rot(Opcode::kind, LMICO8_READ(d->y, d->note1), st.carry, &result, &carry);                                \
        LMICO8_WRITE(d->x, result, d->note0);                                                                          \
        if (mico8RotWritesCarry(Opcode::kind)) {                                                                       \
            st.carry = carry;                                                                                          \
            st.carryWritten = LMICO8_STEP;                                                                             \
        }                                                                                                              \
        st.zero = result == 0;                                                                                         \
        st.zeroWritten = LMICO8_STEP;                                                                                  \
        LMICO8_GO(d->next);                                                                                            \
    }
    LMICO8_ROT_KINDS(LMICO8_ROT_CODE)
#undef LMICO8_ROT_CODE

loadR : {
    const int v = LMICO8_READ(d->y, d->note1);
    LMICO8_WRITE(d->x, v, d->note0);
    LMICO8_GO(d->next);
}
loadK:
    LMICO8_WRITE(d->x, d->k, d->note0);
    LMICO8_GO(d->next);
nop:
    LMICO8_GO(d->next);
setC:
clrC:
    st.carry = d->op == D::eSetC;
    st.carryWritten = LMICO8_STEP;
    LMICO8_GO(d->next);
setZ:
clrZ:
    st.zero = d->op == D::eSetZ;
    st.zeroWritten = LMICO8_STEP;
    LMICO8_GO(d->next);
intr:
    st.intState = d->k;
    st.intWritten = true;
    LMICO8_GO(d->next);

rdMemR:
rdMemK : {
    const bool viaReg = d->op == D::eRdMemR;
    const int a = viaReg ? st.reg[d->y] : d->k;
    if (unsigned(a) >= st.scrpd.size())
        goto viaRecord; // the handler reports it
    if (viaReg)
        (void)LMICO8_READ(d->y, d->note1);
    LMICO8_WRITE(d->x, st.scrpd[size_t(a)], d->note0);
    LMICO8_GO(d->next);
}
wrMemR:
wrMemK : {
    const bool viaReg = d->op == D::eWrMemR;
    const int a = viaReg ? st.reg[d->y] : d->k;
    if (unsigned(a) >= st.scrpd.size())
        goto viaRecord;
    const int rd = LMICO8_READ(d->x, d->note0);
    if (viaReg)
        (void)LMICO8_READ(d->y, d->note1);
    st.scrpd[size_t(a)] = rd & 0xFF;
    st.scrpdWritten[size_t(a)] = 1;
    st.scrpdLast = a;
    st.scrpdLastStep = LMICO8_STEP;
    LMICO8_GO(d->next);
}

wrPrtR:
wrPrtK : {
    if (!ioView)
        goto viaRecord; // the handler decides
    const int value = LMICO8_READ(d->x, d->note0);
    const int port = d->op == D::eWrPrtR ? LMICO8_READ(d->y, d->note1) : d->k;
    ioView->writePort(port, *d->note1, value & 0xFF, LMICO8_STEP);
    LMICO8_GO(d->next);
}
rdPrtR:
rdPrtK : {
    // A read that adds a device or finds no value goes through the
    // handler, which reports it.
    const bool viaReg = d->op == D::eRdPrtR;
    const int port = viaReg ? st.reg[d->y] : d->k;
    int value = 0;
    if (!ioView || !ioView->readPort(port, *d->note1, LMICO8_STEP, &value))
        goto viaRecord;
    if (viaReg)
        (void)LMICO8_READ(d->y, d->note1);
    LMICO8_WRITE(d->x, value, d->note0);
    LMICO8_GO(d->next);
}

jump:
    if (nsProc::simCondHolds(d->cond, st.carry, st.zero))
        LMICO8_GO(d->target);
    if (!d->next)
        goto viaRecord; // the handler reports the end of the program
    LMICO8_GO(d->next);
call:
    if (!nsProc::simCondHolds(d->cond, st.carry, st.zero)) {
        if (!d->next)
            goto viaRecord;
        LMICO8_GO_CHECKED(d->next);
    }
    if (frames.size() >= 31)
        goto viaRecord; // the handler reports the overflow
    pushDecodedCall(int(d - base), d->note0);
    LMICO8_GO_CHECKED(d->target);
ret:
retI : {
    // A return within the program its frame was made in, to an instruction
    // with a page; anything else the handler reports or resolves.
    const bool isr = d->op == D::eRetI;
    if (frames.empty())
        goto viaRecord;
    const Frame& f = frames.back();
    if (f.epoch != programEpoch || f.isr != isr || unsigned(f.caller) >= prog.size())
        goto viaRecord;
    // A CALL frame returns behind the CALL, an interrupt frame to the interrupted instruction.
    const D* to = base + f.caller;
    if (!isr)
        to = to->next;
    else if (unsigned(instrs.constData()[f.caller].memRange) >= unsigned(pages.size()))
        to = nullptr;
    if (!to)
        goto viaRecord;
    if (isr) {
        endService();
        st.carry = f.carry;
        st.zero = f.zero;
        st.carryWritten = st.zeroWritten = LMICO8_STEP;
    }
    frames.pop_back();
    framesShown = std::min(framesShown, int(frames.size()));
    LMICO8_GO_CHECKED(to);
}
#undef LMICO8_GO_CHECKED
#undef LMICO8_GO
#undef LMICO8_READ
#undef LMICO8_WRITE

viaRecord:
    // The instruction begun executes through its handler.
    writePc(d, synced - left - 1);
    synced = left;
    if (currentIndex >= 0)
        st.shownIndex = currentIndex;
    st.step = LMICO8_STEP - 1; // the step numbers it
    if (!step())
        LMICO8_FINISH(eExecFailed, nullptr, 0);
    if (!decodedNow()) {
        // A new program came while the page dialog was open.
        unmarkGoal(goalMark);
        decodeProgram();
        base = prog.data();
        goalMark = markGoal(goal, target);
    }
    d = unsigned(currentIndex) < prog.size() ? base + currentIndex : nullptr;
    if ((d && instrs.constData()[currentIndex].breakpoint) || currentIndex == goalIndex
        || depthGoalReached(goal, depth))
        LMICO8_FINISH(eExecStop, nullptr, 0);
    goto resume;
#undef LMICO8_STEP
#undef LMICO8_FINISH
}

PROC_SIM_THREADED_END

} // namespace nsLMico8v3x
