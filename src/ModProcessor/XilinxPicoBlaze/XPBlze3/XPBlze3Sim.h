#ifndef XPBLZE3SIM_H
#define XPBLZE3SIM_H

#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Config.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

namespace nsXPBlze3
{

class XPBlze3SimCore;

/// The PicoBlaze 3 instruction-set simulator. Frame, run engine, views and
/// the instructions both processors share come from the PicoBlaze simulator;
/// this class holds what the PicoBlaze 3 does its own way: no banks, no
/// HWBUILD/STAR/REGBANK/LOADRET/COMPC/TESTC, Zero of ADDC and SUBC from their
/// own result, JUMP/CALL by label only, OUTPUT with a register first, the
/// highlight kept to the last instruction, a 64-byte scratch pad.
class XPBlze3Sim : public nsXPBlze6::XPBlze6Sim
{
public:
    XPBlze3Sim();

    /// The PicoBlaze 6 form of a PicoBlaze 3 settings record (fields alike).
    static nsXPBlze6::XPBlze6Config simConfig(const XPBlze3Config& config);

    bool simInit(XPBlze3Config* config);
    bool simReload(XPBlze3Config* config);
    using nsXPBlze6::XPBlze6Sim::simInit;
    using nsXPBlze6::XPBlze6Sim::simReload;

    XPBlze3SimCore* core3View() const;

protected:
    nsXPBlze6::XPBlze6SimCore* createCore() override;
    QString changedSetting(const nsXPBlze6::XPBlze6Config& config) const override;
    QList<QWidget*> focusOrder(QWidget* current) const override;
};

} // namespace nsXPBlze3

#endif // XPBLZE3SIM_H
