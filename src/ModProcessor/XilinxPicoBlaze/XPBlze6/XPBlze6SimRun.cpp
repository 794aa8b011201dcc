/*
 * Carries out the simulator's commands: single step, run, run to a goal, reset, interrupt request
 * and setting the position from the cursor. The stepping commands pass beginCommand(), which
 * refuses them while m_runFlag is set, and the longer ones end up in runLoop(). That loop executes
 * in portions and pauses between them to let events through, so other commands can arrive in the
 * middle of a run. They act on the views, which the loop then reads back.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimRunPace.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

namespace nsXPBlze6
{

using nsProc::simRunPauseAfterMs;
using nsProc::simRunPollInterval;

// A start mark in the editor wins over address 0. A mark in a file that is not part of the program
// is ignored.
nsModAsmFe::Opcode* XPBlze6Sim::simStartPointer()
{
    nsModAsmFe::OpcodeList* list = opcodeList();
    if (!list)
        return nullptr;
    QString path;
    int line = 0;
    nsModAsmFe::AsmFeFileHndlr* files = asmHook()->fileHndlr();
    if (edtHook() && files && edtHook()->simStartPointer(&path, &line)) {
        const int file = files->fileNo(path);
        if (file >= 0)
            return list->nextOfSrcRef(file, line);
    }
    return list->opcodeOfMemAddr(0);
}

// Rebuilds the breakpoint flags from the editor's marks. A mark goes to the instruction that
// nextOfSrcRef() gives for its line; marks in files outside the program are passed over.
void XPBlze6Sim::setBreakpoints()
{
    nsModAsmFe::OpcodeList* list = opcodeList();
    if (!list)
        return;
    for (nsModAsmFe::Opcode* oc = list->first(); oc; oc = oc->next)
        oc->breakpoint = false;
    nsModAsmFe::AsmFeFileHndlr* files = asmHook()->fileHndlr();
    if (!edtHook() || !files)
        return;
    const QMap<QString, QList<int>> marks = edtHook()->simBreakpoints();
    QVector<nsModAsmFe::Opcode*> hits;
    for (auto it = marks.constBegin(); it != marks.constEnd(); ++it) {
        const int file = files->fileNo(it.key());
        if (file < 0)
            continue;
        for (int line : it.value())
            if (nsModAsmFe::Opcode* oc = list->nextOfSrcRef(file, line))
                hits << oc;
    }
    for (nsModAsmFe::Opcode* oc : qAsConst(hits))
        oc->breakpoint = true;
    syncBreakpointMarks();
}

// Called at the pauses of a run too, so it asks for a change first and does not walk the whole
// program each time.
void XPBlze6Sim::refreshBreakpoints()
{
    if (edtHook() && edtHook()->simBreakpointsChanged())
        setBreakpoints();
}

void XPBlze6Sim::showCurrentLine()
{
    if (!m_current || !edtHook() || !asmHook() || !asmHook()->fileHndlr())
        return;
    edtHook()->setLineHighlighted(asmHook()->fileHndlr()->absSrcFilePath(m_current->srcRef.fileNo),
                                  m_current->srcRef.lineNo);
}

// Without an editor or a cursor line it fails silently; a foreign file or a line without an
// instruction gives a message.
bool XPBlze6Sim::getOpcodeOfCursor(nsModAsmFe::Opcode** found)
{
    *found = nullptr;
    QString path;
    int line = 0;
    if (!edtHook() || !edtHook()->cursorLine(&path, &line))
        return false;
    nsModAsmFe::AsmFeFileHndlr* files = asmHook() ? asmHook()->fileHndlr() : nullptr;
    const int file = files ? files->fileNo(path) : -1;
    if (file < 0) {
        signMsg(errPcNoPrjFile);
        return false;
    }
    nsModAsmFe::OpcodeList* list = opcodeList();
    nsModAsmFe::Opcode* oc = list ? list->nextOfSrcRef(file, line) : nullptr;
    if (!oc) {
        signMsg(errNoOpcodeToExec);
        return false;
    }
    *found = oc;
    return true;
}

bool XPBlze6Sim::setPcFromCursor()
{
    syncViews();
    nsModAsmFe::Opcode* found = nullptr;
    if (refuseWithoutProgram() || !getOpcodeOfCursor(&found))
        return false;
    // Tells a step that is waiting in the page dialog that its position is no longer valid.
    ++m_epoch;
    if (!setProgramCounter(found))
        return false;
    showCurrentLine();
    return true;
}

// Works as a toggle: a second call withdraws a request not yet taken. In the other states, such as
// disabled or in service, nothing happens.
void XPBlze6Sim::simInt()
{
    syncViews();
    if (!m_core)
        return;
    const auto state = m_core->interrupt();
    if (state == nsProc::ProcSimEdtInterrupt::eIntEnabled)
        m_core->setInterrupt(nsProc::ProcSimEdtInterrupt::eIntRequested);
    else if (state == nsProc::ProcSimEdtInterrupt::eIntRequested)
        m_core->setInterrupt(nsProc::ProcSimEdtInterrupt::eIntEnabled);
}

void XPBlze6Sim::simRst()
{
    syncViews();
    // Comes before the checks, so a run in its pause ends and a step waiting in the dialog is
    // dropped even if there is nothing to reset.
    m_runFlag = 0;
    ++m_epoch;
    if (!m_core || refuseWithoutProgram())
        return;
    m_core->clear();
    callStackClear();
    if (m_io)
        m_io->clear();
    if (!m_lastStepHighlight) {
        m_core->clearHighlighted();
        if (m_io)
            m_io->clearHighlighted();
    }
    if (setProgramCounter(simStartPointer()))
        showCurrentLine();
}

bool XPBlze6Sim::beginCommand()
{
    syncViews();
    // A value typed but not confirmed counts as confirmed (clamped and
    // shown). Not at the pauses of a run: the user may be typing meanwhile,
    // and the run reads the clamped value all the same.
    nsProc::ProcSimEdtNumeric::finishEdits(m_core);
    nsProc::ProcSimEdtNumeric::finishEdits(m_io);
    if (!m_lastStepHighlight) {
        if (m_core)
            m_core->clearHighlighted();
        if (m_io)
            m_io->clearHighlighted();
    }
    // The commands go on only if no run is under way, which keeps a second loop from starting
    // inside a pause.
    return m_runFlag == 0 && m_core;
}

// Loading first makes simOpcode() execute directly instead of loading and storing by itself.
void XPBlze6Sim::stepOnce()
{
    loadState();
    simOpcode();
    storeState();
}

void XPBlze6Sim::simNextInstruction()
{
    if (!beginCommand())
        return;
    stepOnce();
    showCurrentLine();
}

void XPBlze6Sim::simRun()
{
    if (!beginCommand())
        return;
    m_runFlag = 1;
    refreshBreakpoints();
    runLoop(eGoalNone, 0, nullptr);
}

void XPBlze6Sim::simNextLine()
{
    if (!beginCommand())
        return;
    // Set for a single step too, since the step may open the page dialog, whose events could bring
    // in another command.
    m_runFlag = 1;
    refreshBreakpoints();
    if (!m_current || m_current->opcode != nsModAsmFe::Opcode::CALL) {
        stepOnce();
        m_runFlag = 0;
        showCurrentLine();
        return;
    }
    // At a CALL with depth 2 the routine runs at depth 3, and the run ends when the depth is back
    // at 2.
    runLoop(eGoalDepthAtMost, stackDepth(), nullptr);
}

void XPBlze6Sim::simToEndOfCall()
{
    if (!beginCommand())
        return;
    m_runFlag = 1;
    refreshBreakpoints();
    // Started at depth 2, the run ends once the depth is 1, that is, after the return from the
    // present routine.
    runLoop(eGoalDepthBelow, stackDepth(), nullptr);
}

void XPBlze6Sim::simToCursor()
{
    if (!beginCommand())
        return;
    refreshBreakpoints();
    nsModAsmFe::Opcode* target = nullptr;
    if (!getOpcodeOfCursor(&target) || target == m_current)
        return;
    // Set only after the checks, so the early return above leaves no flag behind that would block
    // later commands.
    m_runFlag = 1;
    runLoop(eGoalTarget, 0, target);
}

void XPBlze6Sim::syncViews()
{
    if (m_pauses)
        m_pauses->sync();
}

void XPBlze6Sim::runLoop(eGoal_t goal, int depth, nsModAsmFe::Opcode* target)
{
    // An event handled in a pause may delete this object. After that no member may be touched,
    // hence the bare return.
    QPointer<XPBlze6Sim> self(this);
    m_goal = goal;
    m_goalDepth = depth;
    m_goalTarget = target;
    loadState();
    // Pauses: stop, reset, reload, interrupt requests and edits act from the
    // next instruction.
    nsProc::ProcSimRunPauses pauses([this] { storeForPause(); });
    // Points to a local object, so each way out that still has this object must reset it to null.
    m_pauses = &pauses;
    QElapsedTimer sincePause;
    sincePause.start();
    for (;;) {
        // A used-up count is the only result that continues the run; a goal, a stop or a failure
        // leaves the loop.
        if (execute(simRunPollInterval) != eExecCount)
            break;
        if (sincePause.elapsed() < simRunPauseAfterMs)
            continue;
        const bool shown = pauses.pause();
        if (!self)
            return;
        if (m_runFlag == 0 || !m_core || pauses.returnAsked()) {
            m_pauses = nullptr;
            // If the pause has not already put the state into the views, it has to happen here,
            // before the run ends.
            if (m_stateOut)
                storeForPause();
            // Stopped: the run ends here, so lists that waited for its end catch up.
            if (m_io)
                m_io->showAccesses();
            m_runFlag = 0;
            m_goal = eGoalNone;
            m_goalTarget = nullptr;
            showCurrentLine();
            return;
        }
        refreshBreakpoints();
        // Only a pause that showed the state gave it away; otherwise m_st is still the valid one.
        if (shown)
            loadState();
        // Time spent in the pause does not count towards the next one.
        sincePause.restart();
    }
    m_pauses = nullptr;
    m_goal = eGoalNone;
    m_goalTarget = nullptr;
    storeState();
    m_runFlag = 0;
    showCurrentLine();
}

// m_pausing is set only during this store, which tells it from the one at the end of a run.
void XPBlze6Sim::storeForPause()
{
    m_pausing = true;
    storeState();
    m_pausing = false;
}

} // namespace nsXPBlze6
