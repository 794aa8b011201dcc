#ifndef MODACTION_H
#define MODACTION_H

#include "ModAction/ModActionIf.h"
#include "ModPluginIf.h"

#include <QObject>

class QMainWindow;

namespace nsModAction
{

class ModAction : public QObject,
    public ModActionHookIf,
    public ModPluginIf
{
    Q_OBJECT

public:
    explicit ModAction(QMainWindow* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPlugin(ModActionPluginIf* plugin) override;
    void unregisterPlugin(ModActionPluginIf* plugin) override;
    void registerPlugin(ModActionPluginIfInterMod* plugin) override;
    void unregisterPlugin(ModActionPluginIfInterMod* plugin) override;
    void refreshActions() override {}

private:
    QList<ModActionPluginIf*> actionPluginList;
};

} // namespace nsModAction

#endif // MODACTION_H
