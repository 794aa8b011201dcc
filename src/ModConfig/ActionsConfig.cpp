#include "ModConfig/ActionsConfig.h"

#include <QAction>
#include <QActionGroup>

namespace nsModConfig
{

ActionsConfig::ActionsConfig(QObject* parent)
    : QObject(parent)
{
    group = new QActionGroup(this);
    actionConfigure = group->addAction(QIcon(QStringLiteral(":/ModCfgEdit/img/config.png")), tr("Configure..."));
    actionConfigure->setToolTip(tr("Starts configuration dialog"));
    actionConfigure->setStatusTip(QString());
    actionConfigure->setData(int(eActionConfigure));
    connect(group, &QActionGroup::triggered, this, &ActionsConfig::handleAction);
}

QList<QAction*> ActionsConfig::menuActions() const
{
    return QList<QAction*>() << actionConfigure;
}

void ActionsConfig::handleAction(QAction* action)
{
    if (action)
        emit triggered(static_cast<eAction_t>(action->data().toInt()));
}

} // namespace nsModConfig
