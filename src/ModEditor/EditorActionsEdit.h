#ifndef EDITORACTIONSEDIT_H
#define EDITORACTIONSEDIT_H

#include <QActionGroup>
#include <QList>

namespace nsModEditor
{

/// The editor's Edit menu and tool-bar entries.
class EditorActionsEdit : public QActionGroup
{
    Q_OBJECT

public:
    enum eAction_t {
        eActionUndo = 0,
        eActionRedo = 1,
        eActionIndent = 2,
        eActionDeindent = 3,
        eActionCommentOut = 4,
        eActionCommentIn = 5,
        eActionDuplicateLine = 6,
        eActionMoveLineUp = 7,
        eActionMoveLineDown = 8
    };
    Q_ENUM(eAction_t)

    explicit EditorActionsEdit(QObject* parent = nullptr);

    void setEnabled(eAction_t action, bool enabled);
    void setEnabled(bool enabled);
    QList<QAction*> menuActions();
    QList<QAction*> toolBarActions();
    QAction* action(eAction_t action) const;

signals:
    void triggered(nsModEditor::EditorActionsEdit::eAction_t action);

private slots:
    void handleAction(QAction* triggeredAction);
};

} // namespace nsModEditor

#endif // EDITORACTIONSEDIT_H
