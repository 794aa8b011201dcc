/*
 * Ties each Help action to an enum value that passes through the base class as a plain int and
 * reaches the triggered signal as eAction_t again.
 */
#ifndef HLPACTIONSHELP_H
#define HLPACTIONSHELP_H

#include "Common/CommandActionGroup.h"

namespace nsModHlp
{

/// "Online Help" and "About" for the Help menu; always enabled.
class HlpActionsHelp : public CommandActionGroup
{
    Q_OBJECT

public:
    enum eAction_t {
        eActionOnlineHelp = 0,
        eActionAbout = 1
    };
    Q_ENUM(eAction_t)

    explicit HlpActionsHelp(QObject* parent);

    void setEnabled(nsModHlp::HlpActionsHelp::eAction_t action, bool enable);
    // Calls made through this type end here and not in CommandActionGroup::setEnabled.
    void setEnabled(bool enable);

    QAction* onlineHelpAction() const { return actionOnlineHelp; }
    QAction* aboutAction() const { return actionAbout; }

signals:
    void triggered(nsModHlp::HlpActionsHelp::eAction_t action);

protected:
    void emitTriggered(int id) override { emit triggered(eAction_t(id)); }

private:
    QAction* actionOnlineHelp;
    QAction* actionAbout;
};

} // namespace nsModHlp

#endif // HLPACTIONSHELP_H
