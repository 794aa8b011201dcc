#include "Common/EventRuns.h"

#include "Common/Console.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <deque>
#include <vector>

namespace nsEventRuns
{

namespace
{

/// An operation that waits: made, it asks again as itself, the same
/// operation (`token`) on the same target.
struct sWaiting_t {
    std::function<void()> operation;
    sWaits_t rule;
    const QObject* target;
    const std::type_info* token;
};

struct sEntry_t {
    const Scope* scope;
    eKind_t kind;
    std::function<void()> stop;
    /// A command's name as the user chose it, empty for none.
    QString route;
    /// The call was asked to return.
    bool asked;
    /// Operations waiting for this call to return, in the order asked.
    std::vector<sWaiting_t> waiting;
};

/// Outermost first.
std::vector<sEntry_t>& stack()
{
    static std::vector<sEntry_t> entries;
    return entries;
}

bool endIsDue = false;

/// Operations whose call has returned, in the order asked, being made one
/// after another by the scope that returned. What is asked meanwhile and
/// waits (a handler inside one being made asks) comes behind them, whatever
/// it waits for: made in its turn, it asks again as itself and waits then
/// for what is still on the stack. What one being made does itself (the
/// window's close closes the project) is made at once.
std::deque<sWaiting_t>& ready()
{
    static std::deque<sWaiting_t> operations;
    return operations;
}

/// The operation that waited and is being made now, until it has asked
/// again as itself: that ask is not put behind what was asked after it, and
/// no longer held by the call that asked first (it has returned). Another
/// operation it sets off asks as any does.
const sWaiting_t* remaking = nullptr;

/// A request that a signal delivered is being made later: the receiver's
/// operation, made then, waited with it.
int deliveringLater = 0;

/// The routes of operations made later, while each is being made: what is
/// asked meanwhile, with no script's call above, was asked by that route.
/// `depth`: the size of the stack then.
struct sMadeAs_t {
    QString route;
    size_t depth;
};
std::vector<sMadeAs_t>& madeAs()
{
    static std::vector<sMadeAs_t> routes;
    return routes;
}

/// The route of an operation asked now that names itself `own`: the
/// innermost of a command's scope that names itself and an operation made
/// later being made, unless a script's call stands above it.
QString askedAs(const QString& own)
{
    const std::vector<sEntry_t>& entries = stack();
    const sMadeAs_t* made = madeAs().empty() ? nullptr : &madeAs().back();
    for (size_t level = entries.size();; --level) {
        if (made && made->depth >= level)
            return made->route;
        if (level == 0)
            return own;
        const sEntry_t& entry = entries[level - 1];
        if (entry.kind == eScriptCall)
            return own;
        if (!entry.route.isEmpty())
            return entry.route;
    }
}

/// Whether a handler that the event loop ran asks: a script's call with no
/// work of the program's own beneath it (a key typed into a page, a click, a
/// timer), whatever commands or operations it set off above it. Its signal's
/// sender, or what emitted it, is still at work.
bool handlerOfEventLoopAsks()
{
    return !stack().empty() && stack().front().kind == eScriptCall;
}

/// Whether a script's call stands above the entry at `index`: a handler
/// runs inside it.
bool scriptCallAbove(size_t index)
{
    const std::vector<sEntry_t>& entries = stack();
    for (size_t i = entries.size(); i-- > index + 1;)
        if (entries[i].kind == eScriptCall)
            return true;
    return false;
}

/// The kinds that operations waiting on the stack stop: a call of one of
/// them that begins now is asked at once, or they would wait on.
int stoppedByWaiting()
{
    int kinds = 0;
    for (const sEntry_t& entry : stack())
        for (const sWaiting_t& waiting : entry.waiting)
            kinds |= waiting.rule.stops;
    for (const sWaiting_t& waiting : ready())
        kinds |= waiting.rule.stops;
    return kinds;
}

/// Makes its operation as Qt deletes an object later: once control is back
/// in the event loop that was handling the event, never inside a loop that
/// the event's own work began after (a context menu, a question). Those
/// made so are made in the order asked.
class AfterTheEvent : public QObject
{
public:
    explicit AfterTheEvent(std::function<void()> made) : operation(std::move(made)) { deleteLater(); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::DeferredDelete && operation) {
            const std::function<void()> makeIt = std::move(operation);
            operation = nullptr;
            makeIt();
        }
        return QObject::event(event);
    }

private:
    std::function<void()> operation;
};

/// `operation` made once the event being handled has been.
void afterTheEvent(std::function<void()> operation)
{
    new AfterTheEvent(std::move(operation));
}

/// The index of the outermost entry of one of `kinds` that the caller waits
/// for, or -1: those of `heldOnlyForHandlers` only with a script's call above
/// them (a handler running inside them); the innermost entry whatever its
/// kind when `byTheAsker`.
int outermost(int kinds, int heldOnlyForHandlers, bool byTheAsker = false)
{
    const std::vector<sEntry_t>& entries = stack();
    int innermostScriptCall = -1;
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i].kind == eScriptCall) {
            innermostScriptCall = int(i);
            break;
        }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (byTheAsker && i + 1 == entries.size() && entries[i].kind != eScriptBody)
            return int(i);
        if (!(entries[i].kind & kinds))
            continue;
        if ((entries[i].kind & heldOnlyForHandlers) && int(i) >= innermostScriptCall)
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

/// With a call on the stack that `rule` waits for: keeps `operation` for
/// the moment the outermost has returned, asks the calls it stops to return
/// and returns true. Asked by a handler that the event loop ran, with none
/// to wait for: made once that event has been handled, and true. Otherwise
/// false: the caller goes on now.
bool keep(const sWaits_t& rule, const QObject* target, const std::type_info& token,
          std::function<void()> operation)
{
    std::vector<sEntry_t>& entries = stack();
    const bool remade = remaking && remaking->target == target && *remaking->token == token;
    if (remade)
        remaking = nullptr;
    int from = outermost(rule.waitsFor, rule.heldOnlyForHandlers, rule.heldByTheAsker && !remade);
    // One queue: what was asked before waits for a call further out, or for
    // this one; either way it comes first. What waited and is made now was
    // asked before what still waits. What would not wait waits behind it
    // only when a handler asks inside that call, or one that waited sets it
    // off before it asks again: the call's own work (a project change
    // closing its pages) is made at once.
    for (size_t i = 0; !remade && i < entries.size(); ++i)
        if (!entries[i].waiting.empty()) {
            if (from < 0 ? remaking || scriptCallAbove(i) : int(i) < from)
                from = int(i);
            break;
        }
    if (from >= 0 && !remade && !ready().empty()) {
        ready().push_back(sWaiting_t{std::move(operation), rule, target, &token});
        stopFrom(from, rule.stops);
        return true;
    }
    if (from >= 0) {
        std::vector<sWaiting_t>& waiting = entries[size_t(from)].waiting;
        waiting.push_back(sWaiting_t{std::move(operation), rule, target, &token});
        // Made in its turn, it still waits: what was asked after it waits
        // behind it.
        for (; !ready().empty(); ready().pop_front())
            waiting.push_back(std::move(ready().front()));
        stopFrom(from, rule.stops);
        return true;
    }
    if (handlerOfEventLoopAsks()) {
        afterTheEvent(std::move(operation));
        return true;
    }
    return false;
}

} // namespace

Scope::Scope(eKind_t kind, std::function<void()> stopIt, const QString& route)
{
    const bool asked = kind != eScriptBody && (endIsDue || (kind & stoppedByWaiting()));
    stack().push_back(sEntry_t{this, kind, std::move(stopIt), route, false, {}});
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
    // Asked beneath a handler that the event loop ran, what waited is made
    // once that event has been handled, as what had nothing to wait for. So
    // is what waited for a question that nothing beneath held up: what asked
    // the question (a widget's click, a menu) still works on what it holds.
    const bool afterEvent = handlerOfEventLoopAsks() || entries.back().kind == eQuestion;
    entries.pop_back();
    // Off the stack first: an operation run now sees the call as returned.
    // It waited for the outermost call of its kinds, so none is left below.
    if (afterEvent) {
        for (sWaiting_t& each : waiting)
            afterTheEvent(std::move(each.operation));
        return;
    }
    // What is asked while others are ready goes behind them, so a call
    // that returns with operations waiting for it returns inside the last
    // one being made, or outside any.
    for (sWaiting_t& each : waiting)
        ready().push_back(std::move(each));
    if (waiting.empty())
        return;
    while (!ready().empty()) {
        sWaiting_t each = std::move(ready().front());
        ready().pop_front();
        const sWaiting_t* outer = remaking;
        remaking = &each;
        each.operation();
        remaking = outer;
    }
}

bool active(int kinds)
{
    return outermost(kinds, eHeldForHandlers) >= 0;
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

namespace
{
sWaits_t makeProjectChange()
{
    sWaits_t waits;
    waits.waitsFor = eAll;
    waits.heldOnlyForHandlers = eHeldForHandlers;
    waits.stops = eSimulator | eAssembly;
    waits.making = eProjectChange;
    return waits;
}

sWaits_t makeTakeAway()
{
    sWaits_t waits;
    waits.waitsFor = eAll;
    waits.heldOnlyForHandlers = eHeldForHandlers | eProjectChange;
    waits.stops = eSimulator;
    waits.making = eTakeAway;
    return waits;
}

sWaits_t makePageTakeAway()
{
    sWaits_t waits = makeTakeAway();
    waits.heldOnlyForHandlers |= eAssembly;
    return waits;
}

sWaits_t makeRemoveRequest()
{
    sWaits_t waits = makePageTakeAway();
    waits.heldByTheAsker = true;
    waits.making = 0;
    return waits;
}

sWaits_t makeAssemblyRun()
{
    sWaits_t waits;
    waits.waitsFor = eSimulator;
    waits.stops = eSimulator;
    return waits;
}

sWaits_t makeWindowClose()
{
    sWaits_t waits;
    waits.waitsFor = eAll;
    waits.heldOnlyForHandlers = eHeldForHandlers;
    return waits;
}
} // namespace

const sWaits_t projectChange = makeProjectChange();
const sWaits_t takeAway = makeTakeAway();
const sWaits_t pageTakeAway = makePageTakeAway();
const sWaits_t removeRequest = makeRemoveRequest();
const sWaits_t assemblyRun = makeAssemblyRun();
const sWaits_t windowClose = makeWindowClose();

Operation::Operation(const sWaits_t& waits, eOnceEnding_t onceEnding, const QObject* target, const QString& own,
                     const std::function<void()>& again)
    : Operation(waits, onceEnding, target, own, again.target_type(), again)
{
}

Operation::Operation(const sWaits_t& waits, eOnceEnding_t onceEnding, const QObject* target, const QString& own,
                     const std::type_info& token, std::function<void()> again)
{
    const QString route = askedAs(own);
    Q_ASSERT(onceEnding == eMade || !route.isEmpty());
    // Made later: only on what is still there, and nothing that would begin
    // work once the end is due. Asking again, and what it sets off, it is
    // asked by the route it was asked by first.
    const QPointer<const QObject> held(target);
    const bool watched = target != nullptr;
    const bool delivers = waits.heldByTheAsker;
    waiting = keep(waits, target, token, [held, watched, onceEnding, route, again, delivers] {
        if (watched && !held)
            return;
        if (onceEnding == eRefused && endIsDue) {
            reportNotDone(route);
            return;
        }
        deliveringLater += delivers ? 1 : 0;
        if (!route.isEmpty())
            madeAs().push_back(sMadeAs_t{route, stack().size()});
        again();
        if (!route.isEmpty())
            madeAs().pop_back();
        deliveringLater -= delivers ? 1 : 0;
    });
    // What a request delivered later sets off waited with it: once the end
    // is due it is refused as if it had waited itself (the tab area's close
    // of the settings as their Cancel).
    if (!waiting && onceEnding == eRefused && endIsDue && deliveringLater > 0) {
        reportNotDone(route);
        waiting = true;
        return;
    }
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
