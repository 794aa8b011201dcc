// The PicoBlaze 6 instruction encoders: one instruction record into its 18-bit word.
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6AsmBe.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"

namespace nsXPBlze6
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;

// Takes the address from the record the label stands at. A label without a record becomes -1 and
// so ends in the same message as an address past the page, which names maxPageSize - 1 as the
// highest one. *addr is written on success only.
bool XPBlze6AsmBe::labelAddr(Opcode* oc, Arg* arg, unsigned int* addr)
{
    const int target = arg->labelOpcode ? arg->labelOpcode->pageAddr : -1;
    if (target < 0 || target >= maxPageSize) {
        signMsg(errExceededMaxAddr, &oc->srcRef, arg->name, maxPageSize - 1);
        return false;
    }
    *addr = static_cast<unsigned int>(target);
    return true;
}

// Picks the base word, or the pair of base words, for the instruction kind and leaves the operands
// to the encode methods. In the pairs for encodeAlu and encodeScrpdPort the second word is the
// first plus 0x1000.
bool XPBlze6AsmBe::assembleOpcode(Opcode* oc)
{
    switch (oc->opcode) {
    case Opcode::LOAD: return encodeAlu(oc, 0x00000, 0x01000);
    case Opcode::AND: return encodeAlu(oc, 0x02000, 0x03000);
    case Opcode::OR: return encodeAlu(oc, 0x04000, 0x05000);
    case Opcode::XOR: return encodeAlu(oc, 0x06000, 0x07000);
    case Opcode::TEST: return encodeAlu(oc, 0x0C000, 0x0D000);
    case Opcode::TESTC: return encodeAlu(oc, 0x0E000, 0x0F000);
    case Opcode::ADD: return encodeAlu(oc, 0x10000, 0x11000);
    case Opcode::ADDC: return encodeAlu(oc, 0x12000, 0x13000);
    case Opcode::STAR: return encodeAlu(oc, 0x16000, 0x17000);
    case Opcode::SUB: return encodeAlu(oc, 0x18000, 0x19000);
    case Opcode::SUBC: return encodeAlu(oc, 0x1A000, 0x1B000);
    case Opcode::COMP: return encodeAlu(oc, 0x1C000, 0x1D000);
    case Opcode::COMPC: return encodeAlu(oc, 0x1E000, 0x1F000);
    // The shifts and HWBUILD share the base 0x14000; the low byte tells them apart.
    case Opcode::ROLC: return encodeShift(oc, 0x14000);
    case Opcode::ROL: return encodeShift(oc, 0x14002);
    case Opcode::SLX: return encodeShift(oc, 0x14004);
    case Opcode::SL0: return encodeShift(oc, 0x14006);
    case Opcode::SL1: return encodeShift(oc, 0x14007);
    case Opcode::RORC: return encodeShift(oc, 0x14008);
    case Opcode::SRX: return encodeShift(oc, 0x1400A);
    case Opcode::ROR: return encodeShift(oc, 0x1400C);
    case Opcode::SR0: return encodeShift(oc, 0x1400E);
    case Opcode::SR1: return encodeShift(oc, 0x1400F);
    case Opcode::HWBUILD: return encodeShift(oc, 0x14080);
    case Opcode::CALL: return encodeJumpCall(oc, 0x20000);
    case Opcode::JUMP: return encodeJumpCall(oc, 0x22000);
    case Opcode::RET: return encodeRet(oc, 0x25000, 0x31000, 14);
    case Opcode::INT: return encodeIntRetI(oc, 0x28000);
    case Opcode::RETI: return encodeIntRetI(oc, 0x29000);
    case Opcode::REGBANK: return encodeRegBank(oc);
    case Opcode::NOP: return encodeNop(oc, 0x00000);
    case Opcode::LOADRET: return encodeLoadRet(oc);
    case Opcode::RDPRT: return encodeScrpdPort(oc, 0x08000, 0x09000, maxPort, nsXPBlze::errExceededMaxPort);
    case Opcode::RDMEM: return encodeScrpdPort(oc, 0x0A000, 0x0B000, maxScrpdAddr, nsXPBlze::errExceededScrpdSize);
    case Opcode::WRMEM: return encodeScrpdPort(oc, 0x2E000, 0x2F000, maxScrpdAddr, nsXPBlze::errExceededScrpdSize);
    case Opcode::WRPRT: return encodeWrPrt(oc);
    // There is no default: these kinds, like a value outside the list, leave the switch and are
    // refused below.
    case Opcode::undefined:
    case Opcode::CLR:
    case Opcode::SET:
        break;
    }
    return signUnsupportedOpcode(oc);
}

// The operands choose the form: a lone label, a flag and a label, or two registers in parentheses.
// A refused instruction leaves codeWord as it was.
bool XPBlze6AsmBe::encodeJumpCall(Opcode* oc, unsigned int base)
{
    // base is the unconditional form: CALL 20aaa, JUMP 22aaa; the conditional
    // forms add 0x10000 plus the flag's offset, the register pair 0x04000.
    Arg* a0 = oc->arg0;
    Arg* a1 = oc->arg1;
    unsigned int addr = 0;
    // The one-operand form is settled before flagNo is asked, so a lone label is never taken for a
    // flag.
    if (a1->type == Arg::empty) {
        if (a0->type != Arg::label) {
            signUnsupportedArg(oc, a0);
            return false;
        }
        if (!labelAddr(oc, a0, &addr))
            return false;
        oc->codeWord = base | addr;
        return true;
    }
    // A negative number means no flag. The test comes before the type checks below, so an operand
    // that flagNo accepts counts as a flag whatever its type.
    const int flag = flagNo(a0);
    if (flag >= 0) {
        if (a1->type != Arg::label) {
            signUnsupportedArg(oc, a1);
            return false;
        }
        if (!labelAddr(oc, a1, &addr))
            return false;
        // The flag number starts at bit 14, above the address. JUMP with flag number 1 to address
        // 0x123: 0x32000 | 0x4000 | 0x123 = 0x36123.
        oc->codeWord = (base + 0x10000) | static_cast<unsigned int>(flag) << 14 | addr;
        return true;
    }
    if (a0->type == Arg::regRef) {
        if (a1->type != Arg::regRef) {
            signUnsupportedArg(oc, a1);
            return false;
        }
        // CALL through registers 2 and 3: 0x24000 | 0x200 | 0x30 = 0x24230.
        oc->codeWord = (base + 0x04000) | regNo(a0) << 8 | regNo(a1) << 4;
        return true;
    }
    // Registers without parentheses get a message of their own instead of the general one.
    if (a0->type == Arg::reg) {
        signMsg(errUnenclosedRegisters, &oc->srcRef, QString(), 0);
        return false;
    }
    signUnsupportedArg(oc, a0);
    return false;
}

// Takes one bank name and nothing else; the lowest bit of the word selects the bank. The
// comparison is case-sensitive, so a name other than exactly A or B is refused.
bool XPBlze6AsmBe::encodeRegBank(Opcode* oc)
{
    if (oc->arg0->type != Arg::regBank) {
        signUnsupportedArg(oc, oc->arg0);
        return false;
    }
    if (oc->arg1->type != Arg::empty) {
        signUnsupportedArg(oc, oc->arg1);
        return false;
    }
    if (oc->arg0->strValue == QLatin1String("A")) {
        oc->codeWord = 0x37000;
        return true;
    }
    if (oc->arg0->strValue == QLatin1String("B")) {
        oc->codeWord = 0x37001;
        return true;
    }
    signUnsupportedArg(oc, oc->arg0);
    return false;
}

bool XPBlze6AsmBe::encodeLoadRet(Opcode* oc)
{
    if (oc->arg0->type != Arg::reg) {
        signUnsupportedArg(oc, oc->arg0);
        return false;
    }
    if (oc->arg1->type != Arg::numeric) {
        signUnsupportedArg(oc, oc->arg1);
        return false;
    }
    // The value is ORed into the word unmasked, so this check is what limits its size.
    if (above(oc->arg1, maxConst)) {
        signMsg(errExceededMaxNumeric, &oc->srcRef, oc->arg1->name, 0);
        return false;
    }
    // Register 5 and value 0x3C: 0x21000 | 0x500 | 0x3C = 0x2153C.
    oc->codeWord = 0x21000 | regNo(oc->arg0) << 8 | static_cast<unsigned int>(oc->arg1->iValue);
    return true;
}

// The first operand decides: a register goes the common way of the port instructions, a number
// takes the constant form encoded here, which has its own, separate port limit.
bool XPBlze6AsmBe::encodeWrPrt(Opcode* oc)
{
    Arg* a0 = oc->arg0;
    Arg* a1 = oc->arg1;
    if (a0->type == Arg::reg)
        return encodeScrpdPort(oc, 0x2C000, 0x2D000, maxPort, nsXPBlze::errExceededMaxPort);
    if (a0->type != Arg::numeric) {
        signUnsupportedArg(oc, a0);
        return false;
    }
    if (above(a0, maxConst)) {
        signMsg(errExceededMaxNumeric, &oc->srcRef, a0->name, 0);
        return false;
    }
    if (a1->type == Arg::reg) {
        signMsg(errUnenclosedRegister, &oc->srcRef, a1->name, 0);
        return false;
    }
    if (a1->type != Arg::numeric) {
        signUnsupportedArg(oc, a1);
        return false;
    }
    if (above(a1, maxConstPort)) {
        signMsg(errExceededMaxPort, &oc->srcRef, a1->name, maxConstPort);
        return false;
    }
    // The port has only the four bits below the constant; a larger one would run into it. Constant
    // 0x41 to port 3: 0x2B000 | 0x410 | 0x3 = 0x2B413.
    oc->codeWord = 0x2B000 | static_cast<unsigned int>(a0->iValue) << 4 | static_cast<unsigned int>(a1->iValue);
    return true;
}

} // namespace nsXPBlze6
