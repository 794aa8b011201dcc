#ifndef LMICO8V3XSIMDECODED_H
#define LMICO8V3XSIMDECODED_H

#include <QString>
#include <QtGlobal>

// The arithmetic, logic, compare and test kinds, and the rotate kinds, that
// the executor runs from their decoded form: each has a form of its own (a
// register and a constant second operand for the first group), so each
// form's code is the kind's own.
#define LMICO8_ALU_KINDS(X) X(ADD) X(ADDC) X(SUB) X(SUBC) X(COMP) X(AND) X(OR) X(XOR) X(TEST)
#define LMICO8_ROT_KINDS(X) X(ROL) X(ROLC) X(ROR) X(RORC)

namespace nsLMico8v3x
{

/// One instruction as the executor walks it: the common operand forms as
/// plain integers, taken from the program once whenever the simulator takes
/// one. Whatever has no form here (an operand a check must report, a
/// successor without page) executes through the instruction's handler.
struct LMico8v3xSimDecoded {
    enum eOp_t : quint8 {
        eRecord = 0, ///< the instruction's handler executes it
        eLoadR,
        eLoadK,
        eJump,       ///< cond, target
        eCall,       ///< cond, target; note0 the called label
        eRet,
        eRetI,
        eNop,
        eSetC,
        eClrC,
        eSetZ,
        eClrZ,
        eInt,        ///< k: the new interrupt state
        eRdMemR,
        eRdMemK,
        eWrMemR,
        eWrMemK,
        eWrPrtR,     ///< value rX, port register
        eWrPrtK,     ///< value rX, port constant
        eRdPrtR,
        eRdPrtK,
#define LMICO8_ALU_FORMS(kind) eAluR_##kind, eAluK_##kind,
        LMICO8_ALU_KINDS(LMICO8_ALU_FORMS)
#undef LMICO8_ALU_FORMS
#define LMICO8_ROT_FORMS(kind) eRot_##kind,
        LMICO8_ROT_KINDS(LMICO8_ROT_FORMS)
#undef LMICO8_ROT_FORMS
        /// Only in `run`: a run stops before this instruction (a breakpoint, the goal).
        eStop,
        eOpCount
    };
    /// The executor's code for `run` (threaded code: every form's code
    /// goes on through the next record's), null until the executor set it.
    const void* code = nullptr;
    /// The next instruction; null for none or one without page.
    const LMico8v3xSimDecoded* next = nullptr;
    const LMico8v3xSimDecoded* target = nullptr; ///< a branch target
    /// Operand texts, for the register notes (a rotate's source in note1).
    const QString* note0 = nullptr;
    const QString* note1 = nullptr;
    quint8 op = eRecord;
    /// What the executor goes to when it comes to the instruction from
    /// another one: op, or eStop where a run stops before it.
    quint8 run = eRecord;
    quint8 x = 0;  ///< first register
    quint8 y = 0;  ///< second (source) register
    quint8 cond = 0; ///< nsProc::eSimCond_t
    quint8 breakpoint = 0;
    qint16 k = 0;  ///< constant operand
};

} // namespace nsLMico8v3x

#endif // LMICO8V3XSIMDECODED_H
