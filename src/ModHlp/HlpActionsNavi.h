/*
 * Offers the two page-navigation actions as a group that can be enabled singly or whole, and turns
 * the base class's integer ids back into eAction_t for the triggered signal.
 */
#ifndef HLPACTIONSNAVI_H
#define HLPACTIONSNAVI_H

#include "Common/CommandActionGroup.h"

namespace nsModHlp
{

/// "Go back" and "Go forward" for the help pages.
class HlpActionsNavi : public CommandActionGroup
{
    Q_OBJECT

public:
    enum eAction_t {
        eActionGoForward = 0,
        eActionGoBack = 1
    };
    Q_ENUM(eAction_t)

    explicit HlpActionsNavi(QObject* parent);

    void setEnabled(nsModHlp::HlpActionsNavi::eAction_t action, bool enable);
    // The two-argument overload hides the base class's setEnabled(bool), so this forwarder keeps
    // it callable on this type.
    void setEnabled(bool enable) { CommandActionGroup::setEnabled(enable); }
    QList<QAction*> toolBarActions() const { return menuActions(); }

    QAction* goForwardAction() const { return actionGoForward; }
    QAction* goBackAction() const { return actionGoBack; }

signals:
    void triggered(nsModHlp::HlpActionsNavi::eAction_t action);

protected:
    void emitTriggered(int id) override { emit triggered(eAction_t(id)); }

private:
    QAction* actionGoForward;
    QAction* actionGoBack;
};

} // namespace nsModHlp

#endif // HLPACTIONSNAVI_H
