// The Mico8 simulator's execution of one instruction: the interrupt entry,
// operand access, the instruction handlers, the call stack and the single
// step of "Next instruction".
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

#include "Common/DialogProvider.h"
#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/SrcReference.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimAlu.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimInline.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

#include <algorithm>

namespace nsLMico8v3x
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;
using IntState = nsProc::ProcSimEdtInterrupt;

// --- Program counter and interrupt entry ---------------------------------

bool LMico8v3xSim::advanceTo(int index)
{
    // An index equal to instrs.size() is refused like a negative one: with 10 instructions, 9 is
    // the last one accepted. The -1 left in currentIndex is what step() answers with
    // errNoOpcodeToExec, and pullFromCallstack passes -1 on purpose when nothing follows a CALL.
    if (index < 0 || index >= instrs.size()) {
        currentIndex = -1;
        signInternalError(QStringLiteral("Zero program pointer!"));
        return false;
    }
    // Set before the page check, so a page that cannot be resolved leaves the pointer on the new
    // instruction while curLineIndex still names the previous line.
    currentIndex = index;
    const Instr& in = instrs.at(index);
    if (in.memRange < 0 || in.memRange >= pages.size()) {
        signInternalError(QStringLiteral("Can not resolve page name!"));
        return false;
    }
    curLineIndex = in.lineIndex;
    return true;
}

// Finds the instruction at a page address, taking the page from the current instruction. On
// failure *index is -1; stepAborted tells a step voided during the dialog from an address without
// instruction, so a caller that needs the difference clears it first.
bool LMico8v3xSim::getOpcodeOfAddr(int addr, int* index)
{
    *index = -1;
    const Instr* cur = current();
    if (!cur)
        return false;
    // Copied out because cur points into instrs, and a new program may arrive while the dialog
    // below is open; cur is not used after it.
    int range = cur->memRange;
    if (range == 0) {
        // Shared code belongs to every page: the user says which one is meant.
        // The dialog runs events, so the state goes to the views meanwhile.
        const bool loaded = st.loaded;
        if (loaded)
            storeState();
        // Must be read before the dialog opens: commands can run in its event loop, and only the
        // value from before shows that one did.
        const quint64 epoch = commandEpoch;
        const int row = DialogProvider::instance()->getPageSelection(coreView, procConfig.pageCount);
        if (loaded)
            loadState(false);
        // Reset, reloaded or going meanwhile: the step is void.
        if (epoch != commandEpoch) {
            stepAborted = true;
            return false;
        }
        // Rows count from 0 but pages from 1, as range 0 means shared code: row 0 gives range 1.
        range = row + 1;
    }
    // Two passes make the page's own code win over shared code at the same address, wherever each
    // stands in the program. The second pass accepts both, but is reached only when the page
    // itself has nothing at addr.
    for (int i = 0; i < instrs.size(); ++i) {
        if (instrs.at(i).memRange == range && instrs.at(i).pageAddr == addr) {
            *index = i;
            return true;
        }
    }
    for (int i = 0; i < instrs.size(); ++i) {
        const Instr& in = instrs.at(i);
        if ((in.memRange == 0 || in.memRange == range) && in.pageAddr == addr) {
            *index = i;
            return true;
        }
    }
    return false;
}

// Only a state still in service goes back to enabled. An INT executed inside the interrupt routine
// has replaced that state already, so a routine that disabled interrupts returns with them
// disabled.
void LMico8v3xSim::endService()
{
    if (st.intState == IntState::eIntInService)
        st.intState = IntState::eIntEnabled;
    st.intWritten = true;
}

// True means that step() may go on, with or without an entry. After an entry currentIndex is the
// vector's instruction, which then executes within the same step; false ends the step before any
// instruction executes.
bool LMico8v3xSim::checkInterrupt()
{
    if (st.intState != IntState::eIntRequested)
        return true;
    // A full call stack cannot take the entry: the request waits.
    if (frames.size() >= 31) {
        signMsg(errCallStackOverflow, QString(), 0);
        return false;
    }
    st.intState = IntState::eIntInService;
    st.intWritten = true;
    // Has to come before advanceTo: the frame records currentIndex as the interrupted instruction,
    // and the flags as RETI will restore them.
    pushToCallstack(nullptr, QStringLiteral("ISR"), true);
    int vector = -1;
    stepAborted = false;
    if (!getOpcodeOfAddr(0, &vector)) {
        // After an aborted choice currentIndex is left alone, since what ran during the dialog may
        // have set it. Only a vector that is really absent invalidates it.
        if (stepAborted)
            return false;
        currentIndex = -1;
        signMsg(errNoOpcodeAtIntVect, QString(), 0);
        return false;
    }
    advanceTo(vector);
    return true;
}

// --- Call stack ----------------------------------------------------------

bool LMico8v3xSim::pushToCallstack(const QString* label, const QString& text, bool isr)
{
    // The 31st frame still fits; a 32nd is refused with the stack unchanged, which simOpcode_jump
    // reports as an overflow.
    const Instr* in = current();
    if (!in || frames.size() >= 31)
        return false;
    // The caller is kept twice: its index holds only while programEpoch is the same, its line
    // index serves the lookup after a reload.
    frames.push_back(
        Frame{text, st.carry, st.zero, in->pageAddr, in->lineIndex, isr, currentIndex, programEpoch, label});
    return true;
}

// The frame decides where the return goes, restoreFlags whether Carry and Zero come back. In a
// program of 10 instructions, a CALL at 7 returns to 8, an interrupt frame made at 7 returns to 7,
// and a CALL at 9 gives -2, since nothing follows it.
bool LMico8v3xSim::pullFromCallstack(bool restoreFlags)
{
    if (frames.empty()) {
        currentIndex = -1;
        signInternalError(QStringLiteral("Zero program pointer!"));
        signMsg(errCallStackEmpty, QString(), 0);
        return false;
    }
    const Frame item = std::move(frames.back());
    frames.pop_back();
    // Keeps framesShown from exceeding the frames left: 5 shown with 4 left becomes 4.
    framesShown = std::min(framesShown, int(frames.size()));
    // Within the program the frame was made in, its calling instruction is
    // known; after a reload the line it came from is looked up.
    int target = item.epoch == programEpoch && unsigned(item.caller) < unsigned(instrs.size())
                     ? item.caller
                     : nextOfLineIndex(item.lineIndex);
    // A CALL frame returns behind the CALL, an interrupt frame to the interrupted instruction.
    if (target >= 0 && !item.isr)
        target = target + 1 < instrs.size() ? target + 1 : -2;
    // Only the line lookup can give -1, because a caller index in range yields an index or -2. The
    // frame is popped all the same, and the flags keep their present values.
    if (target == -1) {
        currentIndex = -1;
        signInternalError(QStringLiteral("Zero program pointer!"));
        signMsg(errCallStackInvalidRetAddr, QString(), 0);
        return false;
    }
    // Without this, as for RET, the flags the subroutine set stay visible to its caller.
    if (restoreFlags) {
        st.carry = item.carry;
        st.zero = item.zero;
        st.carryWritten = st.zeroWritten = st.step;
    }
    // -2: the CALL was the last instruction, nothing follows it.
    advanceTo(target == -2 ? -1 : target);
    return true;
}

// --- Operands ------------------------------------------------------------

bool LMico8v3xSim::getValueNum(const Operand& arg, int* value)
{
    if (arg.type != Arg::numeric) {
        signInternalError(QStringLiteral("Argument is no numeric: %1").arg(arg.name));
        return false;
    }
    *value = arg.iValue;
    return true;
}

bool LMico8v3xSim::getValueLabelChecked(const Operand& arg, int* target)
{
    if (arg.type != Arg::label) {
        signInternalError(QStringLiteral("Argument is no label: %1").arg(arg.name));
        return false;
    }
    // A negative target marks a label that was not matched to an instruction; otherwise the target
    // is an index into instrs.
    if (arg.target < 0) {
        signInternalError(QStringLiteral("Label is not resolved: %1").arg(arg.name));
        return false;
    }
    *target = arg.target;
    return true;
}

bool LMico8v3xSim::checkRegChecked(const Operand& arg)
{
    // The unsigned comparison also catches negative indexes: -1 turns into the largest unsigned
    // value and exceeds the limit.
    if (unsigned(arg.iValue) >= unsigned(regLimit())) {
        signInternalError(QStringLiteral("Register index exceeds register count: %1").arg(arg.iValue));
        return false;
    }
    return true;
}

bool LMico8v3xSim::getValueRegChecked(const Operand& arg, int* value)
{
    if (arg.type != Arg::reg) {
        signInternalError(QStringLiteral("Argument is no register: %1").arg(arg.name));
        return false;
    }
    if (!checkReg(arg))
        return false;
    readReg(arg, value);
    return true;
}

bool LMico8v3xSim::getValueRegRef(const Operand& arg, int* value)
{
    if (arg.type != Arg::regRef) {
        signInternalError(QStringLiteral("Argument is no register reference: %1").arg(arg.name));
        return false;
    }
    if (!checkReg(arg))
        return false;
    readReg(arg, value);
    return true;
}

// Accepts the forms a second operand may take. A constant comes back unmasked and may be negative
// or large, so whoever uses it as an address must test the range, as simOpcode_rdMem does.
bool LMico8v3xSim::getValueRegNumChecked(const Operand& arg, int* value)
{
    switch (arg.type) {
    case Arg::reg:
        return getValueRegChecked(arg, value);
    case Arg::regRef:
        return getValueRegRef(arg, value);
    case Arg::numeric:
        *value = arg.iValue;
        return true;
    default:
        signInternalError(QStringLiteral("Can not get value of argument: %1").arg(arg.name));
        return false;
    }
}

bool LMico8v3xSim::setValueRegChecked(const Operand& arg, int value)
{
    if (arg.type != Arg::reg) {
        signInternalError(QStringLiteral("Argument is no register: %1").arg(arg.name));
        return false;
    }
    if (!checkReg(arg))
        return false;
    // Registers hold 8 bits, so a result of 0x1FF is stored as 0xFF.
    st.reg[arg.iValue] = value & 0xFF;
    st.regWritten[arg.iValue] = st.step;
    // Keeps a pointer to the operand's text, not a copy: the note is valid only as long as the
    // instruction it came from.
    st.note[arg.iValue] = &arg.dispName;
    return true;
}

// --- One step ------------------------------------------------------------

bool LMico8v3xSim::simOpcode()
{
    // Runs the same executor as a longer run, with a count of 1 and no goal. An end at a
    // breakpoint on the following instruction is still a success, because the instruction asked
    // for has executed.
    return execute(eGoalNone, 0, -1, 1) != eExecFailed;
}

// Executes one instruction through its handler, for the executor's cases without decoded form.
// False becomes eExecFailed there and ends the run.
bool LMico8v3xSim::step()
{
    if (Q_UNLIKELY(!st.loaded))
        loadState();
    // The executor sets st.step to one less than the instruction's number before it calls here:
    // for number 8 it hands over 7. The marks written below then carry the right number.
    ++st.step;
    if (Q_UNLIKELY(currentIndex < 0)) {
        signMsg(errNoOpcodeToExec, QString(), 0);
        return false;
    }
    if (Q_UNLIKELY(st.intState == IntState::eIntRequested) && !checkInterrupt())
        return false;

    // Each kind gets its own copy of the shared handlers (the kind a constant there).
    const Instr& in = instrs.constData()[currentIndex];
    // The instruction is looked up only after checkInterrupt, which may have moved currentIndex to
    // the vector.
    switch (in.kind) {
    case Opcode::ADD:
        return simOpcode_alu(Opcode::ADD);
    case Opcode::ADDC:
        return simOpcode_alu(Opcode::ADDC);
    case Opcode::AND:
        return simOpcode_alu(Opcode::AND);
    case Opcode::COMP:
        return simOpcode_alu(Opcode::COMP);
    case Opcode::OR:
        return simOpcode_alu(Opcode::OR);
    case Opcode::SUB:
        return simOpcode_alu(Opcode::SUB);
    case Opcode::SUBC:
        return simOpcode_alu(Opcode::SUBC);
    case Opcode::TEST:
        return simOpcode_alu(Opcode::TEST);
    case Opcode::XOR:
        return simOpcode_alu(Opcode::XOR);
    case Opcode::CALL:
        return simOpcode_jump(true);
    case Opcode::JUMP:
        return simOpcode_jump(false);
    case Opcode::CLR:
    case Opcode::SET: {
        const bool v = in.kind == Opcode::SET;
        if (in.arg0.type == Arg::flagC) {
            st.carry = v;
            st.carryWritten = st.step;
        } else if (in.arg0.type == Arg::flagZ) {
            st.zero = v;
            st.zeroWritten = st.step;
        }
        break;
    }
    case Opcode::INT:
        // Replaces the whole state, eIntInService included; any operand other than enable
        // disables.
        st.intState = in.arg0.type == Arg::enable ? IntState::eIntEnabled : IntState::eIntDisabled;
        st.intWritten = true;
        break;
    case Opcode::LOAD:
        return simOpcode_load();
    case Opcode::NOP:
        break;
    case Opcode::RDMEM:
        return simOpcode_rdMem();
    case Opcode::WRMEM:
        return simOpcode_wrMem();
    case Opcode::RDPRT:
        return simOpcode_rdPrt();
    case Opcode::WRPRT:
        return simOpcode_wrPrt();
    case Opcode::RET:
        return simOpcode_ret(false);
    case Opcode::RETI:
        return simOpcode_ret(true);
    case Opcode::ROL:
        return simOpcode_rot(Opcode::ROL);
    case Opcode::ROLC:
        return simOpcode_rot(Opcode::ROLC);
    case Opcode::ROR:
        return simOpcode_rot(Opcode::ROR);
    case Opcode::RORC:
        return simOpcode_rot(Opcode::RORC);
    default:
        return simOpcode_unsupported();
    }
    // The handlers without operands to fail on end here.
    return advance(currentIndex + 1);
}

bool LMico8v3xSim::simOpcode_unsupported()
{
    showStateBeforeMessage();
    const Instr& in = instrs.constData()[currentIndex];
    // Without a front end there is no message, but the step fails just the same and currentIndex
    // stays on the instruction.
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (nsModAsmFe::AsmFeMsgHndlr* msg = fe ? fe->msgHndlr() : nullptr) {
        nsModAsmFe::SrcReference ref{in.fileNo, in.lineNo, in.lineIndex};
        msg->signMsg(nsModAsmFe::AsmFeMsgHndlr::errOcUnsupported, &ref, in.name);
    }
    return false;
}

Q_ALWAYS_INLINE bool LMico8v3xSim::simOpcode_load()
{
    const Instr& in = instrs.constData()[currentIndex];
    int v = 0;
    // The destination is checked first, so an instruction with a bad one fails before its source
    // is read.
    if (!checkReg(in.arg0) || !getValueRegNum(in.arg1, &v) || !setValueReg(in.arg0, v))
        return false;
    return advance(currentIndex + 1);
}

Q_ALWAYS_INLINE bool LMico8v3xSim::simOpcode_alu(int kind)
{
    const Instr& in = instrs.constData()[currentIndex];
    int rd = 0;
    int v = 0;
    if (!getValueReg(in.arg0, &rd) || !getValueRegNum(in.arg1, &v))
        return false;
    const sMico8AluOut_t out = mico8Alu(kind, rd, v, st.carry);
    // Storing precedes the flags: if it fails, Carry and Zero are untouched. A kind with out.store
    // false affects the flags only.
    if (out.store && !setValueReg(in.arg0, out.result))
        return false;
    // Kinds that do not set Carry leave both its value and its written mark from earlier
    // instructions; Zero is written by every kind.
    if (out.setCarry) {
        st.carry = out.carry;
        st.carryWritten = st.step;
    }
    st.zero = out.zero;
    st.zeroWritten = st.step;
    return advance(currentIndex + 1);
}

Q_ALWAYS_INLINE bool LMico8v3xSim::simOpcode_rot(int kind)
{
    const Instr& in = instrs.constData()[currentIndex];
    // The second register is the source when written; the result goes to the first.
    const Operand& src = in.arg1.type == Arg::reg ? in.arg1 : in.arg0;
    int v = 0;
    if (!checkReg(in.arg0) || !getValueReg(src, &v))
        return false;
    int result = 0;
    bool carry = false;
    if (!mico8Rot(kind, v, st.carry, &result, &carry)) {
        signInternalError(QStringLiteral("Can not rotate!"));
        return false;
    }
    if (!setValueReg(in.arg0, result))
        return false;
    // For the other kinds the carry delivered by mico8Rot is dropped and st.carry stays as it was.
    if (mico8RotWritesCarry(kind)) {
        st.carry = carry;
        st.carryWritten = st.step;
    }
    st.zero = result == 0;
    st.zeroWritten = st.step;
    return advance(currentIndex + 1);
}

// The first switch finds the operand holding the label (arg0 when unconditional, arg1 behind a
// flag), the second evaluates the flag. A plain label falls to the second default and keeps taken
// true.
Q_ALWAYS_INLINE bool LMico8v3xSim::simOpcode_jump(bool call)
{
    const Instr& in = instrs.constData()[currentIndex];
    int target = -1;
    bool taken = true;
    const Operand* label = &in.arg0;
    switch (in.arg0.type) {
    case Arg::label:
        break;
    case Arg::flagC:
    case Arg::flagNC:
    case Arg::flagZ:
    case Arg::flagNZ:
        label = &in.arg1;
        break;
    default:
        signInternalError(QStringLiteral("Unsupported argument!"));
        return false;
    }
    // An unresolved label fails whether the condition holds or not.
    if (!getValueLabel(*label, &target))
        return false;
    switch (in.arg0.type) {
    case Arg::flagC:
        taken = st.carry;
        break;
    case Arg::flagNC:
        taken = !st.carry;
        break;
    case Arg::flagZ:
        taken = st.zero;
        break;
    case Arg::flagNZ:
        taken = !st.zero;
        break;
    default:
        break;
    }
    if (!taken) {
        return advance(currentIndex + 1);
    }
    // Pushed while currentIndex is still the CALL, as the return adds one to it. A CALL whose
    // condition fails has left above and pushes nothing.
    if (call && !pushToCallstack(&label->name, QString(), false)) {
        signMsg(errCallStackOverflow, QString(), 0);
        return false;
    }
    return advance(target);
}

// The instruction decides the interrupt state and the flags, the frame the destination: a RET on
// an interrupt frame goes to the interrupted instruction but leaves the flags and eIntInService as
// they are.
Q_ALWAYS_INLINE bool LMico8v3xSim::simOpcode_ret(bool reti)
{
    if (reti)
        endService();
    // The result is not needed: failures are reported inside, and with currentIndex at -1 the next
    // step() fails.
    pullFromCallstack(reti);
    // A failed return still counts as executed.
    addClocks();
    return true;
}

Q_ALWAYS_INLINE bool LMico8v3xSim::simOpcode_rdMem()
{
    const Instr& in = instrs.constData()[currentIndex];
    int a = 0;
    if (!checkReg(in.arg0) || !getValueRegNum(in.arg1, &a))
        return false;
    // The sign is tested before the cast to size_t. With 32 cells, address 31 is the last one
    // accepted.
    if (a < 0 || size_t(a) >= st.scrpd.size()) {
        signMsg(errScrpdRd, QString(), 0);
        return false;
    }
    if (!setValueReg(in.arg0, st.scrpd[size_t(a)]))
        return false;
    return advance(currentIndex + 1);
}

Q_ALWAYS_INLINE bool LMico8v3xSim::simOpcode_wrMem()
{
    const Instr& in = instrs.constData()[currentIndex];
    int rd = 0;
    int a = 0;
    if (!getValueReg(in.arg0, &rd) || !getValueRegNum(in.arg1, &a))
        return false;
    // Tested before any cell or mark changes, so a refused write leaves the scratchpad as it was.
    if (a < 0 || size_t(a) >= st.scrpd.size()) {
        signMsg(errScrpdWr, QString(), 0);
        return false;
    }
    st.scrpd[size_t(a)] = rd & 0xFF;
    st.scrpdWritten[size_t(a)] = 1;
    st.scrpdLast = a;
    st.scrpdLastStep = st.step;
    return advance(currentIndex + 1);
}

bool LMico8v3xSim::simOpcode_rdPrt()
{
    const Instr& in = instrs.constData()[currentIndex];
    int p = 0;
    if (!checkReg(in.arg0) || !getValueRegNum(in.arg1, &p))
        return false;
    // Fails without a message when there is no I/O view to read from.
    if (!ioView)
        return false;
    // Returning here leaves currentIndex on this instruction, so the next step tries the same read
    // again.
    if (!ioView->chkIOPluginToRd(p, in.arg1.dispName)) {
        signMsg(warnIODevAddedToRd, QString(), 0);
        return false;
    }
    int v = 0;
    if (!ioView->value(p, in.arg1.dispName, &v)) {
        signMsg(errIODevRd, QString(), 0);
        return false;
    }
    if (!setValueReg(in.arg0, v))
        return false;
    return advance(currentIndex + 1);
}

Q_ALWAYS_INLINE bool LMico8v3xSim::simOpcode_wrPrt()
{
    const Instr& in = instrs.constData()[currentIndex];
    int value = 0;
    int p = 0;
    // With a constant value the port must be a constant too; with a register value it may be a
    // register or a constant.
    if (in.arg0.type == Arg::numeric) {
        value = in.arg0.iValue;
        if (!getValueNum(in.arg1, &p))
            return false;
    } else {
        if (in.arg0.type != Arg::reg) {
            signInternalError(QStringLiteral("Argument is no numeric: %1").arg(in.arg0.name));
            return false;
        }
        if (!getValueReg(in.arg0, &value) || !getValueRegNum(in.arg1, &p))
            return false;
    }
    portWrite(p, in.arg1.dispName, value & 0xFF);
    return advance(currentIndex + 1);
}

// --- Commands ------------------------------------------------------------

void LMico8v3xSim::simNextInstruction()
{
    syncViews();
    if (runFlag)
        return;
    // Execution works on the copy in st, so it is loaded from the views before and stored back
    // after, also when the instruction failed: what it changed until then is shown.
    loadState();
    simOpcode();
    storeState();
    highlightCurrentLine();
}

void LMico8v3xSim::simInt()
{
    syncViews();
    if (!coreView)
        return;
    const IntState::eInt_t state = coreView->interrupt();
    // Toggles in the view only, so a second call withdraws a request not yet taken. Disabled and
    // in-service states match neither branch and stay; checkInterrupt acts on the request once it
    // is loaded into st.
    if (state == IntState::eIntEnabled)
        coreView->setInterrupt(IntState::eIntRequested);
    else if (state == IntState::eIntRequested)
        coreView->setInterrupt(IntState::eIntEnabled);
    // A run reads the state anew after its next pause.
}

} // namespace nsLMico8v3x
