#ifndef PROCSIMACTIONS_H
#define PROCSIMACTIONS_H

#include <QActionGroup>
#include <QList>

class QAction;

namespace nsProc
{

/// The "Simulator" menu and tool-bar entries every processor offers: twelve
/// actions carrying their command number as data, and three separators.
/// Each processor family derives its own group with its own signal of
/// these commands.
class ProcSimActions : public QActionGroup
{
    Q_OBJECT

public:
    /// The commands, the same for every processor family.
    enum eAction_t {
        eActionSimEn = 0,           ///< enable or disable the simulator
        eActionRun = 1,             ///< run; while running: stop
        eActionNextLine = 2,
        eActionNextInstruction = 3,
        eActionToEndOfCall = 4,
        eActionToCursor = 5,
        eActionInterrupt = 6,       ///< toggle the interrupt request
        eActionReset = 7,
        eActionSetPc = 8,           ///< program counter from the text cursor
        eActionBaseDec = 9,
        eActionBaseHex = 10,
        eActionBaseOct = 11
    };
    Q_ENUM(eAction_t)

    /// Run, next line, next instruction, to end of call and to cursor: the
    /// commands that execute the program.
    static bool runsProgram(int action);

    /// All fifteen entries in menu order, separators included.
    QList<QAction*> menuActions() const { return actions(); }
    QList<QAction*> toolBarActions() const { return actions(); }

    /// Every entry whose data is `action`; separators carry none and never match.
    void setEnabled(int action, bool enabled);
    /// Every entry, separators included. The group itself stays enabled, so a
    /// single command can be enabled again afterwards.
    void setEnabled(bool enabled);

    /// The entry of `action` as the menu names it; empty when there is none.
    QString menuName(int action) const;

    /// The script's route: triggers the entry of `action` as a click would,
    /// the command named as the script's call. False, and nothing happens,
    /// when the entry is disabled or there is none.
    bool trigger(int action);
    /// Run, next line, next instruction, to end of call and to cursor.
    void setStepEntriesEnabled(bool enabled);
    /// A run command starts: of the four run commands only `runAction` stays
    /// enabled (it stops the run); next instruction and set PC go off.
    void setRunEntries(int runAction);
    /// The numeric base of `baseAction` is shown: its entry goes off, the other two on.
    void setBaseShown(int baseAction);

protected:
    explicit ProcSimActions(QObject* parent);

    /// The command of a triggered entry, with the route it came by: the
    /// script's call, or the entry as the menu names it.
    virtual void emitTriggered(int action, const QString& route) = 0;

private slots:
    void handleAction(QAction* entry);

private:
    void addEntry(const QString& icon, const QString& text, const QString& toolTip, int action);
    void addSeparator();

    /// The entry trigger() triggers, until its command has been emitted.
    QAction* m_scriptEntry = nullptr;
};

} // namespace nsProc

#endif // PROCSIMACTIONS_H
