#ifndef XPBLZEPLUGIN_H
#define XPBLZEPLUGIN_H

#include "ModProcessor/ModProcessorIf.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeActions/XPBlzeActionsSim.h"

class QObject;

namespace nsXPBlze
{

/// What the PicoBlaze 6 and PicoBlaze 3 plug-ins share: the plug-in is its own
/// settings record (`Config`), forwards the assembler stages to its back end
/// (`AsmBe`), offers the settings widget (`ConfigWidget`) and leaves the
/// simulator to its control (`SimCtrl`), to which the simulator actions are
/// connected. A plug-in adds its name and its project keys.
/// The member functions are defined in XPBlzePluginImpl.h, which only the
/// plug-in sources include; each of them instantiates its own variant there.
template <class Config, class AsmBe, class ConfigWidget, class SimCtrl>
class XPBlzePlugin : public nsModProcessor::ProcPluginIf, public Config
{
public:
    ~XPBlzePlugin() override;

    // ProcPluginIf
    void modInit() override;
    void modInitIntermod() override;
    void modExitIntermod() override;
    void modExit() override;
    nsModProcessor::ProcConfigPluginIf* configWidget() override;
    void configWidgetSetConfig() override;
    void configWidgetFetchConfig() override;
    void configWidgetUpdateConfig() override;
    bool configWidgetCloseRequest() override;
    void configWidgetClose() override;
    bool simAction(int action) override;
    QVariantMap simState() override;

    // ModAsmFePluginIfBackend
    QString processorDefine() override;
    QHash<QString, int>* regNames() override;
    bool assembleStage1() override;
    bool assembleStage2() override;
    void setAssembled(bool assembled) override;
    int beConfig() override { return Config::pageSize; }

    // ModActionPluginIf
    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    // ModGuiPluginIf: nothing placed by the plug-in itself.
    void removeWidgetRequest(QWidget* widget) override { Q_UNUSED(widget) }
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override
    {
        Q_UNUSED(location) Q_UNUSED(owner) Q_UNUSED(widget)
    }

    AsmBe* asmBe() const { return backend; }
    XPBlzeActionsSim* actionsSim() const { return actions; }
    SimCtrl* simCtrl() const { return simControl; }

protected:
    /// `owner` is the plug-in's QObject; it becomes the simulator control's parent.
    explicit XPBlzePlugin(QObject* owner);

    /// Whether the page size of a run fits the processor; a refusal reports it.
    virtual bool acceptPageSize(int runPageSize)
    {
        Q_UNUSED(runPageSize)
        return true;
    }

private:
    void setSimHooks();

    XPBlzeActionsSim* actions = nullptr;
    ConfigWidget* cfgWidget = nullptr;
    AsmBe* backend = nullptr;
    SimCtrl* simControl = nullptr;
};

} // namespace nsXPBlze

#endif // XPBLZEPLUGIN_H
