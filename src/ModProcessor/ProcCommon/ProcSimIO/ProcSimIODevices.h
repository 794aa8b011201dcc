#ifndef PROCSIMIODEVICES_H
#define PROCSIMIODEVICES_H

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"

class ModMsgHookIf;

namespace nsModAsmFe
{
class IODev;
}

namespace nsProc
{

/// Why an IO device of the assembly run has no place in the ports panel.
enum eIODevFault_t {
    eIODevOk = 0,
    eIODevBadType,     ///< a device type the panel has no kind for
    eIODevBadDirection ///< an access mode the panel has no direction for
};

/// The ports panel kind and direction of an IO device of the assembly run;
/// the type is looked at first. On a fault `kind` and `direction` are left
/// as they are: each simulator reports the fault in its own words.
eIODevFault_t ioDevPanelKind(const nsModAsmFe::IODev& dev, ProcSimIO::eDevType_t* kind,
                             ProcSimIOPluginIf::eDirection_t* direction);

/// Ports are 0..255: a device beyond cannot be reached by any instruction.
/// False for such a device, with a warning in the message view (`msg` may be null).
bool ioDevInPortRange(const nsModAsmFe::IODev& dev, ModMsgHookIf* msg);

/// A view for the device in the ports panel, with its size, base address,
/// name and, where the device has one, its image.
void addIODevToPanel(ProcSimIO* io, const nsModAsmFe::IODev& dev, ProcSimIO::eDevType_t kind,
                     ProcSimIOPluginIf::eDirection_t direction);

} // namespace nsProc

#endif // PROCSIMIODEVICES_H
