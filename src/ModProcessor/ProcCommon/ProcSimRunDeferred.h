#ifndef PROCSIMRUNDEFERRED_H
#define PROCSIMRUNDEFERRED_H

#include "Common/EventRuns.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace nsProc
{

/// The wait of a command that takes the simulator's views, program and
/// state away (switching it on or off, a reset): made later only while
/// `control` is there, and not once the program's end is due.
inline nsEventRuns::Operation takingSimulator(const QObject* control, std::function<void()> again)
{
    return nsEventRuns::Operation(nsEventRuns::takeAway, nsEventRuns::eRefused, control,
                                  QStringLiteral("processor.simAction"), std::move(again));
}

/// Whether the simulator's switch only stops the run on the stack, as its
/// button does during a run. Asked for by a script's handler inside the run,
/// it stops the run and is made once the outermost call has returned.
inline bool switchOnlyStops(bool runOnStack)
{
    return runOnStack && !nsEventRuns::handlerInside(nsEventRuns::eSimulator);
}

/// What a simulator control puts off while a command is on the stack: the
/// deletion of the action groups of activations that ended meanwhile (the
/// command came through such a group's signal; a project closed and another
/// opened give two).
class ProcSimRunDeferred
{
public:
    /// The group to delete once the command has returned.
    void deleteActionsLater(QObject* actions)
    {
        if (actions)
            m_retired.append(actions);
    }
    /// The outermost command has returned: the groups go once control is
    /// back in the event loop, out of their own signals.
    void runReturned();

private:
    QList<QPointer<QObject>> m_retired;
};

} // namespace nsProc

#endif // PROCSIMRUNDEFERRED_H
