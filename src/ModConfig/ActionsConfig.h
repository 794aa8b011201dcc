/*
 * Offers the configuration command as a typed action group, whose triggered signal leads to
 * ModConfig::openDialog.
 */
#ifndef ACTIONSCONFIG_H
#define ACTIONSCONFIG_H

#include "Common/CommandActionGroup.h"

namespace nsModConfig
{

/// The "Configure..." command of the Configuration menu.
class ActionsConfig : public CommandActionGroup
{
    Q_OBJECT

public:
    enum eAction_t { eActionConfigure = 0 };

    explicit ActionsConfig(QObject* parent = nullptr);

    // Stays empty so that the command appears in the menu only; ModConfig::toolBarActions passes
    // this list on for every action class.
    QList<QAction*> toolBarActions() const { return QList<QAction*>(); }

signals:
    void triggered(ActionsConfig::eAction_t action);

protected:
    void emitTriggered(int id) override { emit triggered(static_cast<eAction_t>(id)); }

private:
    QAction* actionConfigure;
};

} // namespace nsModConfig

#endif // ACTIONSCONFIG_H
