// The Mico8 simulator's execution of one instruction: the state copy, the
// interrupt entry, operand access, the instruction handlers, the call stack
// and the single step of "Next instruction".
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

#include "Common/DialogProvider.h"
#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/SrcReference.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

#include <algorithm>

namespace nsLMico8v3x
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;
using IntState = nsProc::ProcSimEdtInterrupt;

// --- State copy ----------------------------------------------------------

void LMico8v3xSim::loadState(bool newCommand)
{
    if (!coreView) {
        st.loaded = false;
        return;
    }
    const int regs = std::min(procConfig.regCount, 32);
    for (int i = 0; i < 32; ++i) {
        st.reg[i] = 0;
        st.note[i] = nullptr;
        st.regRead[i] = false;
        st.regWritten[i] = false;
    }
    // Reading a register marks its row: read the values through the part that only reports.
    for (int i = 0; i < regs; ++i) {
        if (nsProc::ProcSimEdtNumeric* field = coreView->registers()->valueField(i))
            st.reg[i] = field->value() & 0xFF;
    }
    st.carry = coreView->carryBit();
    st.zero = coreView->zeroBit();
    st.carryWritten = false;
    st.zeroWritten = false;
    st.intState = int(coreView->interrupt());
    st.intWritten = false;
    const int pad = std::max(procConfig.scrpdSize, 0);
    st.scrpd.assign(size_t(pad), 0);
    st.scrpdWritten.assign(size_t(pad), 0);
    st.scrpdLast = -1;
    for (int a = 0; a < pad; ++a) {
        int v = 0;
        if (coreView->scrpd(a, &v))
            st.scrpd[size_t(a)] = v;
    }
    st.clkPending = 0;
    // The view may have been cleared meanwhile (or filled by a test): it holds.
    if (callStackView && callStackView->count() != frames.size())
        syncFramesFromView();
    framesChanged = false;
    st.portWrites.clear();
    for (int p = 0; p < 256; ++p) {
        st.portLastWins[p] = -1;
        st.portPending[p] = -1;
    }
    // The marks show what the command changed; a run's pauses keep them.
    if (newCommand) {
        coreView->clearHighlighted();
        if (ioView)
            ioView->clearHighlighted();
    }
    st.loaded = true;
}

void LMico8v3xSim::flushPortWrites()
{
    if (ioView) {
        for (const ExecState::PortWrite& w : st.portWrites) {
            if (w.port >= 0)
                ioView->setValue(w.port, *w.symbol, w.value);
        }
    }
    st.portWrites.clear();
    for (int p = 0; p < 256; ++p)
        st.portPending[p] = -1;
}

void LMico8v3xSim::storeState()
{
    if (!st.loaded || !coreView)
        return;
    for (int i = 0; i < 32; ++i) {
        const QString note = st.note[i] ? *st.note[i] : QString();
        if (st.regWritten[i]) {
            coreView->setReg(i, note, st.reg[i]);
        } else if (st.regRead[i]) {
            int v = 0;
            coreView->reg(i, note, &v);
        }
        st.regRead[i] = false;
        st.regWritten[i] = false;
        st.note[i] = nullptr;
    }
    if (st.carryWritten)
        coreView->setCarryBit(st.carry ? 1 : 0);
    if (st.zeroWritten)
        coreView->setZeroBit(st.zero ? 1 : 0);
    if (st.intWritten)
        coreView->setInterrupt(IntState::eInt_t(st.intState));
    st.carryWritten = st.zeroWritten = st.intWritten = false;
    for (size_t a = 0; a < st.scrpdWritten.size(); ++a) {
        if (st.scrpdWritten[a] && int(a) != st.scrpdLast)
            coreView->setScrpd(int(a), st.scrpd[a]);
        st.scrpdWritten[a] = 0;
    }
    // The last written cell last: the pad highlights it and scrolls there.
    if (st.scrpdLast >= 0)
        coreView->setScrpd(st.scrpdLast, st.scrpd[size_t(st.scrpdLast)]);
    st.scrpdLast = -1;
    if (statusBarView) {
        while (st.clkPending > 0) {
            const int part = int(std::min<qint64>(st.clkPending, 1 << 30));
            statusBarView->addClkCntr(part);
            st.clkPending -= part;
        }
    }
    st.clkPending = 0;
    if (const Instr* in = current()) {
        if (in->memRange >= 0 && in->memRange < pages.size())
            coreView->setPc(in->pageAddr, pages.at(in->memRange));
    }
    flushPortWrites();
    if (framesChanged && callStackView) {
        callStackView->clear();
        for (const Frame& f : frames) {
            nsProc::ProcSimCallStack::sCallStackItem_t item;
            item.label = f.label;
            item.carry = f.carry;
            item.zero = f.zero;
            item.pc = f.pc;
            item.lineIndex = f.lineIndex;
            callStackView->add(item);
        }
    }
    framesChanged = false;
    st.loaded = false;
}

void LMico8v3xSim::syncFramesFromView()
{
    // Only taking the frames out reads them: take them all and put them back.
    QVector<nsProc::ProcSimCallStack::sCallStackItem_t> items;
    nsProc::ProcSimCallStack::sCallStackItem_t item;
    while (callStackView->takeLast(&item))
        items.prepend(item);
    QVector<Frame> known = frames;
    frames.clear();
    for (int i = 0; i < items.size(); ++i) {
        callStackView->add(items[i]);
        Frame f;
        f.label = items[i].label;
        f.carry = items[i].carry;
        f.zero = items[i].zero;
        f.pc = items[i].pc;
        f.lineIndex = items[i].lineIndex;
        f.isr = i < known.size() ? known.at(i).isr : f.label == QLatin1String("ISR");
        frames.append(f);
    }
}

void LMico8v3xSim::setProgram(const QVector<Instr>& program, int current, int pageCount)
{
    procConfig.pageCount = pageCount;
    buildPageNames();
    instrs = program;
    currentIndex = -1;
    if (current >= 0 && current < instrs.size())
        setProgramCounter(current);
}

// --- Program counter and interrupt entry ---------------------------------

bool LMico8v3xSim::advanceTo(int index)
{
    if (index < 0 || index >= instrs.size()) {
        currentIndex = -1;
        signInternalError(QStringLiteral("Zero program pointer!"));
        return false;
    }
    currentIndex = index;
    const Instr& in = instrs.at(index);
    if (in.memRange < 0 || in.memRange >= pages.size()) {
        signInternalError(QStringLiteral("Can not resolve page name!"));
        return false;
    }
    curLineIndex = in.lineIndex;
    return true;
}

void LMico8v3xSim::addClocks()
{
    st.clkPending += procConfig.instrClkCnt;
}

bool LMico8v3xSim::getOpcodeOfAddr(int addr, int* index)
{
    *index = -1;
    const Instr* cur = current();
    if (!cur)
        return false;
    int range = cur->memRange;
    if (range == 0) {
        // Shared code belongs to every page: the user says which one is meant.
        // The dialog runs events, so the state goes to the views meanwhile.
        const bool loaded = st.loaded;
        if (loaded)
            storeState();
        const int row = DialogProvider::instance()->getPageSelection(coreView, procConfig.pageCount);
        if (loaded)
            loadState();
        range = row + 1;
    }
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
    pushToCallstack(QStringLiteral("ISR"), true);
    int vector = -1;
    if (!getOpcodeOfAddr(0, &vector)) {
        currentIndex = -1;
        signMsg(errNoOpcodeAtIntVect, QString(), 0);
        return false;
    }
    advanceTo(vector);
    return true;
}

// --- Call stack ----------------------------------------------------------

bool LMico8v3xSim::pushToCallstack(const QString& label, bool isr)
{
    const Instr* in = current();
    if (!in || frames.size() >= 31)
        return false;
    Frame f;
    f.label = label;
    f.carry = st.carry;
    f.zero = st.zero;
    f.pc = in->pageAddr;
    f.lineIndex = in->lineIndex;
    f.isr = isr;
    frames.append(f);
    framesChanged = true;
    return true;
}

bool LMico8v3xSim::pullFromCallstack(bool restoreFlags)
{
    if (frames.isEmpty()) {
        currentIndex = -1;
        signInternalError(QStringLiteral("Zero program pointer!"));
        signMsg(errCallStackEmpty, QString(), 0);
        return false;
    }
    const Frame item = frames.takeLast();
    framesChanged = true;
    int target = nextOfLineIndex(item.lineIndex);
    // A CALL frame returns behind the CALL, an interrupt frame to the interrupted instruction.
    if (target >= 0 && !item.isr)
        target = target + 1 < instrs.size() ? target + 1 : -2;
    if (target == -1) {
        currentIndex = -1;
        signInternalError(QStringLiteral("Zero program pointer!"));
        signMsg(errCallStackInvalidRetAddr, QString(), 0);
        return false;
    }
    if (restoreFlags) {
        st.carry = item.carry;
        st.zero = item.zero;
        st.carryWritten = st.zeroWritten = true;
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

bool LMico8v3xSim::getValueLabel(const Operand& arg, int* target)
{
    if (arg.type != Arg::label) {
        signInternalError(QStringLiteral("Argument is no label: %1").arg(arg.name));
        return false;
    }
    if (arg.target < 0) {
        signInternalError(QStringLiteral("Label is not resolved: %1").arg(arg.name));
        return false;
    }
    *target = arg.target;
    return true;
}

bool LMico8v3xSim::checkReg(const Operand& arg)
{
    if (unsigned(arg.iValue) >= unsigned(std::min(procConfig.regCount, 32))) {
        signInternalError(QStringLiteral("Register index exceeds register count: %1").arg(arg.iValue));
        return false;
    }
    return true;
}

bool LMico8v3xSim::getValueReg(const Operand& arg, int* value)
{
    if (arg.type != Arg::reg) {
        signInternalError(QStringLiteral("Argument is no register: %1").arg(arg.name));
        return false;
    }
    if (!checkReg(arg))
        return false;
    *value = st.reg[arg.iValue];
    st.regRead[arg.iValue] = true;
    st.note[arg.iValue] = &arg.dispName;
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
    *value = st.reg[arg.iValue];
    st.regRead[arg.iValue] = true;
    st.note[arg.iValue] = &arg.dispName;
    return true;
}

bool LMico8v3xSim::getValueRegNum(const Operand& arg, int* value)
{
    switch (arg.type) {
    case Arg::reg:
        return getValueReg(arg, value);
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

bool LMico8v3xSim::setValueReg(const Operand& arg, int value)
{
    if (arg.type != Arg::reg) {
        signInternalError(QStringLiteral("Argument is no register: %1").arg(arg.name));
        return false;
    }
    if (!checkReg(arg))
        return false;
    st.reg[arg.iValue] = value & 0xFF;
    st.regWritten[arg.iValue] = true;
    st.note[arg.iValue] = &arg.dispName;
    return true;
}

// --- One step ------------------------------------------------------------

bool LMico8v3xSim::simOpcode()
{
    if (!st.loaded)
        loadState();
    if (!current()) {
        signMsg(errNoOpcodeToExec, QString(), 0);
        return false;
    }
    if (!checkInterrupt())
        return false;

    const Instr& in = instrs.at(currentIndex);
    switch (in.kind) {
    case Opcode::ADD:
    case Opcode::ADDC:
    case Opcode::AND:
    case Opcode::COMP:
    case Opcode::OR:
    case Opcode::SUB:
    case Opcode::SUBC:
    case Opcode::TEST:
    case Opcode::XOR:
        return simOpcode_alu(in.kind);
    case Opcode::CALL:
        return simOpcode_jump(true);
    case Opcode::JUMP:
        return simOpcode_jump(false);
    case Opcode::CLR:
    case Opcode::SET: {
        const bool v = in.kind == Opcode::SET;
        if (in.arg0.type == Arg::flagC) {
            st.carry = v;
            st.carryWritten = true;
        } else if (in.arg0.type == Arg::flagZ) {
            st.zero = v;
            st.zeroWritten = true;
        }
        break;
    }
    case Opcode::INT:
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
    case Opcode::ROLC:
    case Opcode::ROR:
    case Opcode::RORC:
        return simOpcode_rot(in.kind);
    default: {
        ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
        if (nsModAsmFe::AsmFeMsgHndlr* msg = fe ? fe->msgHndlr() : nullptr) {
            nsModAsmFe::SrcReference ref{in.fileNo, in.lineNo, in.lineIndex};
            msg->signMsg(nsModAsmFe::AsmFeMsgHndlr::errOcUnsupported, &ref, in.name);
        }
        return false;
    }
    }
    // The handlers without operands to fail on end here.
    advanceTo(currentIndex + 1);
    addClocks();
    return true;
}

bool LMico8v3xSim::simOpcode_load()
{
    const Instr& in = instrs.at(currentIndex);
    int v = 0;
    if (!checkReg(in.arg0) || !getValueRegNum(in.arg1, &v) || !setValueReg(in.arg0, v))
        return false;
    advanceTo(currentIndex + 1);
    addClocks();
    return true;
}

bool LMico8v3xSim::simOpcode_alu(int kind)
{
    const Instr& in = instrs.at(currentIndex);
    int rd = 0;
    int v = 0;
    if (!getValueReg(in.arg0, &rd) || !getValueRegNum(in.arg1, &v))
        return false;
    const int c = st.carry ? 1 : 0;
    int result = 0;
    bool store = true;
    bool setCarry = true;
    switch (kind) {
    case Opcode::ADD:
        result = rd + v;
        break;
    case Opcode::ADDC:
        result = rd + v + c;
        break;
    case Opcode::SUB:
        result = rd - v;
        break;
    case Opcode::SUBC:
        result = rd - v - c;
        break;
    case Opcode::COMP:
        result = rd - v;
        store = false;
        break;
    case Opcode::AND:
        result = rd & v;
        setCarry = false;
        break;
    case Opcode::OR:
        result = rd | v;
        setCarry = false;
        break;
    case Opcode::XOR:
        result = rd ^ v;
        setCarry = false;
        break;
    default: // TEST
        result = rd & v;
        store = false;
        setCarry = false;
        break;
    }
    if (store && !setValueReg(in.arg0, result))
        return false;
    if (setCarry) {
        // COMP compares signed; the others take the result as unsigned.
        st.carry = kind == Opcode::COMP ? result < 0 : unsigned(result) > 255u;
        st.carryWritten = true;
    }
    st.zero = kind == Opcode::COMP ? result == 0 : (result & 0xFF) == 0;
    st.zeroWritten = true;
    advanceTo(currentIndex + 1);
    addClocks();
    return true;
}

bool LMico8v3xSim::simOpcode_rot(int kind)
{
    const Instr& in = instrs.at(currentIndex);
    // The second register is the source when written; the result goes to the first.
    const Operand& src = in.arg1.type == Arg::reg ? in.arg1 : in.arg0;
    int v = 0;
    if (!checkReg(in.arg0) || !getValueReg(src, &v))
        return false;
    const int c = st.carry ? 1 : 0;
    int result = 0;
    bool carry = false;
    switch (kind) {
    case Opcode::ROL:
        result = ((v << 1) | (v >> 7)) & 0xFF;
        carry = (v & 0x80) != 0;
        break;
    case Opcode::ROLC:
        result = ((v << 1) | c) & 0xFF;
        carry = (v & 0x80) != 0;
        break;
    case Opcode::ROR:
        result = ((v & 1) << 7) | (v >> 1);
        carry = (v & 1) != 0;
        break;
    case Opcode::RORC:
        result = (c << 7) | (v >> 1);
        carry = (v & 1) != 0;
        break;
    default:
        signInternalError(QStringLiteral("Can not rotate!"));
        return false;
    }
    if (!setValueReg(in.arg0, result))
        return false;
    st.carry = carry;
    st.zero = result == 0;
    st.carryWritten = st.zeroWritten = true;
    advanceTo(currentIndex + 1);
    addClocks();
    return true;
}

bool LMico8v3xSim::simOpcode_jump(bool call)
{
    const Instr& in = instrs.at(currentIndex);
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
        advanceTo(currentIndex + 1);
        addClocks();
        return true;
    }
    if (call && !pushToCallstack(label->name, false)) {
        signMsg(errCallStackOverflow, QString(), 0);
        return false;
    }
    advanceTo(target);
    addClocks();
    return true;
}

bool LMico8v3xSim::simOpcode_ret(bool reti)
{
    if (reti) {
        st.intState = IntState::eIntDisabled;
        st.intWritten = true;
    }
    pullFromCallstack(reti);
    // A failed return still counts as executed.
    addClocks();
    return true;
}

bool LMico8v3xSim::simOpcode_rdMem()
{
    const Instr& in = instrs.at(currentIndex);
    int a = 0;
    if (!checkReg(in.arg0) || !getValueRegNum(in.arg1, &a))
        return false;
    if (a < 0 || size_t(a) >= st.scrpd.size()) {
        signMsg(errScrpdRd, QString(), 0);
        return false;
    }
    if (!setValueReg(in.arg0, st.scrpd[size_t(a)]))
        return false;
    advanceTo(currentIndex + 1);
    addClocks();
    return true;
}

bool LMico8v3xSim::simOpcode_wrMem()
{
    const Instr& in = instrs.at(currentIndex);
    int rd = 0;
    int a = 0;
    if (!getValueReg(in.arg0, &rd) || !getValueRegNum(in.arg1, &a))
        return false;
    if (a < 0 || size_t(a) >= st.scrpd.size()) {
        signMsg(errScrpdWr, QString(), 0);
        return false;
    }
    st.scrpd[size_t(a)] = rd & 0xFF;
    st.scrpdWritten[size_t(a)] = 1;
    st.scrpdLast = a;
    advanceTo(currentIndex + 1);
    addClocks();
    return true;
}

bool LMico8v3xSim::simOpcode_rdPrt()
{
    const Instr& in = instrs.at(currentIndex);
    int p = 0;
    if (!checkReg(in.arg0) || !getValueRegNum(in.arg1, &p))
        return false;
    if (!ioView)
        return false;
    // Earlier writes first: a FIFO may hand back what was written to it.
    flushPortWrites();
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
    advanceTo(currentIndex + 1);
    addClocks();
    return true;
}

bool LMico8v3xSim::simOpcode_wrPrt()
{
    const Instr& in = instrs.at(currentIndex);
    int value = 0;
    int p = 0;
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
    if (ioView) {
        const int port = p & 0xFF;
        if (p != port) {
            // Outside the port range: straight to the panel, which decides.
            flushPortWrites();
            ioView->setValue(p, in.arg1.dispName, value & 0xFF);
        } else {
            if (st.portLastWins[port] < 0) {
                nsProc::ProcSimIOPluginIf* dev =
                    ioView->ioPluginFor(port, nsProc::ProcSimIOPluginIf::eDirectionOut);
                st.portLastWins[port] = dev && !dynamic_cast<nsProc::ProcSimIOFifo*>(dev) ? 1 : 0;
            }
            if (st.portLastWins[port] == 1 && st.portPending[port] >= 0) {
                // A register keeps only its last value: the earlier write is dropped.
                st.portWrites[size_t(st.portPending[port])].port = -1;
            }
            st.portPending[port] = int(st.portWrites.size());
            st.portWrites.push_back({port, &in.arg1.dispName, value & 0xFF});
        }
    }
    advanceTo(currentIndex + 1);
    addClocks();
    return true;
}

// --- Commands ------------------------------------------------------------

void LMico8v3xSim::simNextInstruction()
{
    if (runFlag)
        return;
    loadState();
    simOpcode();
    storeState();
    highlightCurrentLine();
}

void LMico8v3xSim::simInt()
{
    if (!coreView)
        return;
    const IntState::eInt_t state = coreView->interrupt();
    if (state == IntState::eIntEnabled)
        coreView->setInterrupt(IntState::eIntRequested);
    else if (state == IntState::eIntRequested)
        coreView->setInterrupt(IntState::eIntEnabled);
    // A run reads the state anew after its next pause.
}

} // namespace nsLMico8v3x
