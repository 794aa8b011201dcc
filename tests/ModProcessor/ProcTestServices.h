#ifndef PROCTESTSERVICES_H
#define PROCTESTSERVICES_H

// The services a processor plug-in is registered with, each writing its
// registrations of plug-ins into one shared log ("gui:register", ...).

#include "ModAsmFe/ModAsmFeIf.h"
#include "ModConfig/ModConfigIf.h"

#include "FakeEditor.h"
#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"

#include <QStringList>

class RecGui : public FakeGui
{
public:
    using FakeGui::registerPlugin;
    using FakeGui::unregisterPlugin;
    void registerPlugin(ModGuiPluginIf* p) override { *log << "gui:register"; FakeGui::registerPlugin(p); }
    void unregisterPlugin(ModGuiPluginIf* p) override { *log << "gui:unregister"; FakeGui::unregisterPlugin(p); }
    QStringList* log = nullptr;
};

class RecMsg : public FakeMsg
{
public:
    using FakeMsg::registerPlugin;
    using FakeMsg::unregisterPlugin;
    void registerPlugin(ModMsgPluginIf* p) override { *log << "msg:register"; FakeMsg::registerPlugin(p); }
    void unregisterPlugin(ModMsgPluginIf* p) override { *log << "msg:unregister"; FakeMsg::unregisterPlugin(p); }
    QStringList* log = nullptr;
};

class RecEditor : public FakeEditor
{
public:
    using FakeEditor::registerPlugin;
    using FakeEditor::unregisterPlugin;
    void registerPlugin(ModEditorPluginIf* p) override { *log << "editor:register"; FakeEditor::registerPlugin(p); }
    void unregisterPlugin(ModEditorPluginIf* p) override
    {
        *log << "editor:unregister";
        FakeEditor::unregisterPlugin(p);
    }
    QStringList* log = nullptr;
};

class RecAction : public FakeAction
{
public:
    using FakeAction::registerPlugin;
    using FakeAction::unregisterPlugin;
    void registerPlugin(ModActionPluginIf* p) override { *log << "action:register"; FakeAction::registerPlugin(p); }
    void unregisterPlugin(ModActionPluginIf* p) override
    {
        *log << "action:unregister";
        FakeAction::unregisterPlugin(p);
    }
    QStringList* log = nullptr;
};

class RecCfgApp : public FakeCfgApp
{
public:
    using FakeCfgApp::registerPlugin;
    using FakeCfgApp::unregisterPlugin;
    void registerPlugin(ModCfgAppPluginIfInterMod* p) override
    {
        *log << "cfgapp:register";
        FakeCfgApp::registerPlugin(p);
    }
    void unregisterPlugin(ModCfgAppPluginIfInterMod* p) override
    {
        *log << "cfgapp:unregister";
        FakeCfgApp::unregisterPlugin(p);
    }
    QStringList* log = nullptr;
};

class RecPrj : public FakePrj
{
public:
    using FakePrj::registerPlugin;
    using FakePrj::unregisterPlugin;
    void registerPlugin(ModPrjPluginIfInterMod* p) override { *log << "prj:register"; FakePrj::registerPlugin(p); }
    void unregisterPlugin(ModPrjPluginIfInterMod* p) override
    {
        *log << "prj:unregister";
        FakePrj::unregisterPlugin(p);
    }
    QStringList* log = nullptr;
};

/// An assembler service that only binds back ends.
class RecAsmFe : public ModAsmFeHookIf
{
public:
    void registerPlugin(ModAsmFePluginIfInterMod* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModAsmFePluginIfInterMod* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModAsmFePluginIf* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModAsmFePluginIf* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModAsmFePluginIfBackend* p) override
    {
        *log << "asmfe:register";
        if (p) {
            p->hook = this;
            backend = p;
        }
    }
    void unregisterPlugin(ModAsmFePluginIfBackend* p) override
    {
        *log << "asmfe:unregister";
        if (p) {
            p->hook = nullptr;
            backend = nullptr;
        }
    }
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

    ModAsmFePluginIfBackend* backend = nullptr;
    QStringList* log = nullptr;
};

/// The settings dialog as a page sees it: which help it was asked to show.
class RecPageHook : public nsModConfig::ModConfigPageHookIf
{
public:
    void showDialogPageHelp(nsModConfig::ModConfigPagePluginIf* page) override
    {
        helpShown << (page ? page->pageHelpRef() : QString());
    }
    QStringList helpShown;
};

#endif // PROCTESTSERVICES_H
