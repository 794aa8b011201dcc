#ifndef TARGETMEMCONFIG_H
#define TARGETMEMCONFIG_H

#include <QString>

namespace nsModAsmFe
{

/// MEM output of the default IO device.
class TargetMemConfig
{
public:
    QString outputFile;
    /// List every word (true) or only the set words with address lines.
    /// On by default: a complete image is what the FPGA tools load most simply.
    bool gapStuffingEn = true;
    bool en = false;
    bool writeFileEventBut1 = true;
    bool writeFileEventBut2 = true;
    bool writeFileEventSave = false;
};

} // namespace nsModAsmFe

#endif // TARGETMEMCONFIG_H
