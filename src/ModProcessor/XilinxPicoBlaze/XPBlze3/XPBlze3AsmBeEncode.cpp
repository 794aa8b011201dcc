// The PicoBlaze 3 instruction encoders: one instruction record into its 18-bit word.
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3AsmBe.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"

namespace nsXPBlze3
{

using nsModAsmFe::Arg;
using nsModAsmFe::AsmFeMsgHndlr;
using nsModAsmFe::Opcode;

namespace
{

/// Numbers compare unsigned, so a negative value exceeds every bound.
bool above(const Arg* a, int bound)
{
    return static_cast<unsigned int>(a->iValue) > static_cast<unsigned int>(bound);
}

/// The condition field (bits 11..10) of a flag operand; false for any other kind.
bool condField(const Arg* a, unsigned int* field)
{
    switch (a->type) {
    case Arg::flagZ: *field = 0x000; return true;
    case Arg::flagNZ: *field = 0x400; return true;
    case Arg::flagC: *field = 0x800; return true;
    case Arg::flagNC: *field = 0xC00; return true;
    default: break;
    }
    return false;
}

} // namespace

unsigned int XPBlze3AsmBe::regNo(const Arg* arg) const
{
    return static_cast<unsigned int>(regNameTable.value(arg->strValue, 0)) & 0xFu;
}

void XPBlze3AsmBe::signUnsupportedArg(Opcode* oc, Arg* arg)
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (AsmFeMsgHndlr* msg = fe ? fe->msgHndlr() : nullptr)
        msg->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &oc->srcRef, arg->name);
}

bool XPBlze3AsmBe::assembleOpcode(Opcode* oc)
{
    switch (oc->opcode) {
    case Opcode::ADD: return assembleOpcode_add(oc);
    case Opcode::ADDC: return assembleOpcode_addC(oc);
    case Opcode::AND: return assembleOpcode_and(oc);
    case Opcode::CALL: return assembleOpcode_call(oc);
    case Opcode::COMP: return assembleOpcode_comp(oc);
    case Opcode::INT: return assembleOpcode_int(oc);
    case Opcode::JUMP: return assembleOpcode_jump(oc);
    case Opcode::LOAD: return assembleOpcode_load(oc);
    case Opcode::NOP: return assembleOpcode_nop(oc);
    case Opcode::OR: return assembleOpcode_or(oc);
    case Opcode::RDMEM: return assembleOpcode_rdMem(oc);
    case Opcode::RDPRT: return assembleOpcode_rdPrt(oc);
    case Opcode::RET: return assembleOpcode_ret(oc);
    case Opcode::RETI: return assembleOpcode_retI(oc);
    case Opcode::ROL: return assembleOpcode_rol(oc);
    case Opcode::ROLC: return assembleOpcode_rolc(oc);
    case Opcode::ROR: return assembleOpcode_ror(oc);
    case Opcode::RORC: return assembleOpcode_rorc(oc);
    case Opcode::SL0: return assembleOpcode_sl0(oc);
    case Opcode::SL1: return assembleOpcode_sl1(oc);
    case Opcode::SLX: return assembleOpcode_slX(oc);
    case Opcode::SR0: return assembleOpcode_sr0(oc);
    case Opcode::SR1: return assembleOpcode_sr1(oc);
    case Opcode::SRX: return assembleOpcode_srX(oc);
    case Opcode::WRMEM: return assembleOpcode_wrMem(oc);
    case Opcode::WRPRT: return assembleOpcode_wrPrt(oc);
    case Opcode::SUB: return assembleOpcode_sub(oc);
    case Opcode::SUBC: return assembleOpcode_subC(oc);
    case Opcode::TEST: return assembleOpcode_test(oc);
    case Opcode::XOR: return assembleOpcode_xor(oc);
    default:
        // undefined, CLR, COMPC, HWBUILD, LOADRET, REGBANK, SET, STAR, TESTC:
        // no PicoBlaze 3 instruction.
        break;
    }
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (AsmFeMsgHndlr* msg = fe ? fe->msgHndlr() : nullptr)
        msg->signMsg(AsmFeMsgHndlr::errOcUnsupported, &oc->srcRef, oc->name);
    return false;
}

bool XPBlze3AsmBe::assembleOpcode_load(Opcode* oc) { return encodeAlu(oc, 0x01000, 0x00000); }
bool XPBlze3AsmBe::assembleOpcode_and(Opcode* oc) { return encodeAlu(oc, 0x0B000, 0x0A000); }
bool XPBlze3AsmBe::assembleOpcode_or(Opcode* oc) { return encodeAlu(oc, 0x0D000, 0x0C000); }
bool XPBlze3AsmBe::assembleOpcode_xor(Opcode* oc) { return encodeAlu(oc, 0x0F000, 0x0E000); }
bool XPBlze3AsmBe::assembleOpcode_test(Opcode* oc) { return encodeAlu(oc, 0x13000, 0x12000); }
bool XPBlze3AsmBe::assembleOpcode_comp(Opcode* oc) { return encodeAlu(oc, 0x15000, 0x14000); }
bool XPBlze3AsmBe::assembleOpcode_add(Opcode* oc) { return encodeAlu(oc, 0x19000, 0x18000); }
bool XPBlze3AsmBe::assembleOpcode_addC(Opcode* oc) { return encodeAlu(oc, 0x1B000, 0x1A000); }
bool XPBlze3AsmBe::assembleOpcode_sub(Opcode* oc) { return encodeAlu(oc, 0x1D000, 0x1C000); }
bool XPBlze3AsmBe::assembleOpcode_subC(Opcode* oc) { return encodeAlu(oc, 0x1F000, 0x1E000); }

bool XPBlze3AsmBe::assembleOpcode_rdPrt(Opcode* oc)
{
    return encodeScrpdPort(oc, 0x05000, 0x04000, maxPort, errExceededMaxPort);
}
bool XPBlze3AsmBe::assembleOpcode_rdMem(Opcode* oc)
{
    return encodeScrpdPort(oc, 0x07000, 0x06000, maxScrpdAddr, errExceededScrpdSize);
}
bool XPBlze3AsmBe::assembleOpcode_wrPrt(Opcode* oc)
{
    return encodeScrpdPort(oc, 0x2D000, 0x2C000, maxPort, errExceededMaxPort);
}
bool XPBlze3AsmBe::assembleOpcode_wrMem(Opcode* oc)
{
    return encodeScrpdPort(oc, 0x2F000, 0x2E000, maxScrpdAddr, errExceededScrpdSize);
}

bool XPBlze3AsmBe::assembleOpcode_rolc(Opcode* oc) { return encodeShift(oc, 0x20000); }
bool XPBlze3AsmBe::assembleOpcode_rol(Opcode* oc) { return encodeShift(oc, 0x20002); }
bool XPBlze3AsmBe::assembleOpcode_slX(Opcode* oc) { return encodeShift(oc, 0x20004); }
bool XPBlze3AsmBe::assembleOpcode_sl0(Opcode* oc) { return encodeShift(oc, 0x20006); }
bool XPBlze3AsmBe::assembleOpcode_sl1(Opcode* oc) { return encodeShift(oc, 0x20007); }
bool XPBlze3AsmBe::assembleOpcode_rorc(Opcode* oc) { return encodeShift(oc, 0x20008); }
bool XPBlze3AsmBe::assembleOpcode_srX(Opcode* oc) { return encodeShift(oc, 0x2000A); }
bool XPBlze3AsmBe::assembleOpcode_ror(Opcode* oc) { return encodeShift(oc, 0x2000C); }
bool XPBlze3AsmBe::assembleOpcode_sr0(Opcode* oc) { return encodeShift(oc, 0x2000E); }
bool XPBlze3AsmBe::assembleOpcode_sr1(Opcode* oc) { return encodeShift(oc, 0x2000F); }

bool XPBlze3AsmBe::assembleOpcode_call(Opcode* oc) { return encodeJumpCall(oc, 0x30000); }
bool XPBlze3AsmBe::assembleOpcode_jump(Opcode* oc) { return encodeJumpCall(oc, 0x34000); }
bool XPBlze3AsmBe::assembleOpcode_ret(Opcode* oc) { return encodeRet(oc); }
bool XPBlze3AsmBe::assembleOpcode_retI(Opcode* oc) { return encodeIntRetI(oc, 0x38000); }
bool XPBlze3AsmBe::assembleOpcode_int(Opcode* oc) { return encodeIntRetI(oc, 0x3C000); }
bool XPBlze3AsmBe::assembleOpcode_nop(Opcode* oc) { return encodeNop(oc); }

bool XPBlze3AsmBe::encodeAlu(Opcode* oc, unsigned int regWord, unsigned int constWord)
{
    Arg* a0 = oc->arg0;
    Arg* a1 = oc->arg1;
    if (a0->type != Arg::reg) {
        signUnsupportedArg(oc, a0);
        return false;
    }
    if (a1->type == Arg::reg) {
        oc->codeWord = regWord | regNo(a0) << 8 | regNo(a1) << 4;
        return true;
    }
    if (a1->type != Arg::numeric) {
        signUnsupportedArg(oc, a1);
        return false;
    }
    if (above(a1, maxConst)) {
        signMsg(errExceededMaxNumeric, &oc->srcRef, a1->name, 0);
        return false;
    }
    oc->codeWord = constWord | regNo(a0) << 8 | static_cast<unsigned int>(a1->iValue);
    return true;
}

bool XPBlze3AsmBe::encodeScrpdPort(Opcode* oc, unsigned int regWord, unsigned int constWord, int bound,
                                   eMsgType_t boundMsg)
{
    Arg* a0 = oc->arg0;
    Arg* a1 = oc->arg1;
    if (a0->type != Arg::reg) {
        signUnsupportedArg(oc, a0);
        return false;
    }
    if (a1->type == Arg::regRef) {
        oc->codeWord = regWord | regNo(a0) << 8 | regNo(a1) << 4;
        return true;
    }
    if (a1->type == Arg::numeric) {
        if (above(a1, bound)) {
            signMsg(boundMsg, &oc->srcRef, a1->name, boundMsg == errExceededMaxPort ? bound : 0);
            return false;
        }
        oc->codeWord = constWord | regNo(a0) << 8 | static_cast<unsigned int>(a1->iValue);
        return true;
    }
    if (a1->type == Arg::reg) {
        signMsg(errUnenclosedRegister, &oc->srcRef, a1->name, 0);
        return false;
    }
    signUnsupportedArg(oc, a1);
    return false;
}

bool XPBlze3AsmBe::encodeShift(Opcode* oc, unsigned int word)
{
    if (oc->arg0->type != Arg::reg) {
        signUnsupportedArg(oc, oc->arg0);
        return false;
    }
    if (oc->arg1->type != Arg::empty) {
        signUnsupportedArg(oc, oc->arg1);
        return false;
    }
    oc->codeWord = word | regNo(oc->arg0) << 8;
    return true;
}

bool XPBlze3AsmBe::encodeJumpCall(Opcode* oc, unsigned int base)
{
    // base is the unconditional form (CALL 30aaa, JUMP 34aaa); the conditional
    // forms set bit 12 and the condition in bits 11..10. There is no register
    // pair form on this processor.
    Arg* a0 = oc->arg0;
    Arg* a1 = oc->arg1;
    Arg* target = a0;
    unsigned int word = base;
    if (a1->type == Arg::empty) {
        if (a0->type != Arg::label) {
            signUnsupportedArg(oc, a0);
            return false;
        }
    } else {
        unsigned int cond = 0;
        if (!condField(a0, &cond)) {
            signUnsupportedArg(oc, a0);
            return false;
        }
        if (a1->type != Arg::label) {
            signUnsupportedArg(oc, a1);
            return false;
        }
        target = a1;
        word = base | 0x1000u | cond;
    }
    // Page sizes above 1024 put targets beyond the 10-bit field: refused
    // rather than folded into another address.
    const int addr = target->labelOpcode ? target->labelOpcode->pageAddr : -1;
    if (addr < 0 || addr > maxAddr) {
        signMsg(errExceededMaxAddr, &oc->srcRef, target->name, maxAddr);
        return false;
    }
    oc->codeWord = word | static_cast<unsigned int>(addr);
    return true;
}

bool XPBlze3AsmBe::encodeRet(Opcode* oc)
{
    if (oc->arg1->type != Arg::empty) {
        signUnsupportedArg(oc, oc->arg1);
        return false;
    }
    if (oc->arg0->type == Arg::empty) {
        oc->codeWord = 0x2A000;
        return true;
    }
    unsigned int cond = 0;
    if (condField(oc->arg0, &cond)) {
        oc->codeWord = 0x2B000 | cond;
        return true;
    }
    signUnsupportedArg(oc, oc->arg0);
    return false;
}

bool XPBlze3AsmBe::encodeIntRetI(Opcode* oc, unsigned int word)
{
    if (oc->arg1->type != Arg::empty) {
        signUnsupportedArg(oc, oc->arg1);
        return false;
    }
    if (oc->arg0->type == Arg::enable) {
        oc->codeWord = word | 1u;
        return true;
    }
    if (oc->arg0->type == Arg::disable) {
        oc->codeWord = word;
        return true;
    }
    signUnsupportedArg(oc, oc->arg0);
    return false;
}

bool XPBlze3AsmBe::encodeNop(Opcode* oc)
{
    if (oc->arg0->type != Arg::empty) {
        signUnsupportedArg(oc, oc->arg0);
        return false;
    }
    if (oc->arg1->type != Arg::empty) {
        signUnsupportedArg(oc, oc->arg1);
        return false;
    }
    // The word of LOAD s0, s0.
    oc->codeWord = 0x01000;
    return true;
}

} // namespace nsXPBlze3
