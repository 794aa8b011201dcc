#ifndef TARGETHEXCONFIG_H
#define TARGETHEXCONFIG_H

#include <QString>

namespace nsModAsmFe
{

/// HEX output of the default IO device.
class TargetHexConfig
{
public:
    QString outputFile;
    bool en = false;
    bool writeFileEventBut1 = true;
    bool writeFileEventBut2 = true;
    bool writeFileEventSave = false;
};

} // namespace nsModAsmFe

#endif // TARGETHEXCONFIG_H
