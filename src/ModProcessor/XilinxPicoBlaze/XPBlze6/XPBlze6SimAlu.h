#ifndef XPBLZE6SIMALU_H
#define XPBLZE6SIMALU_H

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/ProcCommon/ProcSimShift.h"

#include <QtGlobal>

// The arithmetic of the PicoBlaze instructions, once: the single-step
// handlers and the run executor both compute through these (the shifts and
// rotations through nsProc::shiftOp), so a step and a run always leave the
// same registers and flags.

namespace nsXPBlze6
{

using nsProc::shiftOp;

/// What HWBUILD leaves: the int result and the new Carry and Zero.
struct sAluOut_t {
    int r;
    bool carry;
    bool zero;
};

/// ADD, ADDC, SUB, SUBC, AND, OR and XOR write their first register; the
/// compare and test kinds only set the flags.
inline bool aluWritesReg(int kind)
{
    switch (kind) {
    case nsModAsmFe::Opcode::ADD:
    case nsModAsmFe::Opcode::ADDC:
    case nsModAsmFe::Opcode::SUB:
    case nsModAsmFe::Opcode::SUBC:
    case nsModAsmFe::Opcode::AND:
    case nsModAsmFe::Opcode::OR:
    case nsModAsmFe::Opcode::XOR:
        return true;
    default:
        return false;
    }
}

inline bool aluParity(int value)
{
    return __builtin_parity(unsigned(value) & 0xFFu) != 0;
}

/// One arithmetic, logic, compare or test kind on a (sX) and b (op), with
/// the flags c and z from before: the int result r (a register takes its
/// low eight bits) and the new Carry and Zero. chainZero: ADDC and SUBC AND
/// their Zero with z (PicoBlaze 6); otherwise their Zero comes from their
/// own result. Any other kind leaves everything as it was.
Q_ALWAYS_INLINE void aluOp(int kind, int a, int b, bool c, bool z, bool chainZero, int* r, bool* carry, bool* zero)
{
    using nsModAsmFe::Opcode;
    const int ci = c ? 1 : 0;
    switch (kind) {
    case Opcode::ADD:
        *r = a + b;
        *carry = *r > 255;
        *zero = (*r & 0xFF) == 0;
        return;
    case Opcode::ADDC:
        *r = a + b + ci;
        *carry = *r > 255;
        *zero = (!chainZero || z) && (*r & 0xFF) == 0;
        return;
    case Opcode::SUB:
        *r = a - b;
        *carry = a < b;
        *zero = (*r & 0xFF) == 0;
        return;
    case Opcode::SUBC:
        *r = a - b - ci;
        *carry = *r < 0;
        *zero = (!chainZero || z) && (*r & 0xFF) == 0;
        return;
    case Opcode::AND:
        *r = a & b;
        *carry = false;
        *zero = (*r & 0xFF) == 0;
        return;
    case Opcode::OR:
        *r = a | b;
        *carry = false;
        *zero = (*r & 0xFF) == 0;
        return;
    case Opcode::XOR:
        *r = a ^ b;
        *carry = false;
        *zero = (*r & 0xFF) == 0;
        return;
    case Opcode::COMP:
        *r = a;
        *carry = a < b;
        *zero = a == b;
        return;
    case Opcode::COMPC:
        // The processor compares eight bits: 0 - 255 - 1 leaves 0, as SUBC does.
        *r = a;
        *carry = a - b - ci < 0;
        *zero = z && ((a - b - ci) & 0xFF) == 0;
        return;
    case Opcode::TEST:
        *r = a;
        *carry = aluParity(a & b);
        *zero = (a & b) == 0;
        return;
    case Opcode::TESTC:
        *r = a;
        *carry = c != aluParity(a & b);
        *zero = z && (a & b) == 0;
        return;
    default:
        *r = a;
        *carry = c;
        *zero = z;
        return;
    }
}

/// HWBUILD: the hardware build value into the register, Carry set, Zero from the value.
inline sAluOut_t hwbuildOp(int hwbld)
{
    const int h = hwbld & 0xFF;
    return {h, true, h == 0};
}

} // namespace nsXPBlze6

#endif // XPBLZE6SIMALU_H
