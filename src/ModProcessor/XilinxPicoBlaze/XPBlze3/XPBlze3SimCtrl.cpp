/*
 * Runs a PicoBlaze 3 simulator under the PicoBlaze 6 control: the base gets no settings record of
 * its own, and the createSim and simConfig overrides supply the simulator and the converted
 * settings instead.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3SimCtrl.h"

#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Sim.h"

namespace nsXPBlze3
{

XPBlze3SimCtrl::XPBlze3SimCtrl(nsXPBlze::XPBlzeActionsSim* actions, XPBlze3Config* config, QObject* parent)
    : nsXPBlze6::XPBlze6SimCtrl(actions, nullptr, parent), m_config3(config)
{
}

XPBlze3Sim* XPBlze3SimCtrl::sim3() const
{
    return static_cast<XPBlze3Sim*>(sim());
}

nsXPBlze6::XPBlze6Sim* XPBlze3SimCtrl::createSim()
{
    return new XPBlze3Sim;
}

// Each call overwrites the same member, so a pointer from an earlier call shows the new values
// too.
nsXPBlze6::XPBlze6Config* XPBlze3SimCtrl::simConfig()
{
    if (!m_config3)
        return nullptr;
    m_simConfig = XPBlze3Sim::simConfig(*m_config3);
    return &m_simConfig;
}

} // namespace nsXPBlze3
