#ifndef COMMANDACTIONGROUP_H
#define COMMANDACTIONGROUP_H

#include <QActionGroup>
#include <QList>

class QAction;

/// A module's menu and tool-bar commands. Each command carries its number as
/// the action's data; separators carry none and never count as a command. A
/// module's group names its numbers (its eAction_t) and emits them from
/// emitTriggered().
class CommandActionGroup : public QActionGroup
{
    Q_OBJECT

public:
    /// Every action of the group, separators included.
    void setEnabled(bool enabled);
    /// The group's actions in creation order, separators included.
    QList<QAction*> menuActions() const;

protected:
    explicit CommandActionGroup(QObject* parent);

    QAction* addCommand(int id, const QString& text, const QString& toolTip);
    void addSeparator();
    /// The action of a command; null for a number the group does not have.
    QAction* commandAction(int id) const;
    void setCommandEnabled(int id, bool enabled);

    /// Called with the number of a triggered command.
    virtual void emitTriggered(int id) = 0;

private slots:
    void handleAction(QAction* action);
};

#endif // COMMANDACTIONGROUP_H
