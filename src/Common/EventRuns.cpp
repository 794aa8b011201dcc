#include "Common/EventRuns.h"

#include "Common/Console.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace nsEventRuns
{

namespace
{

struct sWaiting_t {
    std::function<void()> operation;
    int stops;
};

struct sEntry_t {
    const Scope* scope;
    eKind_t kind;
    std::function<void()> stop;
    /// The call was asked to return.
    bool asked;
    /// Operations waiting for this call to return, with what each stops.
    std::vector<sWaiting_t> waiting;
};

/// Outermost first.
std::vector<sEntry_t>& stack()
{
    static std::vector<sEntry_t> entries;
    return entries;
}

bool endIsDue = false;

/// An operation that waited is being made: the putOff() it begins with (it
/// asks with itself) is not put behind what was asked after it.
bool makingWaited = false;

/// Whether a script's call with nothing beneath it asks: a handler that the
/// event loop ran, inside the work of what sent its signal. Work of the
/// program's own above that call (the window's close it asked for) asks as
/// itself.
bool handlerOfEventLoopAsks(const std::vector<sEntry_t>& entries)
{
    return !entries.empty() && entries.front().kind == eScriptCall && entries.back().kind == eScriptCall;
}

/// The kinds that operations waiting on the stack stop: a call of one of
/// them that begins now is asked at once, or they would wait on.
int stoppedByWaiting()
{
    int kinds = 0;
    for (const sEntry_t& entry : stack())
        for (const sWaiting_t& waiting : entry.waiting)
            kinds |= waiting.stops;
    return kinds;
}

/// `operation` made once the event being handled has been.
void afterTheEvent(std::function<void()> operation)
{
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(operation));
}

/// The index of the outermost entry of one of `kinds` that the caller waits
/// for, or -1: those of `forHandlers` only with a script's call above them
/// (a handler running inside them).
int outermost(int kinds, int forHandlers = eHeldForHandlers)
{
    const std::vector<sEntry_t>& entries = stack();
    int innermostScriptCall = -1;
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i].kind == eScriptCall) {
            innermostScriptCall = int(i);
            break;
        }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!(entries[i].kind & kinds))
            continue;
        if ((entries[i].kind & forHandlers) && int(i) >= innermostScriptCall)
            continue;
        return int(i);
    }
    return -1;
}

/// Asks the entries of `kinds` from `from` upwards to return, innermost
/// first. All are marked before any stop runs: a stop may run events, and a
/// call that begins meanwhile on top of them learns it at once. The function
/// is copied out, as the stack may grow meanwhile (never shrink below its
/// size now: a call begun in a stop has returned before the stop does). A
/// script's body is of no kind asked: it cannot return early.
void stopFrom(int from, int kinds)
{
    const int top = int(stack().size()) - 1;
    std::vector<int> asked;
    for (int i = from; i <= top; ++i) {
        sEntry_t& entry = stack()[size_t(i)];
        if (!(entry.kind & kinds) || entry.asked)
            continue;
        entry.asked = true;
        asked.push_back(i);
    }
    for (auto i = asked.rbegin(); i != asked.rend(); ++i) {
        const std::function<void()> stopIt = stack()[size_t(*i)].stop;
        if (stopIt)
            stopIt();
    }
}

/// With a call of `waits.waitsFor` on the stack that the caller waits for:
/// keeps `operation` for the moment the outermost has returned, asks the
/// calls it stops to return and returns true. Asked by a handler that the
/// event loop ran, with none to wait for: made once that event has been
/// handled, and true. Otherwise false: the caller goes on now.
bool keep(const sWaits_t& waits, std::function<void()> operation)
{
    std::vector<sEntry_t>& entries = stack();
    const bool remade = makingWaited;
    makingWaited = false;
    int from = outermost(waits.waitsFor, waits.forHandlers);
    // One queue: what was asked before waits for a call further out, or for
    // this one; either way it comes first. What waited and is made now was
    // asked before what still waits.
    for (size_t i = 0; !remade && i < entries.size(); ++i)
        if (!entries[i].waiting.empty()) {
            if (from < 0 || int(i) < from)
                from = int(i);
            break;
        }
    if (from >= 0) {
        entries[size_t(from)].waiting.push_back(sWaiting_t{std::move(operation), waits.stops});
        stopFrom(from, waits.stops);
        return true;
    }
    if (handlerOfEventLoopAsks(entries)) {
        afterTheEvent(std::move(operation));
        return true;
    }
    return false;
}

} // namespace

Scope::Scope(eKind_t kind, std::function<void()> stopIt)
{
    const bool asked = kind != eScriptBody && (endIsDue || (kind & stoppedByWaiting()));
    stack().push_back(sEntry_t{this, kind, std::move(stopIt), false, {}});
    if (asked)
        stopFrom(int(stack().size()) - 1, kind);
}

Scope::~Scope()
{
    // Scopes live on the call stack: this one is the innermost.
    std::vector<sEntry_t>& entries = stack();
    Q_ASSERT(!entries.empty() && entries.back().scope == this);
    std::vector<sWaiting_t> waiting;
    waiting.swap(entries.back().waiting);
    const bool afterEvent = entries.size() == 1 && entries.front().kind == eScriptCall;
    entries.pop_back();
    // Off the stack first: an operation run now sees the call as returned.
    // It waited for the outermost call of its kinds, so none is left below.
    // A handler that the event loop ran returns into the work of what sent
    // its signal: what waited for it comes once that event is handled.
    for (sWaiting_t& each : waiting) {
        if (afterEvent) {
            afterTheEvent(std::move(each.operation));
            continue;
        }
        makingWaited = true;
        each.operation();
        makingWaited = false;
    }
}

bool active(int kinds)
{
    return outermost(kinds) >= 0;
}

bool handlerInside(eKind_t kind)
{
    int innermostCall = -1;
    int innermostScriptCall = -1;
    const std::vector<sEntry_t>& entries = stack();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind == kind)
            innermostCall = int(i);
        else if (entries[i].kind == eScriptCall)
            innermostScriptCall = int(i);
    }
    return innermostCall >= 0 && innermostScriptCall > innermostCall;
}

const sWaits_t projectChange{eAll, eHeldForHandlers, eSimulator | eAssembly, eProjectChange};
const sWaits_t takeAway{eAll, eHeldForHandlers | eProjectChange, eSimulator, eTakeAway};
const sWaits_t removeRequest{eAll, 0, eSimulator, 0};
const sWaits_t assemblyRun{eSimulator, 0, eSimulator, 0};
const sWaits_t windowClose{eAll, eHeldForHandlers, 0, 0};

Operation::Operation(const sWaits_t& waits, const QObject* target, const QString& name, std::function<void()> again)
{
    // Made later: only on what is still there, and nothing that would begin
    // work (what has a name) once the end is due.
    const QPointer<const QObject> held(target);
    const bool watched = target != nullptr;
    waiting = keep(waits, [held, watched, name, again] {
        if (watched && !held)
            return;
        if (!name.isEmpty() && endIsDue) {
            reportNotDone(name);
            return;
        }
        again();
    });
    if (!waiting && waits.making)
        making.reset(new Scope(eKind_t(waits.making), nullptr));
}

void setEndDue(bool due)
{
    // Calls on the stack were asked when the end became due, and those begun
    // since learnt it when they began.
    const bool becameDue = due && !endIsDue;
    endIsDue = due;
    if (becameDue && !stack().empty())
        stopFrom(0, eAll);
}

bool endDue()
{
    return endIsDue;
}

bool returnAsked()
{
    return endIsDue || (!stack().empty() && stack().back().asked);
}

bool questionsRefused()
{
    return endIsDue && (stack().empty() || stack().back().kind != eWindowClose);
}

void reportNotDone(const QString& call)
{
    nsConsole::writeError(
        QCoreApplication::translate("nsEventRuns", "warning: %1 not done: Nublo is ending.").arg(call));
}

} // namespace nsEventRuns
