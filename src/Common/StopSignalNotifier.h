#ifndef STOPSIGNALNOTIFIER_H
#define STOPSIGNALNOTIFIER_H

#include <QObject>

#include <atomic>
#include <thread>

/// Brings the signals that ask a terminal program to stop (SIGINT from Ctrl+C,
/// SIGTERM, SIGHUP from a closed terminal) into the event loop as a Qt signal,
/// so that the program can clean up before it ends. The handler only writes
/// the signal's number to a pipe; a watchdog thread reads it and hands the
/// signal to the notifier's thread. A signal ignored when the notifier is
/// made (nohup, a background job of a script) stays ignored. One notifier at
/// a time; its destruction restores the previous handlers.
///
/// A stop signal must stop the program also while its thread is busy (a
/// script in an endless loop, a file open that blocks): with a fallback
/// given, the watchdog calls it in its own thread when the event loop has
/// not taken a signal within the grace, or at once when another signal comes
/// while one still waits. The fallback is meant to end the program.
class StopSignalNotifier : public QObject
{
    Q_OBJECT

public:
    using Fallback = void (*)(int signalNumber);
    static const int defaultGraceMs = 1500;

    explicit StopSignalNotifier(QObject* parent = nullptr, Fallback fallback = nullptr,
                                int graceMs = defaultGraceMs);
    ~StopSignalNotifier() override;

    /// False when the pipe or the thread could not be made or another
    /// notifier is active: the signals then keep their previous handling.
    bool isActive() const { return watchdog.joinable(); }

    /// For the last steps of the program, when no event loop takes a signal
    /// any more: gives the signals their previous handling back (by default
    /// a signal then ends the process, which a shell reports as 128 + its
    /// number) and returns the number of the last stop signal received so
    /// far, also one the event loop never took; 0 for none.
    int release();

signals:
    /// Emitted in the notifier's thread, once per signal received.
    void received(int signalNumber);

private:
    /// The watchdog thread's loop.
    void watch();
    /// In the notifier's thread: the event loop takes a signal.
    void take(int signalNumber);

    Fallback fallback;
    int graceMs;
    /// Signals the event loop has taken; the watchdog compares it with the
    /// number it handed over.
    std::atomic<unsigned> taken{0};
    std::thread watchdog;
};

#endif // STOPSIGNALNOTIFIER_H
