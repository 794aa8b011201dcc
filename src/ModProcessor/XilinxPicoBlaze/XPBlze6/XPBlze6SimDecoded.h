#ifndef XPBLZE6SIMDECODED_H
#define XPBLZE6SIMDECODED_H

#include "ModProcessor/ProcCommon/ProcSimCond.h"

#include <QString>
#include <QtGlobal>

// The arithmetic, logic, compare and test kinds, and the shift and rotate
// kinds, that the executor runs from their decoded form: each has a form of
// its own (a register and a constant second operand for the first group), so
// each form's code is the kind's own.
#define XPBLZE6_ALU_KINDS(X) X(ADD) X(ADDC) X(SUB) X(SUBC) X(AND) X(OR) X(XOR) X(COMP) X(COMPC) X(TEST) X(TESTC)
#define XPBLZE6_SHIFT_KINDS(X) X(ROL) X(ROLC) X(ROR) X(RORC) X(SL0) X(SL1) X(SLX) X(SR0) X(SR1) X(SRX)
// The conditions of branches and returns, named and ordered as
// nsProc::eSimCond_t: each branch, call and return has a form per
// condition, so that no form tests its condition's kind.
#define XPBLZE6_CONDS(X) X(Always) X(Z) X(NZ) X(C) X(NC)

namespace nsXPBlze6
{

/// One instruction record as the executor walks it: the common operand
/// forms as plain integers, taken from the records once per instruction
/// list. Whatever has no form here (a rare kind, an operand a check must
/// report, a successor without page) executes through its record's handler.
/// The records lie in list order, so the next one is the one behind.
struct alignas(32) XPBlze6SimDecoded {
    enum eOp_t : quint8 {
        eRecord = 0, ///< the record's handler executes it
        eLoadR,
        eLoadK,
        // The branch, call and return forms, one per condition (eJump + cond).
#define XPBLZE6_COND_FORMS(cond) eJump##cond,
        XPBLZE6_CONDS(XPBLZE6_COND_FORMS)
#undef XPBLZE6_COND_FORMS
#define XPBLZE6_COND_FORMS(cond) eCall##cond,
        XPBLZE6_CONDS(XPBLZE6_COND_FORMS)
#undef XPBLZE6_COND_FORMS
#define XPBLZE6_COND_FORMS(cond) eRet##cond,
        XPBLZE6_CONDS(XPBLZE6_COND_FORMS)
#undef XPBLZE6_COND_FORMS
        eNop,
        eInt,        ///< k: the new interrupt state
        eRdMemR,
        eRdMemK,
        eWrMemR,
        eWrMemK,
        eWrPrtR,     ///< value sX, port register
        eWrPrtK,     ///< value sX, port constant
        eRdPrtR,     ///< sX, port register
        eRdPrtK,     ///< sX, port constant
        // Banks, hardware build, returns with a value or from an interrupt,
        // branches through two registers, constant port writes.
        eStarR,      ///< other bank's sX := sY
        eStarK,      ///< other bank's sX := k
        eRegBank,    ///< k: the bank selected
        eHwBuild,    ///< sX
        eLoadRet,    ///< sX := k, then back behind the call
        eRetI,       ///< k: the new interrupt state
        eJumpRef,    ///< to the address sX:sY of the current page
        eCallRef,
        eWrPrtKK,    ///< value x (eight bits), port k
#define XPBLZE6_ALU_FORMS(kind) eAluR_##kind, eAluK_##kind,
        XPBLZE6_ALU_KINDS(XPBLZE6_ALU_FORMS)
#undef XPBLZE6_ALU_FORMS
#define XPBLZE6_SHIFT_FORMS(kind) eShift_##kind,
        XPBLZE6_SHIFT_KINDS(XPBLZE6_SHIFT_FORMS)
#undef XPBLZE6_SHIFT_FORMS
        /// Only in `run`: a run stops before this instruction (a breakpoint, the goal).
        eStop,
        eOpCount,
        eJump = eJumpAlways, ///< + cond; target
        eCall = eCallAlways, ///< + cond; target; note0 the called label
        eRet = eRetAlways    ///< + cond
    };

    /// The forms that take `branch` (the jumps and calls to a label).
    static bool isBranch(int op) { return op >= eJump && op < eCall + nsProc::eSimCondCount; }

    /// The operand texts of a form that names registers (for their notes).
    struct sNotes_t {
        const QString* op0;
        const QString* op1;
    };
    /// A branch's or call's target and the executor's code for it.
    struct sBranch_t {
        const XPBlze6SimDecoded* to;
        const void* toCode;
    };

    // 32 bytes, two records to a cache line: a large program's records do
    // not fit the first-level cache, and a run goes through them in order.
    /// The executor's code for the next record (the one behind it), kept
    /// equal to what that record's `run` stands for: a form jumps on without
    /// reading the record it goes to, so a mispredicted jump is found out
    /// one load earlier. Null when there is none (hasNext).
    const void* nextCode = nullptr;
    union {
        sNotes_t note = {nullptr, nullptr};
        sBranch_t branch; ///< the branch and call forms (a call's label is in the simulator's call sites)
    };
    qint16 k = 0;         ///< constant operand
    quint8 op = eRecord;
    /// What the executor goes to when it comes to the instruction from
    /// another one: op, or eStop where a run stops before it.
    quint8 run = eRecord;
    quint8 x = 0;         ///< first register
    quint8 y = 0;         ///< second register (register forms)
    quint8 breakpoint = 0;
    /// The next record in list order lies right behind this one in the
    /// program and has a page: every form that may go on to it has one.
    quint8 hasNext = 0;
};
static_assert(sizeof(XPBlze6SimDecoded) == 32, "two records to a cache line");

} // namespace nsXPBlze6

#endif // XPBLZE6SIMDECODED_H
