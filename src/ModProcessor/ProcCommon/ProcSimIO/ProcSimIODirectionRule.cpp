/*
 * Maps between the direction enum of the device interface and that of the direction box. The cases
 * are spelled out, so the two enums need not share numeric values.
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIODirectionRule.h"

namespace nsProc
{

// With the box on "In", a read is allowed, while a write and a request for both directions are
// refused.
bool procSimIODirectionAllows(ProcSimEdtDirection::eDirection_t entry, ProcSimIOPluginIf::eDirection_t access)
{
    switch (access) {
    case ProcSimIOPluginIf::eDirectionIn:
        return entry == ProcSimEdtDirection::eDirectionIn || entry == ProcSimEdtDirection::eDirectionInOut;
    case ProcSimIOPluginIf::eDirectionOut:
        return entry == ProcSimEdtDirection::eDirectionOut || entry == ProcSimEdtDirection::eDirectionInOut;
    case ProcSimIOPluginIf::eDirectionInOut:
        return entry == ProcSimEdtDirection::eDirectionInOut;
    }
    // Reached only by a value outside the enum, which is allowed nothing.
    return false;
}

void procSimIOSetDirection(ProcSimEdtDirection* box, ProcSimIOPluginIf::eDirection_t direction)
{
    switch (direction) {
    case ProcSimIOPluginIf::eDirectionIn:
        box->setDirection(ProcSimEdtDirection::eDirectionIn);
        break;
    case ProcSimIOPluginIf::eDirectionOut:
        box->setDirection(ProcSimEdtDirection::eDirectionOut);
        break;
    case ProcSimIOPluginIf::eDirectionInOut:
        box->setDirection(ProcSimEdtDirection::eDirectionInOut);
        break;
    }
}

} // namespace nsProc
