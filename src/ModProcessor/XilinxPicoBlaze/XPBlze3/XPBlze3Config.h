#ifndef XPBLZE3CONFIG_H
#define XPBLZE3CONFIG_H

#include <QString>

namespace nsXPBlze3
{

/// The PicoBlaze 3 processor settings. Copied by value: nothing is owned.
/// The interrupt vector and the scratch-pad size are fixed by the core and
/// keep their defaults.
class XPBlze3Config
{
public:
    XPBlze3Config();

    /// Developer dump to standard output, one line per field.
    void print() const;

    int pageSize;        ///< instruction words per page; default page size of a run
    int pageCount;       ///< pages of the last assembly run
    int intVectorAddr;   ///< interrupt vector address within a page (always 1023)
    int scrpdSize;       ///< scratch-pad bytes (always 64)
    QString scrpdIODev;  ///< device holding the scratch-pad contents (SET directive only)
    double clkFreq;      ///< clock frequency in Hz
};

} // namespace nsXPBlze3

#endif // XPBLZE3CONFIG_H
