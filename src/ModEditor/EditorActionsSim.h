/*
 * Declares the simulator commands with typed access to the int ids of CommandActionGroup:
 * setEnabled() passes the enum value down as an id, and emitTriggered() casts the id of a
 * triggered command back to the enum for the signal.
 */
#ifndef EDITORACTIONSSIM_H
#define EDITORACTIONSSIM_H

#include "Common/CommandActionGroup.h"

namespace nsModEditor
{

/// The editor's entries of the Simulator menu.
class EditorActionsSim : public CommandActionGroup
{
    Q_OBJECT

public:
    enum eAction_t { eActionClearBreakpoints = 0, eActionClearStartPointer = 1 };
    Q_ENUM(eAction_t)

    explicit EditorActionsSim(QObject* parent = nullptr);

    using CommandActionGroup::setEnabled;
    void setEnabled(eAction_t action, bool enabled) { setCommandEnabled(action, enabled); }
    QList<QAction*> toolBarActions();

signals:
    void triggered(nsModEditor::EditorActionsSim::eAction_t action);

protected:
    void emitTriggered(int id) override { emit triggered(eAction_t(id)); }
};

} // namespace nsModEditor

#endif // EDITORACTIONSSIM_H
