// The IO devices of a run, built from the IODEV SET directives.
#include "ModAsmFe/ModAsmFe.h"

namespace nsModAsmFe
{

bool ModAsmFe::setupIODevs()
{
    // The devices with their images come with the IO device setup; until then
    // a run has none.
    return true;
}

} // namespace nsModAsmFe
