// Output files of a write event and the editor support refreshed by a run.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/TargetFileWriteHdl.h"
#include "ModAsmFe/TargetHexConfig.h"
#include "ModAsmFe/TargetMemConfig.h"
#include "ModAsmFe/TargetVerilogConfig.h"
#include "ModAsmFe/TargetVhdlConfig.h"
#include "ModAsmFe/TargetWriteFile.h"

#include <functional>

namespace nsModAsmFe
{

namespace
{

/// Whether the project writes the format after the event.
bool eventFlag(const TargetConfig& target, ModAsmFe::eAssembleEvent_t event)
{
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

/// One format pass over all devices: its group, one writer registered with
/// the message service, every enabled device written until one fails.
template<typename Writer>
bool writePass(const QString& title, IODevList* devs, AsmFeMsgHndlr* msgHandler,
               const std::function<bool(const IODev*)>& enabled,
               const std::function<QString(const IODev*)>& target,
               const std::function<bool(Writer&, IODev*)>& write)
{
    ModMsgHookIf* msg = static_cast<ModMsgPluginIf*>(msgHandler)->hook;
    if (msg)
        msg->openMessageGroup(title, QUrl());
    Writer writer;
    if (msg)
        msg->registerPlugin(static_cast<ModMsgPluginIf*>(&writer));
    bool ok = true;
    bool wrote = false;
    for (IODev* dev = devs->first(); dev; dev = dev->next) {
        if (!enabled(dev))
            continue;
        if (!write(writer, dev)) {
            ok = false;
            break;
        }
        wrote = true;
        msgHandler->signMsg(AsmFeMsgHndlr::infoIODevWriteFile, dev->devName, target(dev));
    }
    if (ok && !wrote)
        msgHandler->signMsg(AsmFeMsgHndlr::warnIODevNoFileToWrite);
    if (msg) {
        msg->unregisterPlugin(static_cast<ModMsgPluginIf*>(&writer));
        msg->closeMessageGroup(ok);
    }
    return ok;
}

} // namespace

bool ModAsmFe::mapIODevToFile(eAssembleEvent_t event)
{
    if (!assembled)
        return false;
    const bool vhdl = eventFlag(*targetVhdl, event);
    const bool verilog = eventFlag(*targetVerilog, event);
    const bool hex = eventFlag(*targetHex, event);
    const bool mem = eventFlag(*targetMem, event);
    if (!vhdl && !verilog && !hex && !mem) {
        msgHandler->signMsg(AsmFeMsgHndlr::infoIODevNothingToDoForWriteEvent);
        return true;
    }
    bool ok = true;
    if (vhdl)
        ok = mapIODevToFileVhdl() && ok;
    if (verilog)
        ok = mapIODevToFileVerilog() && ok;
    if (hex)
        ok = mapIODevToFileHex() && ok;
    if (mem)
        ok = mapIODevToFileMem() && ok;
    return ok;
}

bool ModAsmFe::mapIODevToFileVhdl()
{
    MetaTags* meta = metaTags;
    return writePass<TargetFileWriteVhdl>(
        tr("Writing vhdl files..."), ioDevs, msgHandler, [](const IODev* d) { return d->vhdlEn; },
        [](const IODev* d) { return d->vhdlTargetFile; },
        [meta](TargetFileWriteVhdl& w, IODev* d) { return w.writeFile(d, meta); });
}

bool ModAsmFe::mapIODevToFileVerilog()
{
    MetaTags* meta = metaTags;
    return writePass<TargetFileWriteVerilog>(
        tr("Writing verilog files..."), ioDevs, msgHandler, [](const IODev* d) { return d->verilogEn; },
        [](const IODev* d) { return d->verilogTargetFile; },
        [meta](TargetFileWriteVerilog& w, IODev* d) { return w.writeFile(d, meta); });
}

bool ModAsmFe::mapIODevToFileHex()
{
    return writePass<TargetWriteFileHex>(
        tr("Writing hex files..."), ioDevs, msgHandler, [](const IODev* d) { return d->hexEn; },
        [](const IODev* d) { return d->hexTargetFile; }, [](TargetWriteFileHex& w, IODev* d) { return w.writeFile(d); });
}

bool ModAsmFe::mapIODevToFileMem()
{
    return writePass<TargetWriteFileMem>(
        tr("Writing mem files..."), ioDevs, msgHandler, [](const IODev* d) { return d->memEn; },
        [](const IODev* d) { return d->memTargetFile; }, [](TargetWriteFileMem& w, IODev* d) { return w.writeFile(d); });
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
