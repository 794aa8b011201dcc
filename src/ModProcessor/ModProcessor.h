#ifndef MODPROCESSOR_H
#define MODPROCESSOR_H

#include "ModAction/ModActionIf.h"
#include "ModAsmFe/ModAsmFeIf.h"
#include "ModCfgApp/ModCfgAppIf.h"
#include "ModConfig/ModConfigIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModProcessor/ProcConfig.h"
#include "ModScript/ModScriptIf.h"

#include <QObject>

namespace nsModProcessor
{

class ProcConfigPage;
class ProcList;
class ProcPluginIf;

/// Keeps the open project's choice of processor and makes that plug-in the
/// active processor: the assembler's back end, the owner of the "Simulator"
/// actions and the keeper of its own project settings.
class ModProcessor : public QObject,
    public ModPluginIf,
    public ModMsgPluginIf,
    public ModConfigPluginIfDflt,
    public ModPrjPluginIf,
    public ModGuiPluginIf,
    public ModScriptPluginIf,
    public ModCfgAppPluginIfInterMod,
    public ModEditorPluginIfInterMod,
    public ModAsmFePluginIfInterMod,
    public ModActionPluginIfInterMod,
    public ProcConfig
{
    Q_OBJECT
    // Script calls that begin work, refused once the program's end is due.
    Q_CLASSINFO("scriptWork", "simAction")

public:
    explicit ModProcessor(QObject* parent);
    /// Uses the given processor list (taken over) instead of the built-in one.
    ModProcessor(QObject* parent, ProcList* list);
    ~ModProcessor() override;

    // ModPluginIf
    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override;
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override {}

    // ModPrjPluginIf
    void prjOpen() override;
    void prjOpened() override {}
    void prjSave() override;
    void prjClose() override;

    // ModConfigPluginIf
    nsModConfig::ModConfigPagePluginIf* configPage(int index) override;
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) override;
    bool configPageCloseRequest() override;
    void configPageClose(bool apply) override;
    void configPageUpdate(nsModConfig::ModConfigPagePluginIf* page) override;
    void configPagesClosed(bool apply) override { Q_UNUSED(apply) }

    // ModGuiPluginIf: the module places no widgets of its own.
    void removeWidgetRequest(QWidget*) override {}
    void setFocus(ModGuiHookIf::eLocation_t, ModGuiPluginIf*, QWidget*) override {}

    ProcList* processorList() const { return procList; }
    /// The active processor; null when none is.
    ProcPluginIf* activeProcessor() const { return active; }

    // Script object "processor": the active processor's simulator.
    /// Triggers that "Simulator" entry as a click would; false when it did
    /// nothing: without an active processor, when the entry is disabled, or
    /// when the command would return at once (the program ends).
    Q_INVOKABLE bool simAction(int action);
    /// The simulator's state; empty without a simulator.
    Q_INVOKABLE QVariantMap simState();

private:
    /// Deactivates the active processor and activates `next` (may be null);
    /// nothing when `next` already is the active one.
    void setupProcessorIf(ProcPluginIf* next);
    void deactivate(ProcPluginIf* plugin);
    void activate(ProcPluginIf* plugin);

    ProcList* procList;
    ProcConfigPage* page = nullptr;
    ProcPluginIf* active = nullptr;
};

} // namespace nsModProcessor

#endif // MODPROCESSOR_H
