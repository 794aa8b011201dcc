#ifndef PROCSIMVIEWS_H
#define PROCSIMVIEWS_H

class QWidget;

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

/// The widget to lay a core view's content out on: it lies in a scroll area
/// that fills the view, so a dock lower or narrower than the content scrolls
/// it instead of squeezing its rows.
QWidget* procSimScrolledContent(QWidget* view);

/// Rejects the dialogs open over the view (a page-choice dialog of a step
/// that became void): the step returns, and nothing stays open for a
/// simulator that is going.
void procSimRejectDialogs(QWidget* view);

} // namespace nsProc

#endif // PROCSIMVIEWS_H
