// The Mico8 simulator's executor: the program decoded once into plain
// integers, and the loop that single steps and runs share. The common forms
// execute from their integers with the handlers' arithmetic
// (LMico8v3xSimAlu.h); the others go through step().
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimAlu.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimInline.h"
#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"

namespace nsLMico8v3x
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;
using IntState = nsProc::ProcSimEdtInterrupt;

void LMico8v3xSim::decodeProgram()
{
    decoded = true;
    const int regs = regLimit();
    const int count = instrs.size();
    auto isReg = [regs](const Operand& arg) { return arg.type == Arg::reg && unsigned(arg.iValue) < unsigned(regs); };
    auto isOp = [regs](const Operand& arg, bool* reg) {
        *reg = (arg.type == Arg::reg || arg.type == Arg::regRef) && unsigned(arg.iValue) < unsigned(regs);
        return *reg || arg.type == Arg::numeric;
    };
    auto withPage = [this, count](int index) {
        return unsigned(index) < unsigned(count) && unsigned(instrs.at(index).memRange) < unsigned(pages.size());
    };
    for (int i = 0; i < count; ++i) {
        Instr& in = instrs[i];
        in.fast = eFastNone;
        in.fnext = -1;
        in.ftarget = -1;
        if (!decodedForms)
            continue;
        if (in.kind == Opcode::RET || in.kind == Opcode::RETI) {
            // Where it returns to is known only when it runs.
            in.fast = in.kind == Opcode::RET ? eFastRet : eFastReti;
            continue;
        }
        // Every other form here goes on to the next instruction; without one
        // the handler reports it (a branch checks when it is not taken).
        const bool branch = in.kind == Opcode::JUMP || in.kind == Opcode::CALL;
        in.fnext = withPage(i + 1) ? i + 1 : -1;
        if (in.fnext < 0 && !branch)
            continue;
        bool reg = false;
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
            if (isReg(in.arg0) && isOp(in.arg1, &reg))
                in.fast = quint8((reg ? eFastAluR : eFastAluK) | in.kind);
            break;
        case Opcode::ROL:
        case Opcode::ROLC:
        case Opcode::ROR:
        case Opcode::RORC: {
            const Operand& src = in.arg1.type == Arg::reg ? in.arg1 : in.arg0;
            if (isReg(in.arg0) && isReg(src)) {
                in.fast = quint8(eFastRot | in.kind);
                in.fy = quint8(src.iValue);
            }
            break;
        }
        case Opcode::LOAD:
            if (isReg(in.arg0) && isOp(in.arg1, &reg))
                in.fast = reg ? eFastLoadR : eFastLoadK;
            break;
        case Opcode::RDMEM:
            if (isReg(in.arg0) && isOp(in.arg1, &reg))
                in.fast = reg ? eFastRdMemR : eFastRdMemK;
            break;
        case Opcode::WRMEM:
            if (isReg(in.arg0) && isOp(in.arg1, &reg))
                in.fast = reg ? eFastWrMemR : eFastWrMemK;
            break;
        case Opcode::WRPRT:
            if (isReg(in.arg0) && isOp(in.arg1, &reg))
                in.fast = reg ? eFastWrPrtR : eFastWrPrtK;
            break;
        case Opcode::RDPRT:
            if (isReg(in.arg0) && isOp(in.arg1, &reg))
                in.fast = reg ? eFastRdPrtR : eFastRdPrtK;
            break;
        case Opcode::JUMP:
        case Opcode::CALL: {
            const Operand* label = &in.arg0;
            switch (in.arg0.type) {
            case Arg::flagZ:
                in.fcond = eCondZ;
                break;
            case Arg::flagNZ:
                in.fcond = eCondNZ;
                break;
            case Arg::flagC:
                in.fcond = eCondC;
                break;
            case Arg::flagNC:
                in.fcond = eCondNC;
                break;
            default:
                in.fcond = eCondAlways;
                break;
            }
            if (in.fcond != eCondAlways)
                label = &in.arg1;
            if (label->type == Arg::label && withPage(label->target)) {
                in.fast = in.kind == Opcode::JUMP ? eFastJump : eFastCall;
                in.ftarget = label->target;
            }
            break;
        }
        case Opcode::NOP:
            in.fast = eFastNop;
            break;

        case Opcode::CLR:
        case Opcode::SET:
            in.fast = eFastClrSet;
            in.fk = in.arg0.type == Arg::flagC ? 0 : in.arg0.type == Arg::flagZ ? 1 : 2;
            in.fx = in.kind == Opcode::SET ? 1 : 0;
            continue;
        case Opcode::INT:
            in.fast = eFastInt;
            in.fk = in.arg0.type == Arg::enable ? IntState::eIntEnabled : IntState::eIntDisabled;
            continue;
        default:
            break;
        }
        if (in.fast != eFastNone && in.fast != eFastJump && in.fast != eFastCall) {
            in.fx = quint8(in.arg0.iValue);
            if ((in.fast & 0xC0) != eFastRot)
                in.fy = quint8(in.arg1.iValue);
            in.fk = in.arg1.iValue;
        }
    }
}

LMico8v3xSim::eExecEnd_t LMico8v3xSim::execute(eGoal_t goal, int depth, int target, int count)
{
    if (!decoded)
        decodeProgram();
    const Instr* prog = instrs.constData();
    const int goalIndex = goal == eGoalTarget ? target : -2;
    const bool depthGoal = goal == eGoalDepthAtMost || goal == eGoalDepthBelow;
    int pc = currentIndex;
    int done = 0; // instructions executed here since the program counter was last written

    // The program counter and the cycles, as advance would have left them.
    auto writePc = [&] {
        if (done == 0)
            return;
        currentIndex = pc;
        curLineIndex = prog[pc].lineIndex;
        st.clkPending += qint64(done) * procConfig.instrClkCnt;
        done = 0;
    };
    auto read = [this](const Operand& arg) {
        int value = 0;
        readReg(arg, &value);
        return value;
    };
    auto holds = [this](int cond) {
        switch (cond) {
        case eCondZ:
            return st.zero;
        case eCondNZ:
            return !st.zero;
        case eCondC:
            return st.carry;
        case eCondNC:
            return !st.carry;
        default:
            return true;
        }
    };
    auto depthReached = [&] {
        return (goal == eGoalDepthAtMost && int(frames.size()) <= depth)
               || (goal == eGoalDepthBelow && int(frames.size()) < depth);
    };
    auto alu = [&](const Instr& in, int kind, bool regOp) {
        const int rd = read(in.arg0);
        const int v = regOp ? read(in.arg1) : in.fk;
        const sMico8AluOut_t out = mico8Alu(kind, rd, v, st.carry);
        if (out.store)
            writeReg(in.arg0, out.result);
        if (out.setCarry) {
            st.carry = out.carry;
            st.carryWritten = st.step;
        }
        st.zero = out.zero;
        st.zeroWritten = st.step;
    };
    auto rot = [&](const Instr& in, int kind) {
        const Operand& src = in.arg1.type == Arg::reg ? in.arg1 : in.arg0;
        int result = 0;
        bool carry = false;
        mico8Rot(kind, read(src), st.carry, &result, &carry);
        writeReg(in.arg0, result);
        st.carry = carry;
        st.zero = result == 0;
        st.carryWritten = st.zeroWritten = st.step;
    };

    for (; count > 0; --count) {
        if (Q_LIKELY(pc >= 0 && st.loaded && st.intState != IntState::eIntRequested)) {
            ++st.step; // its writes carry its number: only the last one's stay marked
            const Instr& in = prog[pc];
            int next = in.fnext;
            switch (in.fast) {
            case eFastAluR | Opcode::ADD:
                alu(in, Opcode::ADD, true);
                break;
            case eFastAluK | Opcode::ADD:
                alu(in, Opcode::ADD, false);
                break;
            case eFastAluR | Opcode::ADDC:
                alu(in, Opcode::ADDC, true);
                break;
            case eFastAluK | Opcode::ADDC:
                alu(in, Opcode::ADDC, false);
                break;
            case eFastAluR | Opcode::SUB:
                alu(in, Opcode::SUB, true);
                break;
            case eFastAluK | Opcode::SUB:
                alu(in, Opcode::SUB, false);
                break;
            case eFastAluR | Opcode::SUBC:
                alu(in, Opcode::SUBC, true);
                break;
            case eFastAluK | Opcode::SUBC:
                alu(in, Opcode::SUBC, false);
                break;
            case eFastAluR | Opcode::COMP:
                alu(in, Opcode::COMP, true);
                break;
            case eFastAluK | Opcode::COMP:
                alu(in, Opcode::COMP, false);
                break;
            case eFastAluR | Opcode::AND:
                alu(in, Opcode::AND, true);
                break;
            case eFastAluK | Opcode::AND:
                alu(in, Opcode::AND, false);
                break;
            case eFastAluR | Opcode::OR:
                alu(in, Opcode::OR, true);
                break;
            case eFastAluK | Opcode::OR:
                alu(in, Opcode::OR, false);
                break;
            case eFastAluR | Opcode::XOR:
                alu(in, Opcode::XOR, true);
                break;
            case eFastAluK | Opcode::XOR:
                alu(in, Opcode::XOR, false);
                break;
            case eFastAluR | Opcode::TEST:
                alu(in, Opcode::TEST, true);
                break;
            case eFastAluK | Opcode::TEST:
                alu(in, Opcode::TEST, false);
                break;
            case eFastRot | Opcode::ROL:
                rot(in, Opcode::ROL);
                break;
            case eFastRot | Opcode::ROLC:
                rot(in, Opcode::ROLC);
                break;
            case eFastRot | Opcode::ROR:
                rot(in, Opcode::ROR);
                break;
            case eFastRot | Opcode::RORC:
                rot(in, Opcode::RORC);
                break;
            case eFastLoadR:
                writeReg(in.arg0, read(in.arg1));
                break;
            case eFastLoadK:
                writeReg(in.arg0, in.fk);
                break;
            case eFastJump:
                if (holds(in.fcond))
                    next = in.ftarget;
                else if (next < 0)
                    goto viaStep; // the handler reports the end of the program
                break;
            case eFastCall:
                if (!holds(in.fcond)) {
                    if (next < 0)
                        goto viaStep;
                } else {
                    if (frames.size() >= 31)
                        goto viaStep; // the handler reports the overflow
                    writePc(); // the frame takes the calling instruction
                    currentIndex = pc;
                    pushToCallstack(&(in.fcond == eCondAlways ? in.arg0 : in.arg1).name, QString(), false);
                    next = in.ftarget;
                }
                break;
            case eFastNop:
                break;
            case eFastClrSet:
                if (in.fk == 0) {
                    st.carry = in.fx != 0;
                    st.carryWritten = st.step;
                } else if (in.fk == 1) {
                    st.zero = in.fx != 0;
                    st.zeroWritten = st.step;
                }
                break;
            case eFastInt:
                st.intState = in.fk;
                st.intWritten = true;
                break;
            case eFastRdMemR:
            case eFastRdMemK: {
                const int a = in.fast == eFastRdMemR ? st.reg[in.fy] : in.fk;
                if (a < 0 || size_t(a) >= st.scrpd.size())
                    goto viaStep; // the handler reports it
                if (in.fast == eFastRdMemR)
                    read(in.arg1);
                writeReg(in.arg0, st.scrpd[size_t(a)]);
                break;
            }
            case eFastWrMemR:
            case eFastWrMemK: {
                const int a = in.fast == eFastWrMemR ? st.reg[in.fy] : in.fk;
                if (a < 0 || size_t(a) >= st.scrpd.size())
                    goto viaStep;
                const int rd = read(in.arg0);
                if (in.fast == eFastWrMemR)
                    read(in.arg1);
                st.scrpd[size_t(a)] = rd & 0xFF;
                st.scrpdWritten[size_t(a)] = 1;
                st.scrpdLast = a;
                st.scrpdLastStep = st.step;
                break;
            }
            case eFastWrPrtR:
            case eFastWrPrtK: {
                if (!ioView)
                    goto viaStep; // the handler decides
                const int value = read(in.arg0);
                const int p = in.fast == eFastWrPrtR ? read(in.arg1) : in.fk;
                portWrite(p, in.arg1.dispName, value & 0xFF);
                break;
            }
            case eFastRdPrtR:
            case eFastRdPrtK: {
                // A read that adds a device or finds no value goes through
                // the handler, which reports it.
                const int p = in.fast == eFastRdPrtR ? st.reg[in.fy] : in.fk;
                int value = 0;
                if (!ioView || !ioView->readPort(p, in.arg1.dispName, st.step, &value))
                    goto viaStep;
                if (in.fast == eFastRdPrtR)
                    read(in.arg1);
                writeReg(in.arg0, value);
                break;
            }
            case eFastRet:
            case eFastReti: {
                // A return within the program its frame was made in, to an
                // instruction with a page; anything else the handler reports or resolves.
                if (frames.empty())
                    goto viaStep;
                const Frame& f = frames.back();
                if (f.epoch != programEpoch || f.isr != (in.fast == eFastReti)
                    || unsigned(f.caller) >= unsigned(instrs.size()))
                    goto viaStep;
                next = f.isr ? (unsigned(prog[f.caller].memRange) < unsigned(pages.size()) ? f.caller : -1)
                             : prog[f.caller].fnext;
                if (next < 0)
                    goto viaStep;
                if (f.isr) {
                    st.intState = IntState::eIntDisabled;
                    st.intWritten = true;
                    st.carry = f.carry;
                    st.zero = f.zero;
                    st.carryWritten = st.zeroWritten = st.step;
                }
                frames.pop_back();
                framesShown = std::min(framesShown, int(frames.size()));
                break;
            }
            default:
                goto viaStep;
            }
            pc = next;
            ++done;
            if (Q_UNLIKELY(prog[pc].breakpoint || pc == goalIndex || (depthGoal && depthReached()))) {
                writePc();
                return eExecStop;
            }
            continue;
        }

    viaStep:
        writePc();
        if (pc >= 0)
            st.shownIndex = pc;
        if (!step())
            return eExecFailed;
        if (!decoded)
            decodeProgram(); // a new program came while the page dialog was open
        prog = instrs.constData();
        pc = currentIndex;
        if ((pc >= 0 && prog[pc].breakpoint) || pc == goalIndex || depthReached())
            return eExecStop;
    }
    writePc();
    return eExecCount;
}

} // namespace nsLMico8v3x
