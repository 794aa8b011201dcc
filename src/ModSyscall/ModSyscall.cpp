#include "ModSyscall/ModSyscall.h"

#include "Common/EventRuns.h"
#include "Common/PluginRegistry.h"
#include "ModSyscall/ProcessGroups.h"
#include "ModSyscall/SyscallConfigPage.h"
#include "ModSyscall/SyscallMonWidget.h"
#include "ModSyscall/SyscallMsgHndlr.h"

#include <QCoreApplication>
#include <QDir>

namespace nsModSyscall
{

namespace
{
const int waitSliceMs = 200;

QString key(int index, const char* field)
{
    return QStringLiteral("Syscall/syscall%1").arg(index) + QLatin1String(field);
}
} // namespace

ModSyscall::ModSyscall(QObject* parent)
    : QObject(parent)
    , msgHndlr(new SyscallMsgHndlr())
{
    // The programs run in process groups of their own, out of reach of the
    // terminal's signals: left running they would outlive the program. Every
    // end of the program but a stop signal's passes the end of the event loop.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ModSyscall::endPrograms);
}

ModSyscall::~ModSyscall()
{
    for (int i = 0; i < eSyscallCnt; ++i)
        delete monitors[i].data();
    for (const QPointer<SyscallMonWidget>& mon : retiredMonitors)
        delete mon.data();
    delete page;
    delete msgHndlr;
}

void ModSyscall::registerPlugin(ModSyscallPluginIf* plugin)
{
    nsPluginRegistry::add(syscallPluginList, plugin, static_cast<ModSyscallHookIf*>(this));
}

void ModSyscall::unregisterPlugin(ModSyscallPluginIf* plugin)
{
    if (nsPluginRegistry::remove(syscallPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

void ModSyscall::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList)
        registerPlugin(dynamic_cast<ModSyscallPluginIf*>(member));
}

void ModSyscall::modInitIntermod()
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->registerPlugin(static_cast<ModMsgPluginIf*>(msgHndlr));
}

void ModSyscall::modExitIntermod()
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->unregisterPlugin(static_cast<ModMsgPluginIf*>(msgHndlr));
}

void ModSyscall::prjSave()
{
    ModPrjHookIf* prj = ModPrjPluginIf::hook;
    if (!prj)
        return;
    for (int i = 0; i < eSyscallCnt; ++i) {
        const sSyscall_t& s = syscall[i];
        prj->setValue(key(i, "ExecEventBut1"), int(s.execEventBut1));
        prj->setValue(key(i, "ExecEventBut2"), int(s.execEventBut2));
        prj->setValue(key(i, "ExecEventSave"), int(s.execEventSave));
        QString exe = s.exe;
        if (s.storeRelToPrj && !exe.isEmpty())
            exe = prj->convToRelPath(exe);
        prj->setValue(key(i, "Exe"), exe);
        prj->setValue(key(i, "Arg"), s.arg);
        prj->setValue(key(i, "StoreRelToPrj"), int(s.storeRelToPrj));
        prj->setValue(key(i, "En"), int(s.en));
        prj->setValue(key(i, "BlockingModeEn"), int(s.blockingModeEn));
        prj->setValue(key(i, "AbortIfNoSuccess"), int(s.abortIfNoSuccess));
        prj->setValue(key(i, "Comment"), s.comment);
        prj->setValue(key(i, "RetValOfSuccess"), s.retValOfSuccess);
    }
}

void ModSyscall::prjOpen()
{
    ModPrjHookIf* prj = ModPrjPluginIf::hook;
    if (!prj)
        return;
    const SyscallConfig defaults;
    for (int i = 0; i < eSyscallCnt; ++i) {
        const sSyscall_t& d = defaults.syscall[i];
        sSyscall_t& s = syscall[i];
        s.execEventBut1 = prj->value(key(i, "ExecEventBut1"), int(d.execEventBut1)) != 0;
        s.execEventBut2 = prj->value(key(i, "ExecEventBut2"), int(d.execEventBut2)) != 0;
        s.execEventSave = prj->value(key(i, "ExecEventSave"), int(d.execEventSave)) != 0;
        // A program never given a path keeps none; the project folder is no program.
        const QString exe = prj->value(key(i, "Exe"), d.exe);
        s.exe = exe.isEmpty() ? exe : prj->convToAbsPath(exe);
        s.arg = prj->value(key(i, "Arg"), d.arg);
        s.storeRelToPrj = prj->value(key(i, "StoreRelToPrj"), int(d.storeRelToPrj)) != 0;
        s.en = prj->value(key(i, "En"), int(d.en)) != 0;
        s.blockingModeEn = prj->value(key(i, "BlockingModeEn"), int(d.blockingModeEn)) != 0;
        s.abortIfNoSuccess = prj->value(key(i, "AbortIfNoSuccess"), int(d.abortIfNoSuccess)) != 0;
        s.comment = prj->value(key(i, "Comment"), d.comment);
        s.retValOfSuccess = prj->value(key(i, "RetValOfSuccess"), d.retValOfSuccess);
    }
    for (int i = 0; i < eSyscallCnt; ++i)
        setupMonitor(i);
}

void ModSyscall::prjClose()
{
    for (int i = 0; i < eSyscallCnt; ++i)
        removeMonitor(i);
}

nsModConfig::ModConfigPagePluginIf* ModSyscall::configPage(int index)
{
    Q_UNUSED(index)
    if (!page)
        page = new SyscallConfigPage();
    return page;
}

void ModSyscall::configPageSetConfig(nsModConfig::ModConfigPagePluginIf* pagePlugin)
{
    Q_UNUSED(pagePlugin)
    if (!page)
        return;
    const QString prjDir = ModPrjPluginIf::hook ? ModPrjPluginIf::hook->prjDir().absolutePath() : QString();
    page->setConfig(this, prjDir);
}

void ModSyscall::configPageClose(bool apply)
{
    if (!page)
        return;
    if (apply)
        page->config(this);
    delete page;
    page = nullptr;
}

void ModSyscall::configPagesClosed(bool apply)
{
    if (!apply)
        return;
    for (int i = 0; i < eSyscallCnt; ++i)
        setupMonitor(i);
}

SyscallMonWidget* ModSyscall::monitor(int index) const
{
    return index >= 0 && index < eSyscallCnt ? monitors[index].data() : nullptr;
}

void ModSyscall::endPrograms()
{
    for (int i = 0; i < eSyscallCnt; ++i)
        if (monitors[i])
            monitors[i]->killProgram();
    // Retired monitors ended their programs already; this is cheap for them.
    for (const QPointer<SyscallMonWidget>& mon : retiredMonitors)
        if (mon)
            mon->killProgram();
}

void ModSyscall::endProgramGroups()
{
    nsProcessGroups::endAll(SyscallMonWidget::endGraceMs);
}

void ModSyscall::handleConfigRequest(SyscallMonWidget* mon)
{
    Q_UNUSED(mon)
    if (ModConfigPluginIf::hook)
        ModConfigPluginIf::hook->openDialog(QStringLiteral("Ext progs"));
}

void ModSyscall::setupMonitor(int index)
{
    const sSyscall_t& s = syscall[index];
    if (!s.en) {
        removeMonitor(index);
        return;
    }
    if (!monitors[index]) {
        SyscallMonWidget* mon = new SyscallMonWidget(nullptr);
        connect(mon, &SyscallMonWidget::configRequest, this, &ModSyscall::handleConfigRequest);
        monitors[index] = mon;
        if (ModGuiPluginIf::hook)
            ModGuiPluginIf::hook->addWidget(this, ModGuiHookIf::eLocationDockBottom, mon,
                                            QStringLiteral("External program %1").arg(index + 1));
    }
    monitors[index]->setConfig(s.exe, s.arg, s.comment);
}

void ModSyscall::removeMonitor(int index)
{
    SyscallMonWidget* mon = monitors[index];
    if (!mon)
        return;
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->removeWidget(mon);
    monitors[index] = nullptr;
    // Its program ends now; the monitor itself goes later, as this may run
    // inside one of its own signals (a script closing the window on output).
    mon->retire();
    retiredMonitors.removeAll(nullptr);
    retiredMonitors.append(mon);
}

bool ModSyscall::run(nsModSyscall::eEvent_t event)
{
    if (event != eEventBut1 && event != eEventBut2 && event != eEventSave) {
        msgHndlr->signMsg(SyscallMsgHndlr::infoNothingTodo);
        return true;
    }
    bool ran = false;
    for (int i = 0; i < eSyscallCnt; ++i) {
        const sSyscall_t& s = syscall[i];
        const bool bound = event == eEventBut1 ? s.execEventBut1
                         : event == eEventBut2 ? s.execEventBut2
                                               : s.execEventSave;
        if (!monitors[i] || !bound)
            continue;
        ran = true;
        msgHndlr->signMsgGroup(SyscallMsgHndlr::grpSyscall, QString::number(i + 1),
                               monitors[i]->executableInfo());
        // The assembly run is to return: Nublo ends (asked for before this
        // run, or during the wait for an earlier program), or the project is
        // to close. A program started now would hold that up or be ended at
        // once. The files were written all the same.
        bool ok = true;
        if (nsEventRuns::returnAsked())
            msgHndlr->signMsg(nsEventRuns::endDue() ? SyscallMsgHndlr::warnNotStartedEnding
                                                    : SyscallMsgHndlr::warnNotStartedPrjClosing);
        else
            ok = runProgram(i);
        if (ModMsgPluginIf::hook)
            ModMsgPluginIf::hook->closeMessageGroup(ok);
        if (!ok)
            return false;
    }
    if (!ran)
        msgHndlr->signMsg(SyscallMsgHndlr::infoNothingTodo);
    return true;
}

bool ModSyscall::runProgram(int index)
{
    // The rules in force when the program started judge its end, whatever the
    // settings dialog changes meanwhile.
    const sSyscall_t rules = syscall[index];
    QPointer<SyscallMonWidget> mon = monitors[index];
    if (mon->state() == 0) {
        msgHndlr->signMsg(SyscallMsgHndlr::errExeAlreadyRunning);
        return false;
    }
    if (!mon->run()) {
        msgHndlr->signMsg(SyscallMsgHndlr::errCanNotStart);
        return false;
    }
    if (!rules.blockingModeEn)
        return true;

    msgHndlr->signMsg(SyscallMsgHndlr::infoWaiting);
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->setCurrentWidget(mon);

    // No overall limit: the window stays usable and the user can end the program.
    awaited.append(mon);
    {
        // The wait lets events in; it is part of the assembly run that
        // started the program. The program's end (a close, app.exit) or a
        // project change asks it to return: the program waited for ends
        // (and no further program starts).
        nsEventRuns::Scope scope(nsEventRuns::eAssembly, [this] {
            for (const QPointer<SyscallMonWidget>& waited : qAsConst(awaited))
                if (waited)
                    waited->killProgram();
        });
        while (mon && monitors[index] == mon && mon->state() == 0) {
            if (mon->waitForFinished(waitSliceMs))
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    awaited.removeLast();

    // A monitor removed during the wait (project closed, program disabled)
    // took its program with it: that run did not succeed.
    const bool success =
        mon && monitors[index] == mon && mon->state() == 1 && mon->exitCode() == rules.retValOfSuccess;

    if (success) {
        msgHndlr->signMsg(SyscallMsgHndlr::infoExitWithSuccess);
        return true;
    }
    msgHndlr->signMsg(SyscallMsgHndlr::errExitWithoutSuccess);
    return !rules.abortIfNoSuccess;
}

} // namespace nsModSyscall
