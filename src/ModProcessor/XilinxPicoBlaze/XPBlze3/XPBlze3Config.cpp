/*
 * Gives a settings record its starting values, with no scratch-pad device named, and dumps it to
 * standard output when developer debugging is enabled.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Config.h"

#include "Common/Console.h"

#include <QTextStream>

namespace nsXPBlze3
{

XPBlze3Config::XPBlze3Config()
    : pageSize(1024)
    , pageCount(1)
    , intVectorAddr(0x3FF)
    , scrpdSize(64)
    , clkFreq(80000000.0)
{
}

void XPBlze3Config::print() const
{
    if (!lcDev().isDebugEnabled())
        return;
    QTextStream out(stdout);
    // The clock is formatted explicitly because the stream's default notation would show 80000000
    // as 8e+07.
    out << "XPBlze3Config - pageSize: " << pageSize << '\n'
        << "XPBlze3Config - pageCount: " << pageCount << '\n'
        << "XPBlze3Config - intVectorAddr: " << intVectorAddr << '\n'
        << "XPBlze3Config - scrpdSize: " << scrpdSize << '\n'
        << "XPBlze3Config - scrpdIODev: " << scrpdIODev << '\n'
        << "XPBlze3Config - clkFreq: " << QString::number(clkFreq, 'f', 0) << '\n';
    out.flush();
}

} // namespace nsXPBlze3
