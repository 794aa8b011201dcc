#ifndef PROCSIMRUNPACE_H
#define PROCSIMRUNPACE_H

#include <QtGlobal>

namespace nsProc
{

/// How a simulator's run shares the thread with the window: it looks at the
/// clock only every simRunPollInterval instructions and pauses for events
/// once simRunPauseAfterMs have passed since its last pause, so the window
/// gets its events at least every 20 ms. Tests that need the pauses at
/// fixed instructions set a time of 0: then every look pauses.
inline int simRunPollInterval = 1024;
inline qint64 simRunPauseAfterMs = 15;

} // namespace nsProc

#endif // PROCSIMRUNPACE_H
