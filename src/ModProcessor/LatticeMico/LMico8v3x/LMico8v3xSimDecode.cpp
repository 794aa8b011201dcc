// The Mico8 simulator's program decoded once, whenever it takes a program,
// into the plain integers the executor walks (LMico8v3xSimFast.cpp), and the
// marks where a run stops.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/ProcCommon/ProcSimCond.h"
#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"

namespace nsLMico8v3x
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;
using D = LMico8v3xSimDecoded;
using IntState = nsProc::ProcSimEdtInterrupt;

namespace
{

/// The form of an arithmetic, logic, compare or test kind.
quint8 aluForm(int kind, bool reg)
{
    switch (kind) {
#define LMICO8_ALU_FORM(kind)                                                                                          \
    case Opcode::kind:                                                                                                 \
        return reg ? D::eAluR_##kind : D::eAluK_##kind;
        LMICO8_ALU_KINDS(LMICO8_ALU_FORM)
#undef LMICO8_ALU_FORM
    default:
        return D::eRecord;
    }
}

quint8 rotForm(int kind)
{
    switch (kind) {
#define LMICO8_ROT_FORM(kind)                                                                                          \
    case Opcode::kind:                                                                                                 \
        return D::eRot_##kind;
        LMICO8_ROT_KINDS(LMICO8_ROT_FORM)
#undef LMICO8_ROT_FORM
    default:
        return D::eRecord;
    }
}

/// Forms whose constant comes from the second operand, which must fit the decoded field.
bool takesConstant(int op)
{
    switch (op) {
    case D::eLoadK:
    case D::eRdMemK:
    case D::eWrMemK:
    case D::eWrPrtK:
    case D::eRdPrtK:
#define LMICO8_ALU_CONSTANT(kind) case D::eAluK_##kind:
        LMICO8_ALU_KINDS(LMICO8_ALU_CONSTANT)
#undef LMICO8_ALU_CONSTANT
        return true;
    default:
        return false;
    }
}

/// Forms that need no next instruction when they branch or return (a branch
/// checks for one when it is not taken).
bool mayEndProgram(int op)
{
    return op == D::eJump || op == D::eCall || op == D::eRet || op == D::eRetI;
}

} // namespace

void LMico8v3xSim::decodeProgram()
{
    decoded = true;
    decodedEpoch = programEpoch;
    decodedBase = instrs.constData();
    prog.clear();
    prog.reserve(size_t(instrs.size()));
    // The successors point into the program: it keeps its place from here on.
    for (int i = 0; i < instrs.size(); ++i)
        prog.push_back(decode(i, prog.data()));
}

LMico8v3xSimDecoded LMico8v3xSim::decode(int index, const LMico8v3xSimDecoded* base) const
{
    D d;
    const Instr& in = instrs.constData()[index];
    d.breakpoint = in.breakpoint ? 1 : 0;
    setStop(&d, d.breakpoint);
    if (!decodedForms)
        return d;
    const int count = instrs.size();
    const int regs = regLimit();
    auto withPage = [this, count](int i) {
        return unsigned(i) < unsigned(count) && unsigned(instrs.constData()[i].memRange) < unsigned(pages.size());
    };
    auto isReg = [regs](const Operand& arg) { return arg.type == Arg::reg && unsigned(arg.iValue) < unsigned(regs); };
    // A second operand: a register (plain or in parentheses) or a number.
    auto isOp = [regs](const Operand& arg, bool* reg) {
        *reg = (arg.type == Arg::reg || arg.type == Arg::regRef) && unsigned(arg.iValue) < unsigned(regs);
        return *reg || arg.type == Arg::numeric;
    };
    // Going on to the next instruction needs one with a page name; without
    // it the handler reports it.
    d.next = withPage(index + 1) ? base + index + 1 : nullptr;
    d.note0 = &in.arg0.dispName;
    d.note1 = &in.arg1.dispName;
    d.x = quint8(in.arg0.iValue);
    d.y = quint8(in.arg1.iValue);
    d.k = qint16(in.arg1.iValue);
    const bool kFits = in.arg1.iValue == int(d.k);
    bool reg = false;
    switch (in.kind) {
#define LMICO8_ALU_CASE(kind) case Opcode::kind:
        LMICO8_ALU_KINDS(LMICO8_ALU_CASE)
#undef LMICO8_ALU_CASE
        if (isReg(in.arg0) && isOp(in.arg1, &reg))
            d.op = aluForm(in.kind, reg);
        break;
#define LMICO8_ROT_CASE(kind) case Opcode::kind:
        LMICO8_ROT_KINDS(LMICO8_ROT_CASE)
#undef LMICO8_ROT_CASE
        {
            // The second register is the source when written; the result goes to the first.
            const Operand& src = in.arg1.type == Arg::reg ? in.arg1 : in.arg0;
            if (isReg(in.arg0) && isReg(src)) {
                d.op = rotForm(in.kind);
                d.y = quint8(src.iValue);
                d.note1 = &src.dispName;
            }
            break;
        }
    case Opcode::LOAD:
        if (isReg(in.arg0) && isOp(in.arg1, &reg))
            d.op = reg ? D::eLoadR : D::eLoadK;
        break;
    case Opcode::RDMEM:
        if (isReg(in.arg0) && isOp(in.arg1, &reg))
            d.op = reg ? D::eRdMemR : D::eRdMemK;
        break;
    case Opcode::WRMEM:
        if (isReg(in.arg0) && isOp(in.arg1, &reg))
            d.op = reg ? D::eWrMemR : D::eWrMemK;
        break;
    case Opcode::WRPRT:
        if (isReg(in.arg0) && isOp(in.arg1, &reg))
            d.op = reg ? D::eWrPrtR : D::eWrPrtK;
        break;
    case Opcode::RDPRT:
        if (isReg(in.arg0) && isOp(in.arg1, &reg))
            d.op = reg ? D::eRdPrtR : D::eRdPrtK;
        break;
    case Opcode::JUMP:
    case Opcode::CALL: {
        d.cond = nsProc::simCondOf(in.arg0.type);
        const Operand& label = d.cond == nsProc::eSimCondAlways ? in.arg0 : in.arg1;
        if (label.type == Arg::label && withPage(label.target)) {
            d.op = in.kind == Opcode::JUMP ? D::eJump : D::eCall;
            d.target = base + label.target;
            d.note0 = &label.name; // a call's frame is named after it
        }
        break;
    }
    case Opcode::RET:
    case Opcode::RETI:
        // Where it returns to is known only when it runs.
        d.op = in.kind == Opcode::RET ? D::eRet : D::eRetI;
        break;
    case Opcode::NOP:
        d.op = D::eNop;
        break;
    case Opcode::CLR:
    case Opcode::SET: {
        const bool set = in.kind == Opcode::SET;
        if (in.arg0.type == Arg::flagC)
            d.op = set ? D::eSetC : D::eClrC;
        else if (in.arg0.type == Arg::flagZ)
            d.op = set ? D::eSetZ : D::eClrZ;
        else
            d.op = D::eNop; // neither flag: nothing changes
        break;
    }
    case Opcode::INT:
        d.op = D::eInt;
        d.k = qint16(in.arg0.type == Arg::enable ? IntState::eIntEnabled : IntState::eIntDisabled);
        break;
    default:
        break;
    }
    if ((!d.next && !mayEndProgram(d.op)) || (!kFits && takesConstant(d.op)))
        d.op = D::eRecord;
    setStop(&d, d.breakpoint);
    return d;
}

void LMico8v3xSim::setStop(LMico8v3xSimDecoded* d, bool stop) const
{
    d->run = stop ? quint8(D::eStop) : d->op;
    d->code = forms ? forms[d->run] : nullptr;
}

void LMico8v3xSim::syncBreakpointMarks()
{
    if (!decodedNow())
        return; // decoded anew, with the flags, before the next instruction
    for (size_t i = 0; i < prog.size(); ++i) {
        prog[i].breakpoint = instrs.constData()[i].breakpoint ? 1 : 0;
        setStop(&prog[i], prog[i].breakpoint);
    }
}

int LMico8v3xSim::markGoal(eGoal_t goal, int target)
{
    if (goal != eGoalTarget || unsigned(target) >= prog.size())
        return -1;
    setStop(&prog[size_t(target)], true);
    return target;
}

void LMico8v3xSim::unmarkGoal(int index)
{
    if (index >= 0 && size_t(index) < prog.size())
        setStop(&prog[size_t(index)], prog[size_t(index)].breakpoint);
}

} // namespace nsLMico8v3x
