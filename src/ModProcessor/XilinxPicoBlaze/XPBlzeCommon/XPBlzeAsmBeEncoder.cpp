/*
 * Checks the operands of parsed instruction records and packs them into code words, for the forms
 * the PicoBlaze back ends have in common. encodeAll() walks the linked records and calls the
 * derived class's assembleOpcode(), which can pass a record on to an encode group along with its
 * fixed word bits. A group writes the code word only after its operand checks. Unsuitable operand
 * kinds go to the front end's message handler, out-of-range values and bare registers to the
 * derived class's encodeMsg().
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzeAsmBeEncoder.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/ModAsmFeIf.h"

namespace nsXPBlze
{

using nsModAsmFe::Arg;
using nsModAsmFe::AsmFeMsgHndlr;
using nsModAsmFe::Opcode;

AsmBeEncoder::AsmBeEncoder(const ModAsmFePluginIfInterMod* fe, const QHash<QString, int>* regs)
    : fePlugin(fe)
    , regTable(regs)
{
}

bool AsmBeEncoder::encodeAll(nsModAsmFe::OpcodeList* opcodes)
{
    bool ok = true;
    // The call stands left of &&, so records after a faulty one are still encoded and their faults
    // reported too. A null or empty list gives true.
    for (Opcode* oc = opcodes ? opcodes->first() : nullptr; oc; oc = oc->next)
        ok = assembleOpcode(oc) && ok;
    return ok;
}

bool AsmBeEncoder::above(const Arg* a, int bound)
{
    // A value of -1 becomes 4294967295 and fails a bound of 255, so callers can OR an accepted
    // value into the word without masking it.
    return static_cast<unsigned int>(a->iValue) > static_cast<unsigned int>(bound);
}

int AsmBeEncoder::flagNo(const Arg* a)
{
    // The subtraction needs the four flag types to be numbered without a gap.
    if (a->type < Arg::flagZ || a->type > Arg::flagNC)
        return -1;
    return a->type - Arg::flagZ;
}

unsigned int AsmBeEncoder::regNo(const Arg* arg) const
{
    return static_cast<unsigned int>(regTable->value(arg->strValue, 0)) & 0xFu;
}

void AsmBeEncoder::signUnsupportedArg(Opcode* oc, Arg* arg)
{
    ModAsmFeHookIf* fe = fePlugin->hook;
    if (AsmFeMsgHndlr* msg = fe ? fe->msgHndlr() : nullptr)
        msg->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &oc->srcRef, arg->name);
}

bool AsmBeEncoder::signUnsupportedOpcode(Opcode* oc)
{
    ModAsmFeHookIf* fe = fePlugin->hook;
    if (AsmFeMsgHndlr* msg = fe ? fe->msgHndlr() : nullptr)
        msg->signMsg(AsmFeMsgHndlr::errOcUnsupported, &oc->srcRef, oc->name);
    return false;
}

bool AsmBeEncoder::encodeAlu(Opcode* oc, unsigned int regWord, unsigned int constWord)
{
    Arg* a0 = oc->arg0;
    Arg* a1 = oc->arg1;
    if (a0->type != Arg::reg) {
        signUnsupportedArg(oc, a0);
        return false;
    }
    if (a1->type == Arg::reg) {
        // With registers 10 and 11 this adds 0xA00 and 0xB0, together 0xAB0, to regWord.
        oc->codeWord = regWord | regNo(a0) << 8 | regNo(a1) << 4;
        return true;
    }
    if (a1->type != Arg::numeric) {
        signUnsupportedArg(oc, a1);
        return false;
    }
    if (above(a1, maxConst)) {
        encodeMsg(errExceededMaxNumeric, &oc->srcRef, a1->name, 0);
        return false;
    }
    oc->codeWord = constWord | regNo(a0) << 8 | static_cast<unsigned int>(a1->iValue);
    return true;
}

bool AsmBeEncoder::encodeScrpdPort(Opcode* oc, unsigned int regWord, unsigned int constWord, int bound,
                                   eAsmBeMsg_t boundMsg)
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
    // A bare register gets a message of its own, since only its parentheses are missing.
    if (a1->type == Arg::reg) {
        encodeMsg(errUnenclosedRegister, &oc->srcRef, a1->name, 0);
        return false;
    }
    if (a1->type != Arg::numeric) {
        signUnsupportedArg(oc, a1);
        return false;
    }
    // With a bound of 63, 63 passes and 64 is refused. A bound above 255 would let the number run
    // into the register field at bit 8.
    if (above(a1, bound)) {
        encodeMsg(boundMsg, &oc->srcRef, a1->name, bound);
        return false;
    }
    oc->codeWord = constWord | regNo(a0) << 8 | static_cast<unsigned int>(a1->iValue);
    return true;
}

bool AsmBeEncoder::encodeShift(Opcode* oc, unsigned int word)
{
    if (oc->arg0->type != Arg::reg) {
        signUnsupportedArg(oc, oc->arg0);
        return false;
    }
    // An absent operand has the type empty rather than a null pointer, so both operands are read
    // without a null check.
    if (oc->arg1->type != Arg::empty) {
        signUnsupportedArg(oc, oc->arg1);
        return false;
    }
    oc->codeWord = word | regNo(oc->arg0) << 8;
    return true;
}

bool AsmBeEncoder::encodeIntRetI(Opcode* oc, unsigned int word)
{
    if (oc->arg1->type != Arg::empty) {
        signUnsupportedArg(oc, oc->arg1);
        return false;
    }
    if (oc->arg0->type == Arg::enable) {
        // Bit 0 alone tells ENABLE from DISABLE, so `word` has to come with it clear.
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

bool AsmBeEncoder::encodeNop(Opcode* oc, unsigned int word)
{
    if (oc->arg0->type != Arg::empty) {
        signUnsupportedArg(oc, oc->arg0);
        return false;
    }
    if (oc->arg1->type != Arg::empty) {
        signUnsupportedArg(oc, oc->arg1);
        return false;
    }
    oc->codeWord = word;
    return true;
}

bool AsmBeEncoder::encodeRet(Opcode* oc, unsigned int word, unsigned int condWord, int condShift)
{
    if (oc->arg1->type != Arg::empty) {
        signUnsupportedArg(oc, oc->arg1);
        return false;
    }
    if (oc->arg0->type == Arg::empty) {
        oc->codeWord = word;
        return true;
    }
    const int flag = flagNo(oc->arg0);
    if (flag < 0) {
        signUnsupportedArg(oc, oc->arg0);
        return false;
    }
    // For C, number 2, and a condShift of 10 this adds 0x800 to condWord.
    oc->codeWord = condWord | static_cast<unsigned int>(flag) << condShift;
    return true;
}

} // namespace nsXPBlze
