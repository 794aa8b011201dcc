/*
 * Carries out the instructions for hardware build, register banks, scratch pad, ports and LOADRET
 * on the record in m_current. Each handler fetches its operands, changes m_st through the register
 * helpers or directly, and finishes with advance() or, for LOADRET, returnFromCall(). A false
 * result means the instruction did not complete, so the operand checks come before the state
 * changes.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimAlu.h"

// Hardware build, register banks, scratch pad, ports and LOADRET.

namespace nsXPBlze6
{

using nsModAsmFe::Arg;

bool XPBlze6Sim::simOpcode_hwbld()
{
    if (!m_st.hasHwbld) {
        signMsg(errHwBuildRd);
        return false;
    }
    const sAluOut_t out = hwbuildOp(m_st.hwbld);
    if (!setValueReg(m_current->arg0, out.r))
        return false;
    setCarry(out.carry);
    setZero(out.zero);
    return advance();
}

bool XPBlze6Sim::simOpcode_star()
{
    int b = 0;
    if (!getValueOp(m_current->arg1, &b))
        return false;
    // The other bank takes the value; the selected bank stays selected.
    m_st.bank ^= 1;
    // The result is held back so that the bank is switched back on failure too: from bank 0 the
    // write goes to 1 and the selection returns to 0. The operand was read before the switch, from
    // the selected bank.
    const bool ok = setValueReg(m_current->arg0, b);
    m_st.bank ^= 1;
    if (!ok)
        return false;
    return advance();
}

bool XPBlze6Sim::simOpcode_regBank()
{
    const int bank = m_current->arg0->iValue;
    if (bank != 0 && bank != 1) {
        signInternalError(tr("Unsupported page %1!").arg(m_current->arg0->strValue));
        return false;
    }
    m_st.bank = bank;
    m_st.bankWritten = true;
    return advance();
}

bool XPBlze6Sim::simOpcode_rdMem()
{
    int address = 0;
    if (!getValueOp(m_current->arg1, &address))
        return false;
    // The limit is the size of the simulated scratch pad: with 64 cells, address 63 is accepted
    // and 64 is refused.
    if (address < 0 || size_t(address) >= m_st.scrpd.size()) {
        signMsg(errScrpdRd);
        return false;
    }
    if (!setValueReg(m_current->arg0, m_st.scrpd[size_t(address)]))
        return false;
    return advance();
}

bool XPBlze6Sim::simOpcode_wrMem()
{
    int a = 0;
    int address = 0;
    if (!getValueReg(m_current->arg0, &a) || !getValueOp(m_current->arg1, &address))
        return false;
    if (address < 0 || size_t(address) >= m_st.scrpd.size()) {
        signMsg(errScrpdWr);
        return false;
    }
    // Only eight bits are stored, so 0x1FF becomes 0xFF. The lines after it record which cell was
    // written and in which step.
    m_st.scrpd[size_t(address)] = a & 0xFF;
    m_st.scrpdWritten[size_t(address)] = 1;
    m_st.scrpdLastWritten = address;
    m_st.scrpdStep = m_st.step;
    return advance();
}

void XPBlze6Sim::portWrite(int port, const QString& symbol, int value)
{
    // Without an I/O object the write is dropped and the instruction still succeeds, whereas
    // simOpcode_rdPrt fails because it has no value to deliver.
    if (m_io)
        m_io->writePort(port, symbol, value, m_st.step);
}

bool XPBlze6Sim::simOpcode_rdPrt()
{
    int port = 0;
    if (!getValueOp(m_current->arg1, &port))
        return false;
    if (!m_io) {
        signMsg(errIODevRd);
        return false;
    }
    const QString& symbol = m_current->arg1->dispName;
    // Asked before the value is read; on refusal the instruction ends here with the register
    // unchanged.
    if (!m_io->chkIOPluginToRd(port, symbol)) {
        signMsg(warnIODevAddedToRd);
        return false;
    }
    int value = 0;
    if (!m_io->value(port, symbol, &value)) {
        signMsg(errIODevRd);
        return false;
    }
    if (!setValueReg(m_current->arg0, value))
        return false;
    return advance();
}

bool XPBlze6Sim::simOpcode_wrPrt()
{
    Arg* first = m_current->arg0;
    if (m_regFirstOutput && first->type != Arg::reg) {
        signInternalError(tr("Argument is no register: %1").arg(first->name));
        return false;
    }
    int value = 0;
    int port = 0;
    // The first operand decides the form: with a register the port may be a register or a number,
    // with a constant the port must be a number too.
    if (first->type == Arg::reg) {
        if (!getValueReg(first, &value) || !getValueRegNum(m_current->arg1, &port))
            return false;
    } else if (first->type == Arg::numeric) {
        value = first->iValue;
        if (!getValueNum(m_current->arg1, &port))
            return false;
    } else {
        signInternalError(tr("Argument is no numeric: %1").arg(first->name));
        return false;
    }
    portWrite(port, m_current->arg1->dispName, value & 0xFF);
    return advance();
}

bool XPBlze6Sim::simOpcode_loadRet()
{
    int kk = 0;
    if (!getValueNum(m_current->arg1, &kk))
        return false;
    // The register is loaded before the return, and a failed load leaves the call stack alone.
    if (!setValueReg(m_current->arg0, kk))
        return false;
    return returnFromCall();
}

} // namespace nsXPBlze6
