#ifndef PROCSIMRUNDEFERRED_H
#define PROCSIMRUNDEFERRED_H

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace nsProc
{

/// What a simulator control puts off while a run call is on the stack: the
/// main window's close (asked for during the run) and the deletion of the
/// action group of an activation that ended during the run (the run call
/// came through that group's signal).
class ProcSimRunDeferred
{
public:
    /// The window to close again once the run call has returned.
    void closeWindowLater(QWidget* window) { m_window = window; }
    /// The group to delete once the run call has returned.
    void deleteActionsLater(QObject* actions) { m_retired = actions; }
    /// The outermost run call has returned: the window closes and the group
    /// goes once control is back in the event loop (closing runs the exit
    /// passes, which delete what the returning call still stands in).
    void runReturned();

private:
    QPointer<QWidget> m_window;
    QPointer<QObject> m_retired;
};

} // namespace nsProc

#endif // PROCSIMRUNDEFERRED_H
