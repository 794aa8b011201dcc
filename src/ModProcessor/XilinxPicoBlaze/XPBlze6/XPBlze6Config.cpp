/*
 * Gives the processor settings their start values and, with debug output enabled, dumps them to
 * standard output.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Config.h"

#include "Common/Console.h"

#include <QTextStream>

namespace nsXPBlze6
{

XPBlze6Config::XPBlze6Config()
    : pageSize(1024)
    , pageCount(1)
    , intVectorAddr(0x3FF)
    , scrpdSize(64)
    , clkFreq(80000000.0)
{
}

void XPBlze6Config::print() const
{
    if (!lcDev().isDebugEnabled())
        return;
    QTextStream out(stdout);
    // The clock is formatted separately because the stream's default notation, with six
    // significant digits, would print 80000000 as 8e+07.
    out << "XPBlze6Config - pageSize: " << pageSize << '\n'
        << "XPBlze6Config - pageCount: " << pageCount << '\n'
        << "XPBlze6Config - intVectorAddr: " << intVectorAddr << '\n'
        << "XPBlze6Config - scrpdSize: " << scrpdSize << '\n'
        << "XPBlze6Config - scrpdIODev: " << scrpdIODev << '\n'
        << "XPBlze6Config - clkFreq: " << QString::number(clkFreq, 'f', 0) << '\n';
    out.flush();
}

} // namespace nsXPBlze6
