/*
 * Creates the single command that opens the configuration dialog; ModConfig connects to its
 * triggered signal and owns the group.
 */
#include "ModConfig/ActionsConfig.h"

#include <QAction>
#include <QIcon>

namespace nsModConfig
{

ActionsConfig::ActionsConfig(QObject* parent)
    : CommandActionGroup(parent)
{
    actionConfigure = addCommand(eActionConfigure, tr("Configure..."), tr("Starts configuration dialog"));
    actionConfigure->setIcon(QIcon(QStringLiteral(":/ModCfgEdit/img/config.png")));
}

} // namespace nsModConfig
