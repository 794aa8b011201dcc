/*
 * Registers the two Help commands with the base class and gives both setEnabled overloads empty
 * bodies, so calls to them leave the actions' state untouched.
 */
#include "ModHlp/HlpActionsHelp.h"

#include <QAction>

namespace nsModHlp
{

HlpActionsHelp::HlpActionsHelp(QObject* parent)
    : CommandActionGroup(parent),
      actionOnlineHelp(addCommand(eActionOnlineHelp, tr("Online Help"), tr("View online help"))),
      actionAbout(addCommand(eActionAbout, tr("About"), tr("View about information")))
{
}

void HlpActionsHelp::setEnabled(eAction_t action, bool enable)
{
    Q_UNUSED(action)
    Q_UNUSED(enable)
}

void HlpActionsHelp::setEnabled(bool enable)
{
    Q_UNUSED(enable)
}

} // namespace nsModHlp
