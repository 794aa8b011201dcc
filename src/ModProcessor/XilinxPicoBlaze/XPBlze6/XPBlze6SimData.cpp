#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"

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
    const int h = m_st.hwbld & 0xFF;
    if (!setValueReg(m_current->arg0, h))
        return false;
    setCarry(true);
    setZero(h == 0);
    return advance();
}

bool XPBlze6Sim::simOpcode_star()
{
    int b = 0;
    if (!getValueOp(m_current->arg1, &b))
        return false;
    // The other bank takes the value; the selected bank stays selected.
    m_st.bank ^= 1;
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
    m_st.scrpd[size_t(address)] = a & 0xFF;
    m_st.scrpdWritten[size_t(address)] = 1;
    m_st.scrpdLastWritten = address;
    m_st.scrpdStep = m_st.step;
    return advance();
}

void XPBlze6Sim::flushPortWrites()
{
    if (m_st.portWrites.isEmpty())
        return;
    // Under the last-instruction highlight rule the earlier instructions'
    // writes go first and lose their highlight; the last one's stay marked.
    for (int pass = m_lastStepHighlight ? 0 : 1; pass < 2; ++pass) {
        for (const XPBlze6SimState::sPortWrite_t& w : qAsConst(m_st.portWrites)) {
            if (w.dropped || (m_lastStepHighlight && (w.step == m_st.step) != (pass == 1)))
                continue;
            if (m_io)
                m_io->setValue(w.port, w.symbol, w.value);
            if (w.port >= 0 && w.port < 256)
                m_st.portPending[w.port] = -1;
        }
        if (pass == 0 && m_io && m_st.executedSinceCopy())
            m_io->clearHighlighted();
    }
    m_st.portWrites.clear();
}

void XPBlze6Sim::queuePortWrite(int port, const QString& symbol, int value)
{
    // A register or memory cell shows only its last value: one write per
    // port is kept. A FIFO (also the one a write to no device creates) takes them all.
    if (port >= 0 && port < 256) {
        signed char& lastWins = m_st.portLastWins[port];
        if (lastWins < 0) {
            nsProc::ProcSimIOPluginIf* dev =
                m_io ? m_io->ioPluginFor(port, nsProc::ProcSimIOPluginIf::eDirectionOut) : nullptr;
            lastWins = dev && !dynamic_cast<nsProc::ProcSimIOFifo*>(dev) ? 1 : 0;
        }
        if (lastWins == 1) {
            int& pending = m_st.portPending[port];
            if (pending >= 0) {
                XPBlze6SimState::sPortWrite_t& w = m_st.portWrites[pending];
                if (pending == m_st.portWrites.size() - 1) {
                    if (!w.symbol.isSharedWith(symbol)) // the same operand text, mostly
                        w.symbol = symbol;
                    w.value = value;
                    w.step = m_st.step;
                    return;
                }
                // A device shows its writes in order (a memory its last
                // address): the kept write moves behind the later ones.
                w.dropped = true;
            }
            pending = m_st.portWrites.size();
        }
    }
    m_st.portWrites.append({port, symbol, value, m_st.step, false});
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
    // A device may answer from what was written to it before.
    flushPortWrites();
    const QString& symbol = m_current->arg1->dispName;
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
    queuePortWrite(port, m_current->arg1->dispName, value & 0xFF);
    return advance();
}

bool XPBlze6Sim::simOpcode_loadRet()
{
    int kk = 0;
    if (!getValueNum(m_current->arg1, &kk))
        return false;
    if (!setValueReg(m_current->arg0, kk))
        return false;
    return returnFromCall();
}

} // namespace nsXPBlze6
