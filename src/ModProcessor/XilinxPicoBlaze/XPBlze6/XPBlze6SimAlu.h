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

/// What an arithmetic, logic, compare or test instruction leaves: the int
/// result (a register takes its low eight bits) and the new Carry and Zero.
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
/// the flags c and z from before. chainZero: ADDC and SUBC AND their Zero
/// with z (PicoBlaze 6); otherwise their Zero comes from their own result.
/// Any other kind leaves everything as it was.
Q_ALWAYS_INLINE sAluOut_t aluOp(int kind, int a, int b, bool c, bool z, bool chainZero)
{
    using nsModAsmFe::Opcode;
    const int ci = c ? 1 : 0;
    switch (kind) {
    case Opcode::ADD: {
        const int r = a + b;
        return {r, r > 255, (r & 0xFF) == 0};
    }
    case Opcode::ADDC: {
        const int r = a + b + ci;
        return {r, r > 255, (!chainZero || z) && (r & 0xFF) == 0};
    }
    case Opcode::SUB: {
        const int r = a - b;
        return {r, a < b, (r & 0xFF) == 0};
    }
    case Opcode::SUBC: {
        const int r = a - b - ci;
        return {r, r < 0, (!chainZero || z) && (r & 0xFF) == 0};
    }
    case Opcode::AND: {
        const int r = a & b;
        return {r, false, (r & 0xFF) == 0};
    }
    case Opcode::OR: {
        const int r = a | b;
        return {r, false, (r & 0xFF) == 0};
    }
    case Opcode::XOR: {
        const int r = a ^ b;
        return {r, false, (r & 0xFF) == 0};
    }
    case Opcode::COMP:
        return {a, a < b, a == b};
    case Opcode::COMPC: {
        // The processor compares eight bits: 0 - 255 - 1 leaves 0, as SUBC does.
        const int r = a - b - ci;
        return {a, r < 0, z && (r & 0xFF) == 0};
    }
    case Opcode::TEST: {
        const int t = a & b;
        return {a, aluParity(t), t == 0};
    }
    case Opcode::TESTC: {
        const int t = a & b;
        return {a, c != aluParity(t), z && t == 0};
    }
    default:
        return {a, c, z};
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
