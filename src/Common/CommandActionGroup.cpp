#include "Common/CommandActionGroup.h"

#include "Common/EventRuns.h"

#include <QAction>

CommandActionGroup::CommandActionGroup(QObject* parent)
    : QActionGroup(parent)
{
    // Plain commands, never a choice among them.
    setExclusive(false);
    connect(this, &QActionGroup::triggered, this, &CommandActionGroup::handleAction);
}

void CommandActionGroup::setEnabled(bool enabled)
{
    for (QAction* a : actions())
        a->setEnabled(enabled);
}

QList<QAction*> CommandActionGroup::menuActions() const
{
    return actions();
}

QAction* CommandActionGroup::addCommand(int id, const QString& text, const QString& toolTip)
{
    QAction* a = new QAction(text, this);
    a->setToolTip(toolTip);
    a->setData(id);
    addAction(a);
    return a;
}

void CommandActionGroup::addSeparator()
{
    QAction* s = new QAction(QString(), this);
    s->setSeparator(true);
    addAction(s);
}

QAction* CommandActionGroup::commandAction(int id) const
{
    // A separator's empty data would read as command 0.
    for (QAction* a : actions())
        if (a->data().isValid() && a->data().toInt() == id)
            return a;
    return nullptr;
}

void CommandActionGroup::setCommandEnabled(int id, bool enabled)
{
    for (QAction* a : actions())
        if (a->data().isValid() && a->data().toInt() == id)
            a->setEnabled(enabled);
}

void CommandActionGroup::handleAction(QAction* action)
{
    if (!action || !action->data().isValid())
        return;
    // A script's handler that the command sets off (a page it saves emits
    // its signals) waits with what it would take away until it has returned.
    const nsEventRuns::Scope command(nsEventRuns::eCommand, nullptr);
    emitTriggered(action->data().toInt());
}
