#ifndef EDITORACTIONSSIM_H
#define EDITORACTIONSSIM_H

#include <QActionGroup>
#include <QList>

namespace nsModEditor
{

/// The editor's entries of the Simulator menu.
class EditorActionsSim : public QActionGroup
{
    Q_OBJECT

public:
    enum eAction_t { eActionClearBreakpoints = 0, eActionClearStartPointer = 1 };
    Q_ENUM(eAction_t)

    explicit EditorActionsSim(QObject* parent = nullptr);

    void setEnabled(eAction_t action, bool enabled);
    void setEnabled(bool enabled);
    QList<QAction*> menuActions();
    QList<QAction*> toolBarActions();

signals:
    void triggered(nsModEditor::EditorActionsSim::eAction_t action);

private slots:
    void handleAction(QAction* triggeredAction);
};

} // namespace nsModEditor

#endif // EDITORACTIONSSIM_H
