#ifndef PROCSIMRUNDEFERRED_H
#define PROCSIMRUNDEFERRED_H

#include <QList>
#include <QObject>
#include <QPointer>

namespace nsProc
{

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
