// The instruction check: generic mnemonic kinds and the final form of every
// instruction argument.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Equ/EquList.h"
#include "ModAsmFe/AsmElements/LabelList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/AsmFeParseArg.h"

namespace nsModAsmFe
{

namespace
{

// In the order of Opcode::eOpcodeType_t, from 1.
const char* const mnemonicTable[] = {
    "ADD", "ADDC", "AND",   "CALL", "CLR",   "COMP", "COMPC", "INT", "HWBUILD", "JUMP", "LOAD", "LOADRET", "NOP",
    "OR",  "RDMEM", "RDPRT", "REGBANK", "RET", "RETI", "ROL", "ROLC", "ROR", "RORC", "SET", "SL0", "SL1", "SLX",
    "SR0", "SR1",  "SRX",  "STAR", "WRMEM", "WRPRT", "SUB", "SUBC", "TEST", "TESTC", "XOR"};

// Catches a missing or surplus word, but not a wrong order. A new mnemonic needs its word at the
// same position as its enumerator.
static_assert(sizeof(mnemonicTable) / sizeof(mnemonicTable[0]) == Opcode::XOR, "one word per mnemonic kind");

// A parenthesis pair may span two arguments: in "(s1, s2)" the first carries open and the second
// close, while "(s1)" carries both.
const unsigned int open = ArgExt::parenthesesOpen;
const unsigned int close = ArgExt::parenthesesClose;
const unsigned int both = ArgExt::parenthesesOpen | ArgExt::parenthesesClose;

} // namespace

// The match is exact, so the word must already be in upper case. The hash is built once, on the
// first call, and an unknown word gives Opcode::undefined.
int ModAsmFe::opcodeType(const QString& word)
{
    static const QHash<QString, int> kinds = [] {
        QHash<QString, int> h;
        // Kinds start at 1, so index 0, "ADD", is stored as 1 and the last word as Opcode::XOR.
        for (int i = 0; i < Opcode::XOR; ++i)
            h.insert(QString::fromLatin1(mnemonicTable[i]), i + 1);
        return h;
    }();
    return kinds.value(word, Opcode::undefined);
}

// An empty program counts as an error. Otherwise every instruction is visited even after a
// failure, so one run reports faults throughout the source; an unknown mnemonic still has its
// arguments checked.
bool ModAsmFe::syntacticsCheckOpcode()
{
    if (!opcodes->first()) {
        msgHandler->signMsg(AsmFeMsgHndlr::errOcExpect);
        return false;
    }
    bool ok = true;
    for (Opcode* oc = opcodes->first(); oc; oc = oc->next) {
        oc->opcode = Opcode::eOpcodeType_t(opcodeType(oc->name));
        if (oc->opcode == Opcode::undefined) {
            msgHandler->signMsg(AsmFeMsgHndlr::errOcUnsupported, &oc->srcRef, oc->name);
            ok = false;
        }
        // The short circuit matters: the register reference check reads the types of both
        // arguments, which are settled only when both calls succeed.
        if (!syntacticsCheckOpcodeArgument(oc, oc->arg0, oc->argExt0)
            || !syntacticsCheckOpcodeArgument(oc, oc->arg1, oc->argExt1)
            || !syntacticsCheckOpcodeArgumentRegRef(oc))
            ok = false;
    }
    // Calls and jumps across pages are only known once the labels are resolved.
    if (!mapOpcodeToMemCheckForInterPageReferencing())
        ok = false;
    return ok;
}

// Gives an argument its final type by trying the possible meanings in a fixed order: EQU, number,
// register, register bank, label, flag or switch word, string, formula. The first match decides,
// so changing the order changes what an ambiguous name means. An EQU named like a register, for
// instance, wins over it.
bool ModAsmFe::syntacticsCheckOpcodeArgument(Opcode* oc, Arg* arg, ArgExt* argExt)
{
    SrcReference* src = &oc->srcRef;
    if (arg->name.isEmpty()) {
        arg->type = Arg::empty;
        if (!argExt->rangeName.isEmpty()) {
            msgHandler->signMsg(AsmFeMsgHndlr::errRangeWithoutArg, src);
            return false;
        }
        if (!argExt->attrName.isEmpty()) {
            msgHandler->signMsg(AsmFeMsgHndlr::errAttrWithoutArg, src);
            return false;
        }
        if (argExt->parentheses) {
            msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedParenthese, src);
            return false;
        }
        return true;
    }
    const QString nameSpace = syntacticsPrepareArgName(arg, argExt, oc->nameSpace);

    if (equs->contains(nameSpace, arg->name)) {
        Equ* equ = equs->find(nameSpace, arg->name);
        equ->used = true;
        // The assignment replaces the whole argument, dispName included, so the instruction's own
        // display name is saved and put back.
        const QString disp = arg->dispName;
        *arg = *equ->arg;
        arg->dispName = disp;
        // The EQU's value is taken as resolved, not re-read in this namespace.
        if (!checkResolvedArg(src, arg, argExt, false))
            return false;
        if (arg->type == Arg::stringUtf16 || arg->type == Arg::stringEncoded) {
            msgHandler->signMsg(AsmFeMsgHndlr::errStrExpectRange, src);
            return false;
        }
        return true;
    }

    QString text = arg->name;
    if (numParser->isNumeric(text))
        return syntacticsCheckArgNumeric(src, arg, argExt);
    if (regNameList.contains(text))
        return syntacticsCheckArgReg(src, arg, argExt);
    if (regBankNameList.contains(text))
        return syntacticsCheckArgBankName(src, arg, argExt);
    if (labels->contains(nameSpace, text)) {
        arg->type = Arg::label;
        arg->strValue = text;
        Label* lbl = labels->find(nameSpace, text);
        // A label stands for the first instruction the list finds from its line on. It is an error
        // if there is none, as for a label at the end of the source, or if that instruction
        // belongs to another namespace.
        Opcode* target = opcodes->nextOfLineIndex(lbl->srcRef.lineIndex);
        if (!target || target->nameSpace != nameSpace) {
            msgHandler->signMsg(AsmFeMsgHndlr::errLblDoesNotReferenceOc, src);
            return false;
        }
        arg->labelOpcode = target;
        // A range turns the label into a number taken from the target's pageAddr, so addresses
        // must have been placed before this check. The type is then no longer label, and the page
        // crossing check ignores the argument.
        if (!argExt->rangeName.isEmpty()) {
            unsigned int value = static_cast<unsigned int>(target->pageAddr);
            if (!numParser->extractRangeFromNumeric(argExt->rangeName, &value)) {
                msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedRange, src);
                return false;
            }
            arg->type = Arg::numeric;
            arg->iValue = static_cast<int>(value);
        }
        if (argExt->parentheses) {
            msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedParenthese, src);
            return false;
        }
        if (!argExt->attrName.isEmpty()) {
            msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedAttribute, src, argExt->attrName);
            return false;
        }
        return true;
    }
    // Upper case lets "nz" count as NZ. Names were tried earlier, so a label called C is taken as
    // the label and not as the flag.
    const QString upper = text.toUpper();
    static const struct {
        const char* word;
        Arg::eArgType_t kind;
    } words[] = {{"Z", Arg::flagZ},           {"NZ", Arg::flagNZ},         {"C", Arg::flagC},
                 {"NC", Arg::flagNC},         {"ENABLE", Arg::enable},     {"DISABLE", Arg::disable}};
    for (const auto& w : words)
        if (upper == QLatin1String(w.word))
            return syntacticsCheckArgType(src, arg, argExt, w.kind);
    if (isString(text)) {
        if (!syntacticsCheckArgString(src, arg, argExt, false))
            return false;
        // A string is usable as an operand only if its check reduced it to a number; text that
        // remains text is refused.
        if (arg->type != Arg::numeric) {
            msgHandler->signMsg(AsmFeMsgHndlr::errStrExpectRange, src);
            return false;
        }
        return true;
    }
    if (isFormula(text)) {
        arg->type = Arg::numeric;
        unsigned int value = 0;
        QString ns = oc->nameSpace;
        if (!formula(src, ns, text, &value))
            return false;
        // The unsigned result is stored with its bit pattern, so 0xFFFFFFFF becomes -1.
        arg->iValue = static_cast<int>(value);
        return true;
    }
    msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, src, arg->name);
    return false;
}

// Turns registers in parentheses into references. "(s1)" in either position changes that argument,
// and "(s1, s2)" changes both, being open on the first and closed on the second. Both types must
// be final on entry, and they are read before any is rewritten.
bool ModAsmFe::syntacticsCheckOpcodeArgumentRegRef(Opcode* oc)
{
    const bool r0 = oc->arg0->type == Arg::reg;
    const bool r1 = oc->arg1->type == Arg::reg;
    const unsigned int p0 = oc->argExt0->parentheses;
    const unsigned int p1 = oc->argExt1->parentheses;
    SrcReference* src = &oc->srcRef;
    const auto fail = [this, src](AsmFeMsgHndlr::eMsgType_t type) {
        msgHandler->signMsg(type, src);
        return false;
    };

    if (r0 && p0 == both) {
        oc->arg0->type = Arg::regRef;
        // "(s1), (s2)" makes both references, like "(s1, s2)".
        if (r1 && p1 == both)
            oc->arg1->type = Arg::regRef;
        return true;
    }
    if (r0 && p0 == open) {
        if (r1 && p1 == close) {
            oc->arg0->type = Arg::regRef;
            oc->arg1->type = Arg::regRef;
            return true;
        }
        // If the second argument is a register, the pair was probably meant to end there and the
        // closing half is reported missing; otherwise parentheses do not belong here at all.
        return fail(r1 ? AsmFeMsgHndlr::errMissingParentheseClose : AsmFeMsgHndlr::errUnsupportedParenthese);
    }
    if (r0 && p0 == close)
        return fail(r1 ? AsmFeMsgHndlr::errMissingParentheseOpen : AsmFeMsgHndlr::errUnsupportedParenthese);
    if (r1 && p1 == both) {
        oc->arg1->type = Arg::regRef;
        return true;
    }
    if (r1 && (p1 == open || p1 == close))
        return fail(r0 ? AsmFeMsgHndlr::errMissingParentheseOpen : AsmFeMsgHndlr::errUnsupportedParenthese);
    // Reached when no register carries parentheses; those on other kinds of argument are not
    // judged here.
    return true;
}

} // namespace nsModAsmFe
