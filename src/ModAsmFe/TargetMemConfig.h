#ifndef TARGETMEMCONFIG_H
#define TARGETMEMCONFIG_H

#include "ModAsmFe/TargetConfig.h"

namespace nsModAsmFe
{

/// MEM output of the default IO device.
class TargetMemConfig : public TargetConfig
{
public:
    /// List every word (true) or only the set words with address lines.
    /// On by default: a complete image is what the FPGA tools load most simply.
    bool gapStuffingEn = true;
};

} // namespace nsModAsmFe

#endif // TARGETMEMCONFIG_H
