#include "Common/EventRuns.h"

#include "Common/Console.h"

#include <QCoreApplication>
#include <QTimer>

#include <vector>

namespace nsEventRuns
{

namespace
{

struct sEntry_t {
    const Scope* scope;
    eKind_t kind;
    std::function<void()> stop;
    /// The call was asked to return.
    bool asked;
    /// Operations waiting for this call to return.
    std::vector<std::function<void()>> waiting;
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

/// Whether the stack is a script's call with nothing beneath it: a handler
/// that the event loop ran, inside the work of what sent its signal.
bool handlerOfEventLoop(const std::vector<sEntry_t>& entries)
{
    return !entries.empty() && entries.front().kind == eScriptCall;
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

/// Asks the entries from `from` upwards to return, innermost first. All are
/// marked before any stop runs: a stop may run events, and a call that
/// begins meanwhile on top of them learns it at once. The function is copied
/// out, as the stack may grow meanwhile (never shrink below its size now:
/// a call begun in a stop has returned before the stop does).
void stopFrom(int from)
{
    const int top = int(stack().size()) - 1;
    // A script's body cannot return early: calls it makes later are asked
    // only while the end is due.
    for (int i = from; i <= top; ++i)
        stack()[size_t(i)].asked = stack()[size_t(i)].kind != eScriptBody;
    for (int i = top; i >= from; --i) {
        const std::function<void()> stopIt = stack()[size_t(i)].stop;
        if (stopIt)
            stopIt();
    }
}

} // namespace

Scope::Scope(eKind_t kind, std::function<void()> stopIt)
{
    const bool asked = returnAsked();
    stack().push_back(sEntry_t{this, kind, std::move(stopIt), asked, {}});
    if (asked)
        stopFrom(int(stack().size()) - 1);
}

Scope::~Scope()
{
    // Scopes live on the call stack: this one is the innermost.
    std::vector<sEntry_t>& entries = stack();
    Q_ASSERT(!entries.empty() && entries.back().scope == this);
    std::vector<std::function<void()>> waiting;
    waiting.swap(entries.back().waiting);
    const bool afterEvent = entries.size() == 1 && handlerOfEventLoop(entries);
    entries.pop_back();
    // Off the stack first: an operation run now sees the call as returned.
    // It waited for the outermost call of its kinds, so none is left below.
    // A handler that the event loop ran returns into the work of what sent
    // its signal: what waited for it comes once that event is handled.
    for (std::function<void()>& operation : waiting) {
        if (!operation)
            continue;
        if (afterEvent) {
            afterTheEvent(std::move(operation));
            continue;
        }
        makingWaited = true;
        operation();
        makingWaited = false;
    }
}

bool active(int kinds)
{
    return outermost(kinds) >= 0;
}

bool putOff(int kinds, std::function<void()> operation, int forHandlers)
{
    std::vector<sEntry_t>& entries = stack();
    const bool remade = makingWaited;
    makingWaited = false;
    int from = outermost(kinds, forHandlers);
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
        entries[size_t(from)].waiting.push_back(std::move(operation));
        stopFrom(from);
        return true;
    }
    if (handlerOfEventLoop(entries)) {
        afterTheEvent(std::move(operation));
        return true;
    }
    return false;
}

bool putOffTakeAway(std::function<void()> operation, int alsoForHandlers)
{
    return putOff(eAll, std::move(operation), eHeldForHandlers | eProjectChange | alsoForHandlers);
}

TakeAway::TakeAway(std::function<void()> again, int alsoForHandlers)
{
    if (!putOffTakeAway(std::move(again), alsoForHandlers))
        making.reset(new Scope(eTakeAway, nullptr));
}

void setEndDue(bool due)
{
    // Calls on the stack were asked when the end became due, and those begun
    // since learnt it when they began.
    const bool becameDue = due && !endIsDue;
    endIsDue = due;
    if (becameDue && !stack().empty())
        stopFrom(0);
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
