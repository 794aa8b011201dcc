#include "ModPrj/PrjActions.h"

#include <QAction>

namespace nsModPrj
{

PrjActions::PrjActions(QObject* parent)
    : QActionGroup(parent)
{
    // Known by name, so that queued connections and scripts can carry it.
    qRegisterMetaType<PrjActions::eAction_t>("nsModPrj::PrjActions::eAction_t");
    // A group of plain commands, not of exclusive choices.
    setExclusive(false);
    const QStringList texts = {tr("New project..."), tr("Open project..."), tr("Close project")};
    for (int i = 0; i < texts.size(); ++i) {
        QAction* act = new QAction(texts.at(i), this);
        act->setToolTip(tr(""));
        act->setStatusTip(tr(""));
        act->setData(i);
        act->setEnabled(true);
        addAction(act);
        actionList << act;
    }
    connect(this, &QActionGroup::triggered, this, &PrjActions::handleAction);
}

QList<QAction*> PrjActions::menuActions() const
{
    return actionList;
}

QList<QAction*> PrjActions::toolBarActions() const
{
    return QList<QAction*>();
}

QAction* PrjActions::action(eAction_t act) const
{
    const int index = static_cast<int>(act);
    return index >= 0 && index < actionList.size() ? actionList.at(index) : nullptr;
}

void PrjActions::setEnabled(eAction_t act, bool enabled)
{
    if (QAction* a = action(act))
        a->setEnabled(enabled);
}

void PrjActions::setEnabled(bool enabled)
{
    for (QAction* a : actionList)
        a->setEnabled(enabled);
}

void PrjActions::handleAction(QAction* act)
{
    emit triggered(static_cast<eAction_t>(act->data().toInt()));
}

} // namespace nsModPrj
