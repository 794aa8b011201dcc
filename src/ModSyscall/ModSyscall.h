#ifndef MODSYSCALL_H
#define MODSYSCALL_H

#include "ModConfig/ModConfigIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModSyscall/ModSyscallIf.h"
#include "ModSyscall/SyscallConfig.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace nsModSyscall
{

class SyscallConfigPage;
class SyscallMonWidget;
class SyscallMsgHndlr;

/// Up to three external programs of a project, each with a monitor in the
/// bottom dock, started in order after a successful writing assembly run.
class ModSyscall : public QObject,
    public ModPluginIf,
    public ModPrjPluginIf,
    public ModMsgPluginIf,
    public ModGuiPluginIf,
    public ModConfigPluginIfDflt,
    public SyscallConfig,
    public ModSyscallHookIf
{
    Q_OBJECT

public:
    explicit ModSyscall(QObject* parent);
    ~ModSyscall() override;

    // ModSyscallHookIf
    void registerPlugin(ModSyscallPluginIf* plugin) override;
    void unregisterPlugin(ModSyscallPluginIf* plugin) override;

    // ModPluginIf
    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override;
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override;
    void modExit() override {}

    // ModPrjPluginIf
    void prjOpen() override;
    void prjOpened() override {}
    void prjSave() override;
    void prjClose() override;

    // ModConfigPluginIf
    nsModConfig::ModConfigPagePluginIf* configPage(int index) override;
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) override;
    void configPageClose(bool apply) override;
    void configPagesClosed(bool apply) override;

    // ModGuiPluginIf
    void removeWidgetRequest(QWidget* widget) override { Q_UNUSED(widget) }
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override
    {
        Q_UNUSED(location)
        Q_UNUSED(owner)
        Q_UNUSED(widget)
    }

    bool run(nsModSyscall::eEvent_t event) override;

    /// The monitor of a program (0 to 2), null while the program is disabled.
    SyscallMonWidget* monitor(int index) const;

    /// Ends every running program and all it started, as "Kill" does. Runs
    /// by itself when the event loop ends, however it was asked to (the
    /// window closed, a script's app.exit() or failure); also for a program
    /// about to end without its exit passes.
    void endPrograms();

    /// The same for a thread other than the GUI thread, whatever that thread
    /// is doing: ends the process groups of the running programs, without
    /// touching their monitors. Uses nothing but kill() and sleeps.
    static void endProgramGroups();

private slots:
    void handleConfigRequest(SyscallMonWidget* monitor);

private:
    void setupMonitor(int index);
    void removeMonitor(int index);
    bool runProgram(int index);

    QList<ModSyscallPluginIf*> syscallPluginList;
    SyscallConfigPage* page = nullptr;
    /// Guarded: a wait for a program can outlive its monitor.
    QPointer<SyscallMonWidget> monitors[eSyscallCnt];
    SyscallMsgHndlr* msgHndlr;
    /// Removed monitors waiting for their deferred deletion.
    QList<QPointer<SyscallMonWidget>> retiredMonitors;
    /// Monitors whose program is being waited for, innermost last.
    QList<QPointer<SyscallMonWidget>> awaited;
};

} // namespace nsModSyscall

#endif // MODSYSCALL_H
