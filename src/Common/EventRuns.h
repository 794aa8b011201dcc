#ifndef EVENTRUNS_H
#define EVENTRUNS_H

#include <functional>

/// Calls that let events run inside themselves: a simulator command (a run
/// returns to the event loop between its steps, and its views' signals reach
/// scripts) and the wait of an assembly run for a blocking program. Whatever
/// comes in meanwhile (a menu entry, a script's handler, an answer, the
/// program's end) must not take away what such a call still stands on. So an
/// operation that would (closing or opening a project, an assembly run) asks
/// here first: with no such call on the stack it runs at once; otherwise
/// every call from the outermost of the kinds it touches upwards is asked to
/// return, and the operation runs once the outermost has returned, before
/// that call's caller goes on. GUI thread only.
namespace nsEventRuns
{

enum eKind_t {
    eSimulator = 0x1,   ///< a simulator command, a run among them
    eProgramWait = 0x2, ///< an assembly run waiting for a blocking external program
    eAll = eSimulator | eProgramWait
};

/// Marks such a call while it is on the stack. `stop` asks it to return
/// soon: a run stops at its next pause, a program waited for is ended.
class Scope
{
public:
    Scope(eKind_t kind, std::function<void()> stop);
    /// The outermost scope that operations wait for runs them here, in the
    /// order they were asked for.
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

/// Whether a call of one of `kinds` is on the stack.
bool active(int kinds = eAll);

/// Asks every call of one of `kinds` on the stack, and every call nested in
/// the outermost of them, to return soon.
void stop(int kinds = eAll);

/// With a call of one of `kinds` on the stack: stops the calls as stop()
/// does, keeps `operation` for the moment the outermost of them has returned
/// and returns true. Otherwise returns false, and the caller goes on now. An
/// operation asks with itself, so that it runs once, whoever called it:
///     if (nsEventRuns::putOff(nsEventRuns::eSimulator, [this] { close(); }))
///         return;
bool putOff(int kinds, std::function<void()> operation);

} // namespace nsEventRuns

#endif // EVENTRUNS_H
