#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"

// Arithmetic, logic, compare, test, shift and rotate. Every handler writes
// its register first and the flags after it, so a refused write changes no
// flag; the carry-chained forms AND their zero condition with the Zero flag
// from before the instruction.

namespace nsXPBlze6
{

using nsModAsmFe::Opcode;

namespace
{
inline bool parity(int value)
{
    return __builtin_parity(unsigned(value) & 0xFFu) != 0;
}
} // namespace

bool XPBlze6Sim::getAluOperands(int* a, int* b)
{
    return getValueReg(m_current->arg0, a) && getValueOp(m_current->arg1, b);
}

bool XPBlze6Sim::simOpcode_add()
{
    int a = 0, b = 0;
    if (!getAluOperands(&a, &b))
        return false;
    const int r = a + b;
    if (!setValueReg(m_current->arg0, r))
        return false;
    setCarry(r > 255);
    setZero((r & 0xFF) == 0);
    return advance();
}

bool XPBlze6Sim::simOpcode_addC()
{
    int a = 0, b = 0;
    if (!getAluOperands(&a, &b))
        return false;
    const int r = a + b + (m_st.carry ? 1 : 0);
    if (!setValueReg(m_current->arg0, r))
        return false;
    const bool zero = m_st.zero;
    setCarry(r > 255);
    setZero(zero && (r & 0xFF) == 0);
    return advance();
}

bool XPBlze6Sim::simOpcode_sub()
{
    int a = 0, b = 0;
    if (!getAluOperands(&a, &b))
        return false;
    const int r = a - b;
    if (!setValueReg(m_current->arg0, r))
        return false;
    setCarry(a < b);
    setZero((r & 0xFF) == 0);
    return advance();
}

bool XPBlze6Sim::simOpcode_subC()
{
    int a = 0, b = 0;
    if (!getAluOperands(&a, &b))
        return false;
    const int r = a - b - (m_st.carry ? 1 : 0);
    if (!setValueReg(m_current->arg0, r))
        return false;
    const bool zero = m_st.zero;
    setCarry(r < 0);
    setZero(zero && (r & 0xFF) == 0);
    return advance();
}

bool XPBlze6Sim::simOpcode_and()
{
    int a = 0, b = 0;
    if (!getAluOperands(&a, &b))
        return false;
    const int r = a & b;
    if (!setValueReg(m_current->arg0, r))
        return false;
    setCarry(false);
    setZero((r & 0xFF) == 0);
    return advance();
}

bool XPBlze6Sim::simOpcode_or()
{
    int a = 0, b = 0;
    if (!getAluOperands(&a, &b))
        return false;
    const int r = a | b;
    if (!setValueReg(m_current->arg0, r))
        return false;
    setCarry(false);
    setZero((r & 0xFF) == 0);
    return advance();
}

bool XPBlze6Sim::simOpcode_xor()
{
    int a = 0, b = 0;
    if (!getAluOperands(&a, &b))
        return false;
    const int r = a ^ b;
    if (!setValueReg(m_current->arg0, r))
        return false;
    setCarry(false);
    setZero((r & 0xFF) == 0);
    return advance();
}

bool XPBlze6Sim::simOpcode_comp()
{
    int a = 0, b = 0;
    if (!getAluOperands(&a, &b))
        return false;
    setCarry(a < b);
    setZero(a == b);
    return advance();
}

bool XPBlze6Sim::simOpcode_compC()
{
    int a = 0, b = 0;
    if (!getAluOperands(&a, &b))
        return false;
    const int r = a - b - (m_st.carry ? 1 : 0);
    const bool zero = m_st.zero;
    setCarry(r < 0);
    // The processor compares eight bits: 0 - 255 - 1 leaves 0, as SUBC does.
    setZero(zero && (r & 0xFF) == 0);
    return advance();
}

bool XPBlze6Sim::simOpcode_test()
{
    int a = 0, b = 0;
    if (!getValueReg(m_current->arg0, &a) || !getValueRegNum(m_current->arg1, &b))
        return false;
    const int t = a & b;
    setCarry(parity(t));
    setZero(t == 0);
    return advance();
}

bool XPBlze6Sim::simOpcode_testC()
{
    int a = 0, b = 0;
    if (!getValueReg(m_current->arg0, &a) || !getValueRegNum(m_current->arg1, &b))
        return false;
    const int t = a & b;
    const bool zero = m_st.zero;
    setCarry(m_st.carry != parity(t));
    setZero(zero && t == 0);
    return advance();
}

bool XPBlze6Sim::simOpcode_sr()
{
    int v = 0;
    if (!getValueReg(m_current->arg0, &v))
        return false;
    const int c = m_st.carry ? 1 : 0;
    const int bit7 = (v >> 7) & 1;
    const int bit0 = v & 1;
    int r;
    bool carry;
    switch (m_current->opcode) {
    case Opcode::ROL:
        r = (v << 1) | bit7;
        carry = bit7;
        break;
    case Opcode::ROLC:
        r = (v << 1) | c;
        carry = bit7;
        break;
    case Opcode::ROR:
        r = (v >> 1) | (bit0 << 7);
        carry = bit0;
        break;
    case Opcode::RORC:
        r = (v >> 1) | (c << 7);
        carry = bit0;
        break;
    case Opcode::SL0:
        r = v << 1;
        carry = bit7;
        break;
    case Opcode::SL1:
        r = (v << 1) | 1;
        carry = bit7;
        break;
    case Opcode::SLX:
        r = (v << 1) | bit0;
        carry = bit7;
        break;
    case Opcode::SR0:
        r = v >> 1;
        carry = bit0;
        break;
    case Opcode::SR1:
        r = (v >> 1) | 0x80;
        carry = bit0;
        break;
    case Opcode::SRX:
        r = (v >> 1) | (bit7 << 7);
        carry = bit0;
        break;
    default:
        signInternalError(tr("Can not shift/rotate!"));
        return false;
    }
    if (!setValueReg(m_current->arg0, r))
        return false;
    setCarry(carry);
    setZero((r & 0xFF) == 0);
    return advance();
}

} // namespace nsXPBlze6
