#ifndef XPBLZE6CONFIG_H
#define XPBLZE6CONFIG_H

#include <QString>

namespace nsXPBlze6
{

/// The processor settings of the PicoBlaze 6. A value record: the plug-in is
/// one (it derives from it), the simulator keeps a copy.
class XPBlze6Config
{
public:
    XPBlze6Config() {}

    int pageSize = 1024;        ///< instruction words per page; default page size of a run
    int pageCount = 1;          ///< pages of the last run
    int intVectorAddr = 0x3FF;  ///< interrupt vector address within a page
    int scrpdSize = 64;         ///< scratch-pad bytes: 64, 128 or 256
    QString scrpdIODev;         ///< IO device holding the scratch-pad contents
    double clkFreq = 80000000.0; ///< clock in Hz

    /// Developer dump on standard output.
    void print() const;
};

} // namespace nsXPBlze6

#endif // XPBLZE6CONFIG_H
