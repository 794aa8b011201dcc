#ifndef LMICO8V3X_H
#define LMICO8V3X_H

#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfig.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"
#include "ModProcessor/LatticeMico/LMicoActions/LMicoActionsSim.h"
#include "ModProcessor/ModProcessorIf.h"
#include "ModProcessor/ProcCommon/ProcSimCommands.h"

#include <QObject>
#include <QWidget>

namespace nsLMico8v3x
{

class LMico8v3xAsmBe;
class LMico8v3xConfigWidget;
class LMico8v3xSim;

/// The processor "Lattice Mico8 v3.x": the assembler back end behind the
/// front end's back-end calls, the processor's project keys, its part of the
/// "Processor" settings page and the simulator with its actions. The
/// settings record lives here for the whole program run.
class LMico8v3x : public QObject, public nsModProcessor::ProcPluginIf, public LMico8v3xConfig
{
    Q_OBJECT

public:
    LMico8v3x();
    ~LMico8v3x() override;

    LMico8v3x(const LMico8v3x&) = delete;
    LMico8v3x& operator=(const LMico8v3x&) = delete;

    // ProcPluginIf
    QString processorName() override;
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
    void rdCfg() override;
    void wrCfg() override;

    // ModGuiPluginIf
    void removeWidgetRequest(QWidget*) override {}
    void setFocus(ModGuiHookIf::eLocation_t, ModGuiPluginIf*, QWidget*) override {}

    // ModActionPluginIf: the simulator actions in the "Simulator" class.
    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    // ModAsmFePluginIfBackend
    QString processorDefine() override;
    QHash<QString, int>* regNames() override;
    QHash<QString, int>* regBankNames() override { return nullptr; }
    bool assembleStage1() override;
    bool assembleStage2() override;
    void setAssembled(bool) override;
    int beConfig() override { return pageSize; }

    /// The settings record (tests and the simulator read it).
    LMico8v3xConfig* config() { return this; }
    LMico8v3xAsmBe* backend() const { return asmBe; }
    LMico8v3xSim* simulator() const { return sim; }
    nsLMico::LMicoActionsSim* simActions() const { return actionsSim; }

    // ProcPluginIf: script access to the simulator.
    bool simAction(int action) override;
    QVariantMap simState() override;

private slots:
    void simEnableDisable();
    void simDisable();
    void setPcFromCursor();
    void simRst();
    void setBaseDec();
    void setBaseHex();
    void setBaseOct();

private:
    /// After a reload: the run and step commands follow its result.
    void simReload();
    /// The run and step commands (1 to 6) come with the instruction execution;
    /// until then they stay disabled.
    void setStepActionsEnabled(bool enabled);
    /// Run, next line, to end of call, to cursor: only the own command stays
    /// enabled meanwhile, a second trigger of any of them stops the run.
    void runCommand(nsLMico::LMicoActionsSim::eAction_t action);
    /// What a simulator entry does, on the stack as a simulator command.
    void dispatch(int action);
    /// A single step: on the stack like a run, for its page-choice dialog runs events.
    void stepCommand();
    /// A command that executes instructions has returned (the run depth is
    /// already down): a pending disable happens now; after a run the commands
    /// come back, without the steps when a reload was refused meanwhile.
    void commandReturned(bool run);
    /// Every command but the current base's own.
    void enableAll();
    /// Unregisters and deletes the simulator; never during a run.
    void destroySim();
    /// The simulator entries' commands, as every processor's control has them.
    nsProc::ProcSimCommands commands;
    /// The plug-in went inactive during a run: the simulator goes once the run returned.
    bool disablePending = false;
    bool reloadRefusedInRun = false;
    LMico8v3xSim::eBase_t base = LMico8v3xSim::eBaseHex;

    nsLMico::LMicoActionsSim* actionsSim = nullptr;
    LMico8v3xConfigWidget* cfgWidget = nullptr;
    LMico8v3xAsmBe* asmBe = nullptr;
    LMico8v3xSim* sim = nullptr;
};

} // namespace nsLMico8v3x

#endif // LMICO8V3X_H
