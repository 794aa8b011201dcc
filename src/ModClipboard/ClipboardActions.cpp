/*
 * Builds the three clipboard commands through one local helper, which registers each with the
 * command group and then adds its icon and shortcut. The id given here is the one that comes back
 * in emitTriggered.
 */
#include "ModClipboard/ClipboardActions.h"

#include <QAction>
#include <QIcon>

namespace nsModClipboard
{

ClipboardActions::ClipboardActions(QObject* parent)
    : CommandActionGroup(parent)
{
    auto add = [this](eAction_t id, const QString& text, const char* icon, const QString& toolTip,
                      QKeySequence::StandardKey key) {
        QAction* action = addCommand(id, text, toolTip);
        action->setIcon(QIcon(QString::fromLatin1(icon)));
        // Takes the platform's primary binding for the standard key, for example Ctrl+C for Copy
        // on Windows.
        action->setShortcut(QKeySequence(key));
    };
    add(eActionCut, tr("Cut"), ":/ModClipboard/img/edit-cut.png", tr("Cut selection to clipboard"), QKeySequence::Cut);
    add(eActionCopy, tr("Copy"), ":/ModClipboard/img/edit-copy.png", tr("Copy selection to clipboard"),
        QKeySequence::Copy);
    add(eActionPaste, tr("Paste"), ":/ModClipboard/img/edit-paste.png", tr("Paste content from clipboard"),
        QKeySequence::Paste);
}

QList<QAction*> ClipboardActions::toolBarActions() const
{
    return actions();
}

} // namespace nsModClipboard
