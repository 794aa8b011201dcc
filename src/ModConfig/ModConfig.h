#ifndef MODCONFIG_H
#define MODCONFIG_H

#include "ModCfgApp/ModCfgAppIf.h"
#include "ModConfig/ModConfigIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"

#include <QObject>

namespace nsModConfig
{

class ModConfig : public QObject,
    public ModConfigHookIf,
    public ModPluginIf,
    public ModCfgAppPluginIfInterMod,
    public ModPrjPluginIf,
    public ModScriptPluginIf
{
    Q_OBJECT

public:
    explicit ModConfig(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPlugin(ModConfigPluginIf* plugin) override;
    void unregisterPlugin(ModConfigPluginIf* plugin) override;
    void openDialog() override {}
    void openDialog(QString pageTitle) override { Q_UNUSED(pageTitle) }
    void closeDialog(bool apply) override { Q_UNUSED(apply) }
    bool selectDialogPageByTitle(QString pageTitle) override { Q_UNUSED(pageTitle) return false; }

    void prjOpen() override {}
    void prjOpened() override {}
    void prjSave() override {}
    void prjClose() override {}

private:
    QList<ModConfigPluginIf*> configPluginList;
};

} // namespace nsModConfig

#endif // MODCONFIG_H
