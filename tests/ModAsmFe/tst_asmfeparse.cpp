// Reading the sources: conditional assembly, defines, labels, instruction
// lines and the directive lines.

#include "AsmFeRunFixture.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Equ/EquList.h"
#include "ModAsmFe/AsmElements/LabelList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/OrgList.h"
#include "ModAsmFe/AsmElements/SetList.h"

#include "TestSupport.h"

#include <QtTest>

using nsAsmFeTest::RunFixture;
using nsAsmFeTest::StubBackend;
using namespace nsModAsmFe;

namespace
{

// Walks the linked instruction list from its head, so the names come out in list order. Comparing
// the result checks which lines were recorded and in what sequence.
QStringList mnemonics(ModAsmFe* mod)
{
    QStringList out;
    for (Opcode* oc = mod->opcodeList()->first(); oc; oc = oc->next)
        out << oc->name;
    return out;
}

/// Parses one source in a freshly opened project (no processor define).
bool parse(RunFixture& f, const QByteArray& text)
{
    // The path returned by write goes straight into open, and parseFiles runs at once. A test that
    // needs a setting between the two steps has to call them itself, as equDirectives does.
    f.open({f.write(QStringLiteral("main.psm"), text)});
    return f.mod->parseFiles();
}

} // namespace

// Qt Test runs a slot with a matching _data slot once per row. Each test body builds its own
// RunFixture on the stack, so lists, defines and messages never carry over from one row to the
// next.
class TestAsmFeParse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void lines_data();
    void lines();
    void processorDefineInAnyCase();
    void labels();
    void instructionOperands_data();
    void instructionOperands();
    void setDirectives_data();
    void setDirectives();
    void equDirectives_data();
    void equDirectives();
    void namespaces();
    void orgDirectives();
    void multipleFiles();
    void missingEndAtEndOfFile_data();
    void missingEndAtEndOfFile();
    void sourceEncoding_data();
    void sourceEncoding();
    void noFiles();
};

// The column recorded holds the expected mnemonics in order, and errors the expected error ids in
// order. An empty errors list also means that parsing must return true.
void TestAsmFeParse::lines_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<QStringList>("errors");

    const QStringList none;
    // The bar separates alternatives and one defined name is enough: A is undefined, B is defined,
    // so NOP is recorded and the #ELSE part is skipped.
    QTest::newRow("one of two names defined") << QByteArray("#DEFINE B\n#IFDEF A|B\nNOP\n#ELSE\nADD\n#ENDIF\n")
                                              << QStringList{"NOP"} << none;
    QTest::newRow("nothing defined") << QByteArray("#IFDEF X\nNOP\n#ELSE\nADD\n#ENDIF\n") << QStringList{"ADD"}
                                     << none;
    // Blanks inside the condition are dropped before the lookup, so "A B" is looked up as AB. The
    // next row shows the same for a comma.
    QTest::newRow("blank joins names") << QByteArray("#DEFINE AB\n#IFDEF A B\nNOP\n#ENDIF\n") << QStringList{"NOP"}
                                       << none;
    QTest::newRow("comma joins names") << QByteArray("#DEFINE AB\n#IFDEF A, B\nNOP\n#ENDIF\n")
                                       << QStringList{"NOP"} << none;
    QTest::newRow("blanks around bar") << QByteArray("#DEFINE B\n#IFDEF A  | B\nNOP\n#ENDIF\n")
                                       << QStringList{"NOP"} << none;
    // A missing name counts as a false condition, not as an error, so the #ELSE branch is read.
    QTest::newRow("no name skips") << QByteArray("#IFDEF\nNOP\n#ELSE\nADD\n#ENDIF\n") << QStringList{"ADD"} << none;
    // The faulty condition is reported but starts no skipping, so NOP is still recorded. The block
    // counts as open all the same, because #ENDIF adds no errSetExpectIf.
    QTest::newRow("name not a word") << QByteArray("#IFDEF -A\nNOP\n#ENDIF\n") << QStringList{"NOP"}
                                     << QStringList{"errSyntax"};
    // At most one branch is taken. The second #ELSEIF C is true as well, but ADD has already been
    // read, so SUB and AND are skipped; OR follows the #ENDIF and is recorded again.
    QTest::newRow("elseif chain") << QByteArray("#DEFINE C\n#IFDEF A\nNOP\n#ELSEIF C\nADD\n#ELSEIF C\nSUB\n"
                                                "#ELSE\nAND\n#ENDIF\nOR\n")
                                  << QStringList{"ADD", "OR"} << none;
    // Once a branch has been taken, later conditions are not examined: -bad- would be a syntax
    // error, yet none is expected.
    QTest::newRow("elseif after taken") << QByteArray("#DEFINE A\n#IFDEF A\nNOP\n#ELSEIF -bad-\nADD\n#ENDIF\n")
                                        << QStringList{"NOP"} << none;
    // A stray #ELSE is reported without switching to skipping, so the NOP after it is recorded.
    QTest::newRow("else without if") << QByteArray("#ELSE\nNOP\n") << QStringList{"NOP"}
                                     << QStringList{"errSetExpectIf"};
    QTest::newRow("elseif without if") << QByteArray("#ELSEIF A\n") << none << QStringList{"errSetExpectIf"};
    // The inner #IFDEF lies in skipped text and is not counted. The first #ENDIF therefore closes
    // the block, and the second finds nothing open and is the one error.
    QTest::newRow("blocks do not nest") << QByteArray("#IFDEF X\n#IFDEF Y\n#ENDIF\n#ENDIF\n") << none
                                        << QStringList{"errSetExpectIf"};
    // The argument of #ELSE is checked just when its branch is to be read. Here the #IFDEF branch
    // was taken, so junk goes unreported; in the next row the #ELSE branch is read, and junk is an
    // error although ADD is still recorded.
    QTest::newRow("else argument after taken") << QByteArray("#DEFINE A\n#IFDEF A\nNOP\n#ELSE junk\nADD\n#ENDIF\n")
                                               << QStringList{"NOP"} << none;
    QTest::newRow("else argument after skipped") << QByteArray("#IFDEF A\nNOP\n#ELSE junk\nADD\n#ENDIF\n")
                                                 << QStringList{"ADD"} << QStringList{"errUnsupportedArgument"};
    // The superfluous argument is an error, but the block is closed nevertheless: NOP would be
    // missing if skipping went on.
    QTest::newRow("endif argument") << QByteArray("#IFDEF A\n#ENDIF x\nNOP\n") << QStringList{"NOP"}
                                    << QStringList{"errUnsupportedArgument"};
    QTest::newRow("any case") << QByteArray("#define abc\n#ifdef ABC\nnop\n#Else\nadd\n#endif\n")
                              << QStringList{"NOP"} << none;
    // Outside a skipped block, the repeated label l, the malformed define and the lone colon would
    // each be an error. Skipped text must be passed over before its labels and arguments are
    // looked at.
    QTest::newRow("skipped lines make nothing") << QByteArray("#IFDEF X\nl: NOP\nl: NOP\n#DEFINE -\n: x\n#ENDIF\n")
                                                << none << none;
    // Defines are compared without regard to case, so a repeats A.
    QTest::newRow("define twice") << QByteArray("#DEFINE A\n#DEFINE a\n") << none << QStringList{"errDefDuplicate"};
    QTest::newRow("define not a word") << QByteArray("#DEFINE a-\n") << none << QStringList{"errSyntax"};
    // The error about the second argument comes without undoing the define, so the #IFDEF A that
    // follows is true and NOP is recorded.
    QTest::newRow("define with second argument stays defined")
        << QByteArray("#DEFINE A, 1\n#IFDEF A\nNOP\n#ENDIF\n") << QStringList{"NOP"}
        << QStringList{"errUnsupportedArgument"};
    // A label error drops the whole line, including the NOP behind the colon, while reading goes
    // on with the next line.
    QTest::newRow("lone colon") << QByteArray(": NOP\nADD\n") << QStringList{"ADD"} << QStringList{"errLblIsEmpty"};
    // The second loop is refused together with its instruction, so ADD is not recorded.
    QTest::newRow("duplicate label") << QByteArray("loop: NOP\nloop: ADD\n") << QStringList{"NOP"}
                                     << QStringList{"errLblIsDuplicate"};
    // Label names keep their case when compared, unlike defines and mnemonics.
    QTest::newRow("labels differ in case") << QByteArray("loop: NOP\nLoop: ADD\n") << QStringList{"NOP", "ADD"}
                                           << none;
    // A label has to be unique within its namespace, not within the source: A::loop and the loop
    // outside it can coexist.
    QTest::newRow("labels in two namespaces")
        << QByteArray("#NAMESPACE A\nloop: NOP\n#ENDNAMESPACE\nloop: ADD\n") << QStringList{"NOP", "ADD"} << none;
    // A word beginning with # that is no known directive is recorded as an instruction, in upper
    // case, and parsing succeeds. Rejecting it is not the parser's part.
    QTest::newRow("unknown directives are instructions") << QByteArray("#MACRO m\n#ENDMACRO\n#foo\n")
                                                         << QStringList{"#MACRO", "#ENDMACRO", "#FOO"} << none;
    QTest::newRow("line begins with comma") << QByteArray(", anything at all\n") << none << none;
    // An error does not stop the file: both stray directives are reported and the NOP after them
    // is still read.
    QTest::newRow("every faulty line reported") << QByteArray("#ELSE\n#ENDIF\nNOP\n") << QStringList{"NOP"}
                                                << QStringList{"errSetExpectIf", "errSetExpectIf"};
}

void TestAsmFeParse::lines()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, recorded);
    QFETCH(QStringList, errors);
    RunFixture f;
    // The return value must agree with the errors: false as soon as one is expected, true
    // otherwise. The instructions are compared in both cases, since a faulty source still leaves
    // records.
    QCOMPARE(parse(f, source), errors.isEmpty());
    QCOMPARE(mnemonics(f.mod), recorded);
    QCOMPARE(f.errorIds(), errors);
}

void TestAsmFeParse::processorDefineInAnyCase()
{
    RunFixture f;
    StubBackend be;
    // The backend is registered before the run because the source tests its processor define. The
    // define is held in upper case, and the lower-case proc::stub in the source must still match
    // it.
    f.mod->registerPlugin(&be);
    f.run("#ifdef proc::stub\nNOP\n#else\nADD\n#endif\n");
    QCOMPARE(mnemonics(f.mod), QStringList{QStringLiteral("NOP")});
    QCOMPARE(f.mod->defines(), QStringList{QStringLiteral("PROC::STUB")});
}

void TestAsmFeParse::labels()
{
    RunFixture f;
    QVERIFY(parse(f, "l0: #IFDEF X\n#ENDIF\nl1:\n  l2: NOP ; c\n"));
    QStringList names;
    for (Label* l = f.mod->labelList()->first(); l; l = l->next)
        names << QStringLiteral("%1@%2/%3").arg(l->name).arg(l->srcRef.lineNo).arg(l->srcRef.lineIndex);
    // No label on a conditional line; a label alone on its line counts.
    QCOMPARE(names, (QStringList{QStringLiteral("l1@2/2"), QStringLiteral("l2@3/3")}));
}

// Each row gives one instruction line and the parts its two operands are cut into. A range is
// split off the second operand alone; the first keeps its brackets as part of its name.
void TestAsmFeParse::instructionOperands_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("fields"); // arg0, attr0, arg1, attr1, range1
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("plain") << QByteArray("LOAD s0, 0x10") << QStringList{"s0", "", "0x10", "", ""} << QStringList{};
    // The range has to stand before the apostrophe: v[7:4]'ATTR gives the name v, the range 7:4
    // and the attribute ATTR.
    QTest::newRow("range then attribute") << QByteArray("X a'x, v[7:4]'ATTR")
                                          << QStringList{"a", "x", "v", "ATTR", "7:4"} << QStringList{};
    // Everything behind the apostrophe belongs to the attribute, so brackets found there make no
    // range.
    QTest::newRow("attribute holds range") << QByteArray("X a, v'attr[7:4]")
                                           << QStringList{"a", "", "v", "attr[7:4]", ""} << QStringList{};
    QTest::newRow("no range on first") << QByteArray("X a[1]") << QStringList{"a[1]", "", "", "", ""}
                                       << QStringList{};
    // Blanks around the name and the attribute are dropped, and so is the blank after the opening
    // bracket. The one before the closing bracket stays, which is why the range is "3 " with a
    // trailing blank.
    QTest::newRow("blanks around") << QByteArray("X a , v [ 3 ] ' up") << QStringList{"a", "", "v", "up", "3 "}
                                   << QStringList{};
    // Just the last bracket pair is taken as the range; the pair before it remains in the name
    // v[1].
    QTest::newRow("last bracket pair") << QByteArray("X a, v[1][2]") << QStringList{"a", "", "v[1]", "", "2"}
                                       << QStringList{};
    // An apostrophe inside a quoted string starts no attribute, so "it's" stays whole.
    QTest::newRow("apostrophe in string") << QByteArray("X \"it's\", 1") << QStringList{"\"it's\"", "", "1", "", ""}
                                          << QStringList{};
    // An apostrophe with nothing behind it yields a warning, and parsing still returns true.
    QTest::newRow("empty attribute") << QByteArray("X a', 1") << QStringList{"a", "", "1", "", ""}
                                     << QStringList{"warnAttributeEmpty"};
}

void TestAsmFeParse::instructionOperands()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, warnings);
    RunFixture f;
    QVERIFY(parse(f, line + "\n"));
    Opcode* oc = f.mod->opcodeList()->first();
    // Ends the test before the pointer is used if no instruction was recorded.
    QVERIFY(oc);
    QCOMPARE(oc->arg0->name, fields.at(0));
    QCOMPARE(oc->arg0->dispName, fields.at(0));
    QCOMPARE(oc->argExt0->attrName, fields.at(1));
    // The attribute is kept twice, as written and in upper case; both must come from the same
    // text.
    QCOMPARE(oc->argExt0->attrNameUpper, fields.at(1).toUpper());
    QCOMPARE(oc->arg1->name, fields.at(2));
    QCOMPARE(oc->argExt1->attrName, fields.at(3));
    QCOMPARE(oc->argExt1->rangeName, fields.at(4));
    // Parsing just splits the operands. What kind of argument each one is remains undecided at
    // this stage.
    QCOMPARE(oc->arg0->type, Arg::unset);
    QCOMPARE(f.warningIds(), warnings);
}

void TestAsmFeParse::setDirectives_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("records"); // nameSpace|name|NAMESPACE|NAME|value
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("firstError");
    // The second #SET of a pair is refused even with the same value, and the first record stays.
    QTest::newRow("twice") << QByteArray("#SET INSTMEM::PAGESIZE, 256\n#SET INSTMEM::PAGESIZE, 256\n")
                           << QStringList{"INSTMEM|PAGESIZE|INSTMEM|PAGESIZE|256"} << QStringList{"errSetDuplicate"}
                           << "Parameter is already set: INSTMEM::PAGESIZE";
    // Duplicates are looked up by the namespace as written: INSTMEM and instmem give two records
    // although their upper-case forms are equal.
    QTest::newRow("namespace as written")
        << QByteArray("#SET INSTMEM::PAGESIZE, 256\n#SET instmem::PAGESIZE, 256\n")
        << QStringList{"INSTMEM|PAGESIZE|INSTMEM|PAGESIZE|256", "instmem|PAGESIZE|INSTMEM|PAGESIZE|256"}
        << QStringList{} << "";
    // The parameter name, in contrast, is compared in upper case, so pagesize repeats PAGESIZE.
    // The value 4 survives, and the message quotes the name as the second line wrote it.
    QTest::newRow("parameter in upper case") << QByteArray("#SET INSTMEM::PAGESIZE, 4\n#SET INSTMEM::pagesize, 8\n")
                                             << QStringList{"INSTMEM|PAGESIZE|INSTMEM|PAGESIZE|4"}
                                             << QStringList{"errSetDuplicate"}
                                             << "Parameter is already set: INSTMEM::pagesize";
    QTest::newRow("no namespace") << QByteArray("#SET PAGESIZE, 256\n") << QStringList{}
                                  << QStringList{"errSetExpectNs"} << "Missing namespace: PAGESIZE";
    // The split is at the last separator, so A::B::C is parameter C in namespace A::B.
    QTest::newRow("nested namespace") << QByteArray("#SET A::B::C, 1\n") << QStringList{"A::B|C|A::B|C|1"}
                                      << QStringList{} << "";
    // An empty namespace is accepted as long as the separator is there; the row above, without a
    // separator, is an error.
    QTest::newRow("empty namespace") << QByteArray("#SET ::X, 1\n") << QStringList{"|X||X|1"} << QStringList{} << "";
    // Here the parameter may be given repeatedly: both lines make a record, although VALUE and
    // value are equal in upper case, where PAGESIZE above was refused.
    QTest::newRow("values repeat") << QByteArray("#SET IODEV::RAM::VALUE, 1, 2, 3\n#SET IODEV::RAM::value, 1, 2, 3\n")
                                   << QStringList{"IODEV::RAM|VALUE|IODEV::RAM|VALUE|1, 2, 3",
                                                  "IODEV::RAM|value|IODEV::RAM|VALUE|1, 2, 3"}
                                   << QStringList{} << "";
    // The value is kept as one text with apostrophe and brackets untouched; just the comment and
    // the blank before it are cut off.
    QTest::newRow("value unsplit") << QByteArray("#SET A::B, x'y[1] ; c\n") << QStringList{"A|B|A|B|x'y[1]"}
                                   << QStringList{} << "";
}

void TestAsmFeParse::setDirectives()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, records);
    QFETCH(QStringList, errors);
    QFETCH(QString, firstError);
    RunFixture f;
    QCOMPARE(parse(f, source), errors.isEmpty());
    QStringList got;
    for (Set* s = f.mod->setList()->first(); s; s = s->next) {
        got << QStringList{s->nameSpace, s->name, s->nameSpaceUpper, s->nameUpper, s->value}.join(QLatin1Char('|'));
        QCOMPARE(s->valueType, Set::valueUnset);
    }
    QCOMPARE(got, records);
    QCOMPARE(f.errorIds(), errors);
    // The error ids have been compared by now and QCOMPARE leaves the test on a mismatch, so a row
    // with a text has at least one error for first() to return.
    if (!firstError.isEmpty())
        QCOMPARE(f.msg.errors().first(), firstError);
}

// The column behaviour selects what a repeated #EQU does: 0 refuses it with an error, 1 replaces
// the value with a warning, 2 replaces it silently.
void TestAsmFeParse::equDirectives_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("records"); // ns|name|value|attr|range|line
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("twice, warn") << 1 << QByteArray("#EQU x, 5\n#EQU x, 6\n") << QStringList{"|x|6|||1"}
                                 << QStringList{"warnEquDuplicate"};
    QTest::newRow("twice, refuse") << 0 << QByteArray("#EQU x, 5\n#EQU x, 6\n") << QStringList{"|x|5|||0"}
                                   << QStringList{"errEquDuplicate"};
    // A replaced record keeps its place in the list: x still comes before y, although its line is
    // now 2.
    QTest::newRow("twice, silent") << 2 << QByteArray("#EQU x, 5\n#EQU y, 1\n#EQU x, 6\n")
                                   << QStringList{"|x|6|||2", "|y|1|||1"} << QStringList{};
    // The same name in another namespace is a different constant, so even with behaviour 1 no
    // warning appears.
    QTest::newRow("two namespaces") << 1 << QByteArray("#NAMESPACE A\n#EQU x, 5\n#ENDNAMESPACE\n#EQU x, 5\n")
                                    << QStringList{"A|x|5|||1", "|x|5|||3"} << QStringList{};
    // The attribute on the name is discarded without a message, unlike one on the value, which is
    // stored.
    QTest::newRow("attribute of name dropped") << 1 << QByteArray("#EQU x'ATTR, 5\n") << QStringList{"|x|5|||0"}
                                               << QStringList{};
    QTest::newRow("empty attribute") << 1 << QByteArray("#EQU x, 5'\n") << QStringList{"|x|5|||0"}
                                     << QStringList{"warnAttributeEmpty"};
    QTest::newRow("attribute and range") << 1 << QByteArray("#EQU x, \"ab\"[1]'utf-8\n")
                                         << QStringList{"|x|\"ab\"|utf-8|1|0"} << QStringList{};
    // The text after the first comma is taken whole, so "1, 2" is one value.
    QTest::newRow("third part") << 1 << QByteArray("#EQU x, 1, 2\n") << QStringList{"|x|1, 2|||0"}
                                << QStringList{};
    // An #EQU without arguments still makes a record, with an empty name and value, and the parser
    // stays silent.
    QTest::newRow("no arguments") << 1 << QByteArray("#EQU\n") << QStringList{"|||||0"} << QStringList{};
}

void TestAsmFeParse::equDirectives()
{
    QFETCH(int, behaviour);
    QFETCH(QByteArray, source);
    QFETCH(QStringList, records);
    QFETCH(QStringList, messages);
    RunFixture f;
    f.open({f.write(QStringLiteral("main.psm"), source)});
    // Has to be set before parseFiles, because duplicates are handled while the lines are being
    // read.
    f.mod->behaviorEqu = behaviour;
    // Just the refused duplicate makes parsing fail; warnings leave the result true.
    QCOMPARE(f.mod->parseFiles(), !messages.contains(QStringLiteral("errEquDuplicate")));
    QStringList got;
    for (Equ* e = f.mod->equList()->first(); e; e = e->next)
        got << QStringList{e->nameSpace, e->name, e->arg->name, e->argExt->attrName, e->argExt->rangeName,
                           QString::number(e->srcRef.lineNo)}
                   .join(QLatin1Char('|'));
    QCOMPARE(got, records);
    QCOMPARE(f.errorIds() + f.warningIds(), messages);
}

void TestAsmFeParse::namespaces()
{
    RunFixture f;
    // Namespaces nest like a stack: L is read inside A and B and gets A::B, M after one
    // #ENDNAMESPACE gets A, and N after all are closed gets the empty namespace.
    QVERIFY(parse(f, "#NAMESPACE A\n#NAMESPACE B\nL: NOP\n#ENDNAMESPACE\nM:\n#ENDNAMESPACE\n#ENDNAMESPACE\nN:\n"));
    QStringList got;
    for (Label* l = f.mod->labelList()->first(); l; l = l->next)
        got << l->nameSpace + QLatin1Char('/') + l->name;
    QCOMPARE(got, (QStringList{QStringLiteral("A::B/L"), QStringLiteral("A/M"), QStringLiteral("/N")}));
    QCOMPARE(f.mod->opcodeList()->first()->nameSpace, QStringLiteral("A::B"));
    QVERIFY(f.errorIds().isEmpty());

    // A second fixture keeps the expected error apart from the error-free run above. The comma
    // directly after the directive leaves the first argument empty, and that is the syntax error.
    RunFixture g;
    QVERIFY(!parse(g, "#NAMESPACE, nsA\n"));
    QCOMPARE(g.errorIds(), QStringList{QStringLiteral("errSyntax")});
}

void TestAsmFeParse::orgDirectives()
{
    RunFixture f;
    QVERIFY(parse(f, "#ORG ADDR, 0x10, 2 ; c\n#org MEMRANGE, PAGE1\n"));
    Org* o = f.mod->orgList()->first();
    // Proves that there are exactly two records before o->next is followed below. The first
    // argument becomes the name and the rest, commas included, the value.
    QVERIFY(o && o->next && !o->next->next);
    QCOMPARE(o->name, QStringLiteral("ADDR"));
    QCOMPARE(o->value, QStringLiteral("0x10, 2"));
    QCOMPARE(o->next->name, QStringLiteral("MEMRANGE"));
    QCOMPARE(o->next->srcRef.lineNo, 1);
}

void TestAsmFeParse::multipleFiles()
{
    RunFixture f;
    const QString a = f.write(QStringLiteral("a.psm"), "NOP\n\nl: ADD s0, 1\n");
    const QString b = f.write(QStringLiteral("b.psm"), "SUB\n#ELSE\nAND\n");
    const QString c = f.write(QStringLiteral("c.psm"), "OR\n");
    f.open({a, b, c});
    QVERIFY(!f.mod->parseFiles());
    QStringList refs;
    for (Opcode* oc = f.mod->opcodeList()->first(); oc; oc = oc->next)
        refs << QStringLiteral("%1:%2:%3:%4").arg(oc->name).arg(oc->srcRef.fileNo).arg(oc->srcRef.lineNo).arg(
            oc->srcRef.lineIndex);
    // The faulty file is read to its end; the file after it is not read.
    QCOMPARE(refs, (QStringList{"NOP:0:0:0", "ADD:0:2:2", "SUB:1:0:3", "AND:1:2:5"}));
    // The messages count files from 1, whereas srcRef counts from 0. There is no third message
    // because c.psm is never started.
    QCOMPARE(f.msg.infos(), (QStringList{QStringLiteral("Parsing file 1: ") + a, QStringLiteral("Parsing file 2: ") + b}));
    QCOMPARE(f.errorIds(), QStringList{QStringLiteral("errSetExpectIf")});
    // The error is the last entry. Its source link leads to b.psm with the zero-based line of the
    // #ELSE as fragment, and its help link ends in the error id.
    const FakeMsg::Entry err = f.msg.entries.last();
    QCOMPARE(err.srcUrl.path(), b);
    QCOMPARE(err.srcUrl.fragment(), QStringLiteral("1"));
    QCOMPARE(err.hlpUrl.fragment(), QStringLiteral("errSetExpectIf"));
}

// Both sources have three lines and leave one block open, so the fault can be noticed just at the
// end of the file.
void TestAsmFeParse::missingEndAtEndOfFile_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("error");
    QTest::newRow("endif") << QByteArray("#IFDEF X\nNOP\nADD\n") << "errSetExpectIfEndBeforeEof";
    QTest::newRow("endnamespace") << QByteArray("#NAMESPACE N\nNOP\nADD\n") << "errSetExpectNsEndBeforeEof";
}

void TestAsmFeParse::missingEndAtEndOfFile()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, error);
    RunFixture f;
    const QString first = f.write(QStringLiteral("a.psm"), source);
    const QString second = f.write(QStringLiteral("b.psm"), "OR\n");
    f.open({first, second});
    QVERIFY(!f.mod->parseFiles());
    QCOMPARE(f.errorIds(), QStringList{error});
    // The link names the line after the last one.
    QCOMPARE(f.msg.entries.last().srcUrl.fragment(), QStringLiteral("3"));
    QVERIFY(f.msg.entries.last().srcUrl.displayName().endsWith(QStringLiteral("#4")));
    // The second file is left unread after the error in the first.
    QVERIFY(!mnemonics(f.mod).contains(QStringLiteral("OR")));
}

void TestAsmFeParse::sourceEncoding_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("arg0");
    QTest::addColumn<QString>("arg1");
    QTest::newRow("utf-8") << QByteArray("X \"\xC3\xA4\", 1\n") << QString::fromUtf8("\"\xC3\xA4\"") << "1";
    // The byte E4 followed by a quote is not valid UTF-8, so the text is read as Latin-1 instead
    // and gives the same letter as the row above.
    QTest::newRow("not utf-8") << QByteArray("X \"\xE4\", 1\n") << QString::fromLatin1("\"\xE4\"") << "1";
    // The length 14 is given explicitly because the constructor would otherwise stop at the NUL
    // byte. The rest of that line is ignored, so the second operand is b.
    QTest::newRow("nul ends the line") << QByteArray("X a, b\0c, d\nY\n", 14) << "a" << "b";
    QTest::newRow("crlf") << QByteArray("X a, 1\r\n") << "a" << "1";
    QTest::newRow("crlf on every line") << QByteArray("; c\r\n\r\nX a, 1\r\nY\r\n") << "a" << "1";
    // The last line counts even without a line break.
    QTest::newRow("no line break at the end") << QByteArray("; c\nX a, 1") << "a" << "1";
    // A carriage return on its own ends no line: d still belongs to the comment and is no
    // instruction. Around the operands it is trimmed like a blank.
    QTest::newRow("lone cr is white space") << QByteArray("; c\rd\nX a\r,\r1\r\r\n") << "a" << "1";
}

void TestAsmFeParse::sourceEncoding()
{
    QFETCH(QByteArray, source);
    RunFixture f;
    QVERIFY(parse(f, source));
    Opcode* oc = f.mod->opcodeList()->first();
    QVERIFY(oc);
    // QTEST fetches the expected value from the named column itself, so these two columns need no
    // QFETCH.
    QTEST(oc->arg0->name, "arg0");
    QTEST(oc->arg1->name, "arg1");
}

// An empty project is a success: parsing returns true, records nothing and shows no message.
void TestAsmFeParse::noFiles()
{
    RunFixture f;
    f.open({});
    QVERIFY(f.mod->parseFiles());
    QCOMPARE(f.mod->opcodeList()->first(), nullptr);
    QVERIFY(f.msg.entries.isEmpty());
}

// Creates the application object and runs the slots. The generated moc code is included after it
// because the class is defined in this source file and has no header.
QTEST_MAIN(TestAsmFeParse)
#include "tst_asmfeparse.moc"
