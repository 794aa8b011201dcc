#ifndef MODASMFE_H
#define MODASMFE_H

#include "ModAsmFe/ModAsmFeIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModSources/ModSourcesIf.h"
#include "ModSrcNavi/ModSrcNaviIf.h"
#include "ModSyscall/ModSyscallIf.h"

#include <QObject>

namespace nsModAsmFe
{

class ModAsmFe : public QObject,
    public ModAsmFeHookIf,
    public ModPluginIf,
    public ModMsgPluginIf,
    public ModPrjPluginIf,
    public ModSourcesPluginIf,
    public ModEditorPluginIf,
    public ModSrcNaviPluginIf,
    public ModSyscallPluginIf
{
    Q_OBJECT

public:
    explicit ModAsmFe(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPlugin(ModAsmFePluginIf* plugin) override;
    void unregisterPlugin(ModAsmFePluginIf* plugin) override;
    void registerPlugin(ModAsmFePluginIfInterMod* plugin) override;
    void unregisterPlugin(ModAsmFePluginIfInterMod* plugin) override;
    void registerPlugin(ModAsmFePluginIfBackend* plugin) override;
    void unregisterPlugin(ModAsmFePluginIfBackend* plugin) override;

    void prjOpen() override {}
    void prjOpened() override {}
    void prjSave() override {}
    void prjClose() override {}

    void srcFileListChanged() override {}
    void srcFileContentChanged() override {}

private:
    QList<ModAsmFePluginIf*> asmFePluginList;
    ModAsmFePluginIfBackend* asmFePluginIfBackend = nullptr;
};

} // namespace nsModAsmFe

#endif // MODASMFE_H
