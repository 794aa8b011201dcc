#ifndef PROCSIMSHIFT_H
#define PROCSIMSHIFT_H

#include "ModAsmFe/AsmElements/Opcode.h"

#include <QtGlobal>

// The shift and rotate instructions of the simulated processors, once.

namespace nsProc
{

/// The shift and rotate kinds (ROL, ROLC, ROR, RORC, SL0, SL1, SLX, SR0,
/// SR1, SRX) on v with the Carry c from before: the new
/// value (not yet cut to eight bits) and, through carry, the new Carry.
/// False for a kind outside the group.
Q_ALWAYS_INLINE bool shiftOp(int kind, int v, bool c, int* r, bool* carry)
{
    using nsModAsmFe::Opcode;
    const int ci = c ? 1 : 0;
    const int bit7 = (v >> 7) & 1;
    const int bit0 = v & 1;
    switch (kind) {
    case Opcode::ROL:
        *r = (v << 1) | bit7;
        *carry = bit7;
        return true;
    case Opcode::ROLC:
        *r = (v << 1) | ci;
        *carry = bit7;
        return true;
    case Opcode::ROR:
        *r = (v >> 1) | (bit0 << 7);
        *carry = bit0;
        return true;
    case Opcode::RORC:
        *r = (v >> 1) | (ci << 7);
        *carry = bit0;
        return true;
    case Opcode::SL0:
        *r = v << 1;
        *carry = bit7;
        return true;
    case Opcode::SL1:
        *r = (v << 1) | 1;
        *carry = bit7;
        return true;
    case Opcode::SLX:
        *r = (v << 1) | bit0;
        *carry = bit7;
        return true;
    case Opcode::SR0:
        *r = v >> 1;
        *carry = bit0;
        return true;
    case Opcode::SR1:
        *r = (v >> 1) | 0x80;
        *carry = bit0;
        return true;
    case Opcode::SRX:
        *r = (v >> 1) | (bit7 << 7);
        *carry = bit0;
        return true;
    default:
        return false;
    }
}

} // namespace nsProc

#endif // PROCSIMSHIFT_H
