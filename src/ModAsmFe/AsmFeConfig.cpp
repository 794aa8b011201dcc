/*
 * Creates the settings record with its default values and owns the four output target records from
 * construction to destruction.
 */
#include "ModAsmFe/AsmFeConfig.h"

#include "ModAsmFe/TargetHexConfig.h"
#include "ModAsmFe/TargetMemConfig.h"
#include "ModAsmFe/TargetVerilogConfig.h"
#include "ModAsmFe/TargetVhdlConfig.h"

namespace nsModAsmFe
{

AsmFeConfig::AsmFeConfig()
    : defaultCharset(QStringLiteral("UTF-8")),
      behaviorCharset(1),
      behaviorEqu(1),
      behaviorSet(1),
      behaviorChkIntVector(1),
      targetVhdl(new TargetVhdlConfig),
      targetVerilog(new TargetVerilogConfig),
      targetMem(new TargetMemConfig),
      targetHex(new TargetHexConfig)
{
}

// Defined here because delete needs the complete target types, which the header only
// forward-declares.
AsmFeConfig::~AsmFeConfig()
{
    delete targetVhdl;
    delete targetVerilog;
    delete targetMem;
    delete targetHex;
}

} // namespace nsModAsmFe
