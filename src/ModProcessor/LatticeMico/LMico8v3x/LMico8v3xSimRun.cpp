// The Mico8 simulator's run modes: run, next line, to end of call and to
// cursor, with their stop tests and the pauses for events.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimRunPace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

namespace nsLMico8v3x
{

using nsProc::simRunPauseAfterMs;
using nsProc::simRunPollInterval;

void LMico8v3xSim::refreshBreakpoints()
{
    if (ModEditorPluginIfSimulator::hook && ModEditorPluginIfSimulator::hook->simBreakpointsChanged())
        setBreakpoints();
}

void LMico8v3xSim::simRun()
{
    // A run processes events while it pauses, so a command can arrive in the middle of one; the
    // flag keeps a second loop from starting.
    if (runFlag || !coreView)
        return;
    runFlag = 1;
    refreshBreakpoints();
    runLoop(eGoalNone, 0, -1);
}

void LMico8v3xSim::simNextLine()
{
    if (runFlag || !coreView)
        return;
    const Instr* in = current();
    if (!in || in->kind != nsModAsmFe::Opcode::CALL) {
        simNextInstruction();
        return;
    }
    runFlag = 1;
    refreshBreakpoints();
    // The depth is taken before the call executes: with two frames open the goal is 2, whatever
    // the called code adds on top.
    runLoop(eGoalDepthAtMost, int(frames.size()), -1);
}

void LMico8v3xSim::simToEndOfCall()
{
    if (runFlag || !coreView)
        return;
    runFlag = 1;
    refreshBreakpoints();
    runLoop(eGoalDepthBelow, int(frames.size()), -1);
}

void LMico8v3xSim::simToCursor()
{
    if (runFlag || !coreView)
        return;
    refreshBreakpoints();
    int target = -1;
    if (!getOpcodeOfCursor(&target) || target == currentIndex)
        return;
    // Set only once a target is certain, because the returns above would otherwise leave the flag
    // at 1 and block every later run command.
    runFlag = 1;
    runLoop(eGoalTarget, 0, target);
}

void LMico8v3xSim::syncViews()
{
    if (runPauses)
        runPauses->sync();
}

void LMico8v3xSim::runLoop(eGoal_t goal, int depth, int target)
{
    // Events handled in a pause may delete this object; the guard lets the loop leave without
    // touching a member.
    QPointer<LMico8v3xSim> self(this);
    loadState();
    // Pauses: stop, reset, reload, interrupt requests and edits act from the
    // next instruction.
    nsProc::ProcSimRunPauses pauses([this] { storeForPause(); });
    // Points to a local object, so both exits that still have a live simulator reset it; syncViews
    // relies on null meaning no run.
    runPauses = &pauses;
    QElapsedTimer sincePause;
    sincePause.start();
    for (;;) {
        if (execute(goal, depth, target, simRunPollInterval) != eExecCount)
            break;
        // The clock is read only after a full batch of simRunPollInterval instructions, which
        // keeps its cost out of the single instruction.
        if (sincePause.elapsed() < simRunPauseAfterMs)
            continue;
        const bool shown = pauses.pause();
        if (!self)
            return;
        if (runFlag == 0 || !coreView || pauses.returnAsked()) {
            runPauses = nullptr;
            // If the pause has already written the state back, st.loaded is false and there is
            // nothing left to store.
            if (st.loaded)
                storeForPause();
            // Stopped: the run ends here, so lists that waited for its end catch up.
            if (ioView)
                ioView->showAccesses();
            runFlag = 0;
            highlightCurrentLine();
            return;
        }
        refreshBreakpoints();
        // Needed only after a write-back, which ends with st.loaded false; otherwise the copy is
        // still current and execution continues on it.
        if (shown)
            loadState(false);
        sincePause.restart();
    }
    runPauses = nullptr;
    storeState();
    runFlag = 0;
    highlightCurrentLine();
}

void LMico8v3xSim::storeForPause()
{
    // storeState hands this flag to the I/O view's showAccesses, which thereby can tell a pause
    // from the end of a command.
    pausing = true;
    storeState();
    pausing = false;
}

} // namespace nsLMico8v3x
