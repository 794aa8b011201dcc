/*
 * Keeps process group ids in a fixed array of atomics, where zero marks a free slot, and signals
 * them on request. add() and remove() claim and clear slots by compare-and-swap, while endAll()
 * reads the same slots without clearing them.
 */
#include "ModSyscall/ProcessGroups.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace nsModSyscall
{

namespace nsProcessGroups
{

namespace
{
/// Three programs per project, and monitors taken out of use may still be
/// ending theirs; far more than enough.
const int slotCount = 32;
const int pollMs = 20;

std::atomic<pid_t> slots[slotCount];

static_assert(std::atomic<pid_t>::is_always_lock_free, "the table must not take locks");

void sleepMs(int ms)
{
    struct timespec pause = {ms / 1000, long(ms % 1000) * 1000000L};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}
} // namespace

bool exists(pid_t group)
{
    // Signal 0 delivers nothing and only tests the target; EPERM means members exist that this
    // process may not signal.
    return ::kill(-group, 0) == 0 || errno == EPERM;
}

bool add(pid_t group)
{
    // Zero marks a free slot, and kill() with 0 would signal the caller's own group.
    if (group <= 0)
        return false;
    for (std::atomic<pid_t>& slot : slots) {
        // Set anew for each slot, since a failed exchange overwrites it with the value found.
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, group))
            return true;
    }
    return false;
}

void remove(pid_t group)
{
    if (group <= 0)
        return;
    for (std::atomic<pid_t>& slot : slots) {
        pid_t expected = group;
        if (slot.compare_exchange_strong(expected, 0))
            return;
    }
}

void endAll(int graceMs)
{
    const int savedErrno = errno;
    bool any = false;
    for (std::atomic<pid_t>& slot : slots) {
        const pid_t group = slot.load();
        if (group > 0 && ::kill(-group, SIGTERM) == 0)
            any = true;
    }
    // With graceMs 50 this polls at most three times, after about 20, 40 and 60 ms.
    for (int waited = 0; any && waited < graceMs; waited += pollMs) {
        sleepMs(pollMs);
        any = false;
        for (std::atomic<pid_t>& slot : slots) {
            const pid_t group = slot.load();
            if (group > 0 && exists(group))
                any = true;
        }
    }
    for (std::atomic<pid_t>& slot : slots) {
        const pid_t group = slot.load();
        if (group > 0)
            ::kill(-group, SIGKILL);
    }
    errno = savedErrno;
}

} // namespace nsProcessGroups

} // namespace nsModSyscall
