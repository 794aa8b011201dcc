#ifndef PROCSIMACTIONS_H
#define PROCSIMACTIONS_H

#include <QActionGroup>
#include <QList>

class QAction;

namespace nsProc
{

/// The "Simulator" menu and tool-bar entries every processor offers: twelve
/// actions carrying their command number as data, and three separators.
/// Each processor family derives its own group with its own command enum.
class ProcSimActions : public QActionGroup
{
    Q_OBJECT

public:
    /// All fifteen entries in menu order, separators included.
    QList<QAction*> menuActions() const { return actions(); }
    QList<QAction*> toolBarActions() const { return actions(); }

    /// Every entry whose data is `action`; separators carry none and never match.
    void setEnabled(int action, bool enabled);
    /// Every entry, separators included. The group itself stays enabled, so a
    /// single command can be enabled again afterwards.
    void setEnabled(bool enabled);

    /// Triggers the entry of `action` as a click would. False, and nothing
    /// happens, when the entry is disabled or there is none.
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

private:
    void addEntry(const QString& icon, const QString& text, const QString& toolTip, int action);
    void addSeparator();
};

} // namespace nsProc

#endif // PROCSIMACTIONS_H
