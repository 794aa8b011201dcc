// The executor of the PicoBlaze simulators: the instruction records decoded
// once per instruction list into plain integers, and the loop that executes
// them on the plain state. Single steps and runs both execute through it;
// the forms it has no code for go through their record's handler, with the
// same arithmetic (XPBlze6SimAlu.h).
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimAlu.h"

#include <utility>

namespace nsXPBlze6
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;
using D = XPBlze6SimDecoded;
using Int = nsProc::ProcSimEdtInterrupt;

namespace
{

bool isReg(const Arg* arg)
{
    return arg->type == Arg::reg && unsigned(arg->iValue) <= 15u;
}

/// A second operand: a register (plain or in parentheses) or a number.
bool isOp(const Arg* arg, bool* reg)
{
    *reg = (arg->type == Arg::reg || arg->type == Arg::regRef) && unsigned(arg->iValue) <= 15u;
    return *reg || arg->type == Arg::numeric;
}

/// Forms that need no next record when they branch or return (they check for one when they do not).
bool mayEndList(int op)
{
    switch (op) {
    case D::eJump:
    case D::eCall:
    case D::eRet:
    case D::eJumpRef:
    case D::eCallRef:
    case D::eLoadRet:
    case D::eRetI:
        return true;
    default:
        return false;
    }
}

bool condOf(const Arg* arg, quint8* cond)
{
    switch (arg->type) {
    case Arg::flagZ:
        *cond = D::eIfZ;
        return true;
    case Arg::flagNZ:
        *cond = D::eIfNZ;
        return true;
    case Arg::flagC:
        *cond = D::eIfC;
        return true;
    case Arg::flagNC:
        *cond = D::eIfNC;
        return true;
    default:
        return false;
    }
}

/// The registers of the selected bank with their notes and write marks.
struct sBank_t {
    int* val;
    const QString** note;
    unsigned* stamp;
};

Q_ALWAYS_INLINE sBank_t bankOf(XPBlze6SimState& st, int b)
{
    return {st.reg[b], st.note[b], st.regStep[b]};
}

Q_ALWAYS_INLINE sBank_t bankOf(XPBlze6SimState& st)
{
    return bankOf(st, st.bank);
}

Q_ALWAYS_INLINE int readReg(const sBank_t& b, int i, const QString* note)
{
    b.note[i] = note;
    return b.val[i];
}

Q_ALWAYS_INLINE void writeReg(const sBank_t& b, int i, int value, const QString* note, unsigned step)
{
    b.val[i] = value & 0xFF;
    b.stamp[i] = step;
    b.note[i] = note;
}

Q_ALWAYS_INLINE void setFlags(XPBlze6SimState& st, bool carry, bool zero)
{
    st.carry = carry;
    st.carryStep = st.step;
    st.zero = zero;
    st.zeroStep = st.step;
}

/// sX and op read in this order (each names its row), then sX written.
Q_ALWAYS_INLINE void execAlu(XPBlze6SimState& st, const sBank_t& b, const D& d, int kind, bool regOp, bool chainZero)
{
    const int x = readReg(b, d.x, d.note0);
    const int y = regOp ? readReg(b, d.y, d.note1) : d.k;
    const sAluOut_t out = aluOp(kind, x, y, st.carry, st.zero, chainZero);
    if (aluWritesReg(kind))
        writeReg(b, d.x, out.r, d.note0, st.step);
    setFlags(st, out.carry, out.zero);
}

Q_ALWAYS_INLINE void execShift(XPBlze6SimState& st, const sBank_t& b, const D& d, int kind)
{
    int r = 0;
    bool carry = false;
    shiftOp(kind, readReg(b, d.x, d.note0), st.carry, &r, &carry);
    writeReg(b, d.x, r, d.note0, st.step);
    setFlags(st, carry, (r & 0xFF) == 0);
}

Q_ALWAYS_INLINE bool holds(const XPBlze6SimState& st, int cond)
{
    switch (cond) {
    case D::eIfZ:
        return st.zero;
    case D::eIfNZ:
        return !st.zero;
    case D::eIfC:
        return st.carry;
    case D::eIfNC:
        return !st.carry;
    default:
        return true;
    }
}

} // namespace

void XPBlze6Sim::decodeProgram()
{
    ++m_progGen;
    m_prog.clear();
    m_records.clear();
    m_recordIndex.clear();
    nsModAsmFe::OpcodeList* list = opcodeList();
    m_progList = list;
    m_progListEpoch = m_listEpoch;
    if (!list)
        return;
    for (Opcode* oc = list->first(); oc; oc = oc->next) {
        m_recordIndex.insert(oc, int(m_records.size()));
        m_records.push_back(oc);
    }
    // The first record at each address of each range with a page name, as
    // the address lookup finds it.
    m_addrIndex.assign(size_t(m_pageNames.size()), std::vector<int>());
    for (size_t i = 0; i < m_records.size(); ++i) {
        const unsigned range = unsigned(m_records[i]->memRange);
        const unsigned address = unsigned(m_records[i]->pageAddr);
        if (range >= m_addrIndex.size() || address > 0xFFFFu)
            continue;
        std::vector<int>& at = m_addrIndex[range];
        if (at.size() <= address)
            at.resize(address + 1, -1);
        if (at[address] < 0)
            at[address] = int(i);
    }
    m_prog.reserve(m_records.size());
    for (size_t i = 0; i < m_records.size(); ++i)
        m_prog.push_back(decode(int(i)));
}

int XPBlze6Sim::indexOfAddr(int range, int address) const
{
    if (range <= 0 || unsigned(range) >= m_addrIndex.size())
        return -1;
    // The page first, then the shared range that lies in every page.
    for (const std::vector<int>* at : {&m_addrIndex[size_t(range)], &m_addrIndex[0]})
        if (unsigned(address) < at->size() && (*at)[size_t(address)] >= 0)
            return (*at)[size_t(address)];
    return -1;
}

void XPBlze6Sim::setDecodedForms(bool on)
{
    m_decodedForms = on;
    m_progList = nullptr; // decoded anew before the next instruction
}

XPBlze6SimDecoded XPBlze6Sim::decode(int index) const
{
    D d;
    const Opcode* oc = m_records[size_t(index)];
    d.breakpoint = oc->breakpoint ? 1 : 0;
    const unsigned kind = unsigned(oc->opcode);
    if (!m_decodedForms || kind >= unsigned(opcodeKindCnt) || m_dispatch[kind] != m_baseDispatch[kind])
        return d;
    // Going on to the next record needs one with a page name; without it
    // the handler reports it (branches and returns may not go there).
    const Opcode* next = oc->next;
    d.next = next && unsigned(next->memRange) < unsigned(m_pageNames.size()) ? index + 1 : -1;
    const Arg* a0 = oc->arg0;
    const Arg* a1 = oc->arg1;
    d.note0 = &a0->dispName;
    d.note1 = &a1->dispName;
    d.x = quint8(a0->iValue);
    d.y = quint8(a1->iValue);
    d.k = a1->iValue;
    bool reg = false;
    switch (kind) {
    case Opcode::ADD:
    case Opcode::ADDC:
    case Opcode::SUB:
    case Opcode::SUBC:
    case Opcode::AND:
    case Opcode::OR:
    case Opcode::XOR:
    case Opcode::COMP:
    case Opcode::COMPC:
    case Opcode::TEST:
    case Opcode::TESTC:
        if (isReg(a0) && isOp(a1, &reg))
            d.op = quint8((reg ? D::eAluR : D::eAluK) | kind);
        break;
    case Opcode::ROL:
    case Opcode::ROLC:
    case Opcode::ROR:
    case Opcode::RORC:
    case Opcode::SL0:
    case Opcode::SL1:
    case Opcode::SLX:
    case Opcode::SR0:
    case Opcode::SR1:
    case Opcode::SRX:
        if (isReg(a0))
            d.op = quint8(D::eShift | kind);
        break;
    case Opcode::LOAD:
        if (isReg(a0) && isOp(a1, &reg))
            d.op = reg ? D::eLoadR : D::eLoadK;
        break;
    case Opcode::RDMEM:
        if (isReg(a0) && isOp(a1, &reg))
            d.op = reg ? D::eRdMemR : D::eRdMemK;
        break;
    case Opcode::WRMEM:
        if (isReg(a0) && isOp(a1, &reg))
            d.op = reg ? D::eWrMemR : D::eWrMemK;
        break;
    case Opcode::WRPRT:
        if (isReg(a0) && isOp(a1, &reg))
            d.op = reg ? D::eWrPrtR : D::eWrPrtK;
        break;
    case Opcode::RDPRT:
        if (isReg(a0) && isOp(a1, &reg))
            d.op = reg ? D::eRdPrtR : D::eRdPrtK;
        break;
    case Opcode::JUMP:
    case Opcode::CALL: {
        if (a0->type == Arg::regRef) {
            // To sX:sY; the handler takes another page's or a missing address.
            if (!m_labelBranchesOnly && a1->type == Arg::regRef && unsigned(a0->iValue) <= 15u
                && unsigned(a1->iValue) <= 15u)
                d.op = kind == Opcode::JUMP ? D::eJumpRef : D::eCallRef;
            break;
        }
        const Arg* label = a0;
        if (condOf(a0, &d.cond))
            label = a1;
        const Opcode* target = label->type == Arg::label ? label->labelOpcode : nullptr;
        d.target = target && unsigned(target->memRange) < unsigned(m_pageNames.size())
                       ? m_recordIndex.value(target, -1)
                       : -1;
        if (d.target >= 0) {
            d.op = kind == Opcode::JUMP ? D::eJump : D::eCall;
            d.label = &label->name;
        }
        break;
    }
    case Opcode::RET:
        if (a0->type == Arg::empty || condOf(a0, &d.cond))
            d.op = D::eRet;
        break;
    case Opcode::NOP:
        d.op = D::eNop;
        break;
    case Opcode::INT:
    case Opcode::RETI:
        // Both leave interrupts enabled or disabled as their operand says.
        d.op = kind == Opcode::INT ? D::eInt : D::eRetI;
        d.k = a0->type == Arg::enable ? Int::eIntEnabled : Int::eIntDisabled;
        break;
    case Opcode::STAR:
        if (isReg(a0) && isOp(a1, &reg))
            d.op = reg ? D::eStarR : D::eStarK;
        break;
    case Opcode::REGBANK:
        if (a0->iValue == 0 || a0->iValue == 1) {
            d.op = D::eRegBank;
            d.k = a0->iValue;
        }
        break;
    case Opcode::HWBUILD:
        if (isReg(a0))
            d.op = D::eHwBuild;
        break;
    case Opcode::LOADRET:
        if (isReg(a0) && a1->type == Arg::numeric)
            d.op = D::eLoadRet;
        break;
    default:
        break;
    }
    if (kind == Opcode::WRPRT && !m_regFirstOutput && a0->type == Arg::numeric && a1->type == Arg::numeric)
        d.op = D::eWrPrtKK; // the value's eight bits in x
    if (d.next < 0 && !mayEndList(d.op))
        d.op = D::eRecord;
    return d;
}

void XPBlze6Sim::syncBreakpointMarks()
{
    if (m_progList != opcodeList() || m_progListEpoch != m_listEpoch)
        return; // decoded anew, with the flags, before the next instruction
    for (size_t i = 0; i < m_prog.size(); ++i)
        m_prog[i].breakpoint = m_records[i]->breakpoint ? 1 : 0;
}

bool XPBlze6Sim::depthGoalReached() const
{
    return (m_goal == eGoalDepthAtMost && m_stack.size() <= m_goalDepth)
           || (m_goal == eGoalDepthBelow && m_stack.size() < m_goalDepth);
}

XPBlze6Sim::eExecEnd_t XPBlze6Sim::execute(int count)
{
    if (m_progList != opcodeList() || m_progListEpoch != m_listEpoch)
        decodeProgram();
    XPBlze6SimState& st = m_st;
    const D* prog = m_prog.data();
    const bool chainZero = m_chainZero;
    const int goalIndex = m_goal == eGoalTarget ? m_recordIndex.value(m_goalTarget, -1) : -1;
    int pc = m_current ? m_recordIndex.value(m_current, -1) : -1;
    const bool depthGoal = m_goal == eGoalDepthAtMost || m_goal == eGoalDepthBelow;
    int done = 0; // instructions executed here since the program counter was last written
    sBank_t bank = bankOf(st);

    // The program counter and the cycles of the instructions executed here,
    // as setProgramCounter and advance would have left them.
    auto writePc = [&] {
        if (done == 0)
            return;
        Opcode* oc = m_records[size_t(pc)];
        m_current = oc;
        m_pcShownAddr = oc->pageAddr;
        m_pcShownRange = oc->memRange;
        m_savedLineIndex = oc->srcRef.lineIndex;
        st.clkPending += 2 * qint64(done);
        done = 0;
    };
    // The frame on top when its calling record is one of this decoded program, else null.
    auto topFrame = [&]() -> const sStackEntry_t* {
        if (m_stack.isEmpty())
            return nullptr;
        const sStackEntry_t& top = m_stack.constLast();
        return top.progGen == m_progGen && top.listEpoch == m_listEpoch && top.callerIndex >= 0 ? &top : nullptr;
    };
    auto popFrame = [&] {
        m_stack.removeLast();
        if (m_stackShown > m_stack.size())
            m_stackShown = m_stack.size();
    };
    // Back behind the calling record: its index, the frame gone; -1 and
    // nothing changed for anything unusual, which the handler reports.
    auto returnBehindCaller = [&]() -> int {
        const sStackEntry_t* top = topFrame();
        if (!top || prog[top->callerIndex].next < 0)
            return -1;
        const int behind = prog[top->callerIndex].next;
        popFrame();
        return behind;
    };
    auto pushCall = [&](const QString* label) -> sStackEntry_t& {
        const Opcode* caller = m_records[size_t(pc)];
        nsProc::ProcSimCallStack::sCallStackItem_t item;
        item.carry = st.carry;
        item.zero = st.zero;
        item.pc = caller->pageAddr;
        item.lineIndex = caller->srcRef.lineIndex;
        m_stack.append(sStackEntry_t{std::move(item), m_records[size_t(pc)], m_listEpoch, pc, m_progGen, label});
        return m_stack.last();
    };

    while (count-- > 0) {
        ++st.step;
        if (Q_LIKELY(pc >= 0 && st.interrupt != Int::eIntRequested)) {
            const D& d = prog[pc];
            int next = d.next;
            switch (d.op) {
            case D::eAluR | Opcode::ADD:
                execAlu(st, bank, d, Opcode::ADD, true, chainZero);
                break;
            case D::eAluK | Opcode::ADD:
                execAlu(st, bank, d, Opcode::ADD, false, chainZero);
                break;
            case D::eAluR | Opcode::ADDC:
                execAlu(st, bank, d, Opcode::ADDC, true, chainZero);
                break;
            case D::eAluK | Opcode::ADDC:
                execAlu(st, bank, d, Opcode::ADDC, false, chainZero);
                break;
            case D::eAluR | Opcode::SUB:
                execAlu(st, bank, d, Opcode::SUB, true, chainZero);
                break;
            case D::eAluK | Opcode::SUB:
                execAlu(st, bank, d, Opcode::SUB, false, chainZero);
                break;
            case D::eAluR | Opcode::SUBC:
                execAlu(st, bank, d, Opcode::SUBC, true, chainZero);
                break;
            case D::eAluK | Opcode::SUBC:
                execAlu(st, bank, d, Opcode::SUBC, false, chainZero);
                break;
            case D::eAluR | Opcode::AND:
                execAlu(st, bank, d, Opcode::AND, true, chainZero);
                break;
            case D::eAluK | Opcode::AND:
                execAlu(st, bank, d, Opcode::AND, false, chainZero);
                break;
            case D::eAluR | Opcode::OR:
                execAlu(st, bank, d, Opcode::OR, true, chainZero);
                break;
            case D::eAluK | Opcode::OR:
                execAlu(st, bank, d, Opcode::OR, false, chainZero);
                break;
            case D::eAluR | Opcode::XOR:
                execAlu(st, bank, d, Opcode::XOR, true, chainZero);
                break;
            case D::eAluK | Opcode::XOR:
                execAlu(st, bank, d, Opcode::XOR, false, chainZero);
                break;
            case D::eAluR | Opcode::COMP:
                execAlu(st, bank, d, Opcode::COMP, true, chainZero);
                break;
            case D::eAluK | Opcode::COMP:
                execAlu(st, bank, d, Opcode::COMP, false, chainZero);
                break;
            case D::eAluR | Opcode::COMPC:
                execAlu(st, bank, d, Opcode::COMPC, true, chainZero);
                break;
            case D::eAluK | Opcode::COMPC:
                execAlu(st, bank, d, Opcode::COMPC, false, chainZero);
                break;
            case D::eAluR | Opcode::TEST:
                execAlu(st, bank, d, Opcode::TEST, true, chainZero);
                break;
            case D::eAluK | Opcode::TEST:
                execAlu(st, bank, d, Opcode::TEST, false, chainZero);
                break;
            case D::eAluR | Opcode::TESTC:
                execAlu(st, bank, d, Opcode::TESTC, true, chainZero);
                break;
            case D::eAluK | Opcode::TESTC:
                execAlu(st, bank, d, Opcode::TESTC, false, chainZero);
                break;
            case D::eShift | Opcode::ROL:
                execShift(st, bank, d, Opcode::ROL);
                break;
            case D::eShift | Opcode::ROLC:
                execShift(st, bank, d, Opcode::ROLC);
                break;
            case D::eShift | Opcode::ROR:
                execShift(st, bank, d, Opcode::ROR);
                break;
            case D::eShift | Opcode::RORC:
                execShift(st, bank, d, Opcode::RORC);
                break;
            case D::eShift | Opcode::SL0:
                execShift(st, bank, d, Opcode::SL0);
                break;
            case D::eShift | Opcode::SL1:
                execShift(st, bank, d, Opcode::SL1);
                break;
            case D::eShift | Opcode::SLX:
                execShift(st, bank, d, Opcode::SLX);
                break;
            case D::eShift | Opcode::SR0:
                execShift(st, bank, d, Opcode::SR0);
                break;
            case D::eShift | Opcode::SR1:
                execShift(st, bank, d, Opcode::SR1);
                break;
            case D::eShift | Opcode::SRX:
                execShift(st, bank, d, Opcode::SRX);
                break;
            case D::eLoadR:
                writeReg(bank, d.x, readReg(bank, d.y, d.note1), d.note0, st.step);
                break;
            case D::eLoadK:
                writeReg(bank, d.x, d.k, d.note0, st.step);
                break;
            case D::eNop:
                break;
            case D::eInt:
                st.interrupt = d.k;
                st.intWritten = true;
                break;
            case D::eRdMemR:
            case D::eRdMemK: {
                const int address = d.op == D::eRdMemR ? bank.val[d.y] : d.k;
                if (address < 0 || size_t(address) >= st.scrpd.size())
                    goto viaRecord; // the handler reports it
                if (d.op == D::eRdMemR)
                    bank.note[d.y] = d.note1;
                writeReg(bank, d.x, st.scrpd[size_t(address)], d.note0, st.step);
                break;
            }
            case D::eWrMemR:
            case D::eWrMemK: {
                const int address = d.op == D::eWrMemR ? bank.val[d.y] : d.k;
                if (address < 0 || size_t(address) >= st.scrpd.size())
                    goto viaRecord;
                const int a = readReg(bank, d.x, d.note0);
                if (d.op == D::eWrMemR)
                    bank.note[d.y] = d.note1;
                st.scrpd[size_t(address)] = a & 0xFF;
                st.scrpdWritten[size_t(address)] = 1;
                st.scrpdLastWritten = address;
                st.scrpdStep = st.step;
                break;
            }
            case D::eWrPrtR:
            case D::eWrPrtK: {
                const int value = readReg(bank, d.x, d.note0);
                const int port = d.op == D::eWrPrtR ? readReg(bank, d.y, d.note1) : d.k;
                portWrite(port, *d.note1, value & 0xFF);
                break;
            }
            case D::eRdPrtR:
            case D::eRdPrtK: {
                // A read that adds a device or finds no value goes through
                // the handler, which reports it.
                const int port = d.op == D::eRdPrtR ? bank.val[d.y] : d.k;
                int value = 0;
                if (!m_io || !m_io->readPort(port, *d.note1, st.step, &value))
                    goto viaRecord;
                if (d.op == D::eRdPrtR)
                    bank.note[d.y] = d.note1;
                writeReg(bank, d.x, value, d.note0, st.step);
                break;
            }
            case D::eJump:
                if (holds(st, d.cond))
                    next = d.target;
                else if (next < 0)
                    goto viaRecord; // the handler reports the end of the list
                break;
            case D::eCall: {
                if (!holds(st, d.cond)) {
                    if (next < 0)
                        goto viaRecord;
                    break;
                }
                if (m_stack.size() >= callStackDepth)
                    goto viaRecord; // the handler reports the overflow
                pushCall(d.label);
                next = d.target;
                break;
            }
            case D::eRet: {
                if (!holds(st, d.cond)) {
                    if (next < 0)
                        goto viaRecord;
                    break;
                }
                next = returnBehindCaller();
                if (next < 0)
                    goto viaRecord;
                break;
            }
            // Register banks, hardware build, LOADRET, RETI, branches through
            // two registers and constant port writes.
            case D::eStarR:
            case D::eStarK: {
                const int v = d.op == D::eStarR ? readReg(bank, d.y, d.note1) : d.k;
                // The other bank takes the value; the selected bank stays selected.
                writeReg(bankOf(st, st.bank ^ 1), d.x, v, d.note0, st.step);
                break;
            }
            case D::eRegBank:
                st.bank = d.k;
                st.bankWritten = true;
                bank = bankOf(st);
                break;
            case D::eHwBuild: {
                if (!st.hasHwbld)
                    goto viaRecord; // the handler reports it
                const sAluOut_t out = hwbuildOp(st.hwbld);
                writeReg(bank, d.x, out.r, d.note0, st.step);
                setFlags(st, out.carry, out.zero);
                break;
            }
            case D::eLoadRet:
                next = returnBehindCaller();
                if (next < 0)
                    goto viaRecord;
                writeReg(bank, d.x, d.k, d.note0, st.step);
                break;
            case D::eRetI: {
                // Back to the calling or interrupted record itself.
                const sStackEntry_t* top = topFrame();
                if (!top || unsigned(m_records[size_t(top->callerIndex)]->memRange) >= unsigned(m_pageNames.size()))
                    goto viaRecord;
                st.interrupt = d.k;
                st.intWritten = true;
                setFlags(st, top->item.carry, top->item.zero);
                next = top->callerIndex;
                popFrame();
                break;
            }
            case D::eJumpRef:
            case D::eCallRef: {
                // In the shared range the user picks the page: the handler asks.
                const int sx = bank.val[d.x];
                const int sy = bank.val[d.y];
                const int to = indexOfAddr(m_records[size_t(pc)]->memRange, sx * 256 + sy);
                if (to < 0 || (d.op == D::eCallRef && m_stack.size() >= callStackDepth))
                    goto viaRecord;
                bank.note[d.x] = d.note0;
                bank.note[d.y] = d.note1;
                if (d.op == D::eCallRef) {
                    // Its label names both registers with their values, made when shown.
                    const Opcode* caller = m_records[size_t(pc)];
                    sStackEntry_t& entry = pushCall(&caller->arg0->name);
                    entry.label2 = &caller->arg1->name;
                    entry.value = sx;
                    entry.value2 = sy;
                }
                next = to;
                break;
            }
            case D::eWrPrtKK:
                portWrite(d.k, *d.note1, d.x);
                break;
            default:
                goto viaRecord;
            }
            pc = next;
            ++done;
            if (Q_UNLIKELY(prog[pc].breakpoint || pc == goalIndex || (depthGoal && depthGoalReached()))) {
                writePc();
                return eExecStop;
            }
            continue;
        }

    viaRecord:
        writePc();
        {
            const quint64 epoch = m_epoch;
            if (!stepRecord())
                return eExecFailed;
            if (epoch != m_epoch)
                return eExecStop; // reset or reloaded meanwhile: the run ends here
        }
        if (m_progList != opcodeList() || m_progListEpoch != m_listEpoch) {
            decodeProgram();
            prog = m_prog.data();
        }
        bank = bankOf(st);
        pc = m_current ? m_recordIndex.value(m_current, -1) : -1;
        if (m_current && (m_current->breakpoint || m_current == m_goalTarget))
            return eExecStop;
        if (depthGoalReached())
            return eExecStop;
    }
    writePc();
    return eExecCount;
}

} // namespace nsXPBlze6
