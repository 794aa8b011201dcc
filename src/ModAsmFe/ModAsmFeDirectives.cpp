// The directive lines #EQU, #SET, #ORG, #NAMESPACE and #ENDNAMESPACE, and the
// splitting of an argument into text, attribute and bit range.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Equ/EquList.h"
#include "ModAsmFe/AsmElements/OrgList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"

#include <QRegularExpression>

namespace nsModAsmFe
{

namespace
{

QString trimmedStart(const QString& text)
{
    int start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

QString trimmedEnd(const QString& text)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

bool isWordName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c.isSpace())
            return false;
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    return wordChar(name.at(0)) && wordChar(name.at(name.size() - 1));
}

} // namespace

void ModAsmFe::splitFromArgAttr(SrcReference* ref, QString* arg, QString* attr)
{
    const int apostrophe = arg->lastIndexOf(QLatin1Char('\''));
    if (apostrophe < 0)
        return;
    const QString candidate = arg->mid(apostrophe + 1);
    if (candidate.isEmpty())
        msgHandler->signMsg(AsmFeMsgHndlr::warnAttributeEmpty, ref);
    if (candidate.contains(QLatin1Char('"')))
        return; // the apostrophe belongs to a string
    *attr = trimmedStart(candidate);
    *arg = trimmedEnd(arg->left(apostrophe));
}

void ModAsmFe::splitFromArgRange(SrcReference*, QString* arg, QString* range)
{
    // The pattern needs a "]" as the last character; most operands have none.
    if (!arg->endsWith(QLatin1Char(']')))
        return;
    static const QRegularExpression rangeForm(QStringLiteral("\\A([\\s\\S]*)\\[(.*)\\]\\z"));
    const QRegularExpressionMatch m = rangeForm.match(*arg);
    if (!m.hasMatch())
        return;
    *range = trimmedStart(m.captured(2));
    *arg = trimmedEnd(m.captured(1));
}

bool ModAsmFe::parseLineDirectiveEqu(SrcReference* ref)
{
    QString name = tags[arg0];
    QString value = tags[arg1];
    QString nameAttr;
    QString attr;
    QString range;
    splitFromArgAttr(ref, &name, &nameAttr);
    splitFromArgAttr(ref, &value, &attr);
    splitFromArgRange(ref, &value, &range);

    Equ* equ = equs->find(currentNameSpace, name);
    const bool isNew = !equ;
    if (isNew) {
        equ = new Equ;
    } else if (behaviorEqu == 0) {
        msgHandler->signMsg(AsmFeMsgHndlr::errEquDuplicate, ref, name);
        return false;
    } else if (behaviorEqu == 1) {
        msgHandler->signMsg(AsmFeMsgHndlr::warnEquDuplicate, ref, name);
    }
    equ->srcRef = *ref;
    equ->nameSpace = currentNameSpace;
    equ->name = name;
    *equ->arg = Arg();
    equ->arg->dispName = value;
    equ->arg->name = value;
    *equ->argExt = ArgExt();
    equ->argExt->attrName = attr;
    equ->argExt->attrNameUpper = attr.toUpper();
    equ->argExt->rangeName = range;
    equ->argExt->parentheses = 0;
    if (isNew)
        equs->append(equ); // named first: the list indexes its records by name
    return true;
}

bool ModAsmFe::parseLineDirectiveSet(SrcReference* ref)
{
    static const QRegularExpression keyForm(QStringLiteral("\\A(.*)::(\\S+)\\z"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QString key = tags[arg0];
    const QRegularExpressionMatch m = keyForm.match(key);
    if (!m.hasMatch()) {
        msgHandler->signMsg(AsmFeMsgHndlr::errSetExpectNs, ref, key);
        return false;
    }
    const QString nameSpace = m.captured(1);
    const QString name = m.captured(2);
    const QString nameUpper = name.toUpper();
    if (nameUpper != QLatin1String("VALUE") && sets->contains(nameSpace, nameUpper)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errSetDuplicate, ref, nameSpace + QStringLiteral("::") + name);
        return false;
    }
    auto* set = new Set;
    set->srcRef = *ref;
    set->nameSpace = nameSpace;
    set->name = name;
    set->nameSpaceUpper = nameSpace.toUpper();
    set->nameUpper = nameUpper;
    set->value = tags[arg1];
    sets->append(set);
    return true;
}

bool ModAsmFe::parseLineDirectiveOrg(SrcReference* ref)
{
    auto* org = new Org;
    org->srcRef = *ref;
    org->name = tags[arg0];
    org->value = tags[arg1];
    orgs->append(org);
    return true;
}

bool ModAsmFe::parseLineDirectiveNs(SrcReference* ref)
{
    const QString name = tags[arg0];
    if (!isWordName(name)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errSyntax, ref);
        return false;
    }
    if (currentNameSpace.isEmpty())
        currentNameSpace = name;
    else
        currentNameSpace += QStringLiteral("::") + name;
    return true;
}

bool ModAsmFe::parseLineDirectiveEndNs(SrcReference*)
{
    const int cut = currentNameSpace.lastIndexOf(QStringLiteral("::"));
    if (cut >= 0)
        currentNameSpace.truncate(cut);
    else
        currentNameSpace.clear();
    return true;
}

} // namespace nsModAsmFe
