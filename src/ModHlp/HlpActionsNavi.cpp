/*
 * Creates the Back and Forward commands with icons and the platform's standard shortcuts, and
 * enables them singly by id.
 */
#include "ModHlp/HlpActionsNavi.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>

namespace nsModHlp
{

HlpActionsNavi::HlpActionsNavi(QObject* parent)
    : CommandActionGroup(parent),
      actionGoForward(nullptr),
      actionGoBack(nullptr)
{
    // Adding the commands in the body registers Back before Forward; member initialisers would run
    // in declaration order and register Forward first.
    actionGoBack = addCommand(eActionGoBack, tr("Go back"), tr("Navigate backward"));
    actionGoBack->setIcon(QIcon(QStringLiteral(":/ModHlp/img/actions/go-previous.png")));
    actionGoBack->setShortcut(QKeySequence(QKeySequence::Back));
    actionGoForward = addCommand(eActionGoForward, tr("Go forward"), tr("Navigate forward"));
    actionGoForward->setIcon(QIcon(QStringLiteral(":/ModHlp/img/actions/go-next.png")));
    actionGoForward->setShortcut(QKeySequence(QKeySequence::Forward));
}

void HlpActionsNavi::setEnabled(eAction_t action, bool enable)
{
    setCommandEnabled(action, enable);
}

} // namespace nsModHlp
