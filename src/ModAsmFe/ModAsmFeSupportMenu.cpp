// The assembler's fixed entries of the editor's insertion menu.

#include "ModAsmFe/ModAsmFe.h"

#include "ModEditor/EditorSupportMenu.h"

namespace nsModAsmFe
{

// Builds the entries that do not depend on the program. Each top-level group is removed before it
// is filled, so a repeated call replaces the entries and leaves no old ones behind. Without an
// editor or its menu there is nothing to do.
void ModAsmFe::setupSupportMenuBasic()
{
    ModEditorHookIf* editor = ModEditorPluginIf::hook;
    nsModEditor::EditorSupportMenu* menu = editor ? editor->supportMenu() : nullptr;
    if (!menu)
        return;
    const auto text = nsModEditor::EditorSupportMenuNode::eTypeText;
    const QString tab = QStringLiteral("\t");
    // The first string of a pair completes the menu path in place of %1, the second is the text of
    // the entry. Levels of a path are separated by "/", so a label containing one would open a
    // further level.
    auto fill = [&](const QString& pathTemplate, const QList<QPair<QString, QString>>& entries) {
        for (const auto& e : entries)
            menu->setEntry(pathTemplate.arg(e.first), e.second, text);
    };

    menu->removeEntry(tr("Directives"));
    // Turning sorting off for this group keeps the order of the calls, so that #IFDEF, #ELSEIF,
    // #ELSE and #ENDIF stand in the order they are used.
    menu->setEntrySortEn(tr("Directives"), false);
    menu->setEntry(tr("Directives/Variables and constants/#EQU"),
        QStringLiteral("#EQU name,") + tab + tab + QStringLiteral("value"), text);
    fill(tr("Directives/Controlling code generation/%1"),
         {{QStringLiteral("#DEFINE"), QStringLiteral("#DEFINE yourDefine")},
          {QStringLiteral("#IFDEF"), QStringLiteral("#IFDEF yourDefine")},
          {QStringLiteral("#ELSEIF"), QStringLiteral("#ELSEIF yourDefine")},
          {QStringLiteral("#ELSE"), QStringLiteral("#ELSE")},
          {QStringLiteral("#ENDIF"), QStringLiteral("#ENDIF")}});
    // Shared start of the range entries; the two tabs put the value in a column of its own, as in
    // the #EQU entry.
    const QString org = QStringLiteral("#ORG MEMRANGE,") + tab + tab;
    fill(tr("Directives/Memory organization/%1"),
         {{QStringLiteral("#ORG ADDR, 0x0000"), QStringLiteral("#ORG ADDR,") + tab + tab + QStringLiteral("0x000")},
          {QStringLiteral("#ORG MEMRANGE, SHARED"), org + QStringLiteral("SHARED")},
          {QStringLiteral("#ORG MEMRANGE, PAGE0"), org + QStringLiteral("PAGE0")},
          {QStringLiteral("#ORG MEMRANGE, PAGE1"), org + QStringLiteral("PAGE1")},
          {QStringLiteral("#ORG MEMRANGE, PAGE2"), org + QStringLiteral("PAGE2")},
          {QStringLiteral("#ORG MEMRANGE, PAGE3"), org + QStringLiteral("PAGE3")}});
    fill(tr("Directives/Namespaces/%1"),
        {{QStringLiteral("#NAMESPACE, nsYourName"),
             QStringLiteral("#NAMESPACE,") + tab + tab + QStringLiteral("nsYourName")},
            {QStringLiteral("#ENDNAMESPACE"), QStringLiteral("#ENDNAMESPACE")}});

    menu->removeEntry(tr("Instructions"));
    // The mnemonic is both label and text. LOADRET stands in two groups on purpose of lookup: the
    // paths differ, so neither entry replaces the other.
    const QList<QPair<QString, QStringList>> groups{
        {QStringLiteral("Arithmetic"), {"ADD", "ADDC", "SUB", "SUBC"}},
        {QStringLiteral("Data movement"), {"LOAD", "LOADRET", "RDPRT", "WRPRT", "WRMEM", "RDMEM"}},
        {QStringLiteral("Interrupt"), {"INT", "RETI"}},
        {QStringLiteral("Logic"), {"AND", "OR", "XOR", "COMP", "COMPC", "TEST", "TESTC"}},
        {QStringLiteral("Program flow"), {"JUMP", "CALL", "RET", "LOADRET", "NOP", "SET", "CLR"}},
        {QStringLiteral("Shift and rotate"), {"ROL", "ROLC", "ROR", "RORC", "SL0", "SL1", "SLX", "SR0", "SR1", "SRX"}},
        {QStringLiteral("Special"), {"STAR", "regBank", "HWBUILD"}}};
    const QString instructions = tr("Instructions/%1");
    for (const auto& group : groups)
        for (const QString& mnemonic : group.second)
            menu->setEntry(instructions.arg(group.first + QLatin1Char('/') + mnemonic), mnemonic, text);

    menu->removeEntry(tr("Navigator commands"));
    const QString navigator = tr("Navigator commands/%1");
    // The whole line serves as label and as text. It contains backslashes but no "/", so it
    // remains a single level of the menu.
    for (const QString& line : {QStringLiteral("; \\navConst \"Your title\""),
             QStringLiteral("; \\navSep \"Your title\""), QStringLiteral("; \\navGrpBegin \"Your title\""),
             QStringLiteral("; \\navGrpEnd"), QStringLiteral("; \\navHw \"Your title\"")})
        menu->setEntry(navigator.arg(line), line, text);

    menu->removeEntry(tr("Attributes"));
    const QString attributes = tr("Attributes/%1");
    // The entries follow charsetKeyWords, so a keyword added there appears in the menu without a
    // change here.
    for (const QString& charset : charsetKeyWords)
        menu->setEntry(attributes.arg(tr("/Characer set/%1").arg(charset)), charset, text);
    // Here label and text differ: the path shows a readable name, while the text is the short
    // attribute with its leading apostrophe.
    menu->setEntry(attributes.arg(QStringLiteral("Numerics/2 Byte Big Endian")), QStringLiteral("'2BE"), text);
    menu->setEntry(attributes.arg(QStringLiteral("Numerics/4 Byte Big Endian")), QStringLiteral("'4BE"), text);
}

} // namespace nsModAsmFe
