#include "ModAsmFe/ModAsmFe.h"
namespace nsModAsmFe
{
bool ModAsmFe::syntacticsCheckSet() { return true; }
bool ModAsmFe::syntacticsCheckLabel() { return true; }
bool ModAsmFe::syntacticsCheckEquNames() { return true; }
bool ModAsmFe::syntacticsCheckEquArguments() { return true; }
bool ModAsmFe::syntacticsCheckOpcode() { return true; }
void ModAsmFe::usageCheck() {}
} // namespace nsModAsmFe
namespace nsModAsmFe
{
bool ModAsmFe::syntacticsCheckEquArgument(Equ*) { return false; }
} // namespace nsModAsmFe
