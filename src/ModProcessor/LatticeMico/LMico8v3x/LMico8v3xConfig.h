#ifndef LMICO8V3XCONFIG_H
#define LMICO8V3XCONFIG_H

#include <QString>

namespace nsLMico8v3x
{

/// The Mico8 settings: instruction-memory layout, registers, scratch pad and
/// clock. One record lives in the processor plug-in; the project, the
/// settings page and the processor directives of a run write it, the
/// simulator copies it. A plain value record.
class LMico8v3xConfig
{
public:
    int pageSize = 1024;      ///< instruction-memory page size in instructions
    int pageCount = 1;        ///< instruction-memory pages
    bool sharedHigh = true;   ///< the shared range lies at the top of each page
    int intVectorAddr = 0;    ///< interrupt vector, in-page address
    int regCount = 32;        ///< 16 or 32
    int scrpdSize = 32;       ///< internal scratch pad in bytes
    QString scrpdIODev;       ///< IO device holding the scratch pad's initial values
    double clkFreq = 80000000; ///< hertz
    int instrClkCnt = 2;      ///< clock cycles per instruction
};

} // namespace nsLMico8v3x

#endif // LMICO8V3XCONFIG_H
