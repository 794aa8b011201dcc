#ifndef XPBLZE6_H
#define XPBLZE6_H

#include "ModProcessor/ModProcessorIf.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Config.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeActions/XPBlzeActionsSim.h"

#include <QObject>

namespace nsXPBlze6
{

class XPBlze6AsmBe;
class XPBlze6ConfigWidget;
class XPBlze6SimCtrl;

/// The "Xilinx PicoBlaze 6" processor plug-in. It is its own settings record;
/// while it is the project's processor it is the assembler's back end (the
/// stages go to its XPBlze6AsmBe) and offers the simulator actions.
class XPBlze6 : public QObject, public nsModProcessor::ProcPluginIf, public XPBlze6Config
{
    Q_OBJECT

public:
    /// The largest clock the project key holds, in Hz (whole Hz in a signed
    /// 32-bit integer, rounded down to 10 kHz as the settings widget shows it).
    static constexpr double maxClkFreq = 2147480000.0;

    XPBlze6();
    ~XPBlze6() override;

    // ProcPluginIf
    QString processorName() override { return QStringLiteral("Xilinx PicoBlaze 6"); }
    void modInit() override;
    void modInitIntermod() override;
    void modExitIntermod() override;
    void modExit() override;
    nsModProcessor::ProcConfigPluginIf* configWidget() override;
    void configWidgetSetConfig() override;
    void configWidgetFetchConfig() override;
    bool configWidgetCloseRequest() override;
    void configWidgetClose() override;
    void rdCfg() override;
    void wrCfg() override;
    bool simAction(int action) override;
    QVariantMap simState() override;
    bool simStopForExit() override;

    // ModAsmFePluginIfBackend
    QString processorDefine() override;
    QHash<QString, int>* regNames() override;
    QHash<QString, int>* regBankNames() override;
    bool assembleStage1() override;
    bool assembleStage2() override;
    void setAssembled(bool assembled) override;
    int beConfig() override { return pageSize; }

    // ModActionPluginIf
    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    // ModGuiPluginIf: nothing placed by the plug-in itself.
    void removeWidgetRequest(QWidget* widget) override { Q_UNUSED(widget) }
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override
    {
        Q_UNUSED(location) Q_UNUSED(owner) Q_UNUSED(widget)
    }

    XPBlze6AsmBe* asmBe() const { return backend; }
    nsXPBlze::XPBlzeActionsSim* actionsSim() const { return actions; }
    XPBlze6SimCtrl* simCtrl() const { return simControl; }

public slots:
    void handleActionsSim(nsXPBlze::XPBlzeActionsSim::eAction_t action);

private:
    void setSimHooks();

    nsXPBlze::XPBlzeActionsSim* actions = nullptr;
    XPBlze6ConfigWidget* cfgWidget = nullptr;
    XPBlze6AsmBe* backend = nullptr;
    XPBlze6SimCtrl* simControl = nullptr;
};

} // namespace nsXPBlze6

#endif // XPBLZE6_H
