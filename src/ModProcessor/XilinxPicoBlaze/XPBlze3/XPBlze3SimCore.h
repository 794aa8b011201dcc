#ifndef XPBLZE3SIMCORE_H
#define XPBLZE3SIMCORE_H

#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"

namespace nsXPBlze3
{

/// The "Processor core" view of the PicoBlaze 3 simulator: the PicoBlaze
/// core view with one set of sixteen registers, no "Bank:" selector, no
/// "HWBuild:" field and always 64 scratch-pad cells.
class XPBlze3SimCore : public nsXPBlze6::XPBlze6SimCore
{
    Q_OBJECT

public:
    static const int scrpdCells = 64;

    /// The top of the program-counter range (the page size).
    XPBlze3SimCore(int pcMax, QWidget* parent)
        : nsXPBlze6::XPBlze6SimCore(scrpdCells, pcMax, parent, false)
    {
    }
};

} // namespace nsXPBlze3

#endif // XPBLZE3SIMCORE_H
