#ifndef PROCSIMVIEWS_H
#define PROCSIMVIEWS_H

namespace nsProc
{

class ProcSimCallStack;
class ProcSimIO;
class ProcSimStatusBar;

/// Shows the views every simulator has in `radix` (8, 10 or 16): the ports
/// panel, the call stack, and the base field of the status bar ("OCT",
/// "DEC", "HEX"). A view that is not there is skipped; the processor's own
/// core view is the simulator's to set.
void procSimShowRadix(int radix, ProcSimIO* io, ProcSimCallStack* callStack, ProcSimStatusBar* status);

} // namespace nsProc

#endif // PROCSIMVIEWS_H
