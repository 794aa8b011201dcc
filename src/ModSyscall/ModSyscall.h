#ifndef MODSYSCALL_H
#define MODSYSCALL_H

#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModSyscall/ModSyscallIf.h"

#include <QObject>

namespace nsModSyscall
{

class ModSyscall : public QObject,
    public ModSyscallHookIf,
    public ModPluginIf,
    public ModPrjPluginIf,
    public ModMsgPluginIf
{
    Q_OBJECT

public:
    explicit ModSyscall(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPlugin(ModSyscallPluginIf* plugin) override;
    void unregisterPlugin(ModSyscallPluginIf* plugin) override;
    bool run(nsModSyscall::eEvent_t event) override { Q_UNUSED(event) return true; }

    void prjOpen() override {}
    void prjOpened() override {}
    void prjSave() override {}
    void prjClose() override {}

private:
    QList<ModSyscallPluginIf*> syscallPluginList;
};

} // namespace nsModSyscall

#endif // MODSYSCALL_H
