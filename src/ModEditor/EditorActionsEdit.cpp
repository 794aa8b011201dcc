/*
 * Fills the group with the editor's edit commands. The constructor adds each command under its
 * enum value, in the order of the calls and with separators between the groups. That value serves
 * as the id: action() finds the command by it, and emitTriggered() turns it back into the typed
 * signal. toolBarActions() offers undo and redo only, and relies on the constructor having added
 * both.
 */
#include "ModEditor/EditorActionsEdit.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>

namespace nsModEditor
{

EditorActionsEdit::EditorActionsEdit(QObject* parent)
    : CommandActionGroup(parent)
{
    // Registered under the same qualified name that the triggered signal spells out, because a
    // queued connection looks up its argument types by name.
    qRegisterMetaType<EditorActionsEdit::eAction_t>("nsModEditor::EditorActionsEdit::eAction_t");
    // Returns the new action so that a caller can adjust it further, as the Tab commands do with
    // their shortcut context.
    auto add = [this](eAction_t id, const QString& text, const QString& tip, const QKeySequence& key,
                      const QString& icon) {
        QAction* a = addCommand(id, text, tip);
        a->setShortcut(key);
        // An empty path means a command without an icon.
        if (!icon.isEmpty())
            a->setIcon(QIcon(icon));
        return a;
    };

    add(eActionUndo, tr("Undo..."), tr("Undo"), QKeySequence::Undo, QStringLiteral(":/ModEditor/img/edit/edit-undo.png"));
    add(eActionRedo, tr("Redo..."), tr("Redo"), QKeySequence::Redo, QStringLiteral(":/ModEditor/img/edit/edit-redo.png"));
    addSeparator();
    // Tab and Shift+Tab reach the page as keys; as window shortcuts they would
    // take Tab away from every other widget of the window.
    add(eActionIndent, tr("Indent"), tr("Indent"), QKeySequence(QStringLiteral("Tab")), QString())
        ->setShortcutContext(Qt::WidgetShortcut);
    add(eActionDeindent, tr("Deindent"), tr("Deindent"), QKeySequence(QStringLiteral("Shift+Tab")), QString())
        ->setShortcutContext(Qt::WidgetShortcut);
    addSeparator();
    add(eActionCommentOut, tr("Comment out"), tr("Comment out"), QKeySequence(QStringLiteral("Alt+C")), QString());
    add(eActionCommentIn, tr("Comment in"), tr("Comment in"), QKeySequence(QStringLiteral("Shift+Alt+C")), QString());
    addSeparator();
    add(eActionDuplicateLine, tr("Duplicate line"), tr("Duplicate line"), QKeySequence(QStringLiteral("Ctrl+D")),
        QString());
    addSeparator();
    add(eActionMoveLineUp, tr("Move line up"), tr("Move line up"), QKeySequence(QStringLiteral("Ctrl+Shift+Up")),
        QString());
    add(eActionMoveLineDown, tr("Move line down"), tr("Move line down"),
        QKeySequence(QStringLiteral("Ctrl+Shift+Down")), QString());
    addSeparator();
}

QList<QAction*> EditorActionsEdit::toolBarActions()
{
    return {action(eActionUndo), action(eActionRedo)};
}

} // namespace nsModEditor
