#ifndef XPBLZE6CONFIG_H
#define XPBLZE6CONFIG_H

#include <QString>

namespace nsXPBlze6
{

/// The PicoBlaze 6 processor settings. Copied by value: nothing is owned.
class XPBlze6Config
{
public:
    XPBlze6Config();

    /// Developer dump to standard output, one line per field.
    void print() const;

    int pageSize;        ///< instruction words per page; default page size of a run
    int pageCount;       ///< pages of the last assembly run
    int intVectorAddr;   ///< interrupt vector address within a page
    int scrpdSize;       ///< scratch-pad bytes: 64, 128 or 256
    QString scrpdIODev;  ///< device holding the scratch-pad contents (SET directive only)
    double clkFreq;      ///< clock frequency in Hz
};

} // namespace nsXPBlze6

#endif // XPBLZE6CONFIG_H
