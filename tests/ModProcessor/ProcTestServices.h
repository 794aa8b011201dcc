#ifndef PROCTESTSERVICES_H
#define PROCTESTSERVICES_H

// The services a processor plug-in is registered with, each writing its
// registrations of plug-ins into one shared log ("gui:register", ...), and
// all of them bound to a processor module.

#include "ModAsmFe/ModAsmFeIf.h"
#include "ModConfig/ModConfigIf.h"
#include "ModProcessor/ModProcessor.h"

#include "FakeEditor.h"
#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"
#include "StandInAsmFe.h"

#include <QStringList>

/// The stand-in service `Fake` that also logs "<service>:register" and
/// "<service>:unregister" when a plug-in of the interface `Plugin` binds.
template <class Fake, class Plugin>
class Recording : public Fake
{
public:
    explicit Recording(const QString& service) : name(service) {}
    using Fake::registerPlugin;
    using Fake::unregisterPlugin;
    void registerPlugin(Plugin* p) override
    {
        *log << name + QStringLiteral(":register");
        Fake::registerPlugin(p);
    }
    void unregisterPlugin(Plugin* p) override
    {
        *log << name + QStringLiteral(":unregister");
        Fake::unregisterPlugin(p);
    }
    QStringList* log = nullptr;

private:
    QString name;
};

struct RecGui : Recording<FakeGui, ModGuiPluginIf> {
    RecGui() : Recording(QStringLiteral("gui")) {}
};
struct RecMsg : Recording<FakeMsg, ModMsgPluginIf> {
    RecMsg() : Recording(QStringLiteral("msg")) {}
};
struct RecEditor : Recording<FakeEditor, ModEditorPluginIf> {
    RecEditor() : Recording(QStringLiteral("editor")) {}
};
struct RecAction : Recording<FakeAction, ModActionPluginIf> {
    RecAction() : Recording(QStringLiteral("action")) {}
};
struct RecCfgApp : Recording<FakeCfgApp, ModCfgAppPluginIfInterMod> {
    RecCfgApp() : Recording(QStringLiteral("cfgapp")) {}
};
struct RecPrj : Recording<FakePrj, ModPrjPluginIfInterMod> {
    RecPrj() : Recording(QStringLiteral("prj")) {}
};

/// An assembler service that only binds back ends.
class RecAsmFe : public nsTestSupport::StandInAsmFe
{
public:
    using StandInAsmFe::registerPlugin;
    using StandInAsmFe::unregisterPlugin;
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

    ModAsmFePluginIfBackend* backend = nullptr;
    QStringList* log = nullptr;
};

/// Every service a processor module binds, each logging into `log`; bind()
/// sets a module's hooks to them. `AsmFe` is the assembler service.
template <class AsmFe = RecAsmFe>
struct ProcServices {
    ProcServices()
    {
        for (QStringList** l : {&gui.log, &msg.log, &editor.log, &action.log, &cfgApp.log, &prj.log, &asmFe.log})
            *l = &log;
    }
    ProcServices(const ProcServices&) = delete;
    ProcServices& operator=(const ProcServices&) = delete;

    void bind(nsModProcessor::ModProcessor* mod)
    {
        mod->ModMsgPluginIf::hook = &msg;
        mod->ModPrjPluginIf::hook = &prj;
        mod->ModGuiPluginIf::hook = &gui;
        mod->ModScriptPluginIf::hook = &script;
        mod->ModCfgAppPluginIfInterMod::hook = &cfgApp;
        mod->ModEditorPluginIfInterMod::hook = &editor;
        mod->ModAsmFePluginIfInterMod::hook = &asmFe;
        mod->ModActionPluginIfInterMod::hook = &action;
    }

    QStringList log;
    RecGui gui;
    RecMsg msg;
    RecEditor editor;
    RecAction action;
    RecCfgApp cfgApp;
    RecPrj prj;
    AsmFe asmFe;
    FakeScript script;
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
