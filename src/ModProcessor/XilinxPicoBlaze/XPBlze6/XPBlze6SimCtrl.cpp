#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCtrl.h"

#include "ModAsmFe/ModAsmFeIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QVariantList>

namespace nsXPBlze6
{

using Act = nsXPBlze::XPBlzeActionsSim;

XPBlze6SimCtrl::XPBlze6SimCtrl(nsXPBlze::XPBlzeActionsSim* actions, XPBlze6Config* config, QObject* parent)
    : QObject(parent), m_actions(actions), m_config(config)
{
}

XPBlze6SimCtrl::~XPBlze6SimCtrl()
{
    // Reached at program end at the earliest: the project (and with it the
    // simulator) is normally closed by then; the services may be gone, so
    // nothing is unregistered and the views stay with the window.
    if (m_runDepth == 0)
        delete m_sim;
}

void XPBlze6SimCtrl::setRunActions(bool enabled)
{
    for (eAction_t a : {Act::eActionRun, Act::eActionNextLine, Act::eActionNextInstruction, Act::eActionToEndOfCall,
                        Act::eActionToCursor})
        setEnabled(a, enabled);
}

XPBlze6Sim* XPBlze6SimCtrl::createSim()
{
    return new XPBlze6Sim;
}

void XPBlze6SimCtrl::simEnableDisable()
{
    if (m_sim) {
        simDisable();
        return;
    }
    m_sim = createSim();
    m_registered = m_hooks;
    if (m_registered.asmFe)
        m_registered.asmFe->registerPlugin(static_cast<ModAsmFePluginIfInterMod*>(m_sim));
    if (m_registered.msg)
        m_registered.msg->registerPlugin(static_cast<ModMsgPluginIf*>(m_sim));
    if (m_registered.gui)
        m_registered.gui->registerPlugin(static_cast<ModGuiPluginIf*>(m_sim));
    if (m_registered.editor)
        m_registered.editor->registerPlugin(static_cast<ModEditorPluginIfSimulator*>(m_sim));
    if (!m_sim->simInit(simConfig())) {
        simDisable();
        return;
    }
    enableAll(true);
    setEnabled(Act::eActionBaseDec, true);
    setEnabled(Act::eActionBaseHex, false);
    setEnabled(Act::eActionBaseOct, true);
    m_sim->setBase(XPBlze6Sim::eBaseHex);
}

void XPBlze6SimCtrl::simDisable()
{
    if (!m_sim)
        return;
    if (m_sim->isRunning() || m_runDepth > 0) {
        stopRun();
        return;
    }
    destroySim();
}

void XPBlze6SimCtrl::stopRun()
{
    m_sim->simStop();
    enableAll(true);
}

void XPBlze6SimCtrl::destroySim()
{
    enableAll(false);
    setEnabled(Act::eActionSimEn, true);
    XPBlze6Sim* sim = m_sim;
    m_sim = nullptr;
    m_disablePending = false;
    sim->simExit();
    if (m_registered.asmFe)
        m_registered.asmFe->unregisterPlugin(static_cast<ModAsmFePluginIfInterMod*>(sim));
    if (m_registered.msg)
        m_registered.msg->unregisterPlugin(static_cast<ModMsgPluginIf*>(sim));
    if (m_registered.gui)
        m_registered.gui->unregisterPlugin(static_cast<ModGuiPluginIf*>(sim));
    if (m_registered.editor)
        m_registered.editor->unregisterPlugin(static_cast<ModEditorPluginIfSimulator*>(sim));
    m_registered = sHooks_t();
    delete sim;
}

void XPBlze6SimCtrl::prjClose()
{
    if (!m_sim)
        return;
    if (m_sim->isRunning() || m_runDepth > 0) {
        // The instruction list goes with the project: nothing may run on it.
        m_sim->simAbort();
        enableAll(true);
        m_disablePending = true;
        return;
    }
    destroySim();
}

void XPBlze6SimCtrl::setAssembled()
{
    if (!m_sim)
        return;
    if (m_sim->simReload(simConfig())) {
        setRunActions(true);
        setEnabled(Act::eActionSetPc, true);
    } else {
        setRunActions(false);
    }
}

bool XPBlze6SimCtrl::configWidgetCloseRequest()
{
    if (!m_sim)
        return true;
    if (m_hooks.msg)
        m_hooks.msg->showErrorMessage(tr("The simulator must be disabled before closing the configuration dialog."),
                                      QUrl(), nsModMsg::MsgUrl());
    return false;
}

void XPBlze6SimCtrl::runCommand(eAction_t action)
{
    if (m_sim->isRunning() || m_runDepth > 0) {
        stopRun();
        return;
    }
    setEnabled(Act::eActionRun, action == Act::eActionRun);
    setEnabled(Act::eActionNextLine, action == Act::eActionNextLine);
    setEnabled(Act::eActionNextInstruction, false);
    setEnabled(Act::eActionToEndOfCall, action == Act::eActionToEndOfCall);
    setEnabled(Act::eActionToCursor, action == Act::eActionToCursor);
    setEnabled(Act::eActionSetPc, false);
    ++m_runDepth;
    switch (action) {
    case Act::eActionRun:
        m_sim->simRun();
        break;
    case Act::eActionNextLine:
        m_sim->simNextLine();
        break;
    case Act::eActionToEndOfCall:
        m_sim->simToEndOfCall();
        break;
    default:
        m_sim->simToCursor();
        break;
    }
    --m_runDepth;
    if (m_disablePending && m_sim)
        destroySim();
    else
        enableAll(true);
    if (m_closeWindow && m_runDepth == 0) {
        // Back in the event loop first: closing runs the exit passes, which
        // delete what this call still stands in (the action group's signal).
        QPointer<QWidget> window = m_closeWindow;
        m_closeWindow.clear();
        QTimer::singleShot(0, window, [window] {
            if (window)
                window->close();
        });
    }
    if (m_retired && m_runDepth == 0) {
        // Still inside the group's signal: it goes when control is back in the event loop.
        m_retired->deleteLater();
        m_retired = nullptr;
    }
}

bool XPBlze6SimCtrl::stopForExit()
{
    if (!m_sim || m_runDepth == 0)
        return false;
    stopRun();
    if (m_sim->coreView())
        m_closeWindow = m_sim->coreView()->window();
    return true;
}

bool XPBlze6SimCtrl::retireActions()
{
    if (m_runDepth == 0 || !m_actions)
        return true;
    m_retired = m_actions;
    m_actions = nullptr;
    return false;
}

void XPBlze6SimCtrl::handleActionsSim(nsXPBlze::XPBlzeActionsSim::eAction_t action)
{
    if (action == Act::eActionSimEn) {
        if (m_sim && (m_sim->isRunning() || m_runDepth > 0))
            stopRun();
        else
            simEnableDisable();
        return;
    }
    if (!m_sim || int(action) > int(Act::eActionBaseOct) || int(action) < 0)
        return;
    switch (action) {
    case Act::eActionRun:
    case Act::eActionNextLine:
    case Act::eActionToEndOfCall:
    case Act::eActionToCursor:
        runCommand(action);
        break;
    case Act::eActionNextInstruction:
        m_sim->simNextInstruction();
        break;
    case Act::eActionInterrupt:
        m_sim->simInt();
        break;
    case Act::eActionReset:
        m_sim->simRst();
        enableAll(true);
        break;
    case Act::eActionSetPc: {
        const bool ok = m_sim->setPcFromCursor();
        setRunActions(ok);
        break;
    }
    case Act::eActionBaseDec:
        setEnabled(Act::eActionBaseDec, false);
        setEnabled(Act::eActionBaseHex, true);
        setEnabled(Act::eActionBaseOct, true);
        m_sim->setBase(XPBlze6Sim::eBaseDec);
        break;
    case Act::eActionBaseHex:
        setEnabled(Act::eActionBaseDec, true);
        setEnabled(Act::eActionBaseHex, false);
        setEnabled(Act::eActionBaseOct, true);
        m_sim->setBase(XPBlze6Sim::eBaseHex);
        break;
    case Act::eActionBaseOct:
        setEnabled(Act::eActionBaseDec, true);
        setEnabled(Act::eActionBaseHex, true);
        setEnabled(Act::eActionBaseOct, false);
        m_sim->setBase(XPBlze6Sim::eBaseOct);
        break;
    default:
        break;
    }
}

bool XPBlze6SimCtrl::triggerAction(int action)
{
    if (!m_actions)
        return false;
    for (QAction* entry : m_actions->actions()) {
        if (entry->isSeparator() || !entry->data().isValid() || entry->data().toInt() != action)
            continue;
        if (!entry->isEnabled())
            return false;
        entry->trigger();
        return true;
    }
    return false;
}

QVariantMap XPBlze6SimCtrl::simState() const
{
    QVariantMap state;
    if (!m_sim || !m_sim->coreView())
        return state;
    XPBlze6SimCore* core = m_sim->coreView();
    state.insert(QStringLiteral("pc"), core->pcEditor()->value());
    state.insert(QStringLiteral("page"), core->pageLabel()->text());
    const int bank = core->bank();
    state.insert(QStringLiteral("bank"), bank == 0 ? QStringLiteral("A") : QStringLiteral("B"));
    QVariantList regs;
    for (int i = 0; i < 16; ++i)
        regs << core->regValue(bank, i);
    state.insert(QStringLiteral("registers"), regs);
    state.insert(QStringLiteral("carry"), core->carryBit() ? 1 : 0);
    state.insert(QStringLiteral("zero"), core->zeroBit() ? 1 : 0);
    state.insert(QStringLiteral("interrupt"), int(core->interrupt()));
    state.insert(QStringLiteral("clock"), m_sim->statusBar() ? m_sim->statusBar()->clockCount() : 0);
    state.insert(QStringLiteral("depth"), m_sim->callStackView() ? m_sim->callStackView()->count() : 0);
    state.insert(QStringLiteral("running"), m_sim->isRunning());
    return state;
}

} // namespace nsXPBlze6
