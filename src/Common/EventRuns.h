#ifndef EVENTRUNS_H
#define EVENTRUNS_H

#include <QString>

#include <functional>
#include <memory>
#include <typeinfo>

class QObject;

/// Calls that let events run inside themselves: a simulator command (a run
/// returns to the event loop between its steps, and its views' signals reach
/// scripts), an assembly run and its wait for a blocking program, and a
/// project being opened, saved or closed (its plug-ins' views go and come,
/// and their signals reach scripts).
///
/// Whatever comes in meanwhile (a menu entry, a script's handler, an answer,
/// the program's end) must not take away what such a call still stands on.
/// So every operation that would (a project closed or opened, an assembly
/// run, the program closed, a page closed or reloaded, the settings dialog
/// or the import page closed, the simulator switched on, off or reset) asks
/// here first, whoever asks for it and by whatever route.
///
/// With no such call on the stack it is made at once. Otherwise it waits
/// until the outermost of the calls it waits for has returned, and is made
/// then, before that call's caller goes on. Meanwhile the calls it cannot
/// wait out are asked to return (a run stops; a project change also ends a
/// program an assembly run waits for); the others run to their end. What
/// waits is made in the order asked, whatever it waited for.
///
/// More calls hold such operations up, but only for a script's handler: a
/// script's call into the program (a dialog it opens or closes, a page it
/// creates emit signals on their way, and a handler connected to them runs
/// inside the call), the window being closed (the exit passes), a command
/// the user chose (a menu or tool-bar entry, a dialog's own button, a tab's
/// close) and an operation being made. What they do themselves, and the call
/// that asks, are not held up: a script's `app.close()` closes at once, the
/// exit passes close the project, and a project close closes its pages.
///
/// A handler that the event loop ran (a key, a click, a timer: no work of
/// the program's own beneath its call, whatever commands or operations it
/// set off above it) has its operation made once that event has been
/// handled.
///
/// Once the program's end is due, nothing may start that would keep it
/// alive: every call on the stack is asked to return, and so is every call
/// that begins afterwards, at once. An operation that waited and would begin
/// work is not made then. A call that begins while an operation waits is
/// asked at once when it is of a kind that operation stops (a run a handler
/// starts inside the one it waits for).
///
/// GUI thread only.
namespace nsEventRuns
{

enum eKind_t {
    eSimulator = 0x1,     ///< a simulator command, a run among them
    eAssembly = 0x2,      ///< an assembly run, the wait for the programs it starts among it
    eProjectChange = 0x4, ///< a project being opened, saved or closed
    eScriptCall = 0x8,    ///< a script's call of a method of an object it holds, or a property write
    eWindowClose = 0x10,  ///< the window being closed: the modules asked and told
    eCommand = 0x20,      ///< a command the user chose: a menu or tool-bar entry, a dialog's button, a tab's close
    eTakeAway = 0x40,     ///< an operation that waits, being made (see Operation)
    /// A question, dialog or menu the program waits for: what asked it goes on
    /// with what it worked on once it is answered.
    eQuestion = 0x100,
    eAll = eSimulator | eAssembly | eProjectChange | eScriptCall | eWindowClose | eCommand | eTakeAway | eQuestion,
    /// A script's own body being run: nothing waits for it (not in eAll),
    /// but a script's call beneath none is a handler the event loop ran.
    eScriptBody = 0x80,
    /// Calls that hold an operation up only when a script's handler running
    /// inside them asks for it, not for what they do themselves.
    eHeldForHandlers = eScriptCall | eWindowClose | eCommand | eTakeAway | eQuestion
};

/// Marks such a call while it is on the stack. `stop` asks it to return
/// soon: a run stops at its next pause, a program waited for is ended. A
/// call that begins while the end is due, or while an operation waits that
/// stops its kind, is asked at once (`stop` runs before the constructor
/// returns). `route`: a command's name as the user chose it ("Cancel"), the
/// route of what it asks for (see Operation).
class Scope
{
public:
    Scope(eKind_t kind, std::function<void()> stop, const QString& route = QString());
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

/// Whether a script's handler asks inside a call of `kind`: a script's call
/// stands above the innermost such call on the stack.
bool handlerInside(eKind_t kind);

/// What an operation that waits waits for, and what it asks meanwhile.
struct sWaits_t {
    /// The kinds of call it waits for.
    int waitsFor = 0;
    /// Among them, those that hold it up only when a script's handler asks
    /// inside them (a script's call above them on the stack), as the
    /// operation may be part of what they do themselves.
    int heldOnlyForHandlers = 0;
    /// Whether the call that asks holds it up too, whatever its kind: a
    /// request a signal delivers, whose receivers all come first.
    bool heldByTheAsker = false;
    /// The kinds of call asked to return while it waits (a run stops at its
    /// next pause, a program waited for is ended), among those it waits for
    /// and those that begin meanwhile. The others run to their end.
    int stops = 0;
    /// The kind of call the operation is while it is made now, 0 for none.
    int making = 0;
};

/// The rules, by their fields (see sWaits_t; "handler calls" are a
/// script's call, the window's close, a command, an operation being made
/// and a question):
///
///   rule           waitsFor   heldOnlyForHandlers         heldByTheAsker  stops                making
///   projectChange  all        handler calls               no              simulator, assembly  eProjectChange
///   takeAway       all        handler calls, project      no              simulator            eTakeAway
///                             change
///   pageTakeAway   all        as takeAway, and assembly   no              simulator            eTakeAway
///   removeRequest  all        as pageTakeAway             yes             simulator            none
///   assemblyRun    simulator  none                        no              simulator            none
///   windowClose    all        handler calls               no              none                 none
///
/// Closing or opening a project: waits for every call (a command, a script's
/// call, an operation being made and the window's close only when a handler
/// asks); a simulator run stops, a program an assembly run waits for is
/// ended and no further one starts.
extern const sWaits_t projectChange;
/// Taking away what a call on the stack may stand on (the settings dialog,
/// the import page, a help page, the project manager or an I/O panel closed,
/// the simulator switched or reset): waits as a project change does, for a
/// project change too only when a handler asks (which closes pages and
/// switches the simulator off itself); a run stops, an assembly run and the
/// programs it starts go on to their end.
extern const sWaits_t takeAway;
/// Taking a page away (closed or reloaded): as takeAway, but an assembly run
/// holds it up only when a handler asks inside the run's own work. The run
/// reads the files on disk, not the pages, so the wait for a program it
/// started takes nothing from it.
extern const sWaits_t pageTakeAway;
/// A request a signal delivers (the tab area's close): waits for the call
/// that sent it, so that every receiver has had it, and for the calls that a
/// page close waits for; a run stops. The receiver's own operation then
/// waits for what it waits for itself.
extern const sWaits_t removeRequest;
/// An assembly run: waits for a simulator command, which stops.
extern const sWaits_t assemblyRun;
/// The window's close: waits for every call as a project change does; the
/// end, due at once, asks every call to return.
extern const sWaits_t windowClose;

/// What an operation that waited does when the program's end became due
/// meanwhile.
enum eOnceEnding_t {
    /// It would begin work that keeps the program alive (a project opened, an
    /// assembly run, the settings applied, the simulator switched): it is not
    /// made, and its route is named on standard error as not done.
    eRefused,
    /// It only takes away or ends (a page dropped, a help page or a device
    /// removed, the window closed): it is made all the same.
    eMade
};

/// The one entry of every operation that waits, at its start: with a call on
/// the stack that `waits` names, the calls from the outermost of them
/// upwards that it stops are asked to return, `again` (the operation asking
/// with itself) is kept and made the moment the outermost has returned,
/// before that call's caller goes on, and putOff() is true: the caller
/// returns now. Otherwise the operation is made now, as a call of
/// `waits.making` while this lives.
///
/// With none to wait for, but asked by a handler that the event loop ran,
/// it is made once that event has been handled. What waits is made in the
/// order asked, whatever it waited for; made later, it asks again as itself
/// (asked by a callable of the type of `again` on the same `target`), not
/// behind what was asked after it. Another operation that it sets off first
/// asks as any does.
///
/// Made later, it is made only while `target` (when given) still exists, and
/// once the end is due only as `onceEnding` says; its route is how the user
/// asked for it, named in a refusal: `route`, the script's call as the
/// script names it ("config.closeDialog"), unless a command's scope that
/// names itself ("Apply and close") stands above the innermost script's
/// call, or it is asked while one made later is being made (a request
/// delivered later: "Close"), whose route it takes then.
///     const nsEventRuns::Operation taking(nsEventRuns::takeAway, nsEventRuns::eRefused, this,
///         QStringLiteral("config.closeDialog"), [this] { closeDialog(); });
///     if (taking.putOff())
///         return;
class Operation
{
public:
    Operation(const sWaits_t& waits, eOnceEnding_t onceEnding, const QObject* target, const QString& route,
              const std::function<void()>& again);
    /// `token`: what tells the operation from others on the same target, the
    /// type of the callable that asks for it (one per lambda expression). A
    /// wrapper that asks for several operations passes its caller's.
    Operation(const sWaits_t& waits, eOnceEnding_t onceEnding, const QObject* target, const QString& route,
              const std::type_info& token, std::function<void()> again);
    Operation(Operation&&) = default;
    /// Whether the operation is not made now (it waits, or what a request
    /// delivered later set off is refused once the end is due): the caller
    /// returns now.
    bool putOff() const { return waiting; }

private:
    bool waiting = false;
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
