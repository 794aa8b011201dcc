/*
 * Carries IO devices declared in the assembly run over to the ports panel. ioDevPanelKind()
 * translates type and access mode, ioDevInPortRange() tests the address, and addIODevToPanel()
 * creates and fills the view. The last one repeats neither check, so they are up to the caller.
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIODevices.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModMsg/ModMsgIf.h"

#include <QCoreApplication>

namespace nsProc
{

eIODevFault_t ioDevPanelKind(const nsModAsmFe::IODev& dev, ProcSimIO::eDevType_t* kind,
                             ProcSimIOPluginIf::eDirection_t* direction)
{
    switch (dev.devType) {
    case nsModAsmFe::IODev::devTypeMem:
        *kind = ProcSimIO::eDevTypeMem;
        break;
    case nsModAsmFe::IODev::devTypeFifo:
        *kind = ProcSimIO::eDevTypeFifo;
        break;
    case nsModAsmFe::IODev::devTypeReg:
        *kind = ProcSimIO::eDevTypeReg8Bit;
        break;
    default:
        return eIODevBadType;
    }
    switch (dev.simAccessMode) {
    case nsModAsmFe::IODev::simAccessRd:
        *direction = ProcSimIOPluginIf::eDirectionIn;
        break;
    case nsModAsmFe::IODev::simAccessWr:
        *direction = ProcSimIOPluginIf::eDirectionOut;
        break;
    case nsModAsmFe::IODev::simAccessRdWr:
        *direction = ProcSimIOPluginIf::eDirectionInOut;
        break;
    default:
        return eIODevBadDirection;
    }
    return eIODevOk;
}

bool ioDevInPortRange(const nsModAsmFe::IODev& dev, ModMsgHookIf* msg)
{
    // Only the base address counts: 255 passes whatever memSize is, 256 gives the warning.
    if (dev.baseAddr >= 0 && dev.baseAddr <= 255)
        return true;
    if (msg) {
        // A free function has no tr(), so the text is looked up under the panel's translation
        // context, which must stay spelled like this.
        const QString text = QCoreApplication::translate(
            "nsProc::ProcSimIO", "IO device %1 lies outside the port range and is not simulated.");
        msg->showWarningMessage(text.arg(dev.devName), QUrl(), nsModMsg::MsgUrl());
    }
    return false;
}

void addIODevToPanel(ProcSimIO* io, const nsModAsmFe::IODev& dev, ProcSimIO::eDevType_t kind,
                     ProcSimIOPluginIf::eDirection_t direction)
{
    ProcSimIOPluginIf* view = io->addIOPlugin(kind, direction, dev.initValue());
    if (!view)
        return;
    // The size has to be set before the values: a memory table refuses an image with more values
    // than it has cells.
    view->setMemSize(dev.memSize);
    view->setBaseAddr(dev.baseAddr, QString());
    view->setName(dev.devName);
    if (dev.values())
        view->initValue(dev.values(), dev.memSize);
}

} // namespace nsProc
