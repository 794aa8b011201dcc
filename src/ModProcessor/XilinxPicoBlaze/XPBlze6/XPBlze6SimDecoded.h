#ifndef XPBLZE6SIMDECODED_H
#define XPBLZE6SIMDECODED_H

#include <QString>
#include <QtGlobal>

namespace nsXPBlze6
{

/// One instruction record as the executor walks it: the common operand
/// forms as plain integers, taken from the records once per instruction
/// list. Whatever has no form here (a rare kind, an operand a check must
/// report, a successor without page) executes through its record's handler.
struct XPBlze6SimDecoded {
    /// The arithmetic and shift forms carry their mnemonic kind in the low
    /// six bits, so one switch reaches each kind's own code.
    enum eOp_t : quint8 {
        eRecord = 0, ///< the record's handler executes it
        eLoadR,
        eLoadK,
        eJump,       ///< cond, target
        eCall,       ///< cond, target, label
        eRet,        ///< cond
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
        eAluR = 0x40, ///< | kind: sX, register op
        eAluK = 0x80, ///< | kind: sX, constant op
        eShift = 0xC0 ///< | kind: sX
    };
    /// Branch and return conditions.
    enum eCond_t : quint8 { eAlways, eIfZ, eIfNZ, eIfC, eIfNC };

    quint8 op = eRecord;
    quint8 x = 0;         ///< first register
    quint8 y = 0;         ///< second register (register forms)
    quint8 cond = eAlways;
    quint8 breakpoint = 0;
    int k = 0;            ///< constant operand
    int next = -1;        ///< index of the next record; -1 none or without page
    int target = -1;      ///< index of a branch target
    const QString* note0 = nullptr; ///< operand texts, for the register notes
    const QString* note1 = nullptr;
    const QString* label = nullptr; ///< CALL: the call-stack label
};

} // namespace nsXPBlze6

#endif // XPBLZE6SIMDECODED_H
