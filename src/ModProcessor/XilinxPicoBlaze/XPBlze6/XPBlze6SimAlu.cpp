/*
 * Executes the arithmetic, logic and shift instructions for single steps. Each two-operand handler
 * only names its kind, and simOpcode_alu reads both operands, computes through aluOp, stores the
 * result and advances. The shift handler takes its kind from the current opcode instead. A handler
 * that fails on an operand or a write returns false before advancing.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimAlu.h"

// Arithmetic, logic, compare, test, shift and rotate as single steps (the
// arithmetic itself is in XPBlze6SimAlu.h, shared with the run executor).
// Every handler writes its register first and the flags after it, so a
// refused write changes no flag.

namespace nsXPBlze6
{

using nsModAsmFe::Opcode;

bool XPBlze6Sim::getAluOperands(int* a, int* b)
{
    return getValueReg(m_current->arg0, a) && getValueOp(m_current->arg1, b);
}

bool XPBlze6Sim::simOpcode_alu(int kind)
{
    int a = 0, b = 0;
    if (!getAluOperands(&a, &b))
        return false;
    int r = 0;
    bool carry = false;
    bool zero = false;
    // The old flags go in by value, and r is not masked: 200 + 100 gives r = 300 with Carry set,
    // and Zero stays clear because 300 & 0xFF is 44.
    aluOp(kind, a, b, m_st.carry, m_st.zero, m_chainZero, &r, &carry, &zero);
    if (aluWritesReg(kind) && !setValueReg(m_current->arg0, r))
        return false;
    setCarry(carry);
    setZero(zero);
    return advance();
}

bool XPBlze6Sim::simOpcode_add()
{
    return simOpcode_alu(Opcode::ADD);
}

bool XPBlze6Sim::simOpcode_addC()
{
    return simOpcode_alu(Opcode::ADDC);
}

bool XPBlze6Sim::simOpcode_sub()
{
    return simOpcode_alu(Opcode::SUB);
}

bool XPBlze6Sim::simOpcode_subC()
{
    return simOpcode_alu(Opcode::SUBC);
}

bool XPBlze6Sim::simOpcode_and()
{
    return simOpcode_alu(Opcode::AND);
}

bool XPBlze6Sim::simOpcode_or()
{
    return simOpcode_alu(Opcode::OR);
}

bool XPBlze6Sim::simOpcode_xor()
{
    return simOpcode_alu(Opcode::XOR);
}

bool XPBlze6Sim::simOpcode_comp()
{
    return simOpcode_alu(Opcode::COMP);
}

bool XPBlze6Sim::simOpcode_compC()
{
    // Zero survives only if it was already set, whatever m_chainZero says, so a multi-byte compare
    // ends with Zero set only when every byte matched.
    return simOpcode_alu(Opcode::COMPC);
}

bool XPBlze6Sim::simOpcode_test()
{
    return simOpcode_alu(Opcode::TEST);
}

bool XPBlze6Sim::simOpcode_testC()
{
    return simOpcode_alu(Opcode::TESTC);
}

bool XPBlze6Sim::simOpcode_sr()
{
    int v = 0;
    if (!getValueReg(m_current->arg0, &v))
        return false;
    int r = 0;
    bool carry = false;
    if (!shiftOp(m_current->opcode, v, m_st.carry, &r, &carry)) {
        signInternalError(tr("Can not shift/rotate!"));
        return false;
    }
    if (!setValueReg(m_current->arg0, r))
        return false;
    setCarry(carry);
    // Only the low eight bits decide Zero.
    setZero((r & 0xFF) == 0);
    return advance();
}

} // namespace nsXPBlze6
