#ifndef TARGETVERILOGCONFIG_H
#define TARGETVERILOGCONFIG_H

#include "ModAsmFe/TargetConfig.h"

namespace nsModAsmFe
{

/// Verilog output of the default IO device; paths absolute while the program runs.
class TargetVerilogConfig : public TargetHdlConfig
{
};

} // namespace nsModAsmFe

#endif // TARGETVERILOGCONFIG_H
