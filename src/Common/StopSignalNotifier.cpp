#include "Common/StopSignalNotifier.h"

#include <QByteArray>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
const int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};
const int stopSignalCount = int(sizeof(stopSignals) / sizeof(stopSignals[0]));

// Shared with the handler, which may use nothing but async-signal-safe calls.
volatile sig_atomic_t writeFd = -1;
int readFd = -1;
pid_t ownerPid = 0;
struct sigaction previous[stopSignalCount];
bool installed[stopSignalCount] = {};

void handleStopSignal(int signalNumber)
{
    // A child between fork and exec shares the pipe; its signals are not ours.
    if (::getpid() != ownerPid)
        return;
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // Non-blocking: with the pipe full the loop has enough to read already.
    ssize_t written = ::write(writeFd, &number, 1);
    (void)written;
    errno = savedErrno;
}
} // namespace

StopSignalNotifier::StopSignalNotifier(QObject* parent)
    : QObject(parent)
{
    if (writeFd >= 0)
        return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readFd = fds[0];
    ownerPid = ::getpid();
    writeFd = fds[1];
    notifier = new QSocketNotifier(readFd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &StopSignalNotifier::readPipe);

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

StopSignalNotifier::~StopSignalNotifier()
{
    if (!notifier)
        return;
    for (int i = 0; i < stopSignalCount; ++i) {
        if (installed[i])
            ::sigaction(stopSignals[i], &previous[i], nullptr);
        installed[i] = false;
    }
    delete notifier;
    const int fd = writeFd;
    writeFd = -1;
    ::close(fd);
    ::close(readFd);
    readFd = -1;
}

void StopSignalNotifier::readPipe()
{
    // Everything first: a receiver may well end the program.
    QByteArray numbers;
    char buffer[16];
    ssize_t n;
    while ((n = ::read(readFd, buffer, sizeof(buffer))) > 0)
        numbers.append(buffer, int(n));
    for (const char number : numbers)
        emit received(static_cast<unsigned char>(number));
}
