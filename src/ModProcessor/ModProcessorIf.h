#ifndef MODPROCESSORIF_H
#define MODPROCESSORIF_H

// What a processor plug-in offers the processor module, and the two small
// interfaces between the "Processor" settings page and the plug-ins'
// settings widgets.

#include "ModAction/ModActionIf.h"
#include "ModAsmFe/ModAsmFeIf.h"
#include "ModCfgApp/ModCfgAppIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPrj/ModPrjIf.h"

#include <QString>
#include <QVariantMap>

class QWidget;

namespace nsModProcessor
{

class ProcConfigPluginIf;

/// Implemented by the "Processor" settings page for the settings widgets.
class ProcConfigHookIf
{
public:
    virtual ~ProcConfigHookIf() {}
    /// The help reference the widget reports has changed.
    virtual void setWidgetHelpChanged() = 0;
    /// The record behind `widget` changed outside the settings dialog (an
    /// assembly run's SET directives and memory layout); `widget` is the
    /// settings widget of the processor whose record it is.
    virtual void configChanged(ProcConfigPluginIf* widget) = 0;
};

/// A processor's settings widget as the "Processor" page sees it.
class ProcConfigPluginIf
{
public:
    virtual ~ProcConfigPluginIf() {}
    /// Called once, after `hook` is set and before widget().
    virtual void initWidget() = 0;
    virtual QWidget* widget() = 0;
    /// A "pageId://" reference of the processor's settings help.
    virtual QString widgetHelpRef() = 0;
    /// Shows the values of a default-constructed settings record.
    virtual void setDefaultConfig() = 0;

    ProcConfigHookIf* hook = nullptr;
};

/// A processor plug-in. The processor module drives its life cycle and
/// registers it with the module services while it is the project's processor:
/// in modInit() it has no service pointer yet, in modInitIntermod() and
/// modExitIntermod() it has all seven, in modExit() none.
class ProcPluginIf : public ModMsgPluginIf,
    public ModGuiPluginIf,
    public ModEditorPluginIf,
    public ModActionPluginIf,
    public ModAsmFePluginIfBackend,
    public ModCfgAppPluginIfInterMod,
    public ModPrjPluginIfInterMod
{
public:
    ~ProcPluginIf() override {}

    /// Also the back end's processorName().
    QString processorName() override = 0;
    virtual void modInit() = 0;
    virtual void modInitIntermod() = 0;
    virtual void modExitIntermod() = 0;
    virtual void modExit() = 0;

    /// The settings widget, created on the first call and kept until configWidgetClose().
    virtual ProcConfigPluginIf* configWidget() = 0;
    /// Settings record into the widget, if the widget exists.
    virtual void configWidgetSetConfig() = 0;
    /// Widget values into the settings record, if the widget exists.
    virtual void configWidgetFetchConfig() = 0;
    /// The record changed while the widget is shown: the widget shows each
    /// changed value the user has not changed there.
    virtual void configWidgetUpdateConfig() {}
    /// Whether the settings dialog may close with apply; a refusal tells the user why.
    virtual bool configWidgetCloseRequest() = 0;
    virtual void configWidgetClose() = 0;

    /// Project settings into the settings record, and back.
    virtual void rdCfg() = 0;
    virtual void wrCfg() = 0;

    /// Scripts: triggers entry `action` of the "Simulator" group as a click
    /// would (a run returns when it has ended); false when the entry is
    /// unknown or disabled. During a run a run or a step stops it, as a
    /// click on the run's own entry does. A processor without a simulator
    /// has none.
    virtual bool simAction(int action)
    {
        Q_UNUSED(action)
        return false;
    }
    /// Scripts: the simulator's state (program counter, page, bank, registers,
    /// flags, interrupt state, clock count, call-stack depth); empty without one.
    virtual QVariantMap simState() { return QVariantMap(); }
};

} // namespace nsModProcessor

#endif // MODPROCESSORIF_H
