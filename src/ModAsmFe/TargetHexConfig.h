#ifndef TARGETHEXCONFIG_H
#define TARGETHEXCONFIG_H

#include "ModAsmFe/TargetConfig.h"

namespace nsModAsmFe
{

/// HEX output of the default IO device.
class TargetHexConfig : public TargetConfig
{
};

} // namespace nsModAsmFe

#endif // TARGETHEXCONFIG_H
