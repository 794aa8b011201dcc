#ifndef XPBLZE3SIMFIXTURE_H
#define XPBLZE3SIMFIXTURE_H

// A PicoBlaze 3 simulator on real views, fed with instruction records built
// from a small program text (the PicoBlaze 6 simulator tests' stand-ins).

#include "../XPBlze6SimFixture.h"

#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Sim.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3SimCore.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"

/// One PicoBlaze 3 simulator with its services, on a program in a temporary
/// project folder, and reads of its register view.
class Sim3Fixture : public BasicSimFixture<nsXPBlze3::XPBlze3Config, nsXPBlze3::XPBlze3Sim>
{
public:
    using BasicSimFixture::BasicSimFixture;

    nsXPBlze6::XPBlze6SimCore* core() const { return sim.coreView(); }
    int reg(int index) const { return core()->regValue(0, index); }
    bool red(int index) const
    {
        return core()->regView()->row(0, index).value->palette().color(QPalette::Text) == QColor(Qt::red);
    }
};

#endif // XPBLZE3SIMFIXTURE_H
