/*
 * Turns the integer ids of the general command group into the typed eAction_t, both when an action
 * is enabled and when it is triggered.
 */
#ifndef CLIPBOARDACTIONS_H
#define CLIPBOARDACTIONS_H

#include "Common/CommandActionGroup.h"

namespace nsModClipboard
{

/// Cut, Copy and Paste; each action carries its eAction_t as data.
class ClipboardActions : public CommandActionGroup
{
    Q_OBJECT

public:
    enum eAction_t {
        eActionCut = 0,
        eActionCopy = 1,
        eActionPaste = 2
    };

    explicit ClipboardActions(QObject* parent);

    QList<QAction*> toolBarActions() const;
    using CommandActionGroup::setEnabled;
    // Declaring this overload would hide the inherited setEnabled, which ModClipboard::modInit
    // needs, hence the using line above.
    void setEnabled(nsModClipboard::ClipboardActions::eAction_t action, bool enabled)
    {
        setCommandEnabled(action, enabled);
    }

signals:
    void triggered(nsModClipboard::ClipboardActions::eAction_t action);

protected:
    // The cast holds because the constructor registers commands with eAction_t ids only.
    void emitTriggered(int id) override { emit triggered(eAction_t(id)); }
};

} // namespace nsModClipboard

#endif // CLIPBOARDACTIONS_H
