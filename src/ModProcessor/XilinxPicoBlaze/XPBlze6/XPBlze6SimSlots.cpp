// The slots of a large PicoBlaze program: one piece of code per instruction
// of the program, in program order, each calling the code of its
// instruction's form and going on to the next one.
//
// The threaded executor (XPBlze6SimExec.cpp) goes from instruction to
// instruction by an indirect jump at the end of each form's code. In a
// program of thousands of instructions each such jump has a target of its
// own for every instruction it follows, more than the processor keeps: it
// mispredicts nearly every one, which costs more than the instruction's
// work. In the slots every instruction has a call of its own whose target
// never changes while the program is loaded (the processor predicts it from
// its address), the form's code returns to it (predicted too), and the next
// instruction's slot follows. Only a branch taken, a call or a return jumps
// through one shared place.
//
// The slots execute the common forms, with the same code as the executor's
// (XPBlze6SimForms.h); they leave everything else to the executor (a form
// it executes through the record's handler, a failing instruction, a stop
// before a marked record) and it comes back into them after that
// instruction.
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/ProcCommon/ProcSimThreaded.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimForms.h"

namespace nsXPBlze6
{

using namespace nsXPBlze6Forms;
using nsModAsmFe::Opcode;

/// The code of the forms in the slots.
class XPBlze6SimSlots
{
public:
    using D = XPBlze6SimDecoded;
    using Sim = XPBlze6Sim;

    /// How a form's code goes on: to the next record, to m_slotTo (where a
    /// depth goal is looked at first when checked), or it leaves the record
    /// to the executor (nothing changed; a stop also: the record is marked).
    enum eGoOn_t { eNext = 0, eGoTo, eGoToChecked, eLeave, eStop };
    static Sim::SlotFn_t of(int run) { return forms().fn[run]; }

private:
    static sBank_t bank(Sim& s) { return bankOf(s.m_st); }
    static int goTo(Sim& s, const D* to, eGoOn_t how)
    {
        s.m_slotTo = int(to - s.m_prog.data());
        return how;
    }
    /// A call or return whose condition does not hold: on to the next
    /// record, where a depth goal may be reached (the executor looks there too).
    static int notHeld(Sim& s, const D* d)
    {
        if (s.m_goal == Sim::eGoalDepthAtMost || s.m_goal == Sim::eGoalDepthBelow)
            return goTo(s, d + 1, eGoToChecked);
        return eNext;
    }

    static int leave(Sim&, const D*, unsigned) { return eLeave; }
    static int stop(Sim&, const D*, unsigned) { return eStop; }
    template <int kind, bool regOp>
    static int alu(Sim& s, const D* d, unsigned step)
    {
        execAlu(s.m_st, bank(s), *d, kind, regOp, s.m_chainZero, step);
        return eNext;
    }
    template <int kind>
    static int shift(Sim& s, const D* d, unsigned step)
    {
        execShift(s.m_st, bank(s), *d, kind, step);
        return eNext;
    }
    // The forms that go on to the next record, and those that may leave
    // the record to the executor instead.
#define XPBLZE6_SLOT_WORK                                                                                              \
    XPBlze6SimState& st = s.m_st;                                                                                      \
    const sBank_t bank = bankOf(st);                                                                                   \
    nsProc::ProcSimIO* const io = s.m_io;                                                                              \
    Q_UNUSED(st) Q_UNUSED(bank) Q_UNUSED(io) Q_UNUSED(step)
#define XPBLZE6_SLOT_FORM(name, work)                                                                                  \
    static int name(Sim& s, const D* d, unsigned step)                                                                 \
    {                                                                                                                  \
        XPBLZE6_SLOT_WORK                                                                                              \
        work;                                                                                                          \
        return eNext;                                                                                                  \
    }
#define XPBLZE6_SLOT_FALLIBLE(name, work)                                                                              \
    static int name(Sim& s, const D* d, unsigned step)                                                                 \
    {                                                                                                                  \
        XPBLZE6_SLOT_WORK                                                                                              \
        return (work) ? eNext : eLeave;                                                                                \
    }
    XPBLZE6_ONE_CALL_FORMS(XPBLZE6_SLOT_FORM, XPBLZE6_SLOT_FALLIBLE)
#undef XPBLZE6_SLOT_FORM
#undef XPBLZE6_SLOT_FALLIBLE
#undef XPBLZE6_SLOT_WORK
    static int nop(Sim&, const D*, unsigned) { return eNext; }
    static int regBank(Sim& s, const D* d, unsigned)
    {
        execRegBank(s.m_st, *d);
        return eNext;
    }
    template <int cond>
    static int jump(Sim& s, const D* d, unsigned)
    {
        return holds(s.m_st, cond) ? goTo(s, d->branch.to, eGoTo) : eNext;
    }
    template <int cond>
    static int call(Sim& s, const D* d, unsigned)
    {
        if (!holds(s.m_st, cond))
            return notHeld(s, d);
        if (s.stackDepth() >= s.callStackDepth())
            return eLeave; // the handler reports the overflow
        s.pushDecodedCall(d);
        return goTo(s, d->branch.to, eGoToChecked);
    }
    template <int cond>
    static int ret(Sim& s, const D* d, unsigned)
    {
        if (!holds(s.m_st, cond))
            return notHeld(s, d);
        const D* behind = s.returnBehindCaller();
        return behind ? goTo(s, behind, eGoToChecked) : eLeave;
    }
    static int loadRet(Sim& s, const D* d, unsigned step)
    {
        const D* behind = s.returnBehindCaller();
        if (!behind)
            return eLeave;
        writeReg(bank(s), d->x, d->k, d->note.op0, step);
        return goTo(s, behind, eGoToChecked);
    }
    template <bool isCall>
    static int ref(Sim& s, const D* d, unsigned)
    {
        const int to = s.branchRefTarget(d, isCall);
        if (to < 0)
            return eLeave;
        s.m_slotTo = to;
        return isCall ? eGoToChecked : eGoTo;
    }

    /// The code of each form, in the order of D::eOp_t; RETI and whatever
    /// has no form leave the record to the executor.
    struct sForms_t {
        Sim::SlotFn_t fn[D::eOpCount];
        sForms_t()
        {
            for (Sim::SlotFn_t& f : fn)
                f = &leave;
            fn[D::eLoadR] = &loadR;
            fn[D::eLoadK] = &loadK;
#define XPBLZE6_COND_SLOTS(c)                                                                                          \
    fn[D::eJump##c] = &jump<nsProc::eSimCond##c>;                                                                      \
    fn[D::eCall##c] = &call<nsProc::eSimCond##c>;                                                                      \
    fn[D::eRet##c] = &ret<nsProc::eSimCond##c>;
            XPBLZE6_CONDS(XPBLZE6_COND_SLOTS)
#undef XPBLZE6_COND_SLOTS
            fn[D::eNop] = &nop;
            fn[D::eInt] = &intr;
            fn[D::eRdMemR] = &rdMemR;
            fn[D::eRdMemK] = &rdMemK;
            fn[D::eWrMemR] = &wrMemR;
            fn[D::eWrMemK] = &wrMemK;
            fn[D::eWrPrtR] = &wrPrtR;
            fn[D::eWrPrtK] = &wrPrtK;
            fn[D::eRdPrtR] = &rdPrtR;
            fn[D::eRdPrtK] = &rdPrtK;
            fn[D::eStarR] = &starR;
            fn[D::eStarK] = &starK;
            fn[D::eRegBank] = &regBank;
            fn[D::eHwBuild] = &hwBuild;
            fn[D::eLoadRet] = &loadRet;
            fn[D::eJumpRef] = &ref<false>;
            fn[D::eCallRef] = &ref<true>;
            fn[D::eWrPrtKK] = &wrPrtKK;
#define XPBLZE6_ALU_SLOTS(kind)                                                                                        \
    fn[D::eAluR_##kind] = &alu<Opcode::kind, true>;                                                                    \
    fn[D::eAluK_##kind] = &alu<Opcode::kind, false>;
            XPBLZE6_ALU_KINDS(XPBLZE6_ALU_SLOTS)
#undef XPBLZE6_ALU_SLOTS
#define XPBLZE6_SHIFT_SLOTS(kind) fn[D::eShift_##kind] = &shift<Opcode::kind>;
            XPBLZE6_SHIFT_KINDS(XPBLZE6_SHIFT_SLOTS)
#undef XPBLZE6_SHIFT_SLOTS
            fn[D::eStop] = &stop;
        }
    };
    static const sForms_t& forms()
    {
        static const sForms_t table;
        return table;
    }
};

XPBlze6Sim::SlotFn_t XPBlze6Sim::slotFnOf(int run)
{
    return XPBlze6SimSlots::of(run);
}

// The slots, named and numbered by three hexadecimal digits.
#define XPBLZE6_SLOTS_16(X, a, b)                                                                                      \
    X(a##b##0, 0x##a##b##0)                                                                                            \
    X(a##b##1, 0x##a##b##1)                                                                                            \
    X(a##b##2, 0x##a##b##2)                                                                                            \
    X(a##b##3, 0x##a##b##3)                                                                                            \
    X(a##b##4, 0x##a##b##4)                                                                                            \
    X(a##b##5, 0x##a##b##5)                                                                                            \
    X(a##b##6, 0x##a##b##6)                                                                                            \
    X(a##b##7, 0x##a##b##7)                                                                                            \
    X(a##b##8, 0x##a##b##8)                                                                                            \
    X(a##b##9, 0x##a##b##9)                                                                                            \
    X(a##b##A, 0x##a##b##A)                                                                                            \
    X(a##b##B, 0x##a##b##B)                                                                                            \
    X(a##b##C, 0x##a##b##C)                                                                                            \
    X(a##b##D, 0x##a##b##D)                                                                                            \
    X(a##b##E, 0x##a##b##E)                                                                                            \
    X(a##b##F, 0x##a##b##F)
#define XPBLZE6_SLOTS_256(X, a)                                                                                        \
    XPBLZE6_SLOTS_16(X, a, 0)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, 1)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, 2)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, 3)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, 4)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, 5)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, 6)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, 7)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, 8)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, 9)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, A)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, B)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, C)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, D)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, E)                                                                                          \
    XPBLZE6_SLOTS_16(X, a, F)
#define XPBLZE6_SLOTS(X)                                                                                               \
    XPBLZE6_SLOTS_256(X, 0)                                                                                            \
    XPBLZE6_SLOTS_256(X, 1)                                                                                            \
    XPBLZE6_SLOTS_256(X, 2)                                                                                            \
    XPBLZE6_SLOTS_256(X, 3)                                                                                            \
    XPBLZE6_SLOTS_256(X, 4)                                                                                            \
    XPBLZE6_SLOTS_256(X, 5)                                                                                            \
    XPBLZE6_SLOTS_256(X, 6)                                                                                            \
    XPBLZE6_SLOTS_256(X, 7)                                                                                            \
    XPBLZE6_SLOTS_256(X, 8)                                                                                            \
    XPBLZE6_SLOTS_256(X, 9)                                                                                            \
    XPBLZE6_SLOTS_256(X, A)                                                                                            \
    XPBLZE6_SLOTS_256(X, B)                                                                                            \
    XPBLZE6_SLOTS_256(X, C)                                                                                            \
    XPBLZE6_SLOTS_256(X, D)                                                                                            \
    XPBLZE6_SLOTS_256(X, E)                                                                                            \
    XPBLZE6_SLOTS_256(X, F)

PROC_SIM_THREADED_BEGIN

XPBlze6Sim::sSlotsEnd_t XPBlze6Sim::runSlots(int at, int left, unsigned bias, bool depthGoal)
{
#define XPBLZE6_SLOT_LABEL(name, n) &&slot##name,
    static const void* const starts[] = {XPBLZE6_SLOTS(XPBLZE6_SLOT_LABEL) &&past};
#undef XPBLZE6_SLOT_LABEL
    static_assert(sizeof(starts) / sizeof(starts[0]) == slotCount + 1, "a slot for each instruction");
    const SlotFn_t* const fns = m_slotFns.data();
    const XPBlze6SimDecoded* const prog = m_prog.data();
    int goOn = XPBlze6SimSlots::eNext;
    goto* starts[at];

    // Each slot begins its instruction (the count allows it, or the slots
    // end), calls its code, and unless that goes elsewhere, the next slot follows.
#define XPBLZE6_SLOT(name, n)                                                                                          \
    slot##name:                                                                                                        \
    if (Q_UNLIKELY(--left < 0)) {                                                                                      \
        at = (n);                                                                                                      \
        goto countOut;                                                                                                 \
    }                                                                                                                  \
    goOn = fns[(n)](*this, prog + (n), bias - unsigned(left));                                                         \
    if (Q_UNLIKELY(goOn != XPBlze6SimSlots::eNext)) {                                                                  \
        at = (n);                                                                                                      \
        goto control;                                                                                                  \
    }
    XPBLZE6_SLOTS(XPBLZE6_SLOT)
#undef XPBLZE6_SLOT

past:
    // Past the last slot: no program in slots goes on to there (its last
    // instruction leaves to the executor), but the table holds the place.
    return {slotCount, eSlotsLeave, left};

control:
    switch (goOn) {
    case XPBlze6SimSlots::eLeave:
        return {at, eSlotsLeave, left};
    case XPBlze6SimSlots::eStop:
        return {at, eSlotsStop, left};
    default:
        break;
    }
    at = m_slotTo;
    if (goOn == XPBlze6SimSlots::eGoToChecked && Q_UNLIKELY(depthGoal) && depthGoalReached())
        return {at, eSlotsGoal, left};
    goto* starts[at];

countOut:
    return {at, eSlotsCount, left};
}

PROC_SIM_THREADED_END

} // namespace nsXPBlze6
