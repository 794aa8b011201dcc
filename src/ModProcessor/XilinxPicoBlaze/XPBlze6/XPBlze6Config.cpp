#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Config.h"

#include <QTextStream>

namespace nsXPBlze6
{

void XPBlze6Config::print() const
{
    QTextStream out(stdout);
    out << "XPBlze6Config - pageSize: " << pageSize << "\n"
        << "XPBlze6Config - pageCount: " << pageCount << "\n"
        << "XPBlze6Config - intVectorAddr: " << intVectorAddr << "\n"
        << "XPBlze6Config - scrpdSize: " << scrpdSize << "\n"
        << "XPBlze6Config - scrpdIODev: " << scrpdIODev << "\n"
        << "XPBlze6Config - clkFreq: " << QString::number(clkFreq, 'f', 0) << "\n";
}

} // namespace nsXPBlze6
