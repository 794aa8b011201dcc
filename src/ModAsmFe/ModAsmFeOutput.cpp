// Output files of a write event and the editor support refreshed by a run.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/TargetHexConfig.h"
#include "ModAsmFe/TargetMemConfig.h"
#include "ModAsmFe/TargetVerilogConfig.h"
#include "ModAsmFe/TargetVhdlConfig.h"

namespace nsModAsmFe
{

namespace
{

bool writesOn(const TargetConfig& target, ModAsmFe::eAssembleEvent_t event)
{
    if (!target.en)
        return false;
    switch (event) {
    case ModAsmFe::eAssembleEventBut1:
        return target.writeFileEventBut1;
    case ModAsmFe::eAssembleEventBut2:
        return target.writeFileEventBut2;
    case ModAsmFe::eAssembleEventSave:
        return target.writeFileEventSave;
    default:
        return false;
    }
}

} // namespace

bool ModAsmFe::mapIODevToFile(eAssembleEvent_t event)
{
    const bool wanted = writesOn(*targetVhdl, event) || writesOn(*targetVerilog, event)
        || writesOn(*targetHex, event) || writesOn(*targetMem, event);
    if (!wanted) {
        msgHandler->signMsg(AsmFeMsgHndlr::infoIODevNothingToDoForWriteEvent);
        return true;
    }
    // The writers are not part of this build: a run that should write files
    // must not look as if it had.
    msgHandler->signInternalError(tr("Writing output files is not available yet."));
    return false;
}

void ModAsmFe::setupTextCompleter()
{
    // The completion words (labels, EQU names, processor define) follow with
    // the editor support of the run.
}

void ModAsmFe::setupSupportMenuDynamics()
{
    // The insertion-menu entries of labels, EQU names and the processor define
    // follow with the editor support of the run.
}

} // namespace nsModAsmFe
