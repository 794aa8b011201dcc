/*
 * Turns the shared PicoBlaze 6 simulator into a PicoBlaze 3 one by setting its behaviour switches,
 * replacing handlers in its dispatch table and overriding a few hooks. Settings arrive as a
 * PicoBlaze 3 record, are converted by simConfig and then go through the base class's simInit or
 * simReload. The base works with its own record form throughout, which is why createCore and
 * changedSetting read that form.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3SimCore.h"

namespace nsXPBlze3
{

using nsModAsmFe::Opcode;
using Base = nsXPBlze6::XPBlze6Sim;

// The base constructor has already run here, so these assignments override its choices and its
// dispatch entries.
XPBlze3Sim::XPBlze3Sim()
{
    setHelpUrl(QStringLiteral("pageid://XPBlze3SimMessages"));
    m_lastStepHighlight = true;
    m_chainZero = false;
    m_labelBranchesOnly = true;
    m_regFirstOutput = true;
    m_callStackDepth = maxCallStackDepth;
    m_banks = false;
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

// Null is passed on, so the base class decides what a missing record means. Otherwise the
// converted record is a local that exists only for the duration of the call.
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

// The downcast holds because createCore builds an XPBlze3SimCore; an override returning another
// type would break it.
XPBlze3SimCore* XPBlze3Sim::core3View() const
{
    return static_cast<XPBlze3SimCore*>(coreView());
}

nsXPBlze6::XPBlze6SimCore* XPBlze3Sim::createCore()
{
    // Always 64 cells, whatever the settings hold.
    return new XPBlze3SimCore(config().pageSize, nullptr);
}

// Names the first difference only: if page size and clock both changed, the result is "pageSize".
// An empty string means neither changed.
QString XPBlze3Sim::changedSetting(const nsXPBlze6::XPBlze6Config& config) const
{
    // The scratch pad is fixed by the core: a changed size setting does not matter.
    if (config.pageSize != this->config().pageSize)
        return QStringLiteral("pageSize");
    if (config.clkFreq != this->config().clkFreq)
        return QStringLiteral("clkFreq");
    return QString();
}

// The call stack view is left out when it is the current widget.
QList<QWidget*> XPBlze3Sim::focusOrder(QWidget* current) const
{
    QList<QWidget*> views{statusBar(), coreView(), portView()};
    if (callStackView() != current)
        views << callStackView();
    return views;
}

} // namespace nsXPBlze3
