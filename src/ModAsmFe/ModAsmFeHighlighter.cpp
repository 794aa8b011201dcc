// The assembler's keyword lists and the editor's highlighting rules built from
// them, from the processor's register names and from the IO device names.

#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmFeCharsets.h"

namespace nsModAsmFe
{

namespace
{
struct sFixedRule_t {
    const char* pattern;
    bool caseSensitive;
    ModEditorHookIf::eHighlightRule_t kind;
};

// Keywords of memory placement, labels and numbers (before the charset names).
const sFixedRule_t rulesNumbers[] = {
    {"\\bADDR\\b", false, ModEditorHookIf::eHighlightRuleKeyWords},
    {"\\bMEMRANGE\\b", false, ModEditorHookIf::eHighlightRuleKeyWords},
    {"\\bSHARED\\b", false, ModEditorHookIf::eHighlightRuleKeyWords},
    {"PAGE[0-9]+", false, ModEditorHookIf::eHighlightRuleKeyWords},
    {"^\\S+:", true, ModEditorHookIf::eHighlightRuleLabel},
    {"\\b0[xX]{1}[0-9A-Fa-f]+\\b", true, ModEditorHookIf::eHighlightRuleHexNumber},
    {"\\b[0-9]+\\b", true, ModEditorHookIf::eHighlightRuleDecNumber},
    {"\\\\[0-7]+", true, ModEditorHookIf::eHighlightRuleOctNumber},
    {"\\b[bB]{1}[0-1]+\\b", true, ModEditorHookIf::eHighlightRuleBinNumber},
};

// Attributes and SET words (before the device names).
const sFixedRule_t rulesAttributes[] = {
    {"\\b[24]+BE\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bLEN\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bINSTMEM\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bIODev\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bhiMem\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bloMem\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bvhdl\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bverilog\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bhex\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bsim\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bmem\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bfifo\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\breg\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bappend\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\baccessMode\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\btrue\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bfalse\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\brd\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\bwr\\b", false, ModEditorHookIf::eHighlightRuleAttr},
    {"\\brdWr\\b", false, ModEditorHookIf::eHighlightRuleAttr},
};

// Namespaces, directives, strings, comments and separator lines (last, so they win).
const sFixedRule_t rulesDirectives[] = {
    {"\\b\\S+\\b::", false, ModEditorHookIf::eHighlightRuleAttr},
    {"::", false, ModEditorHookIf::eHighlightRuleAttr},
    {"#\\bEQU\\b", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bSET\\b", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bORG\\b", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bDEFINE\\b", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bDEFINE\\b[\\s\\t]+\\S+", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bIFDEF\\b", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bIFDEF\\b[\\s\\t\\S]+", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bELSEIF\\b", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bELSEIF\\b[\\s\\t\\S]+", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bELSE\\b", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bENDIF\\b", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bMACRO\\b", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bMACRO\\b[\\s\\t]+\\S+", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bNAMESPACE\\b", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bNAMESPACE\\b[\\s\\t]+\\S+", false, ModEditorHookIf::eHighlightRuleDirective},
    {"#\\bENDNAMESPACE\\b", false, ModEditorHookIf::eHighlightRuleDirective},
    {"\\\".*\\\"", true, ModEditorHookIf::eHighlightRuleString},
    {";[^\n]*", true, ModEditorHookIf::eHighlightRuleComment},
    {"^;[\\s]*\\#\\#[^\n]*", true, ModEditorHookIf::eHighlightRuleSeparator},
};

QRegExp rule(const QString& pattern, bool caseSensitive)
{
    return QRegExp(pattern, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive, QRegExp::RegExp);
}

template <std::size_t N>
void addFixed(ModEditorHookIf* editor, const sFixedRule_t (&rules)[N])
{
    for (const sFixedRule_t& r : rules)
        editor->configHighlighterAddRegExp(r.kind, rule(QString::fromLatin1(r.pattern), r.caseSensitive));
}
} // namespace

void ModAsmFe::setupKeywordLists()
{
    // The charset names come upper-cased, without duplicates and sorted.
    charsetKeyWords.append(AsmFeCharsets::names());
    instructionKeyWords.append(QStringList{
        QStringLiteral("RET"),   QStringLiteral("RETI"),    QStringLiteral("ADDC"),  QStringLiteral("SUBC"),
        QStringLiteral("INT"),   QStringLiteral("COMP"),    QStringLiteral("COMPC"), QStringLiteral("ADD"),
        QStringLiteral("AND"),   QStringLiteral("CALL"),    QStringLiteral("HWBUILD"), QStringLiteral("JUMP"),
        QStringLiteral("LOAD"),  QStringLiteral("NOP"),     QStringLiteral("OR"),    QStringLiteral("ROL"),
        QStringLiteral("ROLC"),  QStringLiteral("ROR"),     QStringLiteral("RORC"),  QStringLiteral("SL0"),
        QStringLiteral("SL1"),   QStringLiteral("SLX"),     QStringLiteral("SR0"),   QStringLiteral("SR1"),
        QStringLiteral("SRX"),   QStringLiteral("SUB"),     QStringLiteral("TEST"),  QStringLiteral("TESTC"),
        QStringLiteral("XOR"),   QStringLiteral("WRMEM"),   QStringLiteral("WRPRT"), QStringLiteral("RDMEM"),
        QStringLiteral("RDPRT"), QStringLiteral("STAR"),    QStringLiteral("regBank"), QStringLiteral("LOADRET"),
        QStringLiteral("SET"),   QStringLiteral("CLR")});
    for (const QString& word : instructionKeyWords)
        instructionKeyWordsUpper.insert(word.toUpper());
    operandKeyWords.append(QStringList{QStringLiteral("ENABLE"), QStringLiteral("DISABLE"), QStringLiteral("C"),
                                       QStringLiteral("NC"), QStringLiteral("Z"), QStringLiteral("NZ")});
}

QString ModAsmFe::naviCmdHighlightPattern()
{
    const QStringList titled{QStringLiteral("navHw"), QStringLiteral("navConst"), QStringLiteral("navSep"),
                             QStringLiteral("navGrpBegin")};
    auto cmd = [](const QString& word) { return QStringLiteral("^*\\\\\\b") + word + QStringLiteral("\\b"); };
    QStringList alternatives;
    for (const QString& word : titled)
        alternatives << cmd(word);
    alternatives << cmd(QStringLiteral("navGrpEnd"));
    for (const QString& word : titled) {
        alternatives << cmd(word) + QStringLiteral("\\s+\".*\"");
        alternatives << cmd(word) + QStringLiteral("\\s+\\S+\\s*");
    }
    return alternatives.join(QLatin1Char('|'));
}

void ModAsmFe::setHighlighter()
{
    ModEditorHookIf* editor = ModEditorPluginIf::hook;
    if (!editor)
        return;
    editor->clearHighlighter();
    setKeyWordsToHighlighter(ModEditorHookIf::eHighlightRuleCmd, instructionKeyWords);
    setKeyWordsToHighlighter(ModEditorHookIf::eHighlightRuleKeyWords, operandKeyWords);
    setKeyWordsToHighlighter(ModEditorHookIf::eHighlightRuleHw, regNameList);
    setKeyWordsToHighlighter(ModEditorHookIf::eHighlightRuleHw, regBankNameList);
    addFixed(editor, rulesNumbers);
    setKeyWordsToHighlighter(ModEditorHookIf::eHighlightRuleAttr, charsetKeyWords);
    addFixed(editor, rulesAttributes);
    for (IODev* dev = ioDevs->first(); dev; dev = dev->next) {
        if (dev->devName.isEmpty())
            continue;
        // Escaped: a device name is matched as written, never as a pattern.
        editor->configHighlighterAddRegExp(ModEditorHookIf::eHighlightRuleAttr,
            rule(QStringLiteral("::\\b%1\\b").arg(QRegExp::escape(dev->devName)), false));
    }
    addFixed(editor, rulesDirectives);
    editor->configHighlighterAddRegExp(ModEditorHookIf::eHighlightRuleNaviCmd, rule(naviCmdHighlightPattern(), false));
}

void ModAsmFe::setKeyWordsToHighlighter(ModEditorHookIf::eHighlightRule_t kind, QHash<QString, int> table)
{
    ModEditorHookIf* editor = ModEditorPluginIf::hook;
    if (!editor)
        return;
    for (auto it = table.constBegin(); it != table.constEnd(); ++it)
        editor->configHighlighterAddRegExp(kind,
            rule(QStringLiteral("\\b") + it.key() + QStringLiteral("\\b"), true));
}

void ModAsmFe::setKeyWordsToHighlighter(ModEditorHookIf::eHighlightRule_t kind, QStringList words)
{
    ModEditorHookIf* editor = ModEditorPluginIf::hook;
    if (!editor)
        return;
    for (const QString& word : words) {
        // Escaped: a name is matched as it is written, never as a pattern.
        editor->configHighlighterAddRegExp(kind,
            rule(QStringLiteral("\\b") + QRegExp::escape(word) + QStringLiteral("\\b"), false));
    }
}

} // namespace nsModAsmFe
