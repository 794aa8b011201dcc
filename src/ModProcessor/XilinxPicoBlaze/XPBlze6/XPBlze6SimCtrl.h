#ifndef XPBLZE6SIMCTRL_H
#define XPBLZE6SIMCTRL_H

#include "ModProcessor/ProcCommon/ProcSimCommands.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeActions/XPBlzeActionsSim.h"

#include <QObject>
#include <QVariantMap>

class ModAsmFeHookIf;
class ModEditorHookIf;
class ModGuiHookIf;
class ModMsgHookIf;

namespace nsXPBlze6
{

class XPBlze6Config;
class XPBlze6Sim;

/// The PicoBlaze 6 plug-in's control of its simulator: creates it when the
/// user enables it, deletes it when the user disables it or the project
/// closes, dispatches the "Simulator" actions to it and keeps their enabled
/// states in step with what it does. A simulator exists exactly while it is
/// enabled; one whose run call is on the stack is never deleted under it.
class XPBlze6SimCtrl : public QObject
{
    Q_OBJECT

public:
    typedef nsXPBlze::XPBlzeActionsSim::eAction_t eAction_t;

    /// The services the simulator registers with; the plug-in's own hooks.
    struct sHooks_t {
        ModAsmFeHookIf* asmFe = nullptr;
        ModMsgHookIf* msg = nullptr;
        ModGuiHookIf* gui = nullptr;
        ModEditorHookIf* editor = nullptr;
    };

    /// `actions` and `config` belong to the plug-in and outlive the control.
    XPBlze6SimCtrl(nsXPBlze::XPBlzeActionsSim* actions, XPBlze6Config* config, QObject* parent = nullptr);
    ~XPBlze6SimCtrl() override;

    void setHooks(const sHooks_t& hooks) { m_hooks = hooks; }
    /// The action group of the current activation (the plug-in makes one per activation).
    void setActions(nsXPBlze::XPBlzeActionsSim* actions) { m_actions = actions; }
    /// The plug-in is done with its group. True: it may delete it now; false:
    /// a command is on the stack (inside the group's own signal), so the
    /// control deletes it once the command has returned.
    bool retireActions();

    XPBlze6Sim* sim() const { return m_sim; }
    bool isEnabled() const { return m_sim != nullptr; }

    /// After every assembly run: reloads an enabled simulator.
    void setAssembled();
    /// False (with the reason in the message view) while the simulator is enabled.
    bool configWidgetCloseRequest();
    /// The project closes: an idle simulator is disabled at once; a running
    /// one is stopped, loses its current instruction and is disabled as soon
    /// as its run call has returned.
    void prjClose();

    /// The script's processor.simAction: triggers a simulator entry as a
    /// click would, nothing when the entry is disabled or unknown; during a
    /// run a run or a step stops it. False when nothing was triggered.
    bool triggerAction(int action);
    /// PC, page, bank, registers of the selected bank, flags, interrupt
    /// state, clock count and call-stack depth; empty without a simulator.
    QVariantMap simState() const;

public slots:
    /// A simulator entry chosen by `route` (the script's call, or the entry
    /// as the menu names it); asked for directly, as the entry.
    void handleActionsSim(nsXPBlze::XPBlzeActionsSim::eAction_t action, const QString& route = QString());
    void simEnableDisable();
    void simDisable();
    void setPcFromCursor() { handleActionsSim(nsXPBlze::XPBlzeActionsSim::eActionSetPc); }
    void simRun() { handleActionsSim(nsXPBlze::XPBlzeActionsSim::eActionRun); }
    void simNextInstruction() { handleActionsSim(nsXPBlze::XPBlzeActionsSim::eActionNextInstruction); }
    void simNextLine() { handleActionsSim(nsXPBlze::XPBlzeActionsSim::eActionNextLine); }
    void simInt() { handleActionsSim(nsXPBlze::XPBlzeActionsSim::eActionInterrupt); }
    void simRst() { handleActionsSim(nsXPBlze::XPBlzeActionsSim::eActionReset); }
    void simToEndOfCall() { handleActionsSim(nsXPBlze::XPBlzeActionsSim::eActionToEndOfCall); }
    void simToCursor() { handleActionsSim(nsXPBlze::XPBlzeActionsSim::eActionToCursor); }
    void setBaseDec() { handleActionsSim(nsXPBlze::XPBlzeActionsSim::eActionBaseDec); }
    void setBaseHex() { handleActionsSim(nsXPBlze::XPBlzeActionsSim::eActionBaseHex); }
    void setBaseOct() { handleActionsSim(nsXPBlze::XPBlzeActionsSim::eActionBaseOct); }

protected:
    /// A new simulator of the plug-in's processor.
    virtual XPBlze6Sim* createSim();
    /// The settings the simulator starts or reloads with.
    virtual XPBlze6Config* simConfig() { return m_config; }

private:
    /// What handleActionsSim does for an action, on the stack as a simulator command.
    void dispatch(int action);
    /// One of the four run commands, with the action states around it.
    void runCommand(eAction_t action);
    /// A single step: on the stack like a run, for its page-choice dialog runs events.
    void stepCommand();
    /// A command that executes instructions has returned (the run depth is
    /// already down): a pending disable happens now; after a run the action
    /// states come back, those of a reload refused meanwhile included.
    void commandReturned(bool run);
    void stopRun();
    /// Exits, unregisters and deletes the simulator (not running).
    void destroySim();
    void setEnabled(eAction_t action, bool enabled)
    {
        if (m_actions)
            m_actions->setEnabled(action, enabled);
    }
    void enableAll(bool enabled)
    {
        if (m_actions)
            m_actions->setEnabled(enabled);
    }
    void setStepEntriesEnabled(bool enabled)
    {
        if (m_actions)
            m_actions->setStepEntriesEnabled(enabled);
    }

    nsXPBlze::XPBlzeActionsSim* m_actions;
    XPBlze6Config* m_config;
    sHooks_t m_hooks;
    sHooks_t m_registered; ///< where the simulator is registered
    XPBlze6Sim* m_sim = nullptr;
    nsProc::ProcSimCommands m_commands;
    bool m_disablePending = false;
    bool m_reloadRefusedInRun = false; ///< the step entries stay off after the run
};

} // namespace nsXPBlze6

#endif // XPBLZE6SIMCTRL_H
