#ifndef XPBLZE3SIMCTRL_H
#define XPBLZE3SIMCTRL_H

#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Config.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Config.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCtrl.h"

namespace nsXPBlze3
{

class XPBlze3Sim;

/// The PicoBlaze 3 plug-in's control of its simulator: the same action
/// states, refusals and life cycle as the PicoBlaze 6 one, with a
/// PicoBlaze 3 simulator.
class XPBlze3SimCtrl : public nsXPBlze6::XPBlze6SimCtrl
{
    Q_OBJECT

public:
    /// `actions` and `config` belong to the plug-in and outlive the control.
    XPBlze3SimCtrl(nsXPBlze::XPBlzeActionsSim* actions, XPBlze3Config* config, QObject* parent = nullptr);

    XPBlze3Sim* sim3() const;

protected:
    nsXPBlze6::XPBlze6Sim* createSim() override;
    nsXPBlze6::XPBlze6Config* simConfig() override;

private:
    XPBlze3Config* m_config3;
    nsXPBlze6::XPBlze6Config m_simConfig; ///< the settings in the simulator's form, refreshed on every use
};

} // namespace nsXPBlze3

#endif // XPBLZE3SIMCTRL_H
