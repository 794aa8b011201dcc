#ifndef TARGETVHDLCONFIG_H
#define TARGETVHDLCONFIG_H

#include "ModAsmFe/TargetConfig.h"

namespace nsModAsmFe
{

/// VHDL output of the default IO device; paths absolute while the program runs.
class TargetVhdlConfig : public TargetHdlConfig
{
};

} // namespace nsModAsmFe

#endif // TARGETVHDLCONFIG_H
