#ifndef MODASMFEIF_H
#define MODASMFEIF_H

#include <QHash>
#include <QString>

class ModAsmFePluginIf;
class ModAsmFePluginIfInterMod;
class ModAsmFePluginIfBackend;

namespace nsModAsmFe
{
class AsmFeFileHndlr;
class AsmFeMsgHndlr;
class AsmFeParseArg;
class EquList;
class IODevList;
class LabelList;
class OpcodeList;
class OrgList;
class SetList;
} // namespace nsModAsmFe

/// The assembler front-end service: how the processor module, the back ends
/// and the simulators reach the results of the last assembly run.
/// Every pointer handed out is owned by the front end and stays the same
/// for its whole life; callers may keep it but never delete it.
class ModAsmFeHookIf
{
public:
    virtual ~ModAsmFeHookIf() {}

    virtual void registerPlugin(ModAsmFePluginIfInterMod* plugin) = 0;
    virtual void unregisterPlugin(ModAsmFePluginIfInterMod* plugin) = 0;
    virtual void registerPlugin(ModAsmFePluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModAsmFePluginIf* plugin) = 0;
    /// Binds the processor's back end (at most one at a time).
    virtual void registerPlugin(ModAsmFePluginIfBackend* plugin) = 0;
    virtual void unregisterPlugin(ModAsmFePluginIfBackend* plugin) = 0;

    virtual nsModAsmFe::LabelList* labelList() = 0;
    virtual nsModAsmFe::EquList* equList() = 0;
    virtual nsModAsmFe::OrgList* orgList() = 0;
    virtual nsModAsmFe::SetList* setList() = 0;
    virtual nsModAsmFe::OpcodeList* opcodeList() = 0;
    virtual nsModAsmFe::IODevList* ioDevList() = 0;

    /// A SET directive overriding a settings-page value is an error.
    virtual bool setOverwriteBehaviorError() = 0;
    /// A SET directive overriding a settings-page value is a warning.
    virtual bool setOverwriteBehaviorWarning() = 0;
    /// Whether the last run (or the running one, so far) succeeded.
    virtual bool isAssembled() = 0;
    /// Copies the run's instruction-memory layout; returns isAssembled(),
    /// the values describe a run only when that is true.
    virtual bool instMemConfig(int* pageSize, int* pageCount, bool* sharedHigh) = 0;

    virtual nsModAsmFe::AsmFeFileHndlr* fileHndlr() = 0;
    virtual nsModAsmFe::AsmFeMsgHndlr* msgHndlr() = 0;
    virtual nsModAsmFe::AsmFeParseArg* parseArg() = 0;

    /// No instruction at the interrupt vector: 0 error, 1 warning, 2 no check.
    virtual int asmBehaviorChkIntVector() = 0;
};

/// A module that uses the front end; taken from the module list.
class ModAsmFePluginIf
{
public:
    virtual ~ModAsmFePluginIf() {}
    ModAsmFeHookIf* hook = nullptr;
};

/// An object that is not a module (processor module, back ends, simulators);
/// registration only hands over the service pointer.
class ModAsmFePluginIfInterMod
{
public:
    virtual ~ModAsmFePluginIfInterMod() {}
    ModAsmFeHookIf* hook = nullptr;
};

/// A processor's assembler back end.
class ModAsmFePluginIfBackend
{
public:
    virtual ~ModAsmFePluginIfBackend() {}

    /// Display name, e.g. "Xilinx PicoBlaze 6".
    virtual QString processorName() = 0;
    /// The define selecting processor code and the namespace of the
    /// processor's SET directives, e.g. "PROC::XPBLZE6".
    virtual QString processorDefine() = 0;
    /// Register name to number; null when the processor names no registers.
    /// The front end copies the table.
    virtual QHash<QString, int>* regNames() = 0;
    /// Register-bank name to number; null when there are no banks.
    virtual QHash<QString, int>* regBankNames() = 0;
    /// Encodes every instruction of the run; false ends the run.
    virtual bool assembleStage1() = 0;
    /// Checks the finished IO devices; false ends the run.
    virtual bool assembleStage2() = 0;
    /// Told once at the end of every run with its result.
    virtual void setAssembled(bool assembled) = 0;
    /// Default instruction-memory page size in words.
    virtual int beConfig() = 0;

    ModAsmFeHookIf* hook = nullptr;
};

#endif // MODASMFEIF_H
