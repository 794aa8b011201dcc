// The assembly run: its stages in order, each in its message group.
#include "ModAsmFe/ModAsmFe.h"

#include "Common/EventRuns.h"
#include "ModAsmFe/AsmElements/Equ/EquList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/IODevViewer/IODevViewerList.h"

#include <algorithm>

namespace nsModAsmFe
{

void ModAsmFe::assemble(eAssembleEvent_t event, const QString& route)
{
    // A simulator command on the stack runs on the last program and its
    // devices: it is stopped, and the new program replaces them once the
    // command has returned, whoever asked (a menu, a save, a script's handler).
    // Once the end is due by then, the run would begin work: it is not made.
    const QString asked = !route.isEmpty()                  ? route
                          : event == eAssembleEventBut1 ? tr("Write output files button 1")
                          : event == eAssembleEventBut2 ? tr("Write output files button 2")
                                                        : tr("Run assembler");
    const nsEventRuns::Operation waits(nsEventRuns::assemblyRun, nsEventRuns::eRefused, this, asked,
                                       [this, event, asked] { assemble(event, asked); });
    if (waits.putOff())
        return;
    if (running) {
        // Not the entry's wait, which waits for no run: several saves during
        // one run need one more run, not one each, inside this run's scope.
        const auto same = std::find_if(pendingRuns.cbegin(), pendingRuns.cend(),
                                       [event](const sPendingRun_t& run) { return run.event == event; });
        if (same == pendingRuns.cend())
            pendingRuns.append(sPendingRun_t{event, asked});
        return;
    }
    // Its messages, views and the wait for a blocking program reach scripts'
    // handlers: a close or a project change asked for meanwhile comes once
    // the runs asked for before it have written their files.
    const nsEventRuns::Scope scope(nsEventRuns::eAssembly, nullptr);
    running = true;
    runAssembly(event);
    while (!pendingRuns.isEmpty()) {
        const sPendingRun_t next = pendingRuns.takeFirst();
        // It waited: once the end is due it would begin work, as a run
        // that waited for the entry would.
        if (nsEventRuns::endDue())
            nsEventRuns::reportNotDone(next.asked);
        else
            runAssembly(next.event);
    }
    // Before what waited for the run comes (a project opened assembles).
    running = false;
}

bool ModAsmFe::run(int event)
{
    if (event < eAssembleEventNone || event > eAssembleEventSave)
        return false;
    ModPrjHookIf* prj = ModPrjPluginIf::hook;
    if (!prj || !prj->isValid())
        return false;
    assemble(eAssembleEvent_t(event), QStringLiteral("assembler.run"));
    return assembled;
}

bool ModAsmFe::runStage(int group, bool (ModAsmFe::*stage)(), const QString& arg)
{
    if (!assembled)
        return false;
    msgHandler->signMsgGroup(AsmFeMsgHndlr::eMsgGrp_t(group), arg);
    assembled = (this->*stage)();
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->closeMessageGroup(assembled);
    return assembled;
}

void ModAsmFe::runAssembly(eAssembleEvent_t event)
{
    ModPrjHookIf* prj = ModPrjPluginIf::hook;
    if (!prj || !prj->isValid())
        return;
    ModMsgHookIf* msg = ModMsgPluginIf::hook;
    const auto closeGroup = [msg](bool ok) {
        if (msg)
            msg->closeMessageGroup(ok);
    };

    actions->setEnabled(false);
    actions->setEnabled(AsmFeActions::eActionAssemble, true);
    // The run after a project opened or the settings were applied keeps the
    // messages those left (such as the default charset).
    if (msg && event != eAssembleEventNone)
        msg->clearMessages();
    if (msg)
        msg->openMessageGroup(tr("Assembling..."), QUrl());
    clearAll();
    assembled = true;

    if (backend) {
        const QString define = backend->processorDefine();
        defineList << define;
        msgHandler->signMsg(AsmFeMsgHndlr::infoSetProcDef, define);
    }

    runStage(AsmFeMsgHndlr::grpParsingFiles, &ModAsmFe::parseFiles);
    // Once per run, whether parsing succeeded or not.
    if (ModSrcNaviPluginIf::hook)
        ModSrcNaviPluginIf::hook->showTagList();
    runStage(AsmFeMsgHndlr::chkSetDirectives, &ModAsmFe::syntacticsCheckSet);
    runStage(AsmFeMsgHndlr::chkLabelDirectives, &ModAsmFe::syntacticsCheckLabel);
    runStage(AsmFeMsgHndlr::chkOrgDirectives, &ModAsmFe::mapOpcodeToMemCheckOrgDirectives);
    if (assembled) {
        msgHandler->signMsgGroup(AsmFeMsgHndlr::chkEquDirectives);
        assembled = syntacticsCheckEquNames() && syntacticsCheckEquArguments();
        closeGroup(assembled);
    }

    if (!backend) {
        msgHandler->signMsg(AsmFeMsgHndlr::errNoAsmBe);
        assembled = false;
        closeGroup(false);
        equs->showToListView();
        return;
    }
    ModAsmFePluginIfBackend* be = backend;

    if (assembled) {
        runStage(AsmFeMsgHndlr::grpMapOpcodeToMem, &ModAsmFe::mapOpcodeToMem);
        if (assembled) {
            msgHandler->signMsgGroup(AsmFeMsgHndlr::refreshMemAddrMapInfo);
            setupMemAddrMap();
            closeGroup(assembled);
        }
        runStage(AsmFeMsgHndlr::chkInstructions, &ModAsmFe::syntacticsCheckOpcode);
        if (assembled) {
            msgHandler->signMsgGroup(AsmFeMsgHndlr::grpRunBackend1, be->processorName());
            assembled = be->assembleStage1();
            closeGroup(assembled);
        }
        if (assembled)
            setupMetaTags();
        runStage(AsmFeMsgHndlr::grpSetupIODevs, &ModAsmFe::setupIODevs);
        if (assembled) {
            msgHandler->signMsgGroup(AsmFeMsgHndlr::grpRunBackend2, be->processorName());
            assembled = be->assembleStage2();
            closeGroup(assembled);
        }
        if (assembled) {
            msgHandler->signMsgGroup(AsmFeMsgHndlr::grpUsageCheck);
            usageCheck();
            closeGroup(true);
            actions->setEnabled(true);
            msgHandler->signMsgGroup(AsmFeMsgHndlr::refreshTextCompleter);
            setupTextCompleter();
            closeGroup(assembled);
            msgHandler->signMsgGroup(AsmFeMsgHndlr::refreshInsertionMenu);
            setupSupportMenuDynamics();
            closeGroup(assembled);
            msgHandler->signMsgGroup(AsmFeMsgHndlr::refreshIODevViewer);
            if (ioDevViewerList)
                ioDevViewerList->setupView(ioDevs);
            closeGroup(assembled);
        }
    }

    be->setAssembled(assembled);
    closeGroup(assembled);

    if (event != eAssembleEventNone && assembled) {
        msgHandler->signMsgGroup(AsmFeMsgHndlr::grpWriteIODevToFile);
        assembled = mapIODevToFile(event);
        closeGroup(assembled);
        if (assembled && msg) {
            msg->openMessageGroup(tr("Executing external programs..."), QUrl());
            assembled = execSysCall(event);
            closeGroup(assembled);
        } else if (assembled) {
            assembled = execSysCall(event);
        }
    }
    equs->showToListView();
}

bool ModAsmFe::execSysCall(eAssembleEvent_t event)
{
    nsModSyscall::eEvent_t sysEvent;
    switch (event) {
    case eAssembleEventBut1:
        sysEvent = nsModSyscall::eEventBut1;
        break;
    case eAssembleEventBut2:
        sysEvent = nsModSyscall::eEventBut2;
        break;
    case eAssembleEventSave:
        sysEvent = nsModSyscall::eEventSave;
        break;
    default:
        return true;
    }
    // Without the external-program service no program is bound to any event.
    if (!ModSyscallPluginIf::hook)
        return true;
    return ModSyscallPluginIf::hook->run(sysEvent);
}

} // namespace nsModAsmFe
