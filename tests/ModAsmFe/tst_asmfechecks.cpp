// Directive checks, the usage check and the instruction check, run on small sources.

#include "AsmFeRunFixture.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Equ/EquList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/SetList.h"

#include "TestSupport.h"

#include <QTextCodec>
#include <QtTest>

#include <algorithm>
#include <vector>

using nsAsmFeTest::RunFixture;
using nsAsmFeTest::StubBackend;
using namespace nsModAsmFe;

namespace
{

// Walks the EQU list and returns the first entry with exactly this name. Names are stored without
// their namespace, so an EQU written inside "io" is found as "P2", and two EQUs of one name in
// different namespaces could not be told apart here. Returns null when nothing matches; several
// callers dereference the result at once, so they must ask for names their source defines.
Equ* equ(ModAsmFe* mod, const QString& name)
{
    for (Equ* e = mod->equList()->first(); e; e = e->next)
        if (e->name == name)
            return e;
    return nullptr;
}

/// Error ids with the 0-based line of each.
QStringList errorsWithLines(const RunFixture& f)
{
    // Joins the help link's fragment (the message id) and the source link's fragment (the line),
    // giving for example "errEquClosedLoop@0". Warnings and infos are skipped, and the order of
    // reporting is kept, so callers compare order as well as content.
    QStringList out;
    for (const FakeMsg::Entry& e : f.msg.entries)
        if (e.type == ModMsgHookIf::eMsgTypeError)
            out << e.hlpUrl.fragment() + QLatin1Char('@') + e.srcUrl.fragment();
    return out;
}

} // namespace

// Each test builds its own front end and back end, registers the back end before the run, and then
// reads the recorded messages and the front end's lists. No state passes from one test or data row
// to the next, so rows can be added or reordered freely.
class TestAsmFeChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void reservedNames_data();
    void reservedNames();
    void equScenarios_data();
    void equScenarios();
    void longEquChain_data();
    void longEquChain();
    void equOrders_data();
    void equOrders();
    void qualifiedEquTakenAsResolved();
    void setScenarios_data();
    void setScenarios();
    void defaultCharsetFromSet();
    void usageOrder();
    void mnemonicTable();
    void mnemonicsInRun();
    void arguments_data();
    void arguments();
    void registerReferences_data();
    void registerReferences();
    void everyInstructionReported();
};

// The expected texts are compared whole and in order. An empty failedGroup marks a row whose
// source must assemble without errors.
void TestAsmFeChecks::reservedNames_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("failedGroup");

    const QString lbl = QStringLiteral("Check Label directives...");
    const QString equs = QStringLiteral("Check EQU directives...");
    // The message repeats the name as the source spells it, although the match against the
    // mnemonics ignores case.
    QTest::newRow("mnemonic") << QByteArray("load: NOP\n")
                              << QStringList{"Using instruction as label is not allowed: load"} << lbl;
    QTest::newRow("regbank") << QByteArray("regbank: NOP\n")
                             << QStringList{"Using instruction as label is not allowed: regbank"} << lbl;
    QTest::newRow("condition") << QByteArray("nz: NOP\n")
                               << QStringList{"Using instruction arguments as label is not allowed: nz"} << lbl;
    QTest::newRow("register") << QByteArray("s0: NOP\n") << QStringList{"Using register as label is not allowed: s0"}
                              << lbl;
    QTest::newRow("bank") << QByteArray("B: NOP\n") << QStringList{"Using page as label is not allowed: B"} << lbl;
    QTest::newRow("number") << QByteArray("12: NOP\n") << QStringList{"Using numeric as label is not allowed: 12"}
                            << lbl;
    // One label breaks two rules and gets a message for each. The label check is also the last
    // group expected, so no EQU check is opened after it has failed.
    QTest::newRow("characters and equ") << QByteArray("#EQU a.b, 1\na.b: NOP\n")
                                        << QStringList{"Found unalowed characters in name.",
                                                       "Label is already used in EQU directive: a.b"}
                                        << lbl;
    // The EQU lives in namespace n and the label outside it, yet they still clash: this check
    // compares bare names.
    QTest::newRow("equ in other namespace")
        << QByteArray("#NAMESPACE n\n#EQU x, 1\n#ENDNAMESPACE\nx: NOP\n")
        << QStringList{"Label is already used in EQU directive: x"} << lbl;
    // The check goes on after a bad label, so one run reports both.
    QTest::newRow("every label reported") << QByteArray("add: NOP\nsub: NOP\n")
                                          << QStringList{"Using instruction as label is not allowed: add",
                                                         "Using instruction as label is not allowed: sub"}
                                          << lbl;
    // EQU names are held to the same reserved words with the same message texts, which say "label"
    // here too. What tells the two checks apart is the group that fails.
    QTest::newRow("equ mnemonic") << QByteArray("#EQU REGBANK, 1\nNOP\n")
                                  << QStringList{"Using instruction as label is not allowed: REGBANK"} << equs;
    QTest::newRow("equ register") << QByteArray("#EQU s0, 1\nNOP\n")
                                  << QStringList{"Using register as label is not allowed: s0"} << equs;
    QTest::newRow("equ number") << QByteArray("#EQU 12, 1\nNOP\n")
                                << QStringList{"Using numeric as label is not allowed: 12"} << equs;
    QTest::newRow("equ characters") << QByteArray("#EQU a-b, 1\nNOP\n")
                                    << QStringList{"Found unalowed characters in name."} << equs;
    // The stub back end knows "s0" but not "S0", so this label is allowed. Mnemonics differ:
    // "load" is refused in lower case as well.
    QTest::newRow("register names are case-sensitive") << QByteArray("S0: NOP\n") << QStringList{} << QString();
}

void TestAsmFeChecks::reservedNames()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, errors);
    QFETCH(QString, failedGroup);
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run(source);
    QCOMPARE(f.msg.errors(), errors);
    // A failing check must be the last group opened, which shows that the run stopped there. The
    // first result is true and the one before the last is false, so a failing row records at least
    // three results. Those of the project opening were already cleared by open().
    if (!failedGroup.isEmpty()) {
        QCOMPARE(f.msg.groups.last(), failedGroup);
        QCOMPARE(f.msg.groupResults.first(), true);
        QCOMPARE(f.msg.groupResults.at(f.msg.groupResults.size() - 2), false);
    }
    // The stub's stages both succeed by default, so the assembled state depends on the checks
    // alone.
    QCOMPARE(f.mod->isAssembled(), errors.isEmpty());
}

// A value such as "EA=5(EB)" holds the final number and, in brackets, the text the EQU was given.
// Rows that expect errors expect no unused warnings, even where no instruction uses the EQU,
// because the usage check does not report after a failure.
void TestAsmFeChecks::equScenarios_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("values"); // name=value(dispName) of the resolved EQUs
    QTest::addColumn<QStringList>("errors"); // id@line
    QTest::addColumn<QStringList>("unused"); // names warned about

    // EB counts as used because EA names it, although EA itself is used by nothing. That leaves
    // one warning, for EA.
    QTest::newRow("forward chain") << QByteArray("#EQU EA, EB\n#EQU EB, 5\nNOP\n") << QStringList{"EA=5(EB)", "EB=5(5)"}
                                   << QStringList{} << QStringList{"EA"};
    // The same two EQUs, but LOAD now uses EA, and through it EB, so no warning is left.
    QTest::newRow("used by instruction") << QByteArray("#EQU EA, EB\n#EQU EB, 5\nLOAD s0, EA\n")
                                         << QStringList{"EA=5(EB)", "EB=5(5)"} << QStringList{} << QStringList{};
    // Every EQU of a loop is marked once, in the order of the chain that found it.
    QTest::newRow("two-loop") << QByteArray("#EQU EA, EB\n#EQU EB, EA\nNOP\n") << QStringList{}
                              << QStringList{"errEquClosedLoop@0", "errEquClosedLoop@1"} << QStringList{};
    QTest::newRow("three-loop") << QByteArray("#EQU EA, EB\n#EQU EB, EC\n#EQU EC, EA\nNOP\n") << QStringList{}
                                << QStringList{"errEquClosedLoop@0", "errEquClosedLoop@1", "errEquClosedLoop@2"}
                                << QStringList{};
    QTest::newRow("loop reached from outside") << QByteArray("#EQU X, EA\n#EQU EA, EB\n#EQU EB, EA\nNOP\n")
                                               << QStringList{}
                                               << QStringList{"errEquClosedLoop@1", "errEquClosedLoop@2"}
                                               << QStringList{};
    // The shortest loop: one EQU that names itself, reported once.
    QTest::newRow("self") << QByteArray("#EQU EA, EA\nNOP\n") << QStringList{} << QStringList{"errEquClosedLoop@0"}
                          << QStringList{};
    // Names inside an expression are followed like plain aliases, so the added 1 does not hide the
    // loop.
    QTest::newRow("self in expression") << QByteArray("#EQU EA, EA + 1\nNOP\n") << QStringList{}
                                        << QStringList{"errEquClosedLoop@0"} << QStringList{};
    QTest::newRow("loop through expression") << QByteArray("#EQU EA, EB\n#EQU EB, EA * 2\nNOP\n") << QStringList{}
                                             << QStringList{"errEquClosedLoop@0", "errEquClosedLoop@1"}
                                             << QStringList{};
    // A name resolved on one branch is reused on another: no loop.
    QTest::newRow("shared alias")
        << QByteArray("#EQU TOTAL, LEFT + RIGHT\n#EQU LEFT, BASE\n#EQU RIGHT, BASE * 2\n#EQU BASE, 3\nLOAD s0, TOTAL\n")
        << QStringList{"TOTAL=9(LEFT + RIGHT)", "LEFT=3(BASE)", "RIGHT=6(BASE * 2)", "BASE=3(3)"} << QStringList{}
        << QStringList{};
    // An EQU that failed fails what names it, once reported at its own line.
    QTest::newRow("failed operand") << QByteArray("#EQU BAD, 1 / 0\n#EQU NEXT, BAD + 1\nLOAD s0, NEXT\n")
                                    << QStringList{"NEXT=0(BAD + 1)"} << QStringList{"errExprDivByZero@0"}
                                    << QStringList{};
    QTest::newRow("failed operand later") << QByteArray("#EQU NEXT, BAD + 1\n#EQU BAD, 1 / 0\nLOAD s0, NEXT\n")
                                          << QStringList{"NEXT=0(BAD + 1)"} << QStringList{"errExprDivByZero@1"}
                                          << QStringList{};
    QTest::newRow("failed through a chain")
        << QByteArray("#EQU BAD, 1 / 0\n#EQU NEXT, BAD\n#EQU THIRD, NEXT + 1\nLOAD s0, THIRD\n")
        << QStringList{"THIRD=0(NEXT + 1)"} << QStringList{"errExprDivByZero@0"} << QStringList{};
    // EA is written before the EQU it needs, so EB has to be worked out first: 1 + 2 = 3, then 3 *
    // 2 = 6.
    QTest::newRow("later expression first") << QByteArray("#EQU EA, EB * 2\n#EQU EB, 1 + 2\nLOAD s0, EA\n")
                                            << QStringList{"EA=6(EB * 2)", "EB=3(1 + 2)"} << QStringList{}
                                            << QStringList{};
    // Outside the namespace X has to be written n::X. The expected values still list it as plain
    // X, since that is how the lookup helper finds it.
    QTest::newRow("namespaced term") << QByteArray("#NAMESPACE n\n#EQU X, 2\n#ENDNAMESPACE\n#EQU Y, n::X * 3\n"
                                                   "LOAD s0, Y\n")
                                     << QStringList{"X=2(2)", "Y=6(n::X * 3)"} << QStringList{} << QStringList{};
    // 0xABCD is 43981. Bits 7 to 0 of it are 0xCD, which is 205. The display name keeps the alias
    // without its range.
    QTest::newRow("range of chained value") << QByteArray("#EQU EB, 0xABCD\n#EQU EA, EB[7:0]\nLOAD s0, EA\n")
                                            << QStringList{"EB=43981(0xABCD)", "EA=205(EB)"} << QStringList{}
                                            << QStringList{};
    // The stub back end gives sA the number 10. R stands for the register itself, so it can be the
    // first argument of LOAD.
    QTest::newRow("register value") << QByteArray("#EQU R, sA\nLOAD R, 1\n") << QStringList{"R=10(sA)"}
                                    << QStringList{} << QStringList{};
    QTest::newRow("no value") << QByteArray("#EQU EA\nNOP\n") << QStringList{} << QStringList{"errExpectArgument@0"}
                              << QStringList{};
    QTest::newRow("label value") << QByteArray("L: NOP\n#EQU EA, L\n") << QStringList{}
                                 << QStringList{"errUnsupportedArgument@1"} << QStringList{};
    // A bad EQU does not end the pass: EB between the two failures still gets its value, and the
    // second failure is reported too.
    QTest::newRow("every equ resolved") << QByteArray("#EQU EA, ?\n#EQU EB, 1\n#EQU EC, !\nNOP\n") << QStringList{"EB=1(1)"}
                                        << QStringList{"errUnsupportedArgument@0", "errUnsupportedArgument@2"}
                                        << QStringList{};
}

void TestAsmFeChecks::equScenarios()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, values);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, unused);
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run(source);
    QCOMPARE(errorsWithLines(f), errors);
    // The part before the first "=" is the name to look up. The rest is rebuilt from the EQU
    // found, so a mismatch shows number and display name together. The check for null has to come
    // before the argument is read.
    for (const QString& v : values) {
        const QString name = v.section(QLatin1Char('='), 0, 0);
        Equ* e = equ(f.mod, name);
        QVERIFY2(e, qPrintable(name));
        QCOMPARE(QStringLiteral("%1=%2(%3)").arg(name).arg(e->arg->iValue).arg(e->arg->dispName), v);
    }
    // The warning reads "Unused EQU directive: U", so the part after the first ": " is the name.
    QStringList warned;
    for (const FakeMsg::Entry& e : f.msg.entries)
        if (e.hlpUrl.fragment() == QLatin1String("warnEquUnused"))
            warned << e.text.section(QStringLiteral(": "), 1);
    QCOMPARE(warned, unused);
}

// With "named below", the EQU on the first line depends on all the others, none of which has been
// met yet. With "named above", each name stands on an earlier line than its use. At 5000 links, a
// resolver that nests one call per link would need that many stack frames in the first case.
void TestAsmFeChecks::longEquChain_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("usedFirst"); // each EQU above the one it names, else below it
    QTest::addColumn<bool>("closed");    // the last EQU names the first one again
    for (const int length : {300, 5000}) {
        for (const bool usedFirst : {true, false}) {
            const QByteArray order = usedFirst ? "named below" : "named above";
            QTest::newRow(QByteArray::number(length) + ", " + order) << length << usedFirst << false;
        }
    }
    QTest::newRow("loop of 5000, named below") << 5000 << true << true;
    QTest::newRow("loop of 5000, named above") << 5000 << false << true;
}

void TestAsmFeChecks::longEquChain()
{
    QFETCH(int, length);
    QFETCH(bool, usedFirst);
    QFETCH(bool, closed);
    // E0 names E1, ..., E<length - 1> names E<length>, which is 7 or names E0.
    QList<QByteArray> lines;
    for (int i = 0; i < length; ++i)
        lines << QStringLiteral("#EQU E%1, E%2\n").arg(i).arg(i + 1).toLatin1();
    lines << QStringLiteral("#EQU E%1, %2\n").arg(length).arg(closed ? QStringLiteral("E0") : QStringLiteral("7")).toLatin1();
    if (!usedFirst)
        std::reverse(lines.begin(), lines.end());
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run(lines.join() + "LOAD s0, E0\n");
    if (closed) {
        // Every EQU of the loop, along the chain from the first line's EQU.
        QStringList loop;
        const int firstName = usedFirst ? 0 : length;
        for (int k = 0; k <= length; ++k) {
            const int name = (firstName + k) % (length + 1);
            loop << QStringLiteral("errEquClosedLoop@%1").arg(usedFirst ? name : length - name);
        }
        QCOMPARE(errorsWithLines(f), loop);
        QVERIFY(!f.mod->isAssembled());
        return;
    }
    QCOMPARE(errorsWithLines(f), QStringList{});
    // Both ends and the middle are sampled; each must have received the 7 from the end of the
    // chain.
    for (const int i : {0, length / 2, length})
        QCOMPARE(equ(f.mod, QStringLiteral("E%1").arg(i))->arg->iValue, 7);
    QVERIFY(f.mod->isAssembled());
    // EQU lines leave no entry in the opcode list, so its first entry is the LOAD on the last
    // line.
    Opcode* load = f.mod->opcodeList()->first();
    QCOMPARE(load->arg0->type, Arg::reg);
    QCOMPARE(load->arg0->iValue, 0);
    QCOMPARE(load->arg1->iValue, 7);
}

void TestAsmFeChecks::equOrders_data()
{
    QTest::addColumn<QByteArray>("source");
    // Every order of these lines: FIRST and SECOND share ALIAS1, which is no loop.
    std::vector<QByteArray> lines{"#EQU SUM, FIRST + SECOND\n", "#EQU FIRST, ALIAS1\n", "#EQU ALIAS1, ALIAS2\n",
                                  "#EQU ALIAS2, 1\n", "#EQU SECOND, ALIAS1\n"};
    // The indexes must start in ascending order: next_permutation returns false on reaching the
    // last order, so a start further on would skip some. Five lines give 120 rows, named by their
    // order, such as "01234".
    std::vector<int> order{0, 1, 2, 3, 4};
    // The body runs before the first permutation step, so the starting order gets a row as well.
    // The LOAD line stays last in each source.
    do {
        QByteArray source;
        QByteArray name;
        for (int i : order) {
            source += lines[size_t(i)];
            name += QByteArray::number(i);
        }
        QTest::newRow(name.constData()) << source + "        LOAD s0, SUM\n";
    } while (std::next_permutation(order.begin(), order.end()));
}

void TestAsmFeChecks::equOrders()
{
    QFETCH(QByteArray, source);
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run(source);
    QCOMPARE(errorsWithLines(f), QStringList{});
    // ALIAS2 is 1, so FIRST and SECOND are both 1 and SUM is 2. Both terms reach ALIAS1, so it
    // must not count as a loop when it is met the second time.
    QCOMPARE(equ(f.mod, QStringLiteral("SUM"))->arg->iValue, 2);
    QVERIFY(f.mod->isAssembled());
    QCOMPARE(f.mod->opcodeList()->first()->arg1->iValue, 2);
}

// Inside the namespace K is found without a prefix, so P2 is 3 + 1 = 4. The LOAD outside needs
// io::P2 and receives the number 4, while the display name stays as written in the source.
void TestAsmFeChecks::qualifiedEquTakenAsResolved()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run("#NAMESPACE io\n#EQU K, 3\n#EQU P2, K + 1\n#ENDNAMESPACE\nLOAD s0, io::P2\n");
    QVERIFY(f.errorIds().isEmpty());
    Opcode* oc = f.mod->opcodeList()->first();
    QCOMPARE(oc->arg1->type, Arg::numeric);
    QCOMPARE(oc->arg1->iValue, 4);
    QCOMPARE(oc->arg1->dispName, QStringLiteral("io::P2"));
    // P2 is used by the LOAD, and K by the expression of P2; both must carry the mark, or the
    // usage check would warn about them.
    QVERIFY(equ(f.mod, QStringLiteral("P2"))->used);
    QVERIFY(equ(f.mod, QStringLiteral("K"))->used);
}

// As the rows show, valueType is 1 for a number, 2 for true, 3 for false and 4 for other text or a
// missing value. The expected tabIndent is 0 wherever no width was accepted.
void TestAsmFeChecks::setScenarios_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("messages"); // errors then warnings
    QTest::addColumn<int>("tabIndent");
    QTest::addColumn<int>("valueType");
    QTest::addColumn<int>("numValue");

    QTest::newRow("tab width") << QByteArray("#SET EDITOR::TABINDENT, 4\n") << QStringList{} << 4 << 1 << 4;
    QTest::newRow("tab width any case") << QByteArray("#SET editor::tabindent, 0x8\n") << QStringList{} << 8 << 1
                                        << 8;
    QTest::newRow("tab width not numeric") << QByteArray("#SET EDITOR::TABINDENT, abc\n")
                                           << QStringList{"errExpectNumeric"} << 0 << 4 << 0;
    // A literal the parser refuses is reported by the parser alone.
    QTest::newRow("tab width literal too large") << QByteArray("#SET EDITOR::TABINDENT, 99999999999\n")
                                                 << QStringList{"errExpectNumeric"} << 0 << 4 << 0;
    // The digits after the minus sign are 2^63, one more than a signed 64-bit number can hold, so
    // the literal is refused. Because of that error, the unhandled namespace A brings no warning.
    QTest::newRow("64-bit minimum literal") << QByteArray("#SET A::B, -9223372036854775808\n")
                                            << QStringList{"errExpectNumeric"} << 0 << 4 << 0;
    // Zero is a valid number but not a valid width. The SET keeps its numeric type and value even
    // though the editor never receives it; the row with 101 does the same at the upper end.
    QTest::newRow("tab width zero") << QByteArray("#SET EDITOR::TABINDENT, 0\n") << QStringList{"errIvldRange"} << 0
                                    << 1 << 0;
    QTest::newRow("tab width too large") << QByteArray("#SET EDITOR::TABINDENT, 101\n")
                                         << QStringList{"errIvldRange"} << 0 << 1 << 101;
    // An unknown parameter in a namespace the front end handles is an error. An unknown namespace,
    // as in the FOO::BAR row, brings just a warning.
    QTest::newRow("other editor parameter") << QByteArray("#SET EDITOR::FOO, 1\n")
                                            << QStringList{"errSetUnsupportedParameter"} << 0 << 1 << 1;
    QTest::newRow("bad charset") << QByteArray("#SET ASM::DFLTCHARSET, nonsense\n")
                                 << QStringList{"errStrIvldCharset"} << 0 << 4 << 0;
    QTest::newRow("other asm parameter") << QByteArray("#SET ASM::X, true\n")
                                         << QStringList{"errSetUnsupportedParameter"} << 0 << 2 << 0;
    // Two messages in a fixed order: first the missing argument, then the tab width check, which
    // finds no number.
    QTest::newRow("no value") << QByteArray("#SET EDITOR::TABINDENT,\n") << QStringList{"errExpectArgument", "errExpectNumeric"}
                              << 0 << 4 << 0;
    QTest::newRow("unhandled namespace") << QByteArray("#SET FOO::BAR, FALSE\nNOP\n")
                                         << QStringList{"warnSetIgnoring"} << 0 << 3 << 0;
}

void TestAsmFeChecks::setScenarios()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, messages);
    QFETCH(int, tabIndent);
    QFETCH(int, valueType);
    QFETCH(int, numValue);
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    // The added NOP gives each source an instruction to assemble.
    f.run(source + "NOP\n");
    QCOMPARE(f.errorIds() + f.warningIds(), messages);
    QCOMPARE(f.editor.tabIndent, tabIndent);
    // Each row has one SET, so the first entry is the one under test. The number is compared for
    // numeric values alone, because the column is just a filler for the other types.
    Set* s = f.mod->setList()->first();
    QCOMPARE(int(s->valueType), valueType);
    if (valueType == Set::valueNumeric)
        QCOMPARE(s->numValue, numValue);
}

void TestAsmFeChecks::defaultCharsetFromSet()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run("#SET ASM::DFLTCHARSET, iso-8859-1\nNOP\n");
    // The source writes the charset in lower case, while the message shows the codec's own
    // spelling. The next comparison is between pointers, so the front end must hold the same codec
    // object that QTextCodec returns for this name.
    QVERIFY(f.msg.infos().contains(QStringLiteral("Setting default charset to: ISO-8859-1")));
    QCOMPARE(f.mod->defaultTextCodec(), QTextCodec::codecForName("ISO-8859-1"));
    QVERIFY(f.warningIds().isEmpty()); // the SET was used
}

void TestAsmFeChecks::usageOrder()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    // An ORG with no instruction behind it places nothing.
    f.run("#ORG ADDR, 0\n#SET FOO::X, 1\n#EQU U, 1\n#EQU V, 2\nLOAD s0, V\n#ORG ADDR, 5\n");
    // Warnings come grouped by kind, EQU then SET then ORG, not by source line: the SET stands
    // above U but is reported after it. V is used by the LOAD, and the first ORG has an
    // instruction behind it, so neither is listed.
    QCOMPARE(f.warningIds(), (QStringList{"warnEquUnused", "warnSetIgnoring", "warnOrgIgnoring"}));
    QCOMPARE(f.msg.warnings().first(), QStringLiteral("Unused EQU directive: U"));
    QVERIFY(f.mod->isAssembled()); // warnings only
}

void TestAsmFeChecks::mnemonicTable()
{
    // A word's position plus one is its opcode number, so the order is part of the test and is not
    // fully alphabetical. LOAD at index 10 gives 11, and XOR at index 37 gives 38. A new word in
    // the middle would shift all that follow.
    const QStringList words{"ADD", "ADDC", "AND", "CALL", "CLR", "COMP", "COMPC", "INT", "HWBUILD", "JUMP",
                            "LOAD", "LOADRET", "NOP", "OR", "RDMEM", "RDPRT", "REGBANK", "RET", "RETI", "ROL",
                            "ROLC", "ROR", "RORC", "SET", "SL0", "SL1", "SLX", "SR0", "SR1", "SRX",
                            "STAR", "WRMEM", "WRPRT", "SUB", "SUBC", "TEST", "TESTC", "XOR"};
    QCOMPARE(words.size(), 38);
    for (int i = 0; i < words.size(); ++i)
        QCOMPARE(ModAsmFe::opcodeType(words.at(i)), i + 1);
    // 0 is kept for words that are no mnemonic, which is why the numbering starts at 1.
    QCOMPARE(ModAsmFe::opcodeType(QStringLiteral("FOO")), 0);
    QCOMPARE(ModAsmFe::opcodeType(QStringLiteral("load")), 0); // the parser hands over upper case
    QCOMPARE(int(Opcode::LOAD), 11);
    QCOMPARE(int(Opcode::XOR), 38);
}

void TestAsmFeChecks::mnemonicsInRun()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run("load s0, 1\nFOO s0, x?\n");
    Opcode* oc = f.mod->opcodeList()->first();
    QCOMPARE(oc->opcode, Opcode::LOAD);
    // An unknown word still gets its entry in the opcode list, so the entries after a mistake stay
    // in step with the source.
    QCOMPARE(oc->next->opcode, Opcode::undefined);
    // The unknown word's arguments are still checked.
    QCOMPARE(f.msg.errors(),
             (QStringList{"Unsupported instruction: FOO", "Unsupported argument: x?"}));
}

// Type numbers used in the rows: 0 not settled, 1 no argument, 2 number, 4 string, 5 register, 7
// bank, 8 and 11 the conditions z and nc, 12 enable, 13 disable, 14 label. Values are compared for
// numbers, registers and banks; elsewhere the 0 is a filler.
void TestAsmFeChecks::arguments_data()
{
    QTest::addColumn<QByteArray>("source"); // the last instruction is examined
    QTest::addColumn<int>("type0");
    QTest::addColumn<int>("value0");
    QTest::addColumn<int>("type1");
    QTest::addColumn<int>("value1");
    QTest::addColumn<QStringList>("errors");

    const QStringList none;
    QTest::newRow("register and number") << QByteArray("LOAD sA, 0x10") << 5 << 10 << 2 << 16 << none;
    QTest::newRow("flag and label") << QByteArray("L: NOP\nJUMP z, L") << 8 << 0 << 14 << 0 << none;
    QTest::newRow("conditions any case") << QByteArray("JUMP nc, 1") << 11 << 0 << 2 << 1 << none;
    QTest::newRow("enable") << QByteArray("RETI enable") << 12 << 0 << 1 << 0 << none;
    QTest::newRow("disable") << QByteArray("INT DISABLE") << 13 << 0 << 1 << 0 << none;
    QTest::newRow("bank") << QByteArray("REGBANK B") << 7 << 1 << 1 << 0 << none;
    // A string of one character becomes a number, here 65 for "A".
    QTest::newRow("character") << QByteArray("LOAD s0, \"A\"") << 5 << 0 << 2 << 65 << none;
    QTest::newRow("expression") << QByteArray("LOAD s0, 1 + 2") << 5 << 0 << 2 << 3 << none;
    QTest::newRow("equ register") << QByteArray("#EQU E, s1\nLOAD s0, E") << 5 << 0 << 5 << 1 << none;
    // "AB" has two characters, so it cannot become one number. It stays a string and fails on its
    // character count.
    QTest::newRow("equ string whole") << QByteArray("#EQU S, \"AB\"\nLOAD s0, S") << 5 << 0 << 4 << 0
                                      << QStringList{"errStrIvldCharCnt"};
    // The index counts from 0, so S[1] is "B", which is 66.
    QTest::newRow("equ string index") << QByteArray("#EQU S, \"AB\"\nLOAD s0, S[1]") << 5 << 0 << 2 << 66 << none;
    // Once a charset is given, a range is required too, even for a single character.
    QTest::newRow("string with charset only") << QByteArray("LOAD s0, \"A\"'ISO-8859-1") << 5 << 0 << 4 << 0
                                              << QStringList{"errStrExpectRange"};
    // The EQU has already encoded its string, so a second charset where it is used is refused.
    QTest::newRow("string encoded twice")
        << QByteArray("#EQU S, \"A\"'ISO-8859-1\nLOAD s0, S'UTF-8") << 5 << 0 << 4 << 0
        << QStringList{"errStrAlreadyEnc"};
    QTest::newRow("attribute without argument") << QByteArray("LOAD s0, 'x") << 5 << 0 << 1 << 0
                                                << QStringList{"errAttrWithoutArg"};
    QTest::newRow("range without argument") << QByteArray("LOAD s0, [3]") << 5 << 0 << 1 << 0
                                            << QStringList{"errRangeWithoutArg"};
    // The check of an instruction stops at its first bad argument: "bar" is just as unknown but
    // gets no message, and both types stay 0.
    QTest::newRow("first failure hides second") << QByteArray("LOAD foo, bar") << 0 << 0 << 0 << 0
                                                << QStringList{"errUnsupportedArgument"};
    // The flag was recognised, type 8, before its parentheses were refused. The second argument is
    // then not examined, so it stays 0 although 1 is a valid number.
    QTest::newRow("flag in parentheses") << QByteArray("JUMP (z), 1") << 8 << 0 << 0 << 0
                                         << QStringList{"errUnsupportedParenthese"};
    // Type and value are already set when the attribute is refused, so the number 5 remains
    // visible after the error.
    QTest::newRow("number with attribute") << QByteArray("LOAD s0, 5'x") << 5 << 0 << 2 << 5
                                           << QStringList{"errUnsupportedAttribute"};
    QTest::newRow("label with attribute") << QByteArray("L: NOP\nJUMP L'x") << 14 << 0 << 0 << 0
                                          << QStringList{"errUnsupportedAttribute"};
    // The namespace ends before an instruction follows L. The NOP behind #ENDNAMESPACE does not
    // count as its target.
    QTest::newRow("label without instruction in its namespace")
        << QByteArray("#NAMESPACE n\nL:\n#ENDNAMESPACE\nNOP\nJUMP n::L") << 14 << 0 << 0 << 0
        << QStringList{"errLblDoesNotReferenceOc"};
    // Parentheses around a number are taken as part of an expression, unlike those around a flag.
    QTest::newRow("number in parentheses") << QByteArray("LOAD s0, (5)") << 5 << 0 << 2 << 5 << none;
}

void TestAsmFeChecks::arguments()
{
    QFETCH(QByteArray, source);
    QFETCH(int, type0);
    QFETCH(int, value0);
    QFETCH(int, type1);
    QFETCH(int, value1);
    QFETCH(QStringList, errors);
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    // The steps of run() are written out because behaviorCharset has to be set between opening the
    // project and assembling.
    f.open({f.write(QStringLiteral("main.psm"), source + "\n")});
    f.mod->behaviorCharset = 2;
    f.mod->assemble(ModAsmFe::eAssembleEventNone);
    QCOMPARE(f.errorIds(), errors);
    Opcode* oc = f.mod->opcodeList()->first();
    // Some rows put a label or an EQU in front, so the instruction under test is the last in the
    // list, not always the first.
    while (oc->next)
        oc = oc->next;
    QCOMPARE(int(oc->arg0->type), type0);
    QCOMPARE(int(oc->arg1->type), type1);
    if (type0 == Arg::numeric || type0 == Arg::reg || type0 == Arg::regBank)
        QCOMPARE(oc->arg0->iValue, value0);
    if (type1 == Arg::numeric || type1 == Arg::reg || type1 == Arg::regBank)
        QCOMPARE(oc->arg1->iValue, value1);
    if (type1 == Arg::label) {
        QVERIFY(oc->arg1->labelOpcode);
        QCOMPARE(oc->arg1->labelOpcode->name, QStringLiteral("NOP"));
    }
    // A label argument that failed its check may have no target, so the link is required just for
    // rows without errors.
    if (type0 == Arg::label && errors.isEmpty())
        QVERIFY(oc->arg0->labelOpcode);
}

// Type 5 is a plain register and 6 a register in parentheses; 1 means no argument and 2 a number.
// One pair of parentheses may span the comma, so "(s0, s1)" gives the same types as "(s0), (s1)".
void TestAsmFeChecks::registerReferences_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("type0");
    QTest::addColumn<int>("type1");
    QTest::addColumn<QString>("error");
    QTest::newRow("pair across comma") << QByteArray("JUMP (s0, s1)") << 6 << 6 << "";
    QTest::newRow("first alone") << QByteArray("JUMP (s0)") << 6 << 1 << "";
    QTest::newRow("both in parentheses") << QByteArray("JUMP (s0), (s1)") << 6 << 6 << "";
    QTest::newRow("first, second plain") << QByteArray("STAR (s0), s1") << 6 << 5 << "";
    QTest::newRow("second alone") << QByteArray("STAR s0, (s1)") << 5 << 6 << "";
    // When the parentheses do not match, the registers keep type 5: the change to 6 happens after
    // the pair has been accepted.
    QTest::newRow("open without close") << QByteArray("JUMP (s0, s1") << 5 << 5 << "errMissingParentheseClose";
    QTest::newRow("open, second closed twice") << QByteArray("JUMP (s0, (s1)") << 5 << 5
                                               << "errMissingParentheseClose";
    QTest::newRow("close on first") << QByteArray("JUMP s0), s1") << 5 << 5 << "errMissingParentheseOpen";
    // Parentheses across the comma need a register on both sides. With a number in second place,
    // the complaint is about the parentheses as such, not about a missing one.
    QTest::newRow("open then number") << QByteArray("JUMP (s0, 1)") << 5 << 2 << "errUnsupportedParenthese";
    QTest::newRow("plain then open") << QByteArray("JUMP s0, (s1") << 5 << 5 << "errMissingParentheseOpen";
    QTest::newRow("number then open") << QByteArray("JUMP 1, (s1") << 2 << 5 << "errUnsupportedParenthese";
    QTest::newRow("plain") << QByteArray("LOAD s0, s1") << 5 << 5 << "";
}

void TestAsmFeChecks::registerReferences()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, error);
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run(line + "\n");
    Opcode* oc = f.mod->opcodeList()->first();
    // QTEST compares with the named data column directly, which is why the two type columns are
    // not fetched above.
    QTEST(int(oc->arg0->type), "type0");
    QTEST(int(oc->arg1->type), "type1");
    // An empty cell means that no error may appear; otherwise exactly the one given is allowed.
    QCOMPARE(f.errorIds(), error.isEmpty() ? QStringList{} : QStringList{error});
}

void TestAsmFeChecks::everyInstructionReported()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.run("LOAD s0, x1\nNOP\nLOAD s0, x2\n");
    // The bad first LOAD does not end the check, so the second one is reported in the same run.
    QCOMPARE(f.msg.errors(), (QStringList{"Unsupported argument: x1", "Unsupported argument: x2"}));
    QCOMPARE(f.msg.groups.last(), QStringLiteral("Check instructions..."));
    // The failed instruction check ends the run before the back end is involved: neither of its
    // stages was called.
    QCOMPARE(be.calls, QStringList{});
}

// The test class is declared in this .cpp file, so the moc output has to be included at its end;
// without it the class's meta-object would be undefined at link time.
QTEST_MAIN(TestAsmFeChecks)
#include "tst_asmfechecks.moc"
