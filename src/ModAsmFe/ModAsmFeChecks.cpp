// Directive checks (SET, label and EQU names, EQU values) and the usage check.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Equ/EquList.h"
#include "ModAsmFe/AsmElements/LabelList.h"
#include "ModAsmFe/AsmElements/OrgList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/AsmFeParseArg.h"

namespace nsModAsmFe
{

// Each SET is first given a value type and then applied according to its namespace. Errors do not
// stop the walk, so one run reports the problems of all entries. Entries outside ASM and EDITOR
// are only typed and not marked as used here.
bool ModAsmFe::syntacticsCheckSet()
{
    bool ok = true;
    for (Set* set = sets->first(); set; set = set->next) {
        if (set->value.isEmpty()) {
            msgHandler->signMsg(AsmFeMsgHndlr::errExpectArgument, &set->srcRef);
            ok = false;
        }
        bool literalRefused = false; // the parser has said so already
        if (numParser->isNumeric(set->value)) {
            bool converted = false;
            set->numValue = numParser->toNumeric(set->value, &converted, &set->srcRef);
            set->valueType = Set::valueNumeric;
            if (!converted) {
                // A literal that looks numeric but does not convert is typed as a string, so the
                // tab width below cannot pick up a meaningless numValue.
                set->valueType = Set::valueString;
                literalRefused = true;
                ok = false;
            }
        } else if (set->value.toUpper() == QLatin1String("TRUE")) {
            set->valueType = Set::valueTrue;
        } else if (set->value.toUpper() == QLatin1String("FALSE")) {
            set->valueType = Set::valueFalse;
        } else {
            set->valueType = Set::valueString;
        }

        if (set->nameSpaceUpper == QLatin1String("ASM")) {
            if (set->nameUpper == QLatin1String("DFLTCHARSET")) {
                // Marked as used even if the value turns out to be wrong, so that usageCheck does
                // not add an "ignoring" warning to the error.
                set->used = true;
                if (charsetKeyWords.contains(set->value.toUpper())) {
                    setupDefaultCodec(set->value);
                } else {
                    msgHandler->signMsg(AsmFeMsgHndlr::errStrIvldCharset, &set->srcRef, set->value);
                    ok = false;
                }
            } else {
                msgHandler->signMsg(AsmFeMsgHndlr::errSetUnsupportedParameter, &set->srcRef, set->name);
                ok = false;
            }
        } else if (set->nameSpaceUpper == QLatin1String("EDITOR")) {
            if (set->nameUpper == QLatin1String("TABINDENT")) {
                set->used = true;
                if (set->valueType != Set::valueNumeric) {
                    // A failed conversion was already reported by the parser; a second message
                    // would only repeat it. The entry still counts as failed.
                    if (!literalRefused)
                        msgHandler->signMsg(AsmFeMsgHndlr::errExpectNumeric, &set->srcRef, set->value);
                    ok = false;
                } else if (set->numValue < 1 || set->numValue > 100) {
                    // A tab width the editor cannot show sensibly changes nothing.
                    msgHandler->signMsg(AsmFeMsgHndlr::errIvldRange, &set->srcRef, set->value);
                    ok = false;
                } else if (ModEditorPluginIf::hook) {
                    // Without an editor hook a valid width is accepted and simply has no effect.
                    ModEditorPluginIf::hook->setTabIndent(set->numValue);
                }
            } else {
                msgHandler->signMsg(AsmFeMsgHndlr::errSetUnsupportedParameter, &set->srcRef, set->name);
                ok = false;
            }
        }
    }
    return ok;
}

// The tests up to the numeric one end at the first hit, so a name gets one message for them.
// Keywords are compared in upper case, registers and banks exactly as spelled: if the table holds
// only "R0", then "r0" passes that test.
bool ModAsmFe::syntacticsCheckName(const QString& name, SrcReference* src, bool isLabel)
{
    const QString upper = name.toUpper();
    if (instructionKeyWordsUpper.contains(upper)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errLblIsOpcode, src, name);
        return false;
    }
    if (operandKeyWords.contains(upper)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errLblIsOpcodeArg, src, name);
        return false;
    }
    if (regNameList.contains(name)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errLblIsReg, src, name);
        return false;
    }
    if (regBankNameList.contains(name)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errLblIsPage, src, name);
        return false;
    }
    QString text = name;
    if (numParser->isNumeric(text)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errLblIsNumeric, src, name);
        return false;
    }
    bool ok = true;
    if (!isValidName(name)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnallowedCharsInName, src);
        // A label goes on to the EQU test and may get both messages; an EQU name is finished here.
        if (!isLabel)
            return false;
        ok = false;
    }
    // Only labels are tested against the EQU list. An EQU is itself in that list and would always
    // clash with its own name.
    if (isLabel && equs->containsName(name)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errLblIsEqu, src, name);
        ok = false;
    }
    return ok;
}

bool ModAsmFe::syntacticsCheckLabel()
{
    bool ok = true;
    for (Label* lbl = labels->first(); lbl; lbl = lbl->next)
        if (!syntacticsCheckName(lbl->name, &lbl->srcRef, true))
            ok = false;
    return ok;
}

bool ModAsmFe::syntacticsCheckEquNames()
{
    bool ok = true;
    for (Equ* equ = equs->first(); equ; equ = equ->next)
        if (!syntacticsCheckName(equ->name, &equ->srcRef, false))
            ok = false;
    return ok;
}

bool ModAsmFe::syntacticsCheckEquArguments()
{
    // These containers hold pointers to Equ objects. Entries left from an earlier run could match
    // a new object at the same address and fail it or report a loop that is not there.
    equChain.clear();
    equOnChain.clear();
    equFailed.clear();
    bool ok = true;
    for (Equ* equ = equs->first(); equ; equ = equ->next)
        if (!syntacticsCheckEquArgument(equ))
            ok = false;
    return ok;
}

// Applies the naming EQU's own attribute and range to a value that is already resolved. If A is
// 0x1234 and B names A with 2BE, B becomes 0x3412 while A keeps its value. Types without a usable
// value, such as unset or empty, are refused.
bool ModAsmFe::checkResolvedArg(SrcReference* src, Arg* arg, ArgExt* argExt, bool keepString)
{
    switch (arg->type) {
    case Arg::numeric:
        return syntacticsCheckArgNumeric(src, arg, argExt);
    case Arg::reg:
        return syntacticsCheckArgReg(src, arg, argExt);
    case Arg::regBank:
        return syntacticsCheckArgBankName(src, arg, argExt);
    case Arg::stringUtf16:
    case Arg::stringEncoded:
        return syntacticsCheckArgString(src, arg, argExt, keepString);
    default:
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, src, arg->name);
        return false;
    }
}

// The order of the tests matters. A failed EQU may already carry a type, and a formula is typed
// numeric before its value is known, so the failure and loop tests must come before the type is
// taken as proof of a result.
bool ModAsmFe::syntacticsCheckEquArgument(Equ* equ)
{
    // Every EQU is resolved at most once per run: a failure is remembered, so
    // it is reported once and fails every chain and expression that names it.
    if (equFailed.contains(equ))
        return false;
    // Only an EQU met again on the chain now being resolved closes a loop; one
    // resolved earlier, on another branch, is simply reused.
    const auto onChain = equOnChain.constFind(equ);
    if (onChain != equOnChain.constEnd()) {
        // Reports only the members of the loop. With X naming A, A naming B and B naming A, the
        // chain is X, A, B and the walk starts at index 1, so A and B get the message. X fails
        // later without one, because A is in equFailed.
        for (size_t i = size_t(onChain.value()); i < equChain.size(); ++i) {
            Equ* member = equChain[i].equ;
            msgHandler->signMsg(AsmFeMsgHndlr::errEquClosedLoop, &member->srcRef);
            equFailed.insert(member);
        }
        return false;
    }
    if (equ->arg->type != Arg::unset)
        return true;
    return syntacticsResolveEquChain(equ);
}

// A false result has two meanings: with equAwaited set, the caller must step back and be run again
// later; with it null, the EQU has failed. With an empty chain the EQU is resolved on the spot.
bool ModAsmFe::equUsable(Equ* equ)
{
    // While a chain is being resolved, an EQU it has not met yet is put on top
    // of it rather than resolved in a nested call.
    if (!equChain.empty() && equ->arg->type == Arg::unset && !equFailed.contains(equ) && !equOnChain.contains(equ)) {
        equAwaited = equ;
        return false;
    }
    return syntacticsCheckEquArgument(equ);
}

// Resolves dependencies with an explicit stack instead of recursion. If A names B and B is 5, A
// runs and waits, B goes on top, resolves to 5 and is removed, then A runs again and copies the 5.
bool ModAsmFe::syntacticsResolveEquChain(Equ* equ)
{
    const auto push = [this](Equ* e) {
        // The index is taken before the entry is added, so it is the position the new entry will
        // have. The loop report relies on it.
        equOnChain.insert(e, int(equChain.size()));
        equChain.emplace_back();
        equChain.back().equ = e;
    };
    push(equ);
    bool ok = false;
    while (!equChain.empty()) {
        // The top step runs until it is done or needs an EQU not resolved
        // yet; that one goes on top, and the step goes on once it is done.
        equAwaited = nullptr;
        ok = syntacticsResolveEqu(equChain.back());
        // Tested before ok, because a waiting step also returns false and must not be recorded as
        // failed.
        if (equAwaited) {
            push(equAwaited);
            continue;
        }
        // The pointer is saved first, since removing the step destroys the entry that holds it.
        Equ* done = equChain.back().equ;
        equOnChain.remove(done);
        equChain.pop_back();
        if (!ok)
            equFailed.insert(done);
    }
    // The EQU asked for lies at the bottom and is removed last, so ok now holds its result.
    return ok;
}

// May run several times for the same EQU. The step keeps what must survive a wait: that
// preparation is done, which EQU is named and how far a formula has got.
bool ModAsmFe::syntacticsResolveEqu(sEquStep_t& step)
{
    Equ* equ = step.equ;
    Arg* arg = equ->arg;
    ArgExt* argExt = equ->argExt;
    // Preparation cuts parentheses and namespace out of arg->name, so a second pass would work on
    // text that has already been cut.
    if (!step.started) {
        step.started = true;
        if (arg->name.isEmpty()) {
            arg->type = Arg::empty;
            msgHandler->signMsg(AsmFeMsgHndlr::errExpectArgument, &equ->srcRef);
            return false;
        }
        const QString nameSpace = syntacticsPrepareArgName(arg, argExt, equ->nameSpace);
        if (equs->contains(nameSpace, arg->name))
            step.named = equs->find(nameSpace, arg->name);
    }

    // A value that names another EQU takes over that EQU's value, resolved first.
    if (Equ* named = step.named) {
        // Either the named EQU is still to be resolved or it has failed. No message is given here,
        // as the first is no error and the second has been reported.
        if (!equUsable(named))
            return false;
        named->used = true;
        const QString disp = arg->dispName;
        *arg = *named->arg;
        arg->dispName = disp;
        // Taken over as resolved: not re-read in this EQU's namespace.
        return checkResolvedArg(&equ->srcRef, arg, argExt, true);
    }

    QString text = arg->name;
    // A formula already begun skips the classification and goes straight on with its saved state.
    if (!step.formula) {
        if (numParser->isNumeric(text))
            return syntacticsCheckArgNumeric(&equ->srcRef, arg, argExt);
        if (regNameList.contains(text))
            return syntacticsCheckArgReg(&equ->srcRef, arg, argExt);
        if (regBankNameList.contains(text))
            return syntacticsCheckArgBankName(&equ->srcRef, arg, argExt);
        if (isString(text))
            return syntacticsCheckArgString(&equ->srcRef, arg, argExt, true);
        if (!isFormula(text)) {
            msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &equ->srcRef, arg->name);
            return false;
        }
        arg->type = Arg::numeric;
    }
    unsigned int value = 0;
    QString ns = equ->nameSpace;
    // False can also mean that the formula waits for another EQU; step.formula then keeps its
    // progress for the next run.
    if (!formulaGoOn(step.formula, &equ->srcRef, ns, text, &value))
        return false;
    // The unsigned result is stored as a signed int, so 0xFFFFFFFF becomes -1.
    arg->iValue = static_cast<int>(value);
    return true;
}

// Only gives warnings and must run after the passes that set the used flags, or entries in use
// would be reported. An EQU named by another EQU counts as used even if that other one is not.
void ModAsmFe::usageCheck()
{
    for (Equ* equ = equs->first(); equ; equ = equ->next)
        if (!equ->used)
            msgHandler->signMsg(AsmFeMsgHndlr::warnEquUnused, &equ->srcRef, equ->name);
    for (Set* set = sets->first(); set; set = set->next)
        if (!set->used)
            msgHandler->signMsg(AsmFeMsgHndlr::warnSetIgnoring, &set->srcRef);
    for (Org* org = orgs->first(); org; org = org->next)
        if (!org->used)
            msgHandler->signMsg(AsmFeMsgHndlr::warnOrgIgnoring, &org->srcRef);
}

} // namespace nsModAsmFe
