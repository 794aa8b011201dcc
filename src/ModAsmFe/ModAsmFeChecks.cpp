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

namespace
{

/// EQU resolutions nest (a value naming an EQU, an expression naming one) no
/// deeper than this; the bound keeps the recursion off the end of the stack.
const int maxEquDepth = 256;

} // namespace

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
                    if (!literalRefused)
                        msgHandler->signMsg(AsmFeMsgHndlr::errExpectNumeric, &set->srcRef, set->value);
                    ok = false;
                } else if (set->numValue < 1 || set->numValue > 100) {
                    // A tab width the editor cannot show sensibly changes nothing.
                    msgHandler->signMsg(AsmFeMsgHndlr::errIvldRange, &set->srcRef, set->value);
                    ok = false;
                } else if (ModEditorPluginIf::hook) {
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
        if (!isLabel)
            return false;
        ok = false;
    }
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
    equChain.clear();
    equFailed.clear();
    bool ok = true;
    for (Equ* equ = equs->first(); equ; equ = equ->next)
        if (!syntacticsCheckEquArgument(equ))
            ok = false;
    return ok;
}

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

bool ModAsmFe::syntacticsCheckEquArgument(Equ* equ)
{
    // Every EQU is resolved at most once per run: a failure is remembered, so
    // it is reported once and fails every chain and expression that names it.
    if (equFailed.contains(equ))
        return false;
    // Only an EQU met again on the chain now being resolved closes a loop; one
    // resolved earlier, on another branch, is simply reused.
    const int onChain = equChain.indexOf(equ);
    if (onChain >= 0) {
        for (int i = onChain; i < equChain.size(); ++i) {
            msgHandler->signMsg(AsmFeMsgHndlr::errEquClosedLoop, &equChain.at(i)->srcRef);
            equFailed.insert(equChain.at(i));
        }
        return false;
    }
    if (equ->arg->type != Arg::unset)
        return true;
    if (equChain.size() >= maxEquDepth) {
        msgHandler->signMsg(AsmFeMsgHndlr::errEquDepthExceeded, &equ->srcRef, QString::number(maxEquDepth));
        equFailed.insert(equ);
        return false;
    }
    equChain.append(equ);
    const bool ok = syntacticsResolveEqu(equ);
    equChain.removeLast();
    if (!ok)
        equFailed.insert(equ);
    return ok;
}

bool ModAsmFe::syntacticsResolveEqu(Equ* equ)
{
    Arg* arg = equ->arg;
    ArgExt* argExt = equ->argExt;
    if (arg->name.isEmpty()) {
        arg->type = Arg::empty;
        msgHandler->signMsg(AsmFeMsgHndlr::errExpectArgument, &equ->srcRef);
        return false;
    }
    syntacticsSetArgParentheses(arg, argExt);
    QString nameSpace = equ->nameSpace;
    if (!isFormula(arg->name)) {
        QString ns;
        if (numParser->splitNsFromArg(&arg->name, &ns)) {
            arg->nameSpace = ns;
            nameSpace = ns;
        }
    }

    // A value that names another EQU takes over that EQU's value, resolved first.
    if (equs->contains(nameSpace, arg->name)) {
        Equ* named = equs->find(nameSpace, arg->name);
        if (!syntacticsCheckEquArgument(named))
            return false;
        named->used = true;
        const QString disp = arg->dispName;
        *arg = *named->arg;
        arg->dispName = disp;
        // Taken over as resolved: not re-read in this EQU's namespace.
        return checkResolvedArg(&equ->srcRef, arg, argExt, true);
    }

    QString text = arg->name;
    if (numParser->isNumeric(text))
        return syntacticsCheckArgNumeric(&equ->srcRef, arg, argExt);
    if (regNameList.contains(text))
        return syntacticsCheckArgReg(&equ->srcRef, arg, argExt);
    if (regBankNameList.contains(text))
        return syntacticsCheckArgBankName(&equ->srcRef, arg, argExt);
    if (isString(text))
        return syntacticsCheckArgString(&equ->srcRef, arg, argExt, true);
    if (isFormula(text)) {
        arg->type = Arg::numeric;
        unsigned int value = 0;
        QString ns = equ->nameSpace;
        const bool ok = formula(&equ->srcRef, ns, text, &value);
        if (ok)
            arg->iValue = static_cast<int>(value);
        return ok;
    }
    msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &equ->srcRef, arg->name);
    return false;
}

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
