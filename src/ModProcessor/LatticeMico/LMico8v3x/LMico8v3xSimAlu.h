#ifndef LMICO8V3XSIMALU_H
#define LMICO8V3XSIMALU_H

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/ProcCommon/ProcSimShift.h"

#include <QtGlobal>

// The arithmetic of the Mico8 instructions, once: the instruction handlers
// and the executor's own forms both compute through these.

namespace nsLMico8v3x
{

/// What an arithmetic, logic, compare or test instruction leaves.
struct sMico8AluOut_t {
    int result;
    bool store;    ///< the result goes to the first register
    bool setCarry; ///< Carry takes `carry`
    bool carry;
    bool zero;
};

/// ADD, ADDC, SUB, SUBC, COMP, AND, OR, XOR or (any other kind) TEST on
/// rd and v with the Carry c from before.
Q_ALWAYS_INLINE sMico8AluOut_t mico8Alu(int kind, int rd, int v, bool c)
{
    using nsModAsmFe::Opcode;
    const int ci = c ? 1 : 0;
    int result = 0;
    bool store = true;
    bool setCarry = true;
    switch (kind) {
    case Opcode::ADD:
        result = rd + v;
        break;
    case Opcode::ADDC:
        result = rd + v + ci;
        break;
    case Opcode::SUB:
        result = rd - v;
        break;
    case Opcode::SUBC:
        result = rd - v - ci;
        break;
    case Opcode::COMP:
        result = rd - v;
        store = false;
        break;
    case Opcode::AND:
        result = rd & v;
        setCarry = false;
        break;
    case Opcode::OR:
        result = rd | v;
        setCarry = false;
        break;
    case Opcode::XOR:
        result = rd ^ v;
        setCarry = false;
        break;
    default: // TEST
        result = rd & v;
        store = false;
        setCarry = false;
        break;
    }
    // COMP compares signed; the others take the result as unsigned.
    const bool carry = kind == Opcode::COMP ? result < 0 : unsigned(result) > 255u;
    const bool zero = kind == Opcode::COMP ? result == 0 : (result & 0xFF) == 0;
    return {result, store, setCarry, carry, zero};
}

/// Whether the rotate kind writes Carry: only ROLC and RORC do; ROL and
/// ROR leave it as it was.
constexpr bool mico8RotWritesCarry(int kind)
{
    return kind == nsModAsmFe::Opcode::ROLC || kind == nsModAsmFe::Opcode::RORC;
}

/// ROL, ROLC, ROR or RORC of v with the Carry c from before: the new value
/// and Carry (c itself for ROL and ROR); false for another kind.
Q_ALWAYS_INLINE bool mico8Rot(int kind, int v, bool c, int* result, bool* carry)
{
    using nsModAsmFe::Opcode;
    if (kind != Opcode::ROL && kind != Opcode::ROLC && kind != Opcode::ROR && kind != Opcode::RORC)
        return false;
    nsProc::shiftOp(kind, v, c, result, carry);
    *result &= 0xFF;
    if (!mico8RotWritesCarry(kind))
        *carry = c;
    return true;
}

} // namespace nsLMico8v3x

#endif // LMICO8V3XSIMALU_H
