#ifndef STANDINASMFE_H
#define STANDINASMFE_H

// The base of the assembler-service stand-ins: binds plug-ins of every kind to
// itself and otherwise answers as a service that has nothing (no lists, no
// files, no run). A stand-in overrides what its tests need.

#include "ModAsmFe/ModAsmFeIf.h"

namespace nsTestSupport
{

class StandInAsmFe : public ModAsmFeHookIf
{
public:
    void registerPlugin(ModAsmFePluginIfInterMod* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModAsmFePluginIfInterMod* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModAsmFePluginIf* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModAsmFePluginIf* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModAsmFePluginIfBackend* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModAsmFePluginIfBackend* p) override { if (p) p->hook = nullptr; }
    nsModAsmFe::LabelList* labelList() override { return nullptr; }
    nsModAsmFe::EquList* equList() override { return nullptr; }
    nsModAsmFe::OrgList* orgList() override { return nullptr; }
    nsModAsmFe::SetList* setList() override { return nullptr; }
    nsModAsmFe::OpcodeList* opcodeList() override { return nullptr; }
    nsModAsmFe::IODevList* ioDevList() override { return nullptr; }
    bool setOverwriteBehaviorError() override { return false; }
    bool setOverwriteBehaviorWarning() override { return false; }
    bool isAssembled() override { return false; }
    bool instMemConfig(int*, int*, bool*) override { return false; }
    nsModAsmFe::AsmFeFileHndlr* fileHndlr() override { return nullptr; }
    nsModAsmFe::AsmFeMsgHndlr* msgHndlr() override { return nullptr; }
    nsModAsmFe::AsmFeParseArg* parseArg() override { return nullptr; }
    int asmBehaviorChkIntVector() override { return 0; }
};

} // namespace nsTestSupport

#endif // STANDINASMFE_H
