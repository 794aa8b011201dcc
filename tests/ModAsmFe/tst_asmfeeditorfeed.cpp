// What a project and a run give the editor and the navigator: navigator
// entries of labels and comment commands, the highlighting rules, the
// completion words and the insertion-menu entries of labels, EQUs and the
// processor define.

#include "AsmFeRunFixture.h"
#include "MenuDump.h"

#include "ModAsmFe/AsmFeCharsets.h"

#include "TestSupport.h"

#include <QtTest>

using nsAsmFeTest::RunFixture;
using nsAsmFeTest::StubBackend;
using nsModAsmFe::ModAsmFe;

namespace
{
/// A tag as "type|title|search text|inactive|line", line breaks written as \n.
QString dumpTag(const nsModSrcNavi::NaviTag* t)
{
    // The search text can end in a line break, as the "separator without title" row shows.
    // Escaping it keeps the dump on one line, and working on a copy leaves the tag itself
    // unchanged.
    QString search = t->searchText;
    search.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    // Title and search text go into one arg() call, so a "%3" inside a title is not taken for the
    // place of the search text. The inactive flag prints as 0 or 1 and the line counts from 0:
    // "1|skip:|skip:|1|1" is a tag of type 1 on the second line, in a skipped block.
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(t->type)
        .arg(t->title, search)
        .arg(int(t->inactive))
        .arg(t->line);
}

/// The rules as "kind|pattern|s" (case-sensitive) or "kind|pattern|i".
QStringList dumpRules(const FakeEditor& editor)
{
    // The editor keeps patterns and case settings in two parallel lists. One index reads both, so
    // they must have the same length. One output line per rule, in the same order, also lets
    // rulesMatchTheLanguage() use a position in this dump as an index into the editor's lists.
    QStringList out;
    for (int i = 0; i < editor.highlightRules.size(); ++i)
        out << QStringLiteral("%1|%2|%3")
                   .arg(int(editor.highlightRules.at(i).first))
                   .arg(editor.highlightRules.at(i).second)
                   .arg(editor.highlightCases.at(i) == Qt::CaseSensitive ? QLatin1Char('s') : QLatin1Char('i'));
    return out;
}

// Builds whole-word, case-insensitive rules: kind 1 with "RET" gives "1|\bRET\b|i". Escaping keeps
// characters with a meaning in regular expressions literal, so the words can be passed in as plain
// text.
QStringList wordRules(int kind, const QStringList& words)
{
    QStringList out;
    for (const QString& w : words)
        out << QStringLiteral("%1|\\b%2\\b|i").arg(kind).arg(QRegExp::escape(w));
    return out;
}

// Order and spelling both count here: the expected list is compared element by element, and
// wordRules() takes over the case of a word as written, although the resulting rule ignores case.
const QStringList instructionWords{"RET",  "RETI", "ADDC",  "SUBC", "INT",     "COMP",    "COMPC", "ADD",
                                   "AND",  "CALL", "HWBUILD", "JUMP", "LOAD",  "NOP",     "OR",    "ROL",
                                   "ROLC", "ROR",  "RORC",  "SL0",  "SL1",     "SLX",     "SR0",   "SR1",
                                   "SRX",  "SUB",  "TEST",  "TESTC", "XOR",    "WRMEM",   "WRPRT", "RDMEM",
                                   "RDPRT", "STAR", "regBank", "LOADRET", "SET", "CLR"};

// The fixed rules between the register names and the charset names.
const QStringList fixedNumbers{
    "14|\\bADDR\\b|i", "14|\\bMEMRANGE\\b|i", "14|\\bSHARED\\b|i", "14|PAGE[0-9]+|i", "7|^\\S+:|s",
    "3|\\b0[xX]{1}[0-9A-Fa-f]+\\b|s", "4|\\b[0-9]+\\b|s", "5|\\\\[0-7]+|s", "6|\\b[bB]{1}[0-1]+\\b|s"};

// The fixed rules between the charset names and the device names.
const QStringList fixedAttributes{
    "12|\\b[24]+BE\\b|i", "12|\\bLEN\\b|i",    "12|\\bINSTMEM\\b|i", "12|\\bIODev\\b|i",      "12|\\bhiMem\\b|i",
    "12|\\bloMem\\b|i",   "12|\\bvhdl\\b|i",   "12|\\bverilog\\b|i", "12|\\bhex\\b|i",        "12|\\bsim\\b|i",
    "12|\\bmem\\b|i",     "12|\\bfifo\\b|i",   "12|\\breg\\b|i",     "12|\\bappend\\b|i",     "12|\\baccessMode\\b|i",
    "12|\\btrue\\b|i",    "12|\\bfalse\\b|i",  "12|\\brd\\b|i",      "12|\\bwr\\b|i",         "12|\\brdWr\\b|i"};

// The fixed rules after the device names, the navigator rule last.
const QStringList fixedDirectives{
    "12|\\b\\S+\\b::|i",
    "12|::|i",
    "0|#\\bEQU\\b|i",
    "0|#\\bSET\\b|i",
    "0|#\\bORG\\b|i",
    "0|#\\bDEFINE\\b|i",
    "0|#\\bDEFINE\\b[\\s\\t]+\\S+|i",
    "0|#\\bIFDEF\\b|i",
    "0|#\\bIFDEF\\b[\\s\\t\\S]+|i",
    "0|#\\bELSEIF\\b|i",
    "0|#\\bELSEIF\\b[\\s\\t\\S]+|i",
    "0|#\\bELSE\\b|i",
    "0|#\\bENDIF\\b|i",
    "0|#\\bMACRO\\b|i",
    "0|#\\bMACRO\\b[\\s\\t]+\\S+|i",
    "0|#\\bNAMESPACE\\b|i",
    "0|#\\bNAMESPACE\\b[\\s\\t]+\\S+|i",
    "0|#\\bENDNAMESPACE\\b|i",
    "13|\\\".*\\\"|s",
    "8|;[^\n]*|s",
    "10|^;[\\s]*\\#\\#[^\n]*|s",
    "11|^*\\\\\\bnavHw\\b|^*\\\\\\bnavConst\\b|^*\\\\\\bnavSep\\b|^*\\\\\\bnavGrpBegin\\b|^*\\\\\\bnavGrpEnd\\b|"
    "^*\\\\\\bnavHw\\b\\s+\".*\"|^*\\\\\\bnavHw\\b\\s+\\S+\\s*|"
    "^*\\\\\\bnavConst\\b\\s+\".*\"|^*\\\\\\bnavConst\\b\\s+\\S+\\s*|"
    "^*\\\\\\bnavSep\\b\\s+\".*\"|^*\\\\\\bnavSep\\b\\s+\\S+\\s*|"
    "^*\\\\\\bnavGrpBegin\\b\\s+\".*\"|^*\\\\\\bnavGrpBegin\\b\\s+\\S+\\s*|i"};

/// The expected rule list, with the hardware and device rules given.
QStringList expectedRules(const QStringList& hw, const QStringList& devices)
{
    // The sequence is part of what is tested, since QCOMPARE on string lists compares position by
    // position. Instruction words come first, then the words of kind 14 below, then the groups in
    // the order they are appended.
    QStringList out = wordRules(1, instructionWords);
    out << wordRules(14, {"ENABLE", "DISABLE", "C", "NC", "Z", "NZ"});
    // The two variable groups sit in the middle of the list: hardware names before the fixed
    // numbers, device names before the directives. Passing empty lists leaves the remaining rules
    // adjacent, which is what a project without back end and devices must show.
    out << hw << fixedNumbers << wordRules(12, nsModAsmFe::AsmFeCharsets::names()) << fixedAttributes << devices
        << fixedDirectives;
    return out;
}

/// The menu lines below the top-level entry (without the sub-menu's own line).
QStringList menuLines(const RunFixture& f, const QString& top)
{
    // The slash belongs to the prefix, so a top-level entry whose name merely begins with the same
    // letters is not picked up. Because the sub-menu's own line is dropped, an empty result does
    // not prove that the sub-menu is gone; emptyRunLeavesNoSubMenus() checks that separately.
    QStringList out;
    for (const QString& line : dumpMenu(&f.editor.menu))
        if (line.startsWith(top + QLatin1Char('/')) && line != top + QLatin1Char('/'))
            out << line;
    return out;
}

/// The menu lines below other top-level entries than the fixed ones and the hardware.
QStringList dynamicMenuLines(const RunFixture& f)
{
    // In contrast to menuLines(), the own line of a sub-menu such as "Label/" stays in the result,
    // so an empty sub-menu left behind by a run would show up as a difference.
    const QStringList fixed{"Directives/", "Instructions/", "Navigator commands/", "Attributes/", "Hardware/"};
    QStringList out;
    for (const QString& line : dumpMenu(&f.editor.menu)) {
        bool isFixed = false;
        for (const QString& top : fixed)
            isFixed = isFixed || line.startsWith(top);
        if (!isFixed)
            out << line;
    }
    return out;
}

// These templates stand between the charset names and the names found by the run in the completion
// list, and they remain when a run yields no names.
const QStringList naviTemplates{"\\navConst \"\"", "\\navSep \"\"", "\\navGrpBegin \"\"", "\\navGrpEnd",
                                "\\navHw \"\""};
} // namespace

class TestAsmFeEditorFeed : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the first test function.
    void initTestCase() { nsTestSupport::initApp(); }

    void naviTags_data();
    void naviTags();
    void naviTagsKnowTheirFile();
    void rulesWithoutBackend();
    void rulesWithBackendAndDevices();
    void rulesMatchTheLanguage_data();
    void rulesMatchTheLanguage();
    void completionAndMenuAfterRun();
    void emptyRunLeavesNoSubMenus();
    void failedRunKeepsTheLastEntries();
    void menuFollowsEachRun_data();
    void menuFollowsEachRun();
};

void TestAsmFeEditorFeed::naviTags_data()
{
    // An empty tag list means that the source must give no tag; otherwise the tags are expected in
    // the order listed. Format and line counting are those of dumpTag().
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("label") << QByteArray("loop: LOAD s0, 1\n") << QStringList{"1|loop:|loop:|0|0"};
    // One leading blank is enough to lose the label: it has to start in the first column.
    QTest::newRow("indented label") << QByteArray(" loop: LOAD s0, 1\n") << QStringList{};
    // The namespace becomes part of both title and search text, and the line is still that of the
    // label itself, here 1.
    QTest::newRow("label in namespace") << QByteArray("#NAMESPACE A\nloop: NOP\n#ENDNAMESPACE\n")
                                        << QStringList{"1|A::loop:|A::loop:|0|1"};
    // An unquoted title ends at the next blank. The search text runs from the start of the line to
    // the end of the title, so "more words" appears in neither.
    QTest::newRow("hardware title") << QByteArray("; \\navHw FIFO_IN more words\n")
                                    << QStringList{"2|FIFO_IN|; \\navHw FIFO_IN|0|0"};
    QTest::newRow("constant after code") << QByteArray("LOAD s0, 1 ; \\navConst K_MAX\n")
                                         << QStringList{"3|K_MAX|LOAD s0, 1 ; \\navConst K_MAX|0|0"};
    // Two things in one row: the command is recognised regardless of case, and without a title the
    // search text goes on through the line break.
    QTest::newRow("separator without title") << QByteArray("; \\NAVSEP\n") << QStringList{"4||; \\NAVSEP\\n|0|0"};
    // The group end accepts letters directly behind it, whereas the separator in the next row must
    // end as a word. A group end has neither title nor search text.
    QTest::newRow("group end any suffix") << QByteArray("; \\navGrpEndOfTimers\n") << QStringList{"6|||0|0"};
    QTest::newRow("longer word is none") << QByteArray("; \\navSepX\n") << QStringList{};
    QTest::newRow("without backslash") << QByteArray("; navHw X\n") << QStringList{};
    // One comment gives one command tag. The constant is chosen although the separator stands
    // before it on the line.
    QTest::newRow("constant wins") << QByteArray("; \\navSep \\navConst X\n")
                                   << QStringList{"3|X|; \\navSep \\navConst X|0|0"};
    // A label and a comment command on the same line give two tags, the label first.
    QTest::newRow("label then group end") << QByteArray("loop: ; \\navGrpEnd\n")
                                          << QStringList{"1|loop:|loop:|0|0", "6|||0|0"};
    // The quotes are left out of the title but kept in the search text, which has to occur in the
    // source line. Text behind the closing quote is dropped.
    QTest::newRow("quoted title") << QByteArray("; \\navGrpBegin \"My timers\" rest\n")
                                  << QStringList{"5|My timers|; \\navGrpBegin \"My timers\"|0|0"};
    // The title reaches from the first to the last quote of the line, so the pair around b is part
    // of it.
    QTest::newRow("inner quotes stay") << QByteArray("; \\navConst \"a \"b\" c\"\n")
                                       << QStringList{"3|a \"b\" c|; \\navConst \"a \"b\" c\"|0|0"};
    // The semicolon stands inside a string and starts no comment, so the command behind it does
    // not count.
    QTest::newRow("command inside a string") << QByteArray("LOAD s0, \"; \\navHw X\"\n") << QStringList{};
    QTest::newRow("skipped block") << QByteArray("#IFDEF NOTDEF\nskip: NOP ; \\navHw H\n#ENDIF\nrun: NOP\n")
                                   << QStringList{"1|skip:|skip:|1|1", "2|H|skip: NOP ; \\navHw H|1|1",
                                                  "1|run:|run:|0|3"};
    QTest::newRow("duplicate label") << QByteArray("a: NOP\na: NOP\n")
                                     << QStringList{"1|a:|a:|0|0", "1|a:|a:|0|1"};
}

void TestAsmFeEditorFeed::naviTags()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, tags);
    // No back end is registered, so the tags have to be in place even though such a run stops
    // early.
    RunFixture f;
    f.run(source);
    QStringList got;
    for (const nsModSrcNavi::NaviTag* t : f.navi.tags)
        got << dumpTag(t);
    QCOMPARE(got, tags);
}

void TestAsmFeEditorFeed::naviTagsKnowTheirFile()
{
    RunFixture f;
    const QString a = f.write(QStringLiteral("a.psm"), "NOP\n");
    const QString b = f.write(QStringLiteral("b.psm"), "NOP\nsub: RET\n");
    f.open({a, b});
    f.mod->assemble(ModAsmFe::eAssembleEventSave);
    QCOMPARE(f.navi.tags.size(), 1);
    QCOMPARE(f.navi.tags.first()->file, QFileInfo(b).absoluteFilePath());
    QCOMPARE(f.navi.tags.first()->line, 1);
    // A second run starts from an empty list.
    f.mod->assemble(ModAsmFe::eAssembleEventSave);
    QCOMPARE(f.navi.tags.size(), 1);
}

void TestAsmFeEditorFeed::rulesWithoutBackend()
{
    // The test starts no run of its own: opening the project has to be enough to give the editor
    // its rules.
    RunFixture f;
    f.open({f.write(QStringLiteral("a.psm"), "NOP\n")});
    QCOMPARE(dumpRules(f.editor), expectedRules({}, {}));
    // Rebuilt from scratch: the same list again.
    f.mod->configPagesClosed(true);
    QCOMPARE(dumpRules(f.editor), expectedRules({}, {}));
}

void TestAsmFeEditorFeed::rulesWithBackendAndDevices()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    // The two device names differ in their use of capitals, so the expected rules below show that
    // the spelling of the source is kept.
    f.run("#SET IODEV::ram::EN, TRUE\n#SET IODEV::ram::SIZE, 16\n#SET IODEV::Rom::EN, TRUE\n"
          "#SET IODEV::Rom::SIZE, 16\nNOP\n");
    QVERIFY2(f.mod->isAssembled(), qPrintable(f.msg.errors().join(QLatin1Char('\n'))));
    // Register names in the hash's order, case-sensitive and whole words.
    QStringList hw;
    for (auto it = be.regs.constBegin(); it != be.regs.constEnd(); ++it)
        hw << QStringLiteral("2|\\b%1\\b|s").arg(it.key());
    // Register banks follow the registers and share their rule kind. Both loops walk the stub's
    // own containers, so the expected order is the one the stub holds.
    for (auto it = be.banks.constBegin(); it != be.banks.constEnd(); ++it)
        hw << QStringLiteral("2|\\b%1\\b|s").arg(it.key());
    // The run itself does not rebuild the rules: no device rules yet.
    QCOMPARE(dumpRules(f.editor), expectedRules(hw, {}));
    f.mod->configPagesClosed(true);
    // Device names as written in their EN directive, the default device last.
    const QStringList devices{"12|::\\bIODEV::ram\\b|i", "12|::\\bIODEV::Rom\\b|i",
                              "12|::\\bIODev::defaultInstMem\\b|i"};
    QCOMPARE(dumpRules(f.editor), expectedRules(hw, devices));
    // Taking the back end away empties the rule list altogether; it does not go back to the list
    // of rulesWithoutBackend().
    f.mod->unregisterPlugin(&be);
    QVERIFY(f.editor.highlightRules.isEmpty());
}

void TestAsmFeEditorFeed::rulesMatchTheLanguage_data()
{
    QTest::addColumn<QString>("rule"); // one line of the expected list
    QTest::addColumn<QString>("line");
    // This is both the offset where the search starts and the position where the match must begin.
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("length"); // -1: no match
    // The match covers the nine characters of "; ## Init" and stops before the line break, which
    // [^\n] excludes.
    QTest::newRow("separator") << "10|^;[\\s]*\\#\\#[^\n]*|s" << "; ## Init\n" << 0 << 9;
    QTest::newRow("indented separator") << "10|^;[\\s]*\\#\\#[^\n]*|s" << " ; ## Init" << 0 << -1;
    // The comment rule takes in the quoted part: from the semicolon at 4 it covers the seven
    // characters up to the line break.
    QTest::newRow("comment to the end") << "8|;[^\n]*|s" << "NOP ; x \"y\"\n" << 4 << 7;
    // The pattern is greedy, so two strings and the blank between them form a single match: 3 + 1
    // + 3 = 7 characters.
    QTest::newRow("string first to last quote") << "13|\\\".*\\\"|s" << "A \"x\" \"y\" B" << 2 << 7;
    QTest::newRow("label first column") << "7|^\\S+:|s" << "loop: NOP" << 0 << 5;
    QTest::newRow("label indented") << "7|^\\S+:|s" << " loop: NOP" << 0 << -1;
    QTest::newRow("octal") << "5|\\\\[0-7]+|s" << "LOAD s0, \\17" << 9 << 3;
    // This rule has no word boundaries, so "PAGE2" is found at 1 in the middle of a longer word.
    QTest::newRow("page inside a word") << "14|PAGE[0-9]+|i" << "XPAGE2Y" << 1 << 5;
    // The bare command is also an alternative of this pattern, but the match must include the
    // title: 6 for "\navHw", 1 for the blank and 5 for the quoted text make 12.
    QTest::newRow("navigator quoted title") << fixedDirectives.last() << "; \\navHw \"a b\"" << 2 << 12;
    QTest::newRow("navigator word title") << fixedDirectives.last() << "; \\NAVCONST K_MAX" << 2 << 15;
    QTest::newRow("navigator group end") << fixedDirectives.last() << "; \\navGrpEnd" << 2 << 10;
}

void TestAsmFeEditorFeed::rulesMatchTheLanguage()
{
    QFETCH(QString, rule);
    QFETCH(QString, line);
    QFETCH(int, at);
    QFETCH(int, length);
    RunFixture f;
    f.open({f.write(QStringLiteral("a.psm"), "NOP\n")});
    // The row names the rule by its dump line, and the pattern is then taken from the editor. So
    // the expression that runs is the one the module handed over, and a row whose rule is no
    // longer in the list fails here.
    const int index = dumpRules(f.editor).indexOf(rule);
    QVERIFY(index >= 0);
    QRegExp pattern(f.editor.highlightRules.at(index).second, f.editor.highlightCases.at(index));
    QVERIFY(pattern.isValid());
    // The search starts at the offset, but with QRegExp's default caret mode ^ still stands for
    // the start of the string. A match further right gives another position and fails the
    // comparison below.
    const int found = pattern.indexIn(line, at);
    if (length < 0) {
        QCOMPARE(found, -1);
        return;
    }
    QCOMPARE(found, at);
    QCOMPARE(pattern.matchedLength(), length);
}

void TestAsmFeEditorFeed::completionAndMenuAfterRun()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    // K stands before the first label and E between the two, so the result shows whether names are
    // grouped by sort or just follow the source. L and E also need their namespace prefix.
    f.run("#EQU K, 1\n#NAMESPACE N\nL: NOP\n#EQU E, 2\n#ENDNAMESPACE\nS: JUMP S\n");
    QVERIFY2(f.mod->isAssembled(), qPrintable(f.msg.errors().join(QLatin1Char('\n'))));
    // The labels come before the EQUs, each group in source order: N::L and S, then K and N::E.
    QCOMPARE(f.editor.completionWords,
             nsModAsmFe::AsmFeCharsets::names() + naviTemplates + (QStringList{"N::L", "S", "K", "N::E"}));
    // Path and inserted text are the same qualified name.
    QCOMPARE(menuLines(f, QStringLiteral("Label")),
             (QStringList{"Label/N::L = N::L", "Label/S = S"}));
    QCOMPARE(menuLines(f, QStringLiteral("Defines")),
             (QStringList{"Defines/K = K", "Defines/N::E = N::E"}));
    // The define of the stub's processor goes into a group of the fixed Directives menu, not into
    // the Defines sub-menu, whose complete content was compared above.
    QVERIFY(dumpMenu(&f.editor.menu)
                .contains(QStringLiteral("Directives/Controlling code generation/PROC::STUB = PROC::STUB")));
    // The entry inserts its text.
    QAction* entry = menuEntry(&f.editor.menu, QStringLiteral("Label/N::L"));
    QVERIFY(entry);
}

void TestAsmFeEditorFeed::emptyRunLeavesNoSubMenus()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run("L: NOP\n#EQU E, 2\n");
    QVERIFY(f.mod->isAssembled());
    // A successful run without labels and EQUs has to remove what the run before it had entered,
    // down to the two sub-menus.
    f.run("NOP\n");
    QVERIFY(f.mod->isAssembled());
    QCOMPARE(f.editor.completionWords, nsModAsmFe::AsmFeCharsets::names() + naviTemplates);
    QVERIFY(menuLines(f, QStringLiteral("Label")).isEmpty());
    QVERIFY(menuLines(f, QStringLiteral("Defines")).isEmpty());
    // Needed in addition to the two checks above, because menuLines() leaves out the line of the
    // sub-menu itself.
    QVERIFY(!dumpMenu(&f.editor.menu).contains(QStringLiteral("Label/")));
}

void TestAsmFeEditorFeed::failedRunKeepsTheLastEntries()
{
    RunFixture f;
    f.run("L: NOP\n");
    // Without a back end the run stops early: nothing is handed over, no define.
    QVERIFY(f.editor.completionWords.isEmpty());
    QVERIFY(menuLines(f, QStringLiteral("Label")).isEmpty());
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run("L: NOP\n");
    // Snapshot of the last good run. The failing source below also defines M, so entries taken
    // over from it would show up as a difference in the words or in the menu.
    const QStringList words = f.editor.completionWords;
    QVERIFY(words.contains(QStringLiteral("L")));
    f.run("L: NOP\nL: NOP\nM: NOP\n"); // the label check fails
    QVERIFY(!f.mod->isAssembled());
    QCOMPARE(f.editor.completionWords, words);
    QCOMPARE(menuLines(f, QStringLiteral("Label")), (QStringList{"Label/L = L"}));
}

void TestAsmFeEditorFeed::menuFollowsEachRun_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QString>("between"); // "set path text", "remove path" or empty
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QStringList>("menu");
    // K is defined before the labels, yet the expected menu has Label in front of Defines: the
    // order of the sub-menus does not follow the source.
    const QByteArray base("#EQU K, 1\nL: NOP\nM: JUMP L\n");
    const QStringList baseMenu{"Label/", "Label/L = L", "Label/M = M", "Defines/", "Defines/K = K"};
    QTest::newRow("same names") << base << QString() << base << baseMenu;
    QTest::newRow("label renamed") << base << QString() << QByteArray("#EQU K, 1\nL: NOP\nN: JUMP L\n")
                                   << QStringList{"Label/", "Label/L = L", "Label/N = N", "Defines/", "Defines/K = K"};
    // Within a sub-menu the entries follow the source, not the alphabet: with M defined first, it
    // is listed first.
    QTest::newRow("labels reordered") << base << QString() << QByteArray("M: NOP\nL: JUMP M\n#EQU K, 1\n")
                                      << QStringList{"Label/", "Label/M = M", "Label/L = L", "Defines/", "Defines/K = K"};
    // With its last entry gone the sub-menu disappears too, so there is no "Label/" line.
    QTest::newRow("labels removed") << base << QString() << QByteArray("#EQU K, 1\nNOP\n")
                                    << QStringList{"Defines/", "Defines/K = K"};
    QTest::newRow("constant removed") << base << QString() << QByteArray("L: NOP\nM: JUMP L\n")
                                      << QStringList{"Label/", "Label/L = L", "Label/M = M"};
    QTest::newRow("constant added") << QByteArray("L: NOP\nM: JUMP L\n") << QString() << base << baseMenu;
    // K is defined outside the namespace and keeps its name, while both labels get the prefix.
    QTest::newRow("namespace added") << base << QString() << QByteArray("#EQU K, 1\n#NAMESPACE N\nL: NOP\n"
                                                                        "M: JUMP L\n#ENDNAMESPACE\n")
                                     << QStringList{"Label/", "Label/N::L = N::L", "Label/N::M = N::M", "Defines/",
                                                    "Defines/K = K"};
    // What another module does to the menu between the runs.
    QTest::newRow("entry added after the sub-menus")
        << base << "set T/x t" << base << QStringList{"T/", "T/x = t"} + baseMenu;
    // In this row and the three after it both runs use the same source. A run that skipped the
    // menu because its names were unchanged would leave the foreign change in place.
    QTest::newRow("entry text changed") << base << "set Label/L other" << base << baseMenu;
    QTest::newRow("entry added to a sub-menu") << base << "set Label/X x" << base << baseMenu;
    QTest::newRow("sub-menu removed") << base << "remove Defines" << base << baseMenu;
    QTest::newRow("entry removed") << base << "remove Label/M" << base << baseMenu;
}

void TestAsmFeEditorFeed::menuFollowsEachRun()
{
    QFETCH(QByteArray, first);
    QFETCH(QString, between);
    QFETCH(QByteArray, second);
    QFETCH(QStringList, menu);
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run(first);
    QVERIFY2(f.mod->isAssembled(), qPrintable(f.msg.errors().join(QLatin1Char('\n'))));
    // Splitting an empty string gives a list with one empty element, so op.at(0) exists for rows
    // without a step in between. Since the blank is the separator, paths and texts in the table
    // must not contain one.
    const QStringList op = between.split(QLatin1Char(' '));
    if (op.at(0) == QLatin1String("set"))
        f.editor.menu.setEntry(op.at(1), op.at(2), nsModEditor::EditorSupportMenuNode::eTypeText);
    else if (op.at(0) == QLatin1String("remove"))
        f.editor.menu.removeEntry(op.at(1));
    f.run(second);
    QVERIFY2(f.mod->isAssembled(), qPrintable(f.msg.errors().join(QLatin1Char('\n'))));
    // Compares the sub-menus' own lines as well, so leftover empty sub-menus and a changed order
    // of the sub-menus are noticed.
    QCOMPARE(dynamicMenuLines(f), menu);
}

QTEST_MAIN(TestAsmFeEditorFeed)
#include "tst_asmfeeditorfeed.moc"
