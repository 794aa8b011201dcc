#ifndef PROCSIMRUNPACE_H
#define PROCSIMRUNPACE_H

#include <QElapsedTimer>
#include <QObject>
#include <QtGlobal>

#include <functional>

namespace nsProc
{

/// How a simulator's run shares the thread with the window: it looks at the
/// clock only every simRunPollInterval instructions and pauses for events
/// once simRunPauseAfterMs have passed since its last pause, so the window
/// gets its events at least every 20 ms. Tests that need the pauses at
/// fixed instructions set a time of 0: then every look pauses.
inline int simRunPollInterval = 1024;
inline qint64 simRunPauseAfterMs = 15;
/// A run writes its state back into the views at a pause once this long has
/// passed since it last did; 0 writes back at every pause.
inline qint64 simRunRefreshAfterMs = 100;

/// The pauses of one run. The run keeps the processor's state in the
/// simulator and writes it back into the views only every
/// simRunRefreshAfterMs; the pauses between are light ones: the window gets
/// its events while the views still show the last write-back. Whatever looks
/// at or changes the views during a light pause calls sync() first, which
/// writes the state back then: every input event of the user (seen by an
/// event filter on the application while the pause lasts) and every command
/// and state report of the simulator. Lives on the run loop's stack; a
/// simulator that goes during a pause disarms it first.
class ProcSimRunPauses : public QObject
{
public:
    explicit ProcSimRunPauses(std::function<void()> writeBack);
    ~ProcSimRunPauses() override;

    /// Lets the window's events run, the views brought up to date first
    /// when it is time. True when the views took the state before or during
    /// the events: the run then reads it anew from them (with the user's edits).
    bool pause();
    /// After a pause: the command the run belongs to was asked to return
    /// (the program ends, or an operation waits for it), also where the stop
    /// came before the run began. The run stops here.
    bool returnAsked() const;
    /// During a light pause: writes the state back now. Otherwise nothing.
    void sync();
    /// The simulator goes: nothing is written back any more.
    void disarm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeBack();
    void endLight();

    std::function<void()> m_writeBack;
    QElapsedTimer m_sinceWriteBack;
    bool m_light = false; ///< in a light pause's events, the views not yet written back
    bool m_wrote = false; ///< the views took the state in this pause
};

} // namespace nsProc

#endif // PROCSIMRUNPACE_H
