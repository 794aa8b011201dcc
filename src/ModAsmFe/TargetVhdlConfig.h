#ifndef TARGETVHDLCONFIG_H
#define TARGETVHDLCONFIG_H

#include <QString>

namespace nsModAsmFe
{

/// VHDL output of the default IO device; paths absolute while the program runs.
class TargetVhdlConfig
{
public:
    bool en = false;
    QString entityName;
    QString templateFile;
    QString outputFile;
    bool writeFileEventBut1 = true;
    bool writeFileEventBut2 = true;
    bool writeFileEventSave = false;
};

} // namespace nsModAsmFe

#endif // TARGETVHDLCONFIG_H
