// Mico8 instruction encoding: one 18-bit word per instruction record.
// Each encoder tests its operands in a fixed order and reports only the
// first rejection, so an instruction gets at most one message.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xAsmBe.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"

#include <algorithm>

namespace nsLMico8v3x
{

namespace
{

using nsModAsmFe::Arg;

// Base codes: the word with every operand field zero.
enum : unsigned int {
    // In this arithmetic and logic group the immediate form is the register form plus 0x2000. The
    // operand fields are later ORed in, so the bits they use must stay zero in these codes.
    codeSub = 0x00000,
    codeSubI = 0x02000,
    codeSubC = 0x04000,
    codeSubIC = 0x06000,
    codeAdd = 0x08000,
    codeAddI = 0x0A000,
    codeAddC = 0x0C000,
    codeAddIC = 0x0E000,
    codeMov = 0x10000,
    codeMovI = 0x12000,
    codeAnd = 0x14000,
    codeAndI = 0x16000,
    codeOr = 0x18000,
    codeOrI = 0x1A000,
    codeXor = 0x1C000,
    codeXorI = 0x1E000,
    codeCmp = 0x20000,
    codeCmpI = 0x22000,
    codeTest = 0x24000,
    codeTestI = 0x26000,
    // The four rotates differ only in the two lowest bits, which lie below the source register
    // field starting at bit 3.
    codeRor = 0x28000,
    codeRol = 0x28001,
    codeRorC = 0x28002,
    codeRolC = 0x28003,
    codeClrC = 0x2C000,
    codeSetC = 0x2C001,
    codeClrZ = 0x2C002,
    codeSetZ = 0x2C003,
    codeClrI = 0x2C004,
    codeSetI = 0x2C005,
    // Bits 0 to 2 tell these eight apart: the indirect form is the direct form plus 2. The address
    // or pointer register goes in from bit 3 upwards and leaves them intact.
    codeExport = 0x2E000,
    codeImport = 0x2E001,
    codeExportI = 0x2E002,
    codeImportI = 0x2E003,
    codeSsp = 0x2E004,
    codeLsp = 0x2E005,
    codeSspI = 0x2E006,
    codeLspI = 0x2E007,
    // The branch codes keep their low 12 bits clear for the offset. Each conditional group spans
    // four codes 0x1000 apart, so 0x30000 to 0x33000 belong to the jumps and 0x34000 to 0x37000 to
    // the calls.
    codeBz = 0x30000,
    codeCallZ = 0x34000,
    codeCall = 0x38000,
    codeRet = 0x39000,
    codeIret = 0x3A000,
    codeB = 0x3B000,
    // Same word as codeMov with both register fields zero, so a NOP is encoded as register 0
    // loaded with itself.
    codeNop = 0x10000
};

/// A bound compared unsigned, so a negative value counts as too large.
bool exceeds(int value, int bound)
{
    // With a bound of 255, -1 turns into 4294967295 and is refused by the same test that refuses
    // 256. The bound itself must not be negative.
    return static_cast<unsigned int>(value) > static_cast<unsigned int>(bound);
}

} // namespace

// ---- Operand fields ----

int LMico8v3xAsmBe::assembleArg_regDst(QString name)
{
    // Register 5 gives 0x500. An unknown name is not reported here and encodes like register 0, so
    // callers test the operand type first.
    return regTable.value(name, 0) << 8;
}

int LMico8v3xAsmBe::assembleArg_regSrc(QString name)
{
    // Register 5 gives 0x28, in the bits right above the three lowest ones.
    return regTable.value(name, 0) << 3;
}

int LMico8v3xAsmBe::assembleArg_addr(int addr)
{
    // Shares its position with the source register field. The caller must have limited the address
    // to 31 (0xF8 after the shift); 32 would already set bit 8, which belongs to the destination
    // register.
    return addr << 3;
}

int LMico8v3xAsmBe::assembleArg_labelOffsAddr(int addr, int labelAddr, bool* inRange)
{
    // Counted from the branch itself: a branch to itself has offset 0.
    const int offset = labelAddr - addr;
    // The limits are those of a 12-bit two's complement number. A violation makes the result fail
    // even when there is no message handler to report it to.
    bool ok = true;
    if (offset > 2047) {
        if (nsModAsmFe::AsmFeMsgHndlr* fe = feMsg())
            fe->signInternalError(QStringLiteral("Offset exceeds maximum of 2047"));
        ok = false;
    } else if (offset < -2048) {
        if (nsModAsmFe::AsmFeMsgHndlr* fe = feMsg())
            fe->signInternalError(QStringLiteral("Offset exceeds minimum of -2048"));
        ok = false;
    }
    if (inRange)
        *inRange = ok;
    // The mask drops the sign bits above the field: an offset of -3 becomes 0xFFD. Without it a
    // negative offset would overwrite the operation code. Since 0 is also the valid offset of a
    // branch to itself, only inRange tells failure from success.
    return ok ? (offset & 0xFFF) : 0;
}

int LMico8v3xAsmBe::scrpdAddrBound() const
{
    // The direct address field holds no more than 31, however large the scratch pad is: a
    // maxScrpdAddr of 4095 yields 31, one of 15 yields 15. The message table uses this function
    // too, so the reported limit matches the tested one.
    return std::min(maxScrpdAddr, maxDirectAddr);
}

bool LMico8v3xAsmBe::rejectArg(nsModAsmFe::Opcode* op, const QString& argText)
{
    if (nsModAsmFe::AsmFeMsgHndlr* fe = feMsg())
        fe->signMsg(nsModAsmFe::AsmFeMsgHndlr::errUnsupportedArgument, &op->srcRef, argText);
    // The constant false lets an encoder report and fail in a single return statement.
    return false;
}

// ---- Operand forms ----

bool LMico8v3xAsmBe::assembleAlu(nsModAsmFe::Opcode* op, unsigned int regCode, unsigned int immCode)
{
    // Both operand pointers are used without a null test here and in the other encoders. An
    // operand that was not written must therefore be a record of type Arg::empty, not a null
    // pointer.
    const Arg* dst = op->arg0;
    const Arg* src = op->arg1;
    if (dst->type != Arg::reg)
        return rejectArg(op, dst->name);
    if (src->type == Arg::reg) {
        // ADD with registers 3 and 4 becomes 0x08000 | 0x300 | 0x20 = 0x08320.
        op->codeWord = regCode;
        op->codeWord |= assembleArg_regDst(dst->strValue) | assembleArg_regSrc(src->strValue);
        return true;
    }
    if (src->type == Arg::numeric) {
        // The immediate fills the low bits including those of the source register field, so a
        // value above 255 would run into the destination register. On rejection codeWord is left
        // untouched.
        if (exceeds(src->iValue, maxNumeric)) {
            signMsg(errExceededMaxNumeric, &op->srcRef, src->name, maxNumeric);
            return false;
        }
        // ADD of the value 16 to register 3 becomes 0x0A000 | 0x300 | 0x10 = 0x0A310.
        op->codeWord = immCode;
        op->codeWord |= assembleArg_regDst(dst->strValue) | static_cast<unsigned int>(src->iValue);
        return true;
    }
    return rejectArg(op, src->name);
}

bool LMico8v3xAsmBe::assembleRotate(nsModAsmFe::Opcode* op, unsigned int code)
{
    const Arg* dst = op->arg0;
    const Arg* src = op->arg1;
    if (dst->type != Arg::reg)
        return rejectArg(op, dst->name);
    // Without a second operand the register rotates itself.
    const Arg* rb = src->type == Arg::empty ? dst : src;
    // The destination has already passed the register test, so a failure here can only come from a
    // written second operand; that is why src is named.
    if (rb->type != Arg::reg)
        return rejectArg(op, src->name);
    // ROL on register 2 alone puts 2 into both fields: 0x28001 | 0x200 | 0x10 = 0x28211.
    op->codeWord = code;
    op->codeWord |= assembleArg_regDst(dst->strValue) | assembleArg_regSrc(rb->strValue);
    return true;
}

bool LMico8v3xAsmBe::assembleFlag(nsModAsmFe::Opcode* op, unsigned int codeC, unsigned int codeZ)
{
    // The surplus second operand is tested before the flag, so it is the one reported when both
    // are wrong.
    if (op->arg1->type != Arg::empty)
        return rejectArg(op, op->arg1->name);
    switch (op->arg0->type) {
    case Arg::flagC:
        op->codeWord = codeC;
        return true;
    case Arg::flagZ:
        op->codeWord = codeZ;
        return true;
    // A missing flag has its own message because there is no operand text to quote.
    case Arg::empty:
        if (nsModAsmFe::AsmFeMsgHndlr* fe = feMsg())
            fe->signMsg(nsModAsmFe::AsmFeMsgHndlr::errMissingArgument, &op->srcRef);
        return false;
    default:
        return rejectArg(op, op->arg0->name);
    }
}

bool LMico8v3xAsmBe::assembleNoArgs(nsModAsmFe::Opcode* op, unsigned int code, bool secondFirst)
{
    // The order does not affect which instructions are accepted, only which operand the message
    // names when two were written.
    const Arg* first = secondFirst ? op->arg1 : op->arg0;
    const Arg* second = secondFirst ? op->arg0 : op->arg1;
    if (first->type != Arg::empty)
        return rejectArg(op, first->name);
    if (second->type != Arg::empty)
        return rejectArg(op, second->name);
    op->codeWord = code;
    return true;
}

bool LMico8v3xAsmBe::assemblePortMem(nsModAsmFe::Opcode* op, unsigned int directCode, unsigned int indirectCode,
                                     bool isPort)
{
    // The type of the second operand selects the form: a register reference is indirect, a number
    // is direct.
    const Arg* rd = op->arg0;
    const Arg* where = op->arg1;
    if (rd->type != Arg::reg)
        return rejectArg(op, rd->name);
    switch (where->type) {
    case Arg::regRef:
        op->codeWord = indirectCode;
        op->codeWord |= assembleArg_regDst(rd->strValue) | assembleArg_regSrc(where->strValue);
        return true;
    case Arg::numeric: {
        // Ports may use the whole address field, while the scratch pad is also limited by its
        // configured size.
        const int bound = isPort ? maxDirectAddr : scrpdAddrBound();
        if (exceeds(where->iValue, bound)) {
            signMsg(isPort ? errExceededMaxPort : errExceededScrpdSize, &op->srcRef, where->name, bound);
            return false;
        }
        // Reading port 5 into register 2 becomes 0x2E001 | 0x200 | 0x28 = 0x2E229.
        op->codeWord = directCode;
        op->codeWord |= assembleArg_regDst(rd->strValue) | assembleArg_addr(where->iValue);
        return true;
    }
    // A bare register gets a message of its own that asks for the parentheses. The 0 is a filler,
    // as that message shows no number.
    case Arg::reg:
        signMsg(errUnenclosedRegister, &op->srcRef, where->name, 0);
        return false;
    default:
        return rejectArg(op, where->name);
    }
}

bool LMico8v3xAsmBe::assembleBranch(nsModAsmFe::Opcode* op, unsigned int uncondCode, unsigned int condCode)
{
    const Arg* labelArg = nullptr;
    // With one operand, that operand is the label. With two, the first is the condition and the
    // second the label.
    if (op->arg1->type == Arg::empty) {
        op->codeWord = uncondCode;
        labelArg = op->arg0;
    } else {
        unsigned int code = 0;
        switch (op->arg0->type) {
        case Arg::flagZ:
            code = condCode;
            break;
        case Arg::flagNZ:
            // The steps must match the order of the condition codes: zero, not zero, carry, no
            // carry.
            code = condCode + 0x1000;
            break;
        case Arg::flagC:
            code = condCode + 0x2000;
            break;
        case Arg::flagNC:
            code = condCode + 0x3000;
            break;
        default:
            return rejectArg(op, op->arg0->name);
        }
        // The base code is stored before the label is checked, so after a failure codeWord may
        // hold a word without an offset. Go by the return value, not by codeWord.
        op->codeWord = code;
        labelArg = op->arg1;
    }
    if (labelArg->type != Arg::label)
        return rejectArg(op, labelArg->name);
    // The target's address is read from its instruction record below, so a label without one has
    // to stop here.
    if (!labelArg->labelOpcode) {
        if (nsModAsmFe::AsmFeMsgHndlr* fe = feMsg())
            fe->signInternalError(QStringLiteral("Label \"%1\" references no instruction").arg(labelArg->name));
        return false;
    }
    bool inRange = false;
    const int offset = assembleArg_labelOffsAddr(op->pageAddr, labelArg->labelOpcode->pageAddr, &inRange);
    if (!inRange)
        return false;
    // A jump on not zero from address 10 to address 7 has offset -3 and becomes 0x31000 | 0xFFD =
    // 0x31FFD.
    op->codeWord |= static_cast<unsigned int>(offset);
    return true;
}

// ---- The encoders ----

bool LMico8v3xAsmBe::assembleOpcode_add(nsModAsmFe::Opcode* op) { return assembleAlu(op, codeAdd, codeAddI); }
bool LMico8v3xAsmBe::assembleOpcode_addC(nsModAsmFe::Opcode* op) { return assembleAlu(op, codeAddC, codeAddIC); }
bool LMico8v3xAsmBe::assembleOpcode_and(nsModAsmFe::Opcode* op) { return assembleAlu(op, codeAnd, codeAndI); }
bool LMico8v3xAsmBe::assembleOpcode_comp(nsModAsmFe::Opcode* op) { return assembleAlu(op, codeCmp, codeCmpI); }
bool LMico8v3xAsmBe::assembleOpcode_load(nsModAsmFe::Opcode* op) { return assembleAlu(op, codeMov, codeMovI); }
bool LMico8v3xAsmBe::assembleOpcode_or(nsModAsmFe::Opcode* op) { return assembleAlu(op, codeOr, codeOrI); }
bool LMico8v3xAsmBe::assembleOpcode_sub(nsModAsmFe::Opcode* op) { return assembleAlu(op, codeSub, codeSubI); }
bool LMico8v3xAsmBe::assembleOpcode_subC(nsModAsmFe::Opcode* op) { return assembleAlu(op, codeSubC, codeSubIC); }
bool LMico8v3xAsmBe::assembleOpcode_test(nsModAsmFe::Opcode* op) { return assembleAlu(op, codeTest, codeTestI); }
bool LMico8v3xAsmBe::assembleOpcode_xor(nsModAsmFe::Opcode* op) { return assembleAlu(op, codeXor, codeXorI); }

bool LMico8v3xAsmBe::assembleOpcode_rol(nsModAsmFe::Opcode* op) { return assembleRotate(op, codeRol); }
bool LMico8v3xAsmBe::assembleOpcode_rolc(nsModAsmFe::Opcode* op) { return assembleRotate(op, codeRolC); }
bool LMico8v3xAsmBe::assembleOpcode_ror(nsModAsmFe::Opcode* op) { return assembleRotate(op, codeRor); }
bool LMico8v3xAsmBe::assembleOpcode_rorc(nsModAsmFe::Opcode* op) { return assembleRotate(op, codeRorC); }

bool LMico8v3xAsmBe::assembleOpcode_clr(nsModAsmFe::Opcode* op) { return assembleFlag(op, codeClrC, codeClrZ); }
bool LMico8v3xAsmBe::assembleOpcode_set(nsModAsmFe::Opcode* op) { return assembleFlag(op, codeSetC, codeSetZ); }

bool LMico8v3xAsmBe::assembleOpcode_int(nsModAsmFe::Opcode* op)
{
    // As in assembleFlag, a surplus second operand is reported first.
    if (op->arg1->type != Arg::empty)
        return rejectArg(op, op->arg1->name);
    switch (op->arg0->type) {
    case Arg::enable:
        op->codeWord = codeSetI;
        return true;
    case Arg::disable:
        op->codeWord = codeClrI;
        return true;
    // A missing operand ends here as well and is reported as an unsupported argument.
    default:
        return rejectArg(op, op->arg0->name);
    }
}

bool LMico8v3xAsmBe::assembleOpcode_nop(nsModAsmFe::Opcode* op) { return assembleNoArgs(op, codeNop, false); }
// RET is the one instruction without operands that checks its second operand first.
bool LMico8v3xAsmBe::assembleOpcode_ret(nsModAsmFe::Opcode* op) { return assembleNoArgs(op, codeRet, true); }
bool LMico8v3xAsmBe::assembleOpcode_retI(nsModAsmFe::Opcode* op) { return assembleNoArgs(op, codeIret, false); }

bool LMico8v3xAsmBe::assembleOpcode_rdPrt(nsModAsmFe::Opcode* op)
{
    return assemblePortMem(op, codeImport, codeImportI, true);
}
bool LMico8v3xAsmBe::assembleOpcode_wrPrt(nsModAsmFe::Opcode* op)
{
    return assemblePortMem(op, codeExport, codeExportI, true);
}
// Passing false for isPort selects the scratch-pad bound and its message; the port encoders above
// pass true.
bool LMico8v3xAsmBe::assembleOpcode_rdMem(nsModAsmFe::Opcode* op)
{
    return assemblePortMem(op, codeLsp, codeLspI, false);
}
bool LMico8v3xAsmBe::assembleOpcode_wrMem(nsModAsmFe::Opcode* op)
{
    return assemblePortMem(op, codeSsp, codeSspI, false);
}

// Jumps and calls share all operand checks and the offset calculation and differ only in their
// base codes.
bool LMico8v3xAsmBe::assembleOpcode_jump(nsModAsmFe::Opcode* op) { return assembleBranch(op, codeB, codeBz); }
bool LMico8v3xAsmBe::assembleOpcode_call(nsModAsmFe::Opcode* op) { return assembleBranch(op, codeCall, codeCallZ); }

} // namespace nsLMico8v3x
