#ifndef STOPSIGNALNOTIFIER_H
#define STOPSIGNALNOTIFIER_H

#include <QObject>

class QSocketNotifier;

/// Brings the signals that ask a terminal program to stop (SIGINT from Ctrl+C,
/// SIGTERM, SIGHUP from a closed terminal) into the event loop as a Qt signal,
/// so that the program can clean up before it ends. The handler only writes
/// the signal's number to a pipe that a socket notifier watches. A signal
/// ignored when the notifier is made (nohup, a background job of a script)
/// stays ignored. One notifier at a time; its destruction restores the
/// previous handlers.
class StopSignalNotifier : public QObject
{
    Q_OBJECT

public:
    explicit StopSignalNotifier(QObject* parent = nullptr);
    ~StopSignalNotifier() override;

    /// False when the pipe could not be made or another notifier is active:
    /// the signals then keep their previous handling.
    bool isActive() const { return notifier != nullptr; }

signals:
    /// Emitted in the notifier's thread, once per signal received.
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* notifier = nullptr;
};

#endif // STOPSIGNALNOTIFIER_H
