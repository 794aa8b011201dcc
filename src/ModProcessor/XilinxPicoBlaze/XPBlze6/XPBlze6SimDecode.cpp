// The instruction records of the PicoBlaze simulators decoded once per
// instruction list into the plain integers the executor walks
// (XPBlze6SimExec.cpp), and the marks where a run stops.
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModProcessor/ProcCommon/ProcSimCond.h"
#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"

#include <algorithm>

namespace nsXPBlze6
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;
using D = XPBlze6SimDecoded;
using Int = nsProc::ProcSimEdtInterrupt;

namespace
{

// The unsigned comparison refuses negative numbers as well, since -1 becomes a very large value.
bool isReg(const Arg* arg)
{
    return arg->type == Arg::reg && unsigned(arg->iValue) <= 15u;
}

/// A second operand: a register (plain or in parentheses) or a number.
bool isOp(const Arg* arg, bool* reg)
{
    *reg = (arg->type == Arg::reg || arg->type == Arg::regRef) && unsigned(arg->iValue) <= 15u;
    // `reg` is set in every case, also when the answer is false. A register numbered 16 is neither
    // a register here nor a number, so it is refused.
    return *reg || arg->type == Arg::numeric;
}

/// Forms that never go on to the next record: they need none.
bool mayEndList(int op)
{
    // Conditional jumps, calls and returns are missing on purpose: when the condition fails they
    // go on to the next record and so need one.
    switch (op) {
    case D::eJumpAlways:
    case D::eCallAlways:
    case D::eRetAlways:
    case D::eJumpRef:
    case D::eCallRef:
    case D::eLoadRet:
    case D::eRetI:
        return true;
    default:
        return false;
    }
}

/// The form of an arithmetic, logic, compare or test kind.
quint8 aluForm(unsigned kind, bool reg)
{
    // The macro makes one case for each arithmetic or logic kind and picks its register or
    // constant form. Other kinds give eRecord, which leaves the instruction to its handler.
    switch (kind) {
#define XPBLZE6_ALU_FORM(kind)                                                                                         \
    case Opcode::kind:                                                                                                 \
        return reg ? D::eAluR_##kind : D::eAluK_##kind;
        XPBLZE6_ALU_KINDS(XPBLZE6_ALU_FORM)
#undef XPBLZE6_ALU_FORM
    default:
        return D::eRecord;
    }
}

quint8 shiftForm(unsigned kind)
{
    switch (kind) {
#define XPBLZE6_SHIFT_FORM(kind)                                                                                       \
    case Opcode::kind:                                                                                                 \
        return D::eShift_##kind;
        XPBLZE6_SHIFT_KINDS(XPBLZE6_SHIFT_FORM)
#undef XPBLZE6_SHIFT_FORM
    default:
        return D::eRecord;
    }
}

/// Forms whose constant comes from the second operand, which must fit the decoded field.
bool takesConstant(int op)
{
    // Register forms are absent because they use x and y; an oversized second operand does not
    // matter to them.
    switch (op) {
    case D::eLoadK:
    case D::eRdMemK:
    case D::eWrMemK:
    case D::eWrPrtK:
    case D::eRdPrtK:
    case D::eStarK:
    case D::eLoadRet:
    case D::eWrPrtKK:
#define XPBLZE6_ALU_CONSTANT(kind) case D::eAluK_##kind:
        XPBLZE6_ALU_KINDS(XPBLZE6_ALU_CONSTANT)
#undef XPBLZE6_ALU_CONSTANT
        return true;
    default:
        return false;
    }
}

} // namespace

// Rebuilds every table derived from the instruction list, in the order they depend on each other:
// records and their index, address lookup, call sites, decoded forms, branch sources, slots and
// finally the code links.
void XPBlze6Sim::decodeProgram()
{
    // The calls the executor left pending take their fields from the tables that go now.
    for (int i = 0; i < m_depth; ++i)
        settleFrame(m_stack[size_t(i)]);
    ++m_progGen;
    m_prog.clear();
    m_records.clear();
    m_callSites.clear();
    m_recordIndex.clear();
    nsModAsmFe::OpcodeList* list = opcodeList();
    // The list and its epoch are remembered so that syncBreakpointMarks can tell whether the
    // tables still fit. Without a list the tables just cleared stay empty.
    m_progList = list;
    m_progListEpoch = m_listEpoch;
    if (!list)
        return;
    for (Opcode* oc = list->first(); oc; oc = oc->next) {
        m_recordIndex.insert(oc, int(m_records.size()));
        m_records.push_back(oc);
    }
    // The first record at each address of each range with a page name,
    // then for each page what the address lookup finds: the page's own
    // record, else the shared range's, which lies in every page.
    const unsigned ranges = unsigned(m_pageNames.size());
    m_addrRanges = ranges;
    // One more than the highest usable address: a highest address of 0x3FF gives a span of 1024.
    // Records without a page name or with an address above 0xFFFF do not count, which also bounds
    // the table size.
    m_addrSpan = 0;
    for (const Opcode* oc : m_records)
        if (unsigned(oc->memRange) < ranges && unsigned(oc->pageAddr) <= 0xFFFFu)
            m_addrSpan = std::max(m_addrSpan, unsigned(oc->pageAddr) + 1);
    // One flat table with a row of m_addrSpan entries per range: with a span of 1024, range 2 and
    // address 5 lie at 2053. An entry of -1 means no record.
    std::vector<int> first(size_t(ranges) * m_addrSpan, -1);
    for (size_t i = 0; i < m_records.size(); ++i) {
        const unsigned range = unsigned(m_records[i]->memRange);
        const unsigned address = unsigned(m_records[i]->pageAddr);
        if (range >= ranges || address >= m_addrSpan)
            continue;
        // When several records share an address the first in list order stays, as only a negative
        // entry is replaced.
        int& at = first[size_t(range) * m_addrSpan + address];
        if (at < 0)
            at = int(i);
    }
    m_addrIndex.assign(first.size(), -1);
    for (unsigned range = 1; range < ranges; ++range)
        for (unsigned address = 0; address < m_addrSpan; ++address) {
            const size_t at = size_t(range) * m_addrSpan + address;
            // first[address] is row 0, the shared range. Row 0 of m_addrIndex itself keeps -1
            // throughout, so a lookup has to name a page from 1 upwards.
            m_addrIndex[at] = first[at] >= 0 ? first[at] : first[address];
        }
    m_callSites.resize(m_records.size());
    for (size_t i = 0; i < m_records.size(); ++i)
        m_callSites[i] = callSite(m_records[i]);
    // Room for all records is taken up front, because decode gets data() while later entries do
    // not exist yet: a jump from record 2 to record 7 is stored as base + 7. A reallocation would
    // leave such pointers dangling.
    m_prog.reserve(m_records.size());
    // The successors point into the program: it keeps its place from here on.
    for (size_t i = 0; i < m_records.size(); ++i)
        m_prog.push_back(decode(int(i), m_prog.data()));
    // Who branches where, for the stop marks set during runs.
    const size_t n = m_prog.size();
    // Counts are kept one place further on, so that the running sums become start positions. With
    // three records, of which 0 and 2 branch to 1, the counts 0, 0, 2, 0 become 0, 0, 2, 2: the
    // sources of record 1 are entries 0 and 1 of m_branchesTo.
    m_branchesFrom.assign(n + 1, 0);
    for (const D& d : m_prog)
        if (D::isBranch(d.op))
            ++m_branchesFrom[size_t(d.branch.to - m_prog.data()) + 1];
    for (size_t i = 0; i < n; ++i)
        m_branchesFrom[i + 1] += m_branchesFrom[i];
    m_branchesTo.assign(size_t(m_branchesFrom[n]), 0);
    // A copy of the start positions serves as write cursors, since m_branchesFrom must keep its
    // values for setStop.
    std::vector<int> filled(m_branchesFrom.begin(), m_branchesFrom.end() - 1);
    for (size_t i = 0; i < n; ++i)
        if (D::isBranch(m_prog[i].op))
            m_branchesTo[size_t(filled[size_t(m_prog[i].branch.to - m_prog.data())]++)] = int(i);
    // Slots are used only with decoded forms and a program of at least m_slotsFrom records that
    // fits into slotCount. The maximum with 1 keeps an empty program out even if the threshold is
    // 0.
    m_slots = m_decodedForms && n >= size_t(std::max(m_slotsFrom, 1)) && n <= size_t(slotCount);
    // Slots behind the last record keep the function of eRecord. Without slots the table is empty,
    // which makes refreshSlot do nothing.
    m_slotFns.assign(m_slots ? size_t(slotCount) : 0, slotFnOf(D::eRecord));
    for (size_t i = 0; i < m_slotFns.size() && i < n; ++i)
        refreshSlot(i);
    // Comes last because decode leaves the code of a branch target null: a forward target was not
    // decoded yet at that point.
    linkCodes();
}

void XPBlze6Sim::refreshSlot(size_t index)
{
    if (index < m_slotFns.size() && index < m_prog.size())
        m_slotFns[index] = slotFnOf(m_prog[index].run);
}

void XPBlze6Sim::linkCodes()
{
    for (D& d : m_prog) {
        // The records follow list order, so the successor is the neighbouring entry. Where there
        // is none to go to, the null keeps the link from pointing past the program.
        d.nextCode = d.hasNext ? codeOf(&d + 1) : nullptr;
        if (D::isBranch(d.op))
            d.branch.toCode = codeOf(d.branch.to);
    }
}

// The labels are pointers to names inside the record's operands and are valid only as long as the
// list; that is why decodeProgram settles the pending frames before it replaces the table.
XPBlze6Sim::sCallSite_t XPBlze6Sim::callSite(const Opcode* oc)
{
    sCallSite_t site;
    site.pc = oc->pageAddr;
    site.lineIndex = oc->srcRef.lineIndex;
    if (oc->opcode == Opcode::CALL && oc->arg0->type == Arg::regRef) {
        site.label = &oc->arg0->name;
        site.label2 = &oc->arg1->name;
    } else if (oc->opcode == Opcode::CALL) {
        // An unconditional call has its label in the first operand, a conditional one has the
        // condition there and the label in the second.
        site.label = nsProc::simCondOf(oc->arg0->type) == nsProc::eSimCondAlways ? &oc->arg0->name : &oc->arg1->name;
    }
    return site;
}

void XPBlze6Sim::setDecodedForms(bool on)
{
    m_decodedForms = on;
    m_progList = nullptr; // decoded anew before the next instruction
}

void XPBlze6Sim::setSlotsFrom(int records)
{
    m_slotsFrom = records;
    // Whether slots are used is decided in decodeProgram, so a new threshold takes effect only
    // with a new decoding.
    m_progList = nullptr;
}

// Tries to give one record a fast form. A case sets `op` only if the operands have the shape that
// form expects; whatever does not match stays with the record's handler. `base` is the start of
// the program, from which branch targets are formed.
XPBlze6SimDecoded XPBlze6Sim::decode(int index, const XPBlze6SimDecoded* base) const
{
    D d;
    const Opcode* oc = m_records[size_t(index)];
    d.breakpoint = oc->breakpoint ? 1 : 0;
    const unsigned kind = unsigned(oc->opcode);
    // A kind whose entry in m_dispatch differs from the base table has its own handler, which a
    // decoded form would bypass.
    if (!m_decodedForms || kind >= unsigned(opcodeKindCnt) || m_dispatch[kind] != m_baseDispatch[kind])
        return d;
    // Going on to the next record needs one with a page name; without it
    // the handler reports it (branches and returns may not go there).
    const Opcode* next = oc->next;
    d.hasNext = next && unsigned(next->memRange) < unsigned(m_pageNames.size()) ? 1 : 0;
    const Arg* a0 = oc->arg0;
    const Arg* a1 = oc->arg1;
    d.note.op0 = &a0->dispName;
    d.note.op1 = &a1->dispName;
    d.x = quint8(a0->iValue);
    d.y = quint8(a1->iValue);
    // Tells whether the constant survives the 16-bit field: 40000 would become -25536, so it does
    // not fit. The test after the switch acts on it only for forms that take a constant.
    const bool kFits = a1->iValue == qint16(a1->iValue);
    d.k = qint16(a1->iValue);
    bool reg = false;
    switch (kind) {
#define XPBLZE6_ALU_CASE(kind) case Opcode::kind:
        XPBLZE6_ALU_KINDS(XPBLZE6_ALU_CASE)
#undef XPBLZE6_ALU_CASE
        if (isReg(a0) && isOp(a1, &reg))
            d.op = aluForm(kind, reg);
        break;
#define XPBLZE6_SHIFT_CASE(kind) case Opcode::kind:
        XPBLZE6_SHIFT_KINDS(XPBLZE6_SHIFT_CASE)
#undef XPBLZE6_SHIFT_CASE
        if (isReg(a0))
            d.op = shiftForm(kind);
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
            // Keeps the range of the branching record itself, since the target address is known
            // only when the registers are read.
            d.k = qint16(oc->memRange);
            break;
        }
        const quint8 cond = nsProc::simCondOf(a0->type);
        const Arg* label = cond == nsProc::eSimCondAlways ? a0 : a1;
        const Opcode* target = label->type == Arg::label ? label->labelOpcode : nullptr;
        // A target without a page name or outside the list gives -1, and the branch is then left
        // to its handler.
        const int at = target && unsigned(target->memRange) < unsigned(m_pageNames.size())
                           ? m_recordIndex.value(target, -1)
                           : -1;
        if (at >= 0) {
            // The condition is added to the first form of its group, so the forms of eJump, eCall
            // and eRet must stand in the order of the condition values.
            d.op = quint8((kind == Opcode::JUMP ? D::eJump : D::eCall) + cond);
            d.branch = {base + at, nullptr};
        }
        break;
    }
    case Opcode::RET: {
        const quint8 cond = nsProc::simCondOf(a0->type);
        // simCondOf also answers "always" for operands that are no condition, such as a label. An
        // unconditional return is therefore accepted only with an empty operand.
        if (a0->type == Arg::empty || cond != nsProc::eSimCondAlways)
            d.op = quint8(D::eRet + cond);
        break;
    }
    case Opcode::NOP:
        d.op = D::eNop;
        break;
    case Opcode::INT:
    case Opcode::RETI:
        // Both leave interrupts enabled or disabled as their operand says.
        d.op = kind == Opcode::INT ? D::eInt : D::eRetI;
        d.k = qint16(a0->type == Arg::enable ? Int::eIntEnabled : Int::eIntDisabled);
        break;
    case Opcode::STAR:
        if (isReg(a0) && isOp(a1, &reg))
            d.op = reg ? D::eStarR : D::eStarK;
        break;
    case Opcode::REGBANK:
        // Another bank number keeps the record form, so that simOpcode_regBank reports it.
        if (a0->iValue == 0 || a0->iValue == 1) {
            d.op = D::eRegBank;
            d.k = qint16(a0->iValue);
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
    // Both operands are constants here. x was cut to eight bits above, so 300 goes out as 44, just
    // as simOpcode_wrPrt masks it.
    if (kind == Opcode::WRPRT && !m_regFirstOutput && a0->type == Arg::numeric && a1->type == Arg::numeric)
        d.op = D::eWrPrtKK; // the value's eight bits in x
    // The last word on the form: a NOP at the end of the list goes back to eRecord, while a
    // LOADRET there keeps its form if its constant fits.
    if ((!d.hasNext && !mayEndList(d.op)) || (!kFits && takesConstant(d.op)))
        d.op = D::eRecord;
    if (d.op == D::eRecord)
        d.note = {nullptr, nullptr};
    setStop(&d, d.breakpoint);
    return d;
}

void XPBlze6Sim::setStop(XPBlze6SimDecoded* d, bool stop)
{
    // `run` is what gets executed and `op` keeps the real form, so removing a stop needs no new
    // decoding.
    d->run = stop ? quint8(D::eStop) : d->op;
}

// Sets or removes one mark during a run without touching the breakpoint flag. The record's code is
// also cached in its slot, in the record before it and in every branch to it, so all of these are
// renewed; a missed one would run past the stop.
void XPBlze6Sim::setStop(int index, bool stop)
{
    D* d = &m_prog[size_t(index)];
    setStop(d, stop);
    refreshSlot(size_t(index));
    // If the record before has no successor its link must stay null.
    if (index > 0 && m_prog[size_t(index) - 1].hasNext)
        m_prog[size_t(index) - 1].nextCode = codeOf(d);
    // Walks just the sources of this record, from its start position to that of the next record.
    for (int i = m_branchesFrom[size_t(index)]; i < m_branchesFrom[size_t(index) + 1]; ++i)
        m_prog[size_t(m_branchesTo[size_t(i)])].branch.toCode = codeOf(d);
}

void XPBlze6Sim::syncBreakpointMarks()
{
    if (m_progList != opcodeList() || m_progListEpoch != m_listEpoch)
        return; // decoded anew, with the flags, before the next instruction
    for (size_t i = 0; i < m_prog.size(); ++i) {
        m_prog[i].breakpoint = m_records[i]->breakpoint ? 1 : 0;
        // Sets the mark from the flag alone, so a stop that setStop placed on a record without a
        // breakpoint disappears here.
        setStop(&m_prog[i], m_prog[i].breakpoint);
        refreshSlot(i);
    }
    // All links are renewed once after the loop, which is simpler than following the sources of
    // each record.
    linkCodes();
}

} // namespace nsXPBlze6
