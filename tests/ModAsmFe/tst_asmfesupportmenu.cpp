// The assembler's fixed entries of the editor's insertion menu and its keyword rules,
// on the real editor module.

#include "../ModEditor/EditorFakes.h"
#include "MenuDump.h"
#include "ShownFormats.h"
#include "TestSupport.h"

#include "ModAsmFe/AsmFeCharsets.h"
#include "ModAsmFe/ModAsmFe.h"
#include "ModEditor/EditorSyntaxHighlighterConfig.h"

#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using nsModAsmFe::ModAsmFe;
using nsModEditor::EditorWidget;

namespace
{
/// The editor module with the assembler front end registered as its plug-in.
struct AsmMenuFixture {
    // Declared before asmFe, so the editor exists before the assembler module and is destroyed
    // after it.
    EditorFixture f;
    ModAsmFe asmFe{nullptr};
    // Registers the module as an editor plug-in first and only then starts its work with other
    // modules, so each test begins with the fixed entries in the menu.
    AsmMenuFixture()
    {
        f.editor->registerPlugin(static_cast<ModEditorPluginIf*>(&asmFe));
        asmFe.modInitIntermod();
    }
    // Runs before the members are destroyed, so the assembler module can take its leave while the
    // editor still exists.
    ~AsmMenuFixture() { asmFe.modExitIntermod(); }
};

// Tells whether a format with a text colour covers the position in the first line; further lines
// are not looked at. A range includes its start but not its end: start 0 and length 2 cover
// positions 0 and 1, but not 2.
bool highlighted(EditorWidget& page, int pos)
{
    for (const QTextLayout::FormatRange& r : shownFormats(page.document()->firstBlock()))
        if (pos >= r.start && pos < r.start + r.length && r.format.hasProperty(QTextFormat::ForegroundBrush))
            return true;
    return false;
}
} // namespace

// Checks the assembler's contribution to the editor from both ends: what the menu lists and what
// an entry inserts, then which words of a line the keyword rules colour. Each test has its own
// AsmMenuFixture, so a change to the rules in one does not reach the next.
class TestAsmFeSupportMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    // Compares the complete menu, order included, so adding, renaming or moving an entry means
    // changing the list here. In the dump a line ending in a slash is a level, and the other lines
    // read "path/name = inserted text".
    void basicMenuSnapshot()
    {
        AsmMenuFixture m;
        QStringList menu = dumpMenu(m.f.editor->supportMenu());
        // The charset entries are checked apart: their list depends on the Qt build.
        QStringList charsets;
        const QString charsetLevel = QStringLiteral("Attributes/Characer set/");
        // Going backwards keeps the indexes still to be visited valid when takeAt() removes a
        // line, and prepend() restores the original order. The line of the level itself stays in
        // the menu and is part of the expected list.
        for (int i = menu.size() - 1; i >= 0; --i) {
            if (menu.at(i).startsWith(charsetLevel) && menu.at(i) != charsetLevel) {
                charsets.prepend(menu.takeAt(i).mid(charsetLevel.size()));
            }
        }
        const QStringList names = nsModAsmFe::AsmFeCharsets::names();
        QStringList expectedCharsets;
        // A charset entry inserts its own name, so name and text are the same in the dump.
        for (const QString& n : names)
            expectedCharsets << n + QStringLiteral(" = ") + n;
        QCOMPARE(charsets, expectedCharsets);

        // The dump shows a tab as a backslash and a t, hence the doubled backslashes in the #EQU
        // and #ORG lines. LOADRET is listed twice, under data movement and under program flow.
        const QStringList expected{
            "Directives/",
            "Directives/Variables and constants/",
            "Directives/Variables and constants/#EQU = #EQU name,\\t\\tvalue",
            "Directives/Controlling code generation/",
            "Directives/Controlling code generation/#DEFINE = #DEFINE yourDefine",
            "Directives/Controlling code generation/#IFDEF = #IFDEF yourDefine",
            "Directives/Controlling code generation/#ELSEIF = #ELSEIF yourDefine",
            "Directives/Controlling code generation/#ELSE = #ELSE",
            "Directives/Controlling code generation/#ENDIF = #ENDIF",
            "Directives/Memory organization/",
            "Directives/Memory organization/#ORG ADDR, 0x0000 = #ORG ADDR,\\t\\t0x000",
            "Directives/Memory organization/#ORG MEMRANGE, SHARED = #ORG MEMRANGE,\\t\\tSHARED",
            "Directives/Memory organization/#ORG MEMRANGE, PAGE0 = #ORG MEMRANGE,\\t\\tPAGE0",
            "Directives/Memory organization/#ORG MEMRANGE, PAGE1 = #ORG MEMRANGE,\\t\\tPAGE1",
            "Directives/Memory organization/#ORG MEMRANGE, PAGE2 = #ORG MEMRANGE,\\t\\tPAGE2",
            "Directives/Memory organization/#ORG MEMRANGE, PAGE3 = #ORG MEMRANGE,\\t\\tPAGE3",
            "Directives/Namespaces/",
            "Directives/Namespaces/#NAMESPACE, nsYourName = #NAMESPACE,\\t\\tnsYourName",
            "Directives/Namespaces/#ENDNAMESPACE = #ENDNAMESPACE",
            "Instructions/",
            "Instructions/Arithmetic/",
            "Instructions/Arithmetic/ADD = ADD",
            "Instructions/Arithmetic/ADDC = ADDC",
            "Instructions/Arithmetic/SUB = SUB",
            "Instructions/Arithmetic/SUBC = SUBC",
            "Instructions/Data movement/",
            "Instructions/Data movement/LOAD = LOAD",
            "Instructions/Data movement/LOADRET = LOADRET",
            "Instructions/Data movement/RDPRT = RDPRT",
            "Instructions/Data movement/WRPRT = WRPRT",
            "Instructions/Data movement/WRMEM = WRMEM",
            "Instructions/Data movement/RDMEM = RDMEM",
            "Instructions/Interrupt/",
            "Instructions/Interrupt/INT = INT",
            "Instructions/Interrupt/RETI = RETI",
            "Instructions/Logic/",
            "Instructions/Logic/AND = AND",
            "Instructions/Logic/OR = OR",
            "Instructions/Logic/XOR = XOR",
            "Instructions/Logic/COMP = COMP",
            "Instructions/Logic/COMPC = COMPC",
            "Instructions/Logic/TEST = TEST",
            "Instructions/Logic/TESTC = TESTC",
            "Instructions/Program flow/",
            "Instructions/Program flow/JUMP = JUMP",
            "Instructions/Program flow/CALL = CALL",
            "Instructions/Program flow/RET = RET",
            "Instructions/Program flow/LOADRET = LOADRET",
            "Instructions/Program flow/NOP = NOP",
            "Instructions/Program flow/SET = SET",
            "Instructions/Program flow/CLR = CLR",
            "Instructions/Shift and rotate/",
            "Instructions/Shift and rotate/ROL = ROL",
            "Instructions/Shift and rotate/ROLC = ROLC",
            "Instructions/Shift and rotate/ROR = ROR",
            "Instructions/Shift and rotate/RORC = RORC",
            "Instructions/Shift and rotate/SL0 = SL0",
            "Instructions/Shift and rotate/SL1 = SL1",
            "Instructions/Shift and rotate/SLX = SLX",
            "Instructions/Shift and rotate/SR0 = SR0",
            "Instructions/Shift and rotate/SR1 = SR1",
            "Instructions/Shift and rotate/SRX = SRX",
            "Instructions/Special/",
            "Instructions/Special/STAR = STAR",
            "Instructions/Special/regBank = regBank",
            "Instructions/Special/HWBUILD = HWBUILD",
            "Navigator commands/",
            "Navigator commands/; \\navConst \"Your title\" = ; \\navConst \"Your title\"",
            "Navigator commands/; \\navSep \"Your title\" = ; \\navSep \"Your title\"",
            "Navigator commands/; \\navGrpBegin \"Your title\" = ; \\navGrpBegin \"Your title\"",
            "Navigator commands/; \\navGrpEnd = ; \\navGrpEnd",
            "Navigator commands/; \\navHw \"Your title\" = ; \\navHw \"Your title\"",
            "Attributes/",
            "Attributes/Characer set/",
            "Attributes/Numerics/",
            "Attributes/Numerics/2 Byte Big Endian = '2BE",
            "Attributes/Numerics/4 Byte Big Endian = '4BE",
        };
        QCOMPARE(menu, expected);
    }

    // LOADRET is looked up in both of its levels. Here \t is a real tab, as it arrives in the
    // document, unlike in the snapshot above. The numerics row has a text quite different from its
    // name, which shows that the text is inserted and not the name.
    void entriesInsertTheirText_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("loadret program flow") << "Instructions/Program flow/LOADRET" << "LOADRET";
        QTest::newRow("loadret data movement") << "Instructions/Data movement/LOADRET" << "LOADRET";
        QTest::newRow("org addr") << "Directives/Memory organization/#ORG ADDR, 0x0000" << "#ORG ADDR,\t\t0x000";
        QTest::newRow("group end") << "Navigator commands/; \\navGrpEnd" << "; \\navGrpEnd";
        QTest::newRow("numerics") << "Attributes/Numerics/4 Byte Big Endian" << "'4BE";
    }

    void entriesInsertTheirText()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        AsmMenuFixture m;
        // Starts with an empty page, so its whole text afterwards is exactly what the entry
        // inserted.
        m.f.editor->newFile(QString());
        QAction* entry = menuEntry(m.f.editor->supportMenu(), path);
        // A path that is not found has to end the test here, before the entry is triggered.
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(m.f.current()->rawText(), text);
    }

    // The numbers are character positions in the line, counted from 0. Positions in "marked" must
    // be coloured, those in "plain" must not.
    void keywordRules_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<QList<int>>("plain");
        // The words start at 0, 3 and 6, so 0, 4 and 7 lie in NZ, nz and Nz. Positions 10 and 11
        // are the NZ within ANZ and 13 is the start of NZ1; neither is a whole word.
        QTest::newRow("NZ any case, whole words") << QStringList{"NZ"} << "NZ nz Nz ANZ NZ1"
                                                  << QList<int>{0, 4, 7} << QList<int>{10, 11, 13};
        // The dot in A.B has to be taken literally. As a pattern character it would also match AxB
        // at 11 to 13, which must stay plain, while a.b at 15 is marked. Positions 0 and 9 are the
        // two ends of the charset name, so the hyphens do not split it.
        QTest::newRow("escaped name") << QStringList{"ISO-8859-1", "A.B"} << "iso-8859-1 AxB a.b"
                                      << QList<int>{0, 9, 15} << QList<int>{11, 13};
        // An empty word list must not turn into a rule that matches everything.
        QTest::newRow("empty list") << QStringList{} << "NZ" << QList<int>{} << QList<int>{0};
    }

    void keywordRules()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, line);
        QFETCH(QList<int>, marked);
        QFETCH(QList<int>, plain);
        AsmMenuFixture m;
        // Removes the rules already set, so that a coloured position can only come from the words
        // of this row. The new rule is set before the page is made.
        m.f.editor->clearHighlighter();
        m.asmFe.setKeyWordsToHighlighter(ModEditorHookIf::eHighlightRuleKeyWords, words);
        m.f.editor->newFile(line);
        EditorWidget* page = m.f.current();
        // Brings the formats up to date before they are read from the first line.
        page->rehighlight();
        // The position is the failure message, since a row checks several of them.
        for (int pos : marked)
            QVERIFY2(highlighted(*page, pos), qPrintable(QString::number(pos)));
        for (int pos : plain)
            QVERIFY2(!highlighted(*page, pos), qPrintable(QString::number(pos)));
    }
};

// Supplies main() and runs the slots of the class; the moc file follows because the class is
// defined in this .cpp file.
QTEST_MAIN(TestAsmFeSupportMenu)
#include "tst_asmfesupportmenu.moc"
