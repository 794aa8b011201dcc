#ifndef PROCESSGROUPS_H
#define PROCESSGROUPS_H

#include <sys/types.h>

namespace nsModSyscall
{

/// The process groups of the external programs that run, kept where any
/// thread can reach them: a thread that has to end the programs while the
/// GUI thread is busy (a stop signal during a long script step) cannot ask
/// the monitors. A fixed table of atomic slots: no lock, no allocation, so
/// that reading it never waits for the GUI thread.
namespace nsProcessGroups
{

/// Whether a process group still has members.
bool exists(pid_t group);
/// Adds a group; false when the table is full (the group is then ended by
/// its monitor only).
bool add(pid_t group);
/// Removes a group that no longer needs ending.
void remove(pid_t group);
/// Ends every group of the table as "Kill" does: asks them to end (TERM),
/// waits up to `graceMs` for them, then kills what is left. Callable from
/// any thread, whatever the others do: it uses nothing but the table,
/// kill() and sleeps.
void endAll(int graceMs);

} // namespace nsProcessGroups

} // namespace nsModSyscall

#endif // PROCESSGROUPS_H
