#include "ModEditor/EditorActionsEdit.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>

namespace nsModEditor
{

EditorActionsEdit::EditorActionsEdit(QObject* parent)
    : QActionGroup(parent)
{
    setExclusive(false);
    qRegisterMetaType<EditorActionsEdit::eAction_t>("nsModEditor::EditorActionsEdit::eAction_t");
    auto add = [this](eAction_t id, const QString& text, const QString& tip, const QKeySequence& key,
                      const QString& icon) {
        QAction* a = new QAction(text, this);
        a->setToolTip(tip);
        a->setShortcut(key);
        if (!icon.isEmpty())
            a->setIcon(QIcon(icon));
        a->setData(int(id));
        addAction(a);
        return a;
    };
    auto separator = [this]() {
        QAction* s = new QAction(QString(), this);
        s->setSeparator(true);
        addAction(s);
    };

    add(eActionUndo, tr("Undo..."), tr("Undo"), QKeySequence::Undo, QStringLiteral(":/ModEditor/img/edit/edit-undo.png"));
    add(eActionRedo, tr("Redo..."), tr("Redo"), QKeySequence::Redo, QStringLiteral(":/ModEditor/img/edit/edit-redo.png"));
    separator();
    // Tab and Shift+Tab reach the page as keys; as window shortcuts they would
    // take Tab away from every other widget of the window.
    add(eActionIndent, tr("Indent"), tr("Indent"), QKeySequence(QStringLiteral("Tab")), QString())
        ->setShortcutContext(Qt::WidgetShortcut);
    add(eActionDeindent, tr("Deindent"), tr("Deindent"), QKeySequence(QStringLiteral("Shift+Tab")), QString())
        ->setShortcutContext(Qt::WidgetShortcut);
    separator();
    add(eActionCommentOut, tr("Comment out"), tr("Comment out"), QKeySequence(QStringLiteral("Alt+C")), QString());
    add(eActionCommentIn, tr("Comment in"), tr("Comment in"), QKeySequence(QStringLiteral("Shift+Alt+C")), QString());
    separator();
    add(eActionDuplicateLine, tr("Duplicate line"), tr("Duplicate line"), QKeySequence(QStringLiteral("Ctrl+D")),
        QString());
    separator();
    add(eActionMoveLineUp, tr("Move line up"), tr("Move line up"), QKeySequence(QStringLiteral("Ctrl+Shift+Up")),
        QString());
    add(eActionMoveLineDown, tr("Move line down"), tr("Move line down"),
        QKeySequence(QStringLiteral("Ctrl+Shift+Down")), QString());
    separator();

    connect(this, &QActionGroup::triggered, this, &EditorActionsEdit::handleAction);
}

void EditorActionsEdit::setEnabled(eAction_t id, bool enabled)
{
    for (QAction* a : actions())
        if (!a->isSeparator() && a->data().toInt() == int(id))
            a->setEnabled(enabled);
}

void EditorActionsEdit::setEnabled(bool enabled)
{
    for (QAction* a : actions())
        a->setEnabled(enabled);
}

QList<QAction*> EditorActionsEdit::menuActions()
{
    return actions();
}

QList<QAction*> EditorActionsEdit::toolBarActions()
{
    return {action(eActionUndo), action(eActionRedo)};
}

QAction* EditorActionsEdit::action(eAction_t id) const
{
    for (QAction* a : actions())
        if (!a->isSeparator() && a->data().toInt() == int(id))
            return a;
    return nullptr;
}

void EditorActionsEdit::handleAction(QAction* triggeredAction)
{
    if (triggeredAction && !triggeredAction->isSeparator())
        emit triggered(eAction_t(triggeredAction->data().toInt()));
}

} // namespace nsModEditor
