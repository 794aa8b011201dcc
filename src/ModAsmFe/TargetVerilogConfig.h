#ifndef TARGETVERILOGCONFIG_H
#define TARGETVERILOGCONFIG_H

#include <QString>

namespace nsModAsmFe
{

/// Verilog output of the default IO device; paths absolute while the program runs.
class TargetVerilogConfig
{
public:
    QString entityName;
    QString templateFile;
    QString outputFile;
    bool en = false;
    bool writeFileEventBut1 = true;
    bool writeFileEventBut2 = true;
    bool writeFileEventSave = false;
};

} // namespace nsModAsmFe

#endif // TARGETVERILOGCONFIG_H
