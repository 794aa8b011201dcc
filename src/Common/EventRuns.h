#ifndef EVENTRUNS_H
#define EVENTRUNS_H

#include <QString>

#include <functional>
#include <memory>

/// Calls that let events run inside themselves: a simulator command (a run
/// returns to the event loop between its steps, and its views' signals reach
/// scripts), an assembly run and its wait for a blocking program, and a
/// project being opened, saved or closed (its plug-ins' views go and come,
/// and their signals reach scripts). Whatever comes in meanwhile (a menu
/// entry, a script's handler, an answer, the program's end) must not take
/// away what such a call still stands on. So every operation that would (a
/// project closed or opened, an assembly run, the program closed, a page
/// closed or reloaded, the settings dialog or the import page closed, the
/// simulator switched on, off or reset) asks here first, whoever asks for
/// it: with no such call on the stack it runs at once; otherwise every call
/// from the outermost of the kinds it touches upwards is asked to return,
/// and the operation runs once the outermost has returned, before that
/// call's caller goes on. What waits is made in the order asked, whatever
/// it waited for.
///
/// More calls hold such operations up, but only for a script's handler: a
/// script's call into the program (a dialog it opens or closes, a page it
/// creates emit signals on their way, and a handler connected to them runs
/// inside the call), the window being closed (the exit passes), a command
/// the user chose (a menu or tool-bar entry, a dialog's own button, a tab's
/// close: a page it saves emits its signals) and an operation of the kind
/// above being made. What they do themselves, and the call that asks, are
/// not held up: a script's `app.close()` closes at once, the exit passes
/// close the project, and a project close closes its pages. A handler that
/// the event loop ran (a key, a click, a timer: no call of the script's own
/// beneath it) has its operation made once that event has been handled.
///
/// Once the program's end is due, nothing may start that would keep it
/// alive: every call on the stack is asked to return, and so is every call
/// that begins afterwards, at once. The same holds for a call that begins
/// inside one already asked to return. GUI thread only.
namespace nsEventRuns
{

enum eKind_t {
    eSimulator = 0x1,     ///< a simulator command, a run among them
    eAssembly = 0x2,      ///< an assembly run, the wait for the programs it starts among it
    eProjectChange = 0x4, ///< a project being opened, saved or closed
    eScriptCall = 0x8,    ///< a script's call of a method of an object it holds, or a property write
    eWindowClose = 0x10,  ///< the window being closed: the modules asked and told
    eCommand = 0x20,      ///< a command the user chose: a menu or tool-bar entry, a dialog's button, a tab's close
    eTakeAway = 0x40,     ///< an operation that takes something away, being made (see putOff)
    eAll = eSimulator | eAssembly | eProjectChange | eScriptCall | eWindowClose | eCommand | eTakeAway,
    /// A script's own body being run: nothing waits for it (not in eAll),
    /// but a script's call beneath none is a handler the event loop ran.
    eScriptBody = 0x80,
    /// Calls that hold an operation up only when a script's handler running
    /// inside them asks for it, not for what they do themselves.
    eHeldForHandlers = eScriptCall | eWindowClose | eCommand | eTakeAway
};

/// Marks such a call while it is on the stack. `stop` asks it to return
/// soon: a run stops at its next pause, a program waited for is ended. A
/// call that begins while the end is due, or inside a call asked to return,
/// is asked at once (`stop` runs before the constructor returns).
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

/// `call` made as a command the user chose (a dialog's own button): what a
/// script's handler would take away meanwhile waits until it has returned.
template <class Call>
std::function<void()> asCommand(Call call)
{
    return [call] {
        const Scope command(eCommand, nullptr);
        call();
    };
}

/// Whether a call of one of `kinds` is on the stack that the caller waits
/// for: a script's call or the window's close only when a script's call
/// above it asks (a handler running inside it).
bool active(int kinds = eAll);

/// With a call of one of `kinds` on the stack that the caller waits for (as
/// active()): asks every call from the outermost of them upwards to return,
/// keeps `operation` for the moment the outermost has returned and returns
/// true. Otherwise returns false, and the caller goes on now. An operation
/// asks with itself, so that it runs once, whoever called it:
///     if (nsEventRuns::putOff(nsEventRuns::eSimulator, [this] { close(); }))
///         return;
///
/// `forHandlers`: the kinds among `kinds` that hold the operation up only
/// when a script's handler asks for it, as it may be part of what they do
/// themselves; 0 for an operation that waits even for the call that asks
/// (a request a signal delivers: its receivers come first).
///
/// With none to wait for, but asked by a handler that the event loop ran
/// (its signal's sender, or what emitted it, is still at work: a page
/// typing a key), the operation is made once that event has been handled,
/// and true is returned. Anything already waiting makes it wait behind it.
bool putOff(int kinds, std::function<void()> operation, int forHandlers = eHeldForHandlers);

/// putOff() for an operation that takes away what a call on the stack may
/// stand on: it waits for every kind, for a project change (which closes
/// pages and switches the simulator off itself) and `alsoForHandlers` only
/// when a handler asks.
bool putOffTakeAway(std::function<void()> operation, int alsoForHandlers = 0);

/// An operation that takes away what a call on the stack may stand on, at
/// its start: asks putOffTakeAway() with `again` (the operation asking with
/// itself); when it is made now, it is a call of `eTakeAway` until this goes.
///     const nsEventRuns::TakeAway taking([this] { close(); });
///     if (taking.putOff())
///         return;
class TakeAway
{
public:
    explicit TakeAway(std::function<void()> again, int alsoForHandlers = 0);
    /// Whether the operation waits: the caller returns now.
    bool putOff() const { return !making; }

private:
    std::unique_ptr<Scope> making;
};

/// Whether the program's end is due: every call on the stack is asked to
/// return, and every call that begins is asked at once. Set when the end
/// becomes due (an exit asked for, a close agreed or waiting to be made
/// again), cleared when it no longer is (a close made again and refused).
void setEndDue(bool due);
bool endDue();

/// Whether work that lets events run must not begin now, and the call that
/// runs now is to return as soon as it can: the end is due, or the innermost
/// call on the stack was asked to return. A command checks it before it
/// begins, a run at each pause, an assembly run before it starts a program.
bool returnAsked();

/// Whether a question or dialog must not open now: the end is due, and the
/// window's close is not what asks it. The close asks itself whether to save
/// a page (and what that save asks) while the end is due; a command or a
/// script's handler running inside it is the innermost call then, and asks
/// nothing, as anywhere else once the end is due. DialogProvider answers
/// such a question at once.
bool questionsRefused();

/// Says on standard error that `call` (as a script names it, such as
/// "project.open") began nothing, as the program is ending.
void reportNotDone(const QString& call);

} // namespace nsEventRuns

#endif // EVENTRUNS_H
