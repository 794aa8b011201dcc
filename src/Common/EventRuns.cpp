#include "Common/EventRuns.h"

#include "Common/Console.h"

#include <QCoreApplication>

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

/// Calls that hold an operation up only when it is asked through a script's
/// call above them: a handler running inside them.
const int heldForHandlers = eScriptCall | eWindowClose | eCommand;

/// The index of the outermost entry of one of `kinds` that the caller waits
/// for, or -1.
int outermost(int kinds)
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
        if ((entries[i].kind & heldForHandlers) && int(i) >= innermostScriptCall)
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
    for (int i = from; i <= top; ++i)
        stack()[size_t(i)].asked = true;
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
    entries.pop_back();
    // Off the stack first: an operation run now sees the call as returned.
    // It waited for the outermost call of its kinds, so none is left below.
    for (const std::function<void()>& operation : waiting)
        if (operation)
            operation();
}

bool active(int kinds)
{
    return outermost(kinds) >= 0;
}

bool putOff(int kinds, std::function<void()> operation)
{
    const int from = outermost(kinds);
    if (from < 0)
        return false;
    stack()[size_t(from)].waiting.push_back(std::move(operation));
    stopFrom(from);
    return true;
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
