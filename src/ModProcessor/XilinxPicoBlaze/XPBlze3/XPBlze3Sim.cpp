#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3SimCore.h"

namespace nsXPBlze3
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;
using Base = nsXPBlze6::XPBlze6Sim;

XPBlze3Sim::XPBlze3Sim()
{
    setHelpUrl(QStringLiteral("pageid://XPBlze3SimMessages"));
    m_lastStepHighlight = true;
    m_dispatch[Opcode::ADDC] = static_cast<OpcodeHandler_t>(&XPBlze3Sim::simOpcode3_addC);
    m_dispatch[Opcode::SUBC] = static_cast<OpcodeHandler_t>(&XPBlze3Sim::simOpcode3_subC);
    m_dispatch[Opcode::JUMP] = static_cast<OpcodeHandler_t>(&XPBlze3Sim::simOpcode3_jump);
    m_dispatch[Opcode::CALL] = static_cast<OpcodeHandler_t>(&XPBlze3Sim::simOpcode3_call);
    m_dispatch[Opcode::WRPRT] = static_cast<OpcodeHandler_t>(&XPBlze3Sim::simOpcode3_wrPrt);
    // Not in the PicoBlaze 3 instruction set (CLR and SET never were anywhere).
    for (Opcode::eOpcodeType_t kind : {Opcode::COMPC, Opcode::TESTC, Opcode::STAR, Opcode::REGBANK, Opcode::HWBUILD,
                                       Opcode::LOADRET})
        m_dispatch[kind] = static_cast<OpcodeHandler_t>(&XPBlze3Sim::simOpcode_unsupported);
}

nsXPBlze6::XPBlze6Config XPBlze3Sim::simConfig(const XPBlze3Config& config)
{
    nsXPBlze6::XPBlze6Config out;
    out.pageSize = config.pageSize;
    out.pageCount = config.pageCount;
    out.intVectorAddr = config.intVectorAddr;
    out.scrpdSize = XPBlze3SimCore::scrpdCells;
    out.scrpdIODev = config.scrpdIODev;
    out.clkFreq = config.clkFreq;
    return out;
}

bool XPBlze3Sim::simInit(XPBlze3Config* config)
{
    if (!config)
        return Base::simInit(nullptr);
    nsXPBlze6::XPBlze6Config cfg = simConfig(*config);
    return Base::simInit(&cfg);
}

bool XPBlze3Sim::simReload(XPBlze3Config* config)
{
    if (!config)
        return Base::simReload(nullptr);
    nsXPBlze6::XPBlze6Config cfg = simConfig(*config);
    return Base::simReload(&cfg);
}

XPBlze3SimCore* XPBlze3Sim::core3View() const
{
    return static_cast<XPBlze3SimCore*>(coreView());
}

nsXPBlze6::XPBlze6SimCore* XPBlze3Sim::createCore()
{
    // Always 64 cells, whatever the settings hold.
    return new XPBlze3SimCore(config().pageSize, nullptr);
}

QString XPBlze3Sim::changedSetting(const nsXPBlze6::XPBlze6Config& config) const
{
    // The scratch pad is fixed by the core: a changed size setting does not matter.
    if (config.pageSize != this->config().pageSize)
        return QStringLiteral("pageSize");
    if (config.clkFreq != this->config().clkFreq)
        return QStringLiteral("clkFreq");
    return QString();
}

QList<QWidget*> XPBlze3Sim::focusOrder(QWidget* current) const
{
    QList<QWidget*> views{statusBar(), coreView(), portView()};
    if (callStackView() != current)
        views << callStackView();
    return views;
}

bool XPBlze3Sim::simOpcode3_addC()
{
    int a = 0, b = 0;
    if (!getAluOperands(&a, &b))
        return false;
    const int r = a + b + (m_st.carry ? 1 : 0);
    if (!setValueReg(currentOpcode()->arg0, r))
        return false;
    setCarry(r > 255);
    setZero((r & 0xFF) == 0);
    return advance();
}

bool XPBlze3Sim::simOpcode3_subC()
{
    int a = 0, b = 0;
    if (!getAluOperands(&a, &b))
        return false;
    const int r = a - b - (m_st.carry ? 1 : 0);
    if (!setValueReg(currentOpcode()->arg0, r))
        return false;
    setCarry(r < 0);
    setZero((r & 0xFF) == 0);
    return advance();
}

bool XPBlze3Sim::labelOnly()
{
    switch (currentOpcode()->arg0->type) {
    case Arg::label:
    case Arg::flagZ:
    case Arg::flagNZ:
    case Arg::flagC:
    case Arg::flagNC:
        return true;
    default:
        signInternalError(tr("Unsupported argument!"));
        return false;
    }
}

bool XPBlze3Sim::simOpcode3_jump()
{
    return labelOnly() && simOpcode_jump();
}

bool XPBlze3Sim::simOpcode3_call()
{
    return labelOnly() && simOpcode_call();
}

bool XPBlze3Sim::simOpcode3_wrPrt()
{
    Arg* first = currentOpcode()->arg0;
    if (first->type != Arg::reg) {
        signInternalError(tr("Argument is no register: %1").arg(first->name));
        return false;
    }
    return simOpcode_wrPrt();
}

} // namespace nsXPBlze3
