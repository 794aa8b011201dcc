#ifndef PROCSIMCOMMANDS_H
#define PROCSIMCOMMANDS_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace nsProc
{

class ProcSimActions;

/// What every processor's simulator control does alike with the commands of
/// the "Simulator" entries: the wait of those that take the simulator away,
/// a command on the stack as a simulator command, the runs and steps on the
/// stack, a script's request during a run, and the action groups retired
/// while a command is on the stack. The control supplies what a command
/// does and how a run stops.
class ProcSimCommands
{
public:
    struct sControl_t {
        /// The control: a command that waited is made only while it is there.
        const QObject* control = nullptr;
        /// What the entry `action` does (the switch with no run on the stack).
        std::function<void(int action)> dispatch;
        /// Stops the simulator's run, if there is one, at its next pause.
        std::function<void()> stop;
        /// Whether there is a simulator and it runs.
        std::function<bool()> simRunning;
    };

    explicit ProcSimCommands(sControl_t control);
    ProcSimCommands(const ProcSimCommands&) = delete;
    ProcSimCommands& operator=(const ProcSimCommands&) = delete;

    /// The entry `action` chosen by `route`: as the menu names the entry, or
    /// as the script names its call. Switching the simulator on or off and a
    /// reset wait for the calls on the stack (a run stops first) and, made
    /// later once the end is due, are refused under that name. During a run
    /// the switch only stops it, unless a script's handler asks inside it.
    void handle(int action, const QString& route);
    /// The script's route into `actions`: triggers entry `action` as a click
    /// would; false when it is off or unknown. During a run a run or a step
    /// stops it, as a click on the run's own (the only lit) entry does.
    bool trigger(ProcSimActions* actions, int action);

    /// `run` (the call of the run command `action`) on the stack as a run.
    void asRun(int action, const std::function<void()>& run);
    /// `step` (a single step) on the stack: no run for the switch, which
    /// waits for it.
    void asStep(const std::function<void()>& step);
    /// Run and step calls on the stack.
    int runDepth() const { return m_runDepth; }
    /// A run or a step on the stack, or the simulator running.
    bool running() const { return m_runDepth > 0 || m_control.simRunning(); }
    /// Whether a run (which pauses, and which the switch only stops) is on
    /// the stack; a single step is not one.
    bool runOnStack() const { return m_runDepth > m_stepDepth || m_control.simRunning(); }

    /// The control is done with the action group `actions`. True: it may be
    /// deleted now; false: a command is on the stack, inside the group's own
    /// signal, and the group is deleted once the command has returned (a
    /// project closed and another opened give two).
    bool retire(QObject* actions);

private:
    sControl_t m_control;
    int m_dispatchDepth = 0; ///< commands on the stack, inside the action group's signal
    int m_runDepth = 0;
    int m_stepDepth = 0;
    int m_runAction = -1; ///< the run command on the stack, whose entry stops it
    QList<QPointer<QObject>> m_retired;
};

} // namespace nsProc

#endif // PROCSIMCOMMANDS_H
