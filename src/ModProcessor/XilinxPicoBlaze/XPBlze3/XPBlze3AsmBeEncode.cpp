// The PicoBlaze 3 instruction encoders: one instruction record into its 18-bit word.
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3AsmBe.h"

#include "ModAsmFe/AsmElements/Opcode.h"

namespace nsXPBlze3
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;

// Picks the encoder by opcode kind and hands back its result: true means the instruction was
// encoded, false that it was refused. A kind without a case of its own goes to
// signUnsupportedOpcode, so a new instruction needs both an encoder and a case here.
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
    return signUnsupportedOpcode(oc);
}

// The ALU group passes two base words: first the register form, then the constant form, which is
// 0x1000 lower (bit 12 clear). LOAD s3, s5 becomes 0x01000 | 3 << 8 | 5 << 4 = 0x01350, while LOAD
// s3, 5 becomes 0x00305. Swapping the two arguments would turn register numbers into constants.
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

// The register-addressed base comes first, then the one with a fixed port number. The limit and
// the message travel together, so an excessive port is reported as a port and not as a scratch-pad
// address.
bool XPBlze3AsmBe::assembleOpcode_rdPrt(Opcode* oc)
{
    return encodeScrpdPort(oc, 0x05000, 0x04000, maxPort, nsXPBlze::errExceededMaxPort);
}
bool XPBlze3AsmBe::assembleOpcode_rdMem(Opcode* oc)
{
    return encodeScrpdPort(oc, 0x07000, 0x06000, maxScrpdAddr, nsXPBlze::errExceededScrpdSize);
}
// The write words are the matching read words plus 0x28000: 0x05000 becomes 0x2D000 here, and
// 0x07000 becomes 0x2F000 in assembleOpcode_wrMem.
bool XPBlze3AsmBe::assembleOpcode_wrPrt(Opcode* oc)
{
    return encodeScrpdPort(oc, 0x2D000, 0x2C000, maxPort, nsXPBlze::errExceededMaxPort);
}
bool XPBlze3AsmBe::assembleOpcode_wrMem(Opcode* oc)
{
    return encodeScrpdPort(oc, 0x2F000, 0x2E000, maxScrpdAddr, nsXPBlze::errExceededScrpdSize);
}

// All shifts and rotates share base 0x20000 and differ only in the low four bits: bit 3 selects
// the right-hand direction, and bit 0 separates the shift-in-one forms from the shift-in-zero
// forms. SR1 s4 gives 0x2000F | 4 << 8 = 0x2040F.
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

// CALL and JUMP differ in bit 14 only. Both bases keep bits 12..0 clear, because encodeJumpCall
// ORs the condition and the address into them.
bool XPBlze3AsmBe::assembleOpcode_call(Opcode* oc) { return encodeJumpCall(oc, 0x30000); }
bool XPBlze3AsmBe::assembleOpcode_jump(Opcode* oc) { return encodeJumpCall(oc, 0x34000); }
// The two bases are the unconditional and the conditional return; 10 is the bit position of the
// condition, the same one encodeJumpCall uses.
bool XPBlze3AsmBe::assembleOpcode_ret(Opcode* oc) { return encodeRet(oc, 0x2A000, 0x2B000, 10); }
bool XPBlze3AsmBe::assembleOpcode_retI(Opcode* oc) { return encodeIntRetI(oc, 0x38000); }
bool XPBlze3AsmBe::assembleOpcode_int(Opcode* oc) { return encodeIntRetI(oc, 0x3C000); }
// The word of LOAD s0, s0.
bool XPBlze3AsmBe::assembleOpcode_nop(Opcode* oc) { return encodeNop(oc, 0x01000); }

// Accepts either a label alone or a condition followed by a label, and builds the word by ORing
// separate fields. For JUMP with flag number 1 and address 0x123 that is 0x34000 | 0x1000 | 0x400
// | 0x123 = 0x35523.
bool XPBlze3AsmBe::encodeJumpCall(Opcode* oc, unsigned int base)
{
    // base is the unconditional form (CALL 30aaa, JUMP 34aaa); the conditional
    // forms set bit 12 and the condition in bits 11..10. There is no register
    // pair form on this processor.
    Arg* a0 = oc->arg0;
    // An absent operand is a record of type Arg::empty, not a null pointer; both operands are
    // dereferenced without a null test.
    Arg* a1 = oc->arg1;
    Arg* target = a0;
    unsigned int word = base;
    if (a1->type == Arg::empty) {
        if (a0->type != Arg::label) {
            signUnsupportedArg(oc, a0);
            return false;
        }
    } else {
        // A negative number means the operand is no condition. Valid numbers must stay within
        // 0..3, since a larger one would run into bit 12 and above.
        const int flag = flagNo(a0);
        if (flag < 0) {
            signUnsupportedArg(oc, a0);
            return false;
        }
        if (a1->type != Arg::label) {
            signUnsupportedArg(oc, a1);
            return false;
        }
        target = a1;
        word = base | 0x1000u | static_cast<unsigned int>(flag) << 10;
    }
    // Page sizes above 1024 put targets beyond the 10-bit field: refused
    // rather than folded into another address.
    const int addr = target->labelOpcode ? target->labelOpcode->pageAddr : -1;
    // A label with no instruction behind it has become -1 and is refused with the same message as
    // one beyond maxAddr. The test must precede the cast below, where a negative address would set
    // all the upper bits of the word.
    if (addr < 0 || addr > maxAddr) {
        signMsg(errExceededMaxAddr, &oc->srcRef, target->name, maxAddr);
        return false;
    }
    // The word is stored only after every check has passed, so a refused instruction keeps its
    // previous codeWord.
    oc->codeWord = word | static_cast<unsigned int>(addr);
    return true;
}

} // namespace nsXPBlze3
