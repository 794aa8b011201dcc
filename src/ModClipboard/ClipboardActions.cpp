#include "ModClipboard/ClipboardActions.h"

#include <QIcon>

namespace nsModClipboard
{

namespace
{
QAction* newAction(QActionGroup* group, const QString& text, const char* icon, const QString& toolTip,
                   QKeySequence::StandardKey key, int data)
{
    QAction* action = group->addAction(QIcon(QString::fromLatin1(icon)), text);
    action->setToolTip(toolTip);
    action->setShortcut(QKeySequence(key));
    action->setData(data);
    return action;
}
} // namespace

ClipboardActions::ClipboardActions(QObject* parent)
    : QActionGroup(parent)
{
    // Plain commands, never checked.
    setExclusive(false);
    newAction(this, tr("Cut"), ":/ModClipboard/img/edit-cut.png", tr("Cut selection to clipboard"),
              QKeySequence::Cut, eActionCut);
    newAction(this, tr("Copy"), ":/ModClipboard/img/edit-copy.png", tr("Copy selection to clipboard"),
              QKeySequence::Copy, eActionCopy);
    newAction(this, tr("Paste"), ":/ModClipboard/img/edit-paste.png", tr("Paste content from clipboard"),
              QKeySequence::Paste, eActionPaste);
    connect(this, &QActionGroup::triggered, this, &ClipboardActions::handleAction);
}

QList<QAction*> ClipboardActions::menuActions() const
{
    return actions();
}

QList<QAction*> ClipboardActions::toolBarActions() const
{
    return actions();
}

void ClipboardActions::setEnabled(eAction_t action, bool enabled)
{
    for (QAction* a : actions()) {
        if (a->data().toInt() == int(action))
            a->setEnabled(enabled);
    }
}

void ClipboardActions::setEnabled(bool enabled)
{
    for (QAction* a : actions())
        a->setEnabled(enabled);
}

void ClipboardActions::handleAction(QAction* pQAction)
{
    emit triggered(eAction_t(pQAction->data().toInt()));
}

} // namespace nsModClipboard
