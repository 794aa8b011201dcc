/*
 * Executes single instructions on the simulated state m_st: a table maps the instruction's kind to
 * a handler, which reads the operands, writes results and flags, moves m_current on and counts the
 * clock cycles. A lone step loads the state from the views and stores it back around the
 * execution; within a run the state is already out and the handlers work on it directly. Calls and
 * interrupt entries put the flags, the bank and the current instruction on the call stack, and the
 * returns find their way back from there. A failure mostly shows in m_current: where no
 * instruction can follow it becomes null, and the next step refuses to run.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "Common/DialogProvider.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace nsXPBlze6
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;
using Int = nsProc::ProcSimEdtInterrupt;

// Fills the table with the unsupported handler first, so a kind without an assignment below
// reports itself instead of being called through an unset pointer.
void XPBlze6Sim::setupDispatch()
{
    for (OpcodeHandler_t& handler : m_dispatch)
        handler = &XPBlze6Sim::simOpcode_unsupported;
    m_dispatch[Opcode::INT] = &XPBlze6Sim::simOpcode_int;
    m_dispatch[Opcode::JUMP] = &XPBlze6Sim::simOpcode_jump;
    m_dispatch[Opcode::CALL] = &XPBlze6Sim::simOpcode_call;
    m_dispatch[Opcode::LOAD] = &XPBlze6Sim::simOpcode_load;
    m_dispatch[Opcode::NOP] = &XPBlze6Sim::simOpcode_nop;
    m_dispatch[Opcode::RET] = &XPBlze6Sim::simOpcode_ret;
    m_dispatch[Opcode::RETI] = &XPBlze6Sim::simOpcode_retI;
    m_dispatch[Opcode::ADD] = &XPBlze6Sim::simOpcode_add;
    m_dispatch[Opcode::ADDC] = &XPBlze6Sim::simOpcode_addC;
    m_dispatch[Opcode::SUB] = &XPBlze6Sim::simOpcode_sub;
    m_dispatch[Opcode::SUBC] = &XPBlze6Sim::simOpcode_subC;
    m_dispatch[Opcode::AND] = &XPBlze6Sim::simOpcode_and;
    m_dispatch[Opcode::OR] = &XPBlze6Sim::simOpcode_or;
    m_dispatch[Opcode::XOR] = &XPBlze6Sim::simOpcode_xor;
    m_dispatch[Opcode::COMP] = &XPBlze6Sim::simOpcode_comp;
    m_dispatch[Opcode::COMPC] = &XPBlze6Sim::simOpcode_compC;
    m_dispatch[Opcode::TEST] = &XPBlze6Sim::simOpcode_test;
    m_dispatch[Opcode::TESTC] = &XPBlze6Sim::simOpcode_testC;
    // The ten shift and rotate kinds share one handler. It gets no argument, so it has to look at
    // m_current to tell them apart.
    for (Opcode::eOpcodeType_t kind : {Opcode::ROL, Opcode::ROLC, Opcode::ROR, Opcode::RORC, Opcode::SL0, Opcode::SL1,
                                       Opcode::SLX, Opcode::SR0, Opcode::SR1, Opcode::SRX})
        m_dispatch[kind] = &XPBlze6Sim::simOpcode_sr;
    m_dispatch[Opcode::HWBUILD] = &XPBlze6Sim::simOpcode_hwbld;
    m_dispatch[Opcode::STAR] = &XPBlze6Sim::simOpcode_star;
    m_dispatch[Opcode::REGBANK] = &XPBlze6Sim::simOpcode_regBank;
    m_dispatch[Opcode::RDMEM] = &XPBlze6Sim::simOpcode_rdMem;
    m_dispatch[Opcode::WRMEM] = &XPBlze6Sim::simOpcode_wrMem;
    m_dispatch[Opcode::RDPRT] = &XPBlze6Sim::simOpcode_rdPrt;
    m_dispatch[Opcode::WRPRT] = &XPBlze6Sim::simOpcode_wrPrt;
    m_dispatch[Opcode::LOADRET] = &XPBlze6Sim::simOpcode_loadRet;
    // Must stay the last step: an assignment added below it would be missing from m_baseDispatch.
    std::copy(std::begin(m_dispatch), std::end(m_dispatch), std::begin(m_baseDispatch));
}

// Executes one instruction, whether or not the state has been loaded yet. The call to itself goes
// one level deep and relies on loadState() setting m_stateOut.
bool XPBlze6Sim::simOpcode()
{
    if (!m_stateOut) {
        // Called on its own: the views hold the state.
        if (!m_core)
            return false;
        loadState();
        const bool ok = simOpcode();
        // Stored after a failure too, so the views show whatever the instruction changed before it
        // failed.
        storeState();
        return ok;
    }
    // Asks for one instruction. Any result but eExecFailed is a success, also the one saying that
    // the count is used up.
    return execute(1) != eExecFailed;
}

// Runs the current instruction through its handler, after taking a requested interrupt. With a
// request, one call does both the entry and the first instruction of the routine, so a NOP at the
// vector makes it 2 + 2 = 4 cycles.
bool XPBlze6Sim::stepRecord()
{
    // getOpcodeOfAddr() sets this again if the program position is changed while its dialog is
    // open. It separates a dropped step, which gives no message, from an address without an
    // instruction.
    m_stepAborted = false;
    if (!m_current) {
        signMsg(errNoOpcodeToExec);
        return false;
    }
    if (m_st.interrupt == Int::eIntRequested) {
        // A full stack refuses the entry: the interrupt stays requested and
        // the instruction current, so nothing is lost.
        if (stackDepth() >= callStackDepth()) {
            signMsg(errCallStackOverflow);
            return false;
        }
        // Leaves the requested state, so the next step does not take the same interrupt again.
        setInterruptState(Int::eIntInService);
        // A REGBANK about to run switches the bank in the cycle the interrupt
        // is taken: the routine runs in that bank, which is the one saved,
        // and the REGBANK runs again after RETI.
        if (m_banks && m_current->opcode == Opcode::REGBANK && unsigned(m_current->arg0->iValue) <= 1u
            && m_current->arg0->iValue != m_st.bank) {
            // Only 0 and 1 get here, as the unsigned comparison turns a negative operand into a
            // large number. With bank 0 active and an operand of 1, the item below saves bank 1.
            m_st.bank = m_current->arg0->iValue;
            m_st.bankWritten = true;
        }
        // Saves the interrupted instruction itself, which has not run yet; RETI goes back to
        // exactly this one. A CALL saves itself too, but its return steps on behind it.
        nsProc::ProcSimCallStack::sCallStackItem_t item;
        item.label = QStringLiteral("ISR");
        item.carry = m_st.carry;
        item.zero = m_st.zero;
        item.bank = m_st.bank;
        item.pc = m_current->pageAddr;
        item.lineIndex = m_current->srcRef.lineIndex;
        // The result needs no look here because the depth was compared above.
        callStackPush(std::move(item), m_current);
        Opcode* vector = nullptr;
        // The lookup takes the page from m_current, so this must still be the interrupted
        // instruction and not yet the vector's.
        if (!getOpcodeOfAddr(m_cfg.intVectorAddr, &vector)) {
            // After an aborted step m_current may already be the instruction chosen by a reset or
            // from the cursor, so it is not cleared as it is below.
            if (m_stepAborted)
                return false;
            m_current = nullptr;
            signMsg(errNoOpcodeAtIntVect, QString(), m_cfg.intVectorAddr);
            return false;
        }
        if (!setProgramCounter(vector))
            return false;
        addClkCntr(2); // the entry takes an instruction's cycles before the vector's instruction
    }
    // As unsigned, a negative kind becomes a large number, and one comparison keeps the table
    // index in range at both ends.
    const unsigned kind = unsigned(m_current->opcode);
    if (kind >= unsigned(opcodeKindCnt)) {
        showStateBeforeMessage();
        if (asmHook() && asmHook()->msgHndlr())
            asmHook()->msgHndlr()->signMsg(nsModAsmFe::AsmFeMsgHndlr::errOcUnsupported, &m_current->srcRef,
                                           m_current->name);
        return false;
    }
    return (this->*m_dispatch[kind])();
}

// Makes the instruction current and passes on its address and page for display. m_current is
// assigned before the checks, so going on past the last instruction leaves it null even though
// many callers ignore the result; the next step then reports errNoOpcodeToExec.
bool XPBlze6Sim::setProgramCounter(Opcode* opcode)
{
    m_current = opcode;
    if (!opcode) {
        signInternalError(tr("Zero program pointer!"));
        return false;
    }
    // memRange indexes m_pageNames: entry 0 is the shared range, and page n has entry n + 1.
    if (opcode->memRange < 0 || opcode->memRange >= m_pageNames.size()) {
        signInternalError(tr("Can not resolve page name!"));
        return false;
    }
    // While a command runs the display follows when the state goes back to the views.
    if (!m_stateOut && m_core) {
        m_core->setPc(opcode->pageAddr, m_pageNames.at(opcode->memRange));
    } else {
        m_pcShownAddr = opcode->pageAddr;
        m_pcShownRange = opcode->memRange;
    }
    m_savedLineIndex = opcode->srcRef.lineIndex;
    return true;
}

// Finds the instruction at an address as seen from the current one: first in its page, then in the
// shared range. Needs a current instruction. On failure *found is null, and m_stepAborted tells
// whether the step was dropped.
bool XPBlze6Sim::getOpcodeOfAddr(int address, Opcode** found)
{
    *found = nullptr;
    nsModAsmFe::OpcodeList* list = opcodeList();
    if (!m_current || !list)
        return false;
    int range = m_current->memRange;
    if (range == 0) {
        // The shared range lies in every page: the user says which one is meant.
        // The dialog runs events, so it is a pause like those of a run.
        const bool out = m_stateOut;
        // The views must hold the state while the dialog handles events, since a reset or an edit
        // works on them; loadState() then fetches what has become of it.
        if (out)
            storeState();
        // Reset and setting the position from the cursor both raise m_epoch. A different value
        // after the dialog means that m_current was replaced, so the old step must not go on and
        // overwrite it.
        const quint64 epoch = m_epoch;
        const int page = DialogProvider::instance()->getPageSelection(m_core, m_cfg.pageCount);
        if (epoch != m_epoch) {
            m_stepAborted = true;
            if (out)
                loadState();
            return false;
        }
        if (out)
            loadState();
        // Range 0 is the shared one, so page 0 becomes range 1 and page 2 becomes range 3.
        range = page + 1;
    }
    // The page's own code wins; the shared range is tried only if the page has nothing at this
    // address.
    Opcode* oc = list->opcodeOfAddr(address, range);
    if (!oc)
        oc = list->opcodeOfAddr(address, 0);
    *found = oc;
    return oc != nullptr;
}

// Takes the top entry off the stack and makes the calling instruction current, not the one behind
// it; returnFromCall() does that last step. The saved bank is left alone here, only RETI restores
// it. Returns false with a null m_current if the stack is empty or the caller can't be found.
bool XPBlze6Sim::pullFromCallstack(bool restoreFlags)
{
    if (!m_stateOut && m_core) {
        loadState();
        const bool ok = pullFromCallstack(restoreFlags);
        storeState();
        return ok;
    }
    nsProc::ProcSimCallStack::sCallStackItem_t item;
    Opcode* caller = nullptr;
    if (!callStackPop(&item, &caller)) {
        // Without this the return would stay current and be tried again at the next step.
        m_current = nullptr;
        signInternalError(tr("Zero program pointer!"));
        signMsg(errCallStackEmpty);
        return false;
    }
    // The calling record itself while its list lives; else found by its line.
    Opcode* oc = caller;
    if (!oc) {
        nsModAsmFe::OpcodeList* list = opcodeList();
        oc = list ? list->nextOfLineIndex(item.lineIndex) : nullptr;
    }
    if (!oc) {
        m_current = nullptr;
        signInternalError(tr("Zero program pointer!"));
        signMsg(errCallStackInvalidRetAddr);
        return false;
    }
    setProgramCounter(oc);
    if (restoreFlags) {
        setCarry(item.carry);
        setZero(item.zero);
    }
    return true;
}

// Changes by the simulated program go through here so that intWritten is set with them; a direct
// write to m_st.interrupt would leave the change unmarked.
void XPBlze6Sim::setInterruptState(int state)
{
    m_st.interrupt = state;
    m_st.intWritten = true;
}

// Returns true even behind the last instruction: this one did its work, and the null m_current
// makes the next step fail.
bool XPBlze6Sim::advanceSlow()
{
    setProgramCounter(m_current->next);
    addClkCntr(2);
    return true;
}

// Operand access ------------------------------------------------------------

bool XPBlze6Sim::getValueNum(Arg* arg, int* value)
{
    // The number is handed on as it stands, without a cut to 8 bits. *value is untouched on
    // failure.
    if (arg->type != Arg::numeric) {
        signInternalError(tr("Argument is no numeric: %1").arg(arg->name));
        return false;
    }
    *value = arg->iValue;
    return true;
}

// Gives the instruction a label stands for. The name is optional: CALL wants it for the stack
// entry, JUMP passes null.
bool XPBlze6Sim::getValueLabel(Arg* arg, Opcode** target, QString* name)
{
    if (arg->type != Arg::label) {
        signInternalError(tr("Argument is no label: %1").arg(arg->name));
        return false;
    }
    if (!arg->labelOpcode) {
        signInternalError(tr("Label is not resolved: %1").arg(arg->name));
        return false;
    }
    *target = arg->labelOpcode;
    if (name)
        *name = arg->name;
    return true;
}

bool XPBlze6Sim::getValueRegSlow(Arg* arg, int* value)
{
    if (arg->type != Arg::reg) {
        signInternalError(tr("Argument is no register: %1").arg(arg->name));
        return false;
    }
    // There are 16 registers per bank. As unsigned, an index of -1 is far above 15, so one
    // comparison covers both ends.
    const unsigned index = unsigned(arg->iValue);
    if (index > 15) {
        signInternalError(tr("Register index exceeds register count: %1").arg(arg->iValue));
        return false;
    }
    const int bank = m_st.bank;
    *value = m_st.regs[bank].value[index];
    // Keeps a pointer to the argument's name, not a copy, so the argument has to live as long as
    // the note is used.
    m_st.regs[bank].note[index] = &arg->dispName;
    return true;
}

// Reads like getValueRegSlow() but accepts only a register reference, so a plain register in its
// place is an error and not silently taken.
bool XPBlze6Sim::getValueRegRef(Arg* arg, int* value)
{
    if (arg->type != Arg::regRef) {
        signInternalError(tr("Argument is no register reference: %1").arg(arg->name));
        return false;
    }
    const unsigned index = unsigned(arg->iValue);
    if (index > 15) {
        signInternalError(tr("Register index exceeds register count: %1").arg(arg->iValue));
        return false;
    }
    const int bank = m_st.bank;
    *value = m_st.regs[bank].value[index];
    m_st.regs[bank].note[index] = &arg->dispName;
    return true;
}

bool XPBlze6Sim::getValueRegNum(Arg* arg, int* value)
{
    switch (arg->type) {
    case Arg::reg:
        return getValueReg(arg, value);
    case Arg::regRef:
        return getValueRegRef(arg, value);
    case Arg::numeric:
        *value = arg->iValue;
        return true;
    default:
        signInternalError(tr("Can not get value of argument: %1").arg(arg->name));
        return false;
    }
}

bool XPBlze6Sim::getValueOp(Arg* arg, int* value)
{
    return getValueRegNum(arg, value);
}

// Finds the target of a branch whose address stands in two registers. Both have to be register
// references, and the lookup follows the page rules of getOpcodeOfAddr().
bool XPBlze6Sim::getValueDoubleRefReg(Opcode* opcode, Opcode** target, QString* text)
{
    *target = nullptr;
    Arg* x = opcode->arg0;
    Arg* y = opcode->arg1;
    if (x->type != Arg::regRef || y->type != Arg::regRef) {
        signInternalError(
            tr("Argument is no register reference: %1").arg(x->type != Arg::regRef ? x->name : y->name));
        return false;
    }
    int sx = 0;
    int sy = 0;
    if (!getValueRegRef(x, &sx) || !getValueRegRef(y, &sy))
        return false;
    // The first register is the high byte: 2 and 16 give 2 * 256 + 16 = 528.
    const int address = sx * 256 + sy;
    if (!getOpcodeOfAddr(address, target)) {
        if (!m_stepAborted)
            signInternalError(tr("No instruction at address: %1").arg(address));
        return false;
    }
    // The text becomes the label of a CALL's stack entry, so it is built only on demand. Values of
    // 2 in s0 and 16 in s1 read "s0 = 2, s1 = 16".
    if (text)
        *text = doubleRefText(x->name, sx, y->name, sy);
    return true;
}

QString XPBlze6Sim::doubleRefText(const QString& x, int sx, const QString& y, int sy)
{
    return QStringLiteral("%1 = %2, %3 = %4").arg(x).arg(sx).arg(y).arg(sy);
}

bool XPBlze6Sim::setValueRegSlow(Arg* arg, int value)
{
    if (arg->type != Arg::reg) {
        signInternalError(tr("Argument is no register: %1").arg(arg->name));
        return false;
    }
    const unsigned index = unsigned(arg->iValue);
    if (index > 15) {
        signInternalError(tr("Register index exceeds register count: %1").arg(arg->iValue));
        return false;
    }
    const int bank = m_st.bank;
    // Registers hold 8 bits: 300 is stored as 44 and -1 as 255.
    m_st.regs[bank].value[index] = value & 0xFF;
    // Marks the register as written in this step. The reading methods set the note but leave this
    // alone.
    m_st.regs[bank].step[index] = m_st.step;
    m_st.regs[bank].note[index] = &arg->dispName;
    return true;
}

// Handlers -------------------------------------------------------------------

bool XPBlze6Sim::simOpcode_unsupported()
{
    // Leaves m_current as it is, so the refused instruction stays the current one.
    showStateBeforeMessage();
    if (asmHook() && asmHook()->msgHndlr())
        asmHook()->msgHndlr()->signMsg(nsModAsmFe::AsmFeMsgHndlr::errOcUnsupported, &m_current->srcRef,
                                       m_current->name);
    return false;
}

bool XPBlze6Sim::simOpcode_nop()
{
    return advance();
}

// Copies a register or number into a register and leaves the flags alone. If an operand fails, the
// instruction stays current and no cycles are counted.
bool XPBlze6Sim::simOpcode_load()
{
    int value = 0;
    if (!getValueOp(m_current->arg1, &value))
        return false;
    if (!setValueReg(m_current->arg0, value))
        return false;
    return advance();
}

// Any operand type other than enable disables interrupts.
bool XPBlze6Sim::simOpcode_int()
{
    setInterruptState(m_current->arg0->type == Arg::enable ? Int::eIntEnabled : Int::eIntDisabled);
    return advance();
}

// Works out for JUMP and CALL whether the branch is taken and where it leads, without moving the
// program counter. An unknown first operand is an error.
bool XPBlze6Sim::branchTarget(Opcode* opcode, bool* taken, Opcode** target, QString* name)
{
    Arg* first = opcode->arg0;
    switch (first->type) {
    case Arg::label:
        *taken = true;
        return getValueLabel(first, target, name);
    case Arg::flagZ:
    case Arg::flagNZ:
    case Arg::flagC:
    case Arg::flagNC: {
        bool cond;
        if (first->type == Arg::flagZ)
            cond = m_st.zero;
        else if (first->type == Arg::flagNZ)
            cond = !m_st.zero;
        else if (first->type == Arg::flagC)
            cond = m_st.carry;
        else
            cond = !m_st.carry;
        // The label is resolved whether or not the branch is taken.
        if (!getValueLabel(opcode->arg1, target, name))
            return false;
        *taken = cond;
        return true;
    }
    case Arg::regRef:
        // With m_labelBranchesOnly set, the register form ends in the error below like any unknown
        // operand.
        if (m_labelBranchesOnly)
            break;
        *taken = true;
        return getValueDoubleRefReg(opcode, target, name);
    default:
        break;
    }
    signInternalError(tr("Unsupported argument!"));
    return false;
}

bool XPBlze6Sim::simOpcode_jump()
{
    bool taken = false;
    Opcode* target = nullptr;
    if (!branchTarget(m_current, &taken, &target, nullptr))
        return false;
    // The cycles are the same whether or not the jump is taken.
    setProgramCounter(taken ? target : m_current->next);
    addClkCntr(2);
    return true;
}

bool XPBlze6Sim::simOpcode_call()
{
    bool taken = false;
    Opcode* target = nullptr;
    QString name;
    if (!branchTarget(m_current, &taken, &target, &name))
        return false;
    if (!taken)
        return advance();
    nsProc::ProcSimCallStack::sCallStackItem_t item;
    item.label = std::move(name);
    item.carry = m_st.carry;
    item.zero = m_st.zero;
    item.bank = m_st.bank;
    item.pc = m_current->pageAddr;
    item.lineIndex = m_current->srcRef.lineIndex;
    // Comes before the counter moves, because the entry needs the CALL as its caller. If the stack
    // is full, the CALL stays current.
    if (!callStackPush(std::move(item), m_current)) {
        signMsg(errCallStackOverflow);
        return false;
    }
    setProgramCounter(target);
    addClkCntr(2);
    return true;
}

// The pull makes the CALL current again and advance() steps behind it, otherwise the CALL would
// run once more. Either way two cycles are counted once. The flags keep the values the routine
// left.
bool XPBlze6Sim::returnFromCall()
{
    // A failed pull leaves no current instruction; the cycles count all the same.
    if (pullFromCallstack(false))
        return advance();
    addClkCntr(2);
    return true;
}

bool XPBlze6Sim::simOpcode_ret()
{
    bool ret;
    // No operand means an unconditional return. A condition that does not hold just goes on to the
    // next instruction.
    switch (m_current->arg0->type) {
    case Arg::empty:
        ret = true;
        break;
    case Arg::flagC:
        ret = m_st.carry;
        break;
    case Arg::flagNC:
        ret = !m_st.carry;
        break;
    case Arg::flagZ:
        ret = m_st.zero;
        break;
    case Arg::flagNZ:
        ret = !m_st.zero;
        break;
    default:
        signInternalError(tr("Unsupported argument!"));
        return false;
    }
    if (!ret)
        return advance();
    return returnFromCall();
}

// Returns to the interrupted instruction itself, without advance(), since that one has not run
// yet. The new interrupt state is set first and holds even if the stack turns out to be empty.
bool XPBlze6Sim::simOpcode_retI()
{
    setInterruptState(m_current->arg0->type == Arg::enable ? Int::eIntEnabled : Int::eIntDisabled);
    nsProc::ProcSimCallStack::sCallStackItem_t item;
    Opcode* caller = nullptr;
    if (!callStackPop(&item, &caller)) {
        m_current = nullptr;
        signInternalError(tr("Zero program pointer!"));
        signMsg(errCallStackEmpty);
    } else {
        Opcode* oc = caller;
        if (!oc) {
            nsModAsmFe::OpcodeList* list = opcodeList();
            oc = list ? list->nextOfLineIndex(item.lineIndex) : nullptr;
        }
        if (oc) {
            setProgramCounter(oc);
            setCarry(item.carry);
            setZero(item.zero);
            // bankWritten is set only for a real change: returning from bank 1 to a saved bank 0
            // sets it, returning to the same bank does not.
            if (item.bank != m_st.bank) {
                m_st.bank = item.bank;
                m_st.bankWritten = true;
            }
        } else {
            m_current = nullptr;
            signInternalError(tr("Zero program pointer!"));
            signMsg(errCallStackInvalidRetAddr);
        }
    }
    // Counted after a failure as well; m_current is then null, and the next step reports it.
    addClkCntr(2);
    return true;
}

} // namespace nsXPBlze6
