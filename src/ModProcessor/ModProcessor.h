#ifndef MODPROCESSOR_H
#define MODPROCESSOR_H

#include "ModCfgApp/ModCfgAppIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"

#include <QObject>

namespace nsModProcessor
{

class ModProcessor : public QObject,
    public ModPluginIf,
    public ModCfgAppPluginIfInterMod,
    public ModPrjPluginIf,
    public ModEditorPluginIfInterMod,
    public ModScriptPluginIf
{
    Q_OBJECT

public:
    explicit ModProcessor(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void prjOpen() override {}
    void prjOpened() override {}
    void prjSave() override {}
    void prjClose() override {}
};

} // namespace nsModProcessor

#endif // MODPROCESSOR_H
