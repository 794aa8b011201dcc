#ifndef PROCSIMIODIRECTIONRULE_H
#define PROCSIMIODIRECTIONRULE_H

#include "ModProcessor/ProcCommon/ProcSimEdtDirection.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOPluginIf.h"

namespace nsProc
{

/// Whether a device whose direction box shows `entry` allows `access`:
/// a read by "In" and "IO", a write by "Out" and "IO", 2 only by "IO".
bool procSimIODirectionAllows(ProcSimEdtDirection::eDirection_t entry, ProcSimIOPluginIf::eDirection_t access);

/// Selects the box entry for `direction`; a box without it stays as it is.
void procSimIOSetDirection(ProcSimEdtDirection* box, ProcSimIOPluginIf::eDirection_t direction);

} // namespace nsProc

#endif // PROCSIMIODIRECTIONRULE_H
