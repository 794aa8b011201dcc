#ifndef XPBLZE3_H
#define XPBLZE3_H

#include "ModProcessor/ModProcessorIf.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Config.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeActions/XPBlzeActionsSim.h"

#include <QObject>

namespace nsXPBlze3
{

class XPBlze3AsmBe;
class XPBlze3ConfigWidget;
class XPBlze3SimCtrl;

/// The "Xilinx PicoBlaze 3" processor plug-in. It is its own settings record;
/// while it is the project's processor it is the assembler's back end (the
/// stages go to its XPBlze3AsmBe) and offers the simulator actions.
class XPBlze3 : public QObject, public nsModProcessor::ProcPluginIf, public XPBlze3Config
{
    Q_OBJECT

public:
    XPBlze3();
    ~XPBlze3() override;

    // ProcPluginIf
    QString processorName() override { return QStringLiteral("Xilinx PicoBlaze 3"); }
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
    /// The PicoBlaze 3 has no register banks.
    QHash<QString, int>* regBankNames() override { return nullptr; }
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

    XPBlze3AsmBe* asmBe() const { return backend; }
    nsXPBlze::XPBlzeActionsSim* actionsSim() const { return actions; }
    XPBlze3SimCtrl* simCtrl() const { return simControl; }

public slots:
    void handleActionsSim(nsXPBlze::XPBlzeActionsSim::eAction_t action);

private:
    void setSimHooks();

    nsXPBlze::XPBlzeActionsSim* actions = nullptr;
    XPBlze3ConfigWidget* cfgWidget = nullptr;
    XPBlze3AsmBe* backend = nullptr;
    XPBlze3SimCtrl* simControl = nullptr;
};

} // namespace nsXPBlze3

#endif // XPBLZE3_H
