#ifndef ASMFECONFIG_H
#define ASMFECONFIG_H

#include <QString>

namespace nsModAsmFe
{

class TargetHexConfig;
class TargetMemConfig;
class TargetVerilogConfig;
class TargetVhdlConfig;

/// The assembler's settings; a base of the front-end module, so everything
/// that reads the module's settings sees this one record. All but
/// behaviorChkIntVector is project data.
class AsmFeConfig
{
public:
    AsmFeConfig();
    ~AsmFeConfig();
    AsmFeConfig(const AsmFeConfig&) = delete;
    AsmFeConfig& operator=(const AsmFeConfig&) = delete;

    /// Codec of string literals without charset attribute.
    QString defaultCharset;
    /// String without charset: 0 error, 1 warning and default charset, 2 default charset silently.
    int behaviorCharset;
    /// EQU defined again: 0 error, 1 warning and replace, 2 replace silently.
    int behaviorEqu;
    /// SET overriding a settings-page value: 0 error, 1 warning, 2 silent.
    int behaviorSet;
    /// No instruction at the interrupt vector: 0 error, 1 warning, 2 no check.
    int behaviorChkIntVector;
    TargetVhdlConfig* targetVhdl;
    TargetVerilogConfig* targetVerilog;
    TargetMemConfig* targetMem;
    TargetHexConfig* targetHex;
};

} // namespace nsModAsmFe

#endif // ASMFECONFIG_H
