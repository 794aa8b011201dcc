#include "Common/StopSignalNotifier.h"

#include <QMetaObject>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <system_error>
#include <unistd.h>

namespace
{
const int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};
const int stopSignalCount = int(sizeof(stopSignals) / sizeof(stopSignals[0]));
/// Written by the destructor: the watchdog ends. No signal has number 0.
const unsigned char quitMark = 0;

// Shared with the handler, which may use nothing but async-signal-safe calls.
volatile sig_atomic_t writeFd = -1;
/// The last stop signal received, 0 for none: read by release().
volatile sig_atomic_t lastReceived = 0;
int readFd = -1;
pid_t ownerPid = 0;
struct sigaction previous[stopSignalCount];
bool installed[stopSignalCount] = {};

void handleStopSignal(int signalNumber)
{
    // A child between fork and exec shares the pipe; its signals are not ours.
    if (::getpid() != ownerPid)
        return;
    lastReceived = signalNumber;
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // Non-blocking: with the pipe full the watchdog has enough to read already.
    ssize_t written = ::write(writeFd, &number, 1);
    (void)written;
    errno = savedErrno;
}
} // namespace

StopSignalNotifier::StopSignalNotifier(QObject* parent, Fallback fallbackGiven, int grace)
    : QObject(parent)
    , fallback(fallbackGiven)
    , graceMs(grace)
{
    if (writeFd >= 0)
        return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    // Only the handler's end must never block.
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    // The watchdog takes none of the stop signals itself: they interrupt
    // the threads that run the program, as before.
    sigset_t stops, old;
    sigemptyset(&stops);
    for (const int number : stopSignals)
        sigaddset(&stops, number);
    pthread_sigmask(SIG_BLOCK, &stops, &old);
    readFd = fds[0];
    try {
        watchdog = std::thread(&StopSignalNotifier::watch, this);
    } catch (const std::system_error&) {
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (!watchdog.joinable()) {
        ::close(fds[0]);
        ::close(fds[1]);
        readFd = -1;
        return;
    }
    ownerPid = ::getpid();
    lastReceived = 0;
    writeFd = fds[1];

    struct sigaction action = {};
    action.sa_handler = handleStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < stopSignalCount; ++i) {
        struct sigaction current = {};
        if (::sigaction(stopSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        installed[i] = ::sigaction(stopSignals[i], &action, &previous[i]) == 0;
    }
}

int StopSignalNotifier::release()
{
    for (int i = 0; i < stopSignalCount; ++i) {
        if (installed[i])
            ::sigaction(stopSignals[i], &previous[i], nullptr);
        installed[i] = false;
    }
    // Read after the handlers are gone: a signal either came before (and is
    // read here) or meets its previous handling.
    return lastReceived;
}

StopSignalNotifier::~StopSignalNotifier()
{
    if (!watchdog.joinable())
        return;
    release();
    const int fd = writeFd;
    writeFd = -1;
    // Blocking now: the mark must arrive, and the watchdog empties the pipe.
    ::fcntl(fd, F_SETFL, 0);
    while (::write(fd, &quitMark, 1) < 0 && errno == EINTR) {
    }
    watchdog.join();
    ::close(fd);
    ::close(readFd);
    readFd = -1;
}

void StopSignalNotifier::take(int signalNumber)
{
    taken.fetch_add(1);
    emit received(signalNumber);
}

void StopSignalNotifier::watch()
{
    using Clock = std::chrono::steady_clock;
    unsigned handedOver = 0;
    int waiting = 0;
    Clock::time_point deadline;
    for (;;) {
        int timeoutMs = -1;
        if (waiting) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            timeoutMs = int(std::max<std::chrono::milliseconds::rep>(0, left.count()));
        }
        struct pollfd watched = {readFd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, timeoutMs);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (ready == 0) {
            // The grace is over: the loop did not take the signal, so its
            // thread is busy and may stay so.
            const int number = waiting;
            waiting = 0;
            if (taken.load() != handedOver)
                fallback(number);
            continue;
        }
        unsigned char number;
        const ssize_t n = ::read(readFd, &number, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || number == quitMark)
            return;
        if (waiting && taken.load() != handedOver) {
            // Asked again while the first one still waits: at once.
            waiting = 0;
            fallback(number);
            continue;
        }
        ++handedOver;
        QMetaObject::invokeMethod(this, [this, number] { take(number); }, Qt::QueuedConnection);
        if (fallback) {
            waiting = number;
            deadline = Clock::now() + std::chrono::milliseconds(graceMs);
        }
    }
}
