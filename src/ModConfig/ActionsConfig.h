#ifndef ACTIONSCONFIG_H
#define ACTIONSCONFIG_H

#include <QObject>

class QAction;
class QActionGroup;

namespace nsModConfig
{

/// The "Configure..." command of the Configuration menu.
class ActionsConfig : public QObject
{
    Q_OBJECT

public:
    enum eAction_t { eActionConfigure = 0 };

    explicit ActionsConfig(QObject* parent = nullptr);

    QList<QAction*> menuActions() const;
    QList<QAction*> toolBarActions() const { return QList<QAction*>(); }

signals:
    void triggered(ActionsConfig::eAction_t action);

private slots:
    void handleAction(QAction* action);

private:
    QActionGroup* group;
    QAction* actionConfigure;
};

} // namespace nsModConfig

#endif // ACTIONSCONFIG_H
