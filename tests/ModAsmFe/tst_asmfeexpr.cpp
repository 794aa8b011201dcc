// Expressions and the argument checks.

#include "AsmFeRunFixture.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/SrcReference.h"

#include "TestSupport.h"

#include <QtTest>

using nsAsmFeTest::RunFixture;
using nsAsmFeTest::StubBackend;
using namespace nsModAsmFe;

// Each test function builds its own RunFixture, so messages and settings from one row can't leak
// into the next. The checks run directly on the front end object, without assembling a source
// file, and the outcome is read from the return value, the output argument and the message log.
class TestAsmFeExpr : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so the application setup exists
    // before a fixture is built.
    void initTestCase() { nsTestSupport::initApp(); }

    // Qt Test calls a slot with the suffix _data first and then runs the slot of the same name
    // once per row. The link is the name alone, so both must be renamed together.
    void isFormula_data();
    void isFormula();
    void expressions_data();
    void expressions();
    void deepNesting();
    void longExpressions_data();
    void longExpressions();
    void arguments_data();
    void arguments();
    void parentheses_data();
    void parentheses();
    void names();
    void signExtendedCharacter();
};

// Parentheses by themselves or a single '<' don't make a text a formula, while a doubled '<', a
// leading minus or '~' does.
void TestAsmFeExpr::isFormula_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("formula");
    QTest::newRow("number") << "12" << false;
    QTest::newRow("parentheses only") << "(12)" << false;
    QTest::newRow("single less") << "1<2" << false;
    QTest::newRow("shift") << "1<<2" << true;
    QTest::newRow("leading minus") << "-5" << true;
    QTest::newRow("modulo") << "7 % 2" << true;
    QTest::newRow("inversion") << "~0" << true;
}

void TestAsmFeExpr::isFormula()
{
    QFETCH(QString, text);
    RunFixture f;
    // QTEST compares with the named column of the current row, so that column needs no QFETCH.
    QTEST(f.mod->isFormula(text), "formula");
}

// Values are 32-bit patterns, so a negative result appears in two's complement: -5 is 0xFFFFFFFB.
// In rows that expect an error the value column is not compared.
void TestAsmFeExpr::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("error"); // message id; empty for success

    const QString ok;
    QTest::newRow("negative") << "-5" << 0xFFFFFFFBu << ok;
    // The second minus is a sign, giving 5 - (-3) = 8. The next row shows that a sign in front of
    // another sign, with no left operand, is refused.
    QTest::newRow("minus minus") << "5 - -3" << 8u << ok;
    QTest::newRow("minus minus alone") << "- -3" << 0u << "errSyntax";
    // Grouping from the left gives (8 - 2) - 1 = 5; from the right it would be 7. The shift row
    // works alike: (2 << 1) << 2 = 16, not 2 << 4 = 32.
    QTest::newRow("left assoc sub") << "8 - 2 - 1" << 5u << ok;
    QTest::newRow("left assoc shift") << "2 << 1 << 2" << 16u << ok;
    QTest::newRow("left assoc mod") << "7 % 4 % 3" << 0u << ok;
    // The remainder takes the sign of the dividend: -7 = -2 * 3 - 1, so the result is -1.
    QTest::newRow("negative mod") << "-7 % 3" << 0xFFFFFFFFu << ok;
    // The sign bit is shifted in, so -16 becomes -4; a logical shift would give 0x3FFFFFFC.
    QTest::newRow("arithmetic shift") << "-16 >> 2" << 0xFFFFFFFCu << ok;
    QTest::newRow("precedence") << "2 + 3 * 4" << 14u << ok;
    // Unlike in C, '*' binds tighter than '%': 10 % (4 * 2) = 2, where C would give (10 % 4) * 2 =
    // 4.
    QTest::newRow("mod below mult") << "10 % 4 * 2" << 2u << ok;
    // '|' binds tighter than '^', the reverse of C: (1 | 2) ^ 3 = 0, whereas C would give 1 | (2 ^
    // 3) = 1.
    QTest::newRow("or before xor") << "1 | 2 ^ 3" << 0u << ok;
    // With the operators swapped, 1 ^ (2 | 3) = 2; plain left to right would give 3.
    QTest::newRow("xor after or") << "1 ^ 2 | 3" << 2u << ok;
    // A number next to a group multiplies it, on either side: 2 * 4 = 8 here and 4 * 2 = 8 in the
    // next row.
    QTest::newRow("operand before group") << "2(3+1)" << 8u << ok;
    QTest::newRow("operand after group") << "(3+1)2" << 8u << ok;
    // Two adjacent groups are not multiplied: the expected result is 1, not 1 * 2 = 2.
    QTest::newRow("two groups") << "(1)(2)" << 1u << ok;
    QTest::newRow("blanks inside shift") << "1 < < 3" << 8u << ok;
    QTest::newRow("single less") << "1 < 3" << 0u << "errSyntax";
    // The shift count is taken modulo 32, so 32 shifts by 0. In C++ a shift of a 32-bit value by
    // 32 is undefined.
    QTest::newRow("shift modulo 32") << "1 << 32" << 1u << ok;
    QTest::newRow("invert zero") << "~0" << 0xFFFFFFFFu << ok;
    // ~5 is -6, and 1 - 6 = -5.
    QTest::newRow("invert operand") << "1 + ~ 5" << 0xFFFFFFFBu << ok;
    QTest::newRow("two inversions") << "~~1" << 0u << "errSyntax";
    // A '%' directly behind an operand is not taken as the modulo operator; the blank in the next
    // row makes it one.
    QTest::newRow("percent after operand") << "7%3" << 0u << "errSyntax";
    QTest::newRow("percent after blank") << "7 %3" << 1u << ok;
    QTest::newRow("missing close") << "(1+2" << 0u << "errMissingParentheseClose";
    QTest::newRow("missing open") << "1+2)" << 0u << "errMissingParentheseOpen";
    // The counts match, but the first ')' has no '(' before it, so comparing totals would not be
    // enough.
    QTest::newRow("balanced but wrong order") << "1) + (2" << 0u << "errMissingParentheseOpen";
    QTest::newRow("register") << "s0 + 1" << 0u << "errExprNonNumericTerm";
    QTest::newRow("two operands") << "1 2 + 3" << 0u << "errSyntax";
    QTest::newRow("operator without operand") << "1 +" << 0u << "errSyntax";
    // The prefix b marks a binary number: 0x10 | 3 = 0x13.
    QTest::newRow("hex and binary") << "0x10 | b11" << 0x13u << ok;
    // Decisions of the expression issue.
    QTest::newRow("minus after group is binary") << "(2+3) - 1" << 4u << ok;
    // The minus behind ')' subtracts: 256 - 1 = 255. Read as a sign, it would leave two operands
    // without an operator.
    QTest::newRow("mask") << "(1 << 8) - 1" << 255u << ok;
    QTest::newRow("negated group") << "-(2+3)" << 0xFFFFFFFBu << ok;
    // ~5 is -6, and its negation is 6, so a sign may precede an inversion although two inversions
    // in a row are refused.
    QTest::newRow("negated inversion") << "-~5" << 6u << ok;
    QTest::newRow("negated group times") << "2 * -(3)" << 0xFFFFFFFAu << ok;
    QTest::newRow("division by zero") << "1 / 0" << 0u << "errExprDivByZero";
    QTest::newRow("modulo by zero") << "1 % 0" << 0u << "errExprDivByZero";
    // The true quotient 2147483648 does not fit a signed 32-bit integer, and the plain C++
    // division is undefined. The expected result wraps to the same bit pattern, and the remainder
    // in the next row is 0.
    QTest::newRow("most negative by -1") << "0x80000000 / -1" << 0x80000000u << ok;
    QTest::newRow("most negative mod -1") << "0x80000000 % -1" << 0u << ok;
    QTest::newRow("wrapping sum") << "0x7FFFFFFF + 1" << 0x80000000u << ok;
    // The product is 2^32, whose low 32 bits are 0. Overflow of sums and products wraps without a
    // message.
    QTest::newRow("wrapping product") << "0x10000 * 0x10000" << 0u << ok;
    // Division rounds towards zero: -3, not -4.
    QTest::newRow("truncating division") << "-7 / 2" << 0xFFFFFFFDu << ok;
    QTest::newRow("empty parentheses") << "1 + ()" << 0u << "errExprEmptyParentheses";
    QTest::newRow("literal too large") << "99999999999 + 1" << 0u << "errExpectNumeric";
    // The digits without the sign are 2^63, one more than the largest signed 64-bit value.
    // Negating the 64-bit minimum would overflow, so this literal has to be refused as a term of
    // its own and inside a sum.
    QTest::newRow("64-bit minimum literal") << "-9223372036854775808" << 0u << "errExpectNumeric";
    QTest::newRow("64-bit minimum literal in sum") << "1 + -9223372036854775808" << 0u << "errExpectNumeric";
}

void TestAsmFeExpr::expressions()
{
    QFETCH(QString, text);
    QFETCH(uint, value);
    QFETCH(QString, error);
    RunFixture f;
    f.open({});
    SrcReference ref{0, 4, 4};
    QString ns;
    // A marker value that shows whether a failing formula() wrote to its output.
    unsigned int result = 0xDEADBEEF;
    const bool ok = f.mod->formula(&ref, ns, text, &result);
    // Success and an error id exclude each other: a row succeeds exactly when its error column is
    // empty.
    QCOMPARE(ok, error.isEmpty());
    if (ok) {
        QCOMPARE(result, value);
        QVERIFY(f.msg.entries.isEmpty());
    } else {
        QCOMPARE(result, 0xDEADBEEFu); // left as it was
        // Compares the whole list, so a second error caused by the first one would fail the test
        // too.
        QCOMPARE(f.errorIds(), QStringList{error});
    }
}

// Pins the nesting bound from both sides: 300 levels must be refused with an ordinary syntax
// error, and 200 levels must still work.
void TestAsmFeExpr::deepNesting()
{
    RunFixture f;
    f.open({});
    SrcReference ref{0, 0, 0};
    QString ns;
    unsigned int result = 0;
    QString deep = QString(300, QLatin1Char('(')) + QStringLiteral("1") + QString(300, QLatin1Char(')'));
    QVERIFY(!f.mod->formula(&ref, ns, deep, &result));
    QCOMPARE(f.errorIds(), QStringList{QStringLiteral("errSyntax")});
    f.msg.entries.clear();
    // The sign sits in the innermost group, so -1 must come through 200 closings unchanged as
    // 0xFFFFFFFF.
    QString fine = QString(200, QLatin1Char('(')) + QStringLiteral("-1") + QString(200, QLatin1Char(')'));
    QVERIFY(f.mod->formula(&ref, ns, fine, &result));
    QCOMPARE(result, 0xFFFFFFFFu);
}

// Length must not be bounded the way nesting is. These rows have tens of thousands of terms but
// few levels of parentheses, so a solution that recursed once per term could exhaust the stack.
void TestAsmFeExpr::longExpressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("value");

    const auto repeat = [](const QString& part, int times) {
        QString out;
        // One allocation instead of repeated growth; the texts reach hundreds of thousands of
        // characters.
        out.reserve(part.size() * times);
        for (int i = 0; i < times; ++i)
            out += part;
        return out;
    };
    QTest::newRow("100000 terms") << QStringLiteral("1") + repeat(QStringLiteral("+1"), 99999) << 100000u;
    // Left to right: a right-to-left reduction would alternate the signs.
    QTest::newRow("long difference") << QStringLiteral("100000") + repeat(QStringLiteral(" - 1"), 99999) << 1u;
    // Each repetition adds 2 * 3 - 5 = 1, so 33333 repetitions give 33333 only if the product is
    // formed before the sum.
    QTest::newRow("products inside a long sum") << QStringLiteral("0") + repeat(QStringLiteral("+2*3-5"), 33333)
                                                << 33333u;
    // 20000 groups of 2 make 40000, doubled to 80000. The 0 supplies the operand that the last '+'
    // needs.
    QTest::newRow("long sum in groups") << QStringLiteral("(((") + repeat(QStringLiteral("(1+1)+"), 20000)
                                               + QStringLiteral("0)))*2")
                                        << 80000u;
    // ~0 is -1, so the sum is -50000, or 0x100000000 - 0xC350 = 0xFFFF3CB0.
    QTest::newRow("long sum of inversions") << QStringLiteral("0") + repeat(QStringLiteral("+~0"), 50000)
                                            << 0xFFFF3CB0u;
}

void TestAsmFeExpr::longExpressions()
{
    QFETCH(QString, text);
    RunFixture f;
    f.open({});
    SrcReference ref{0, 0, 0};
    QString ns;
    unsigned int result = 0;
    QVERIFY(f.mod->formula(&ref, ns, text, &result));
    QTEST(result, "value");
    QVERIFY(f.msg.entries.isEmpty());
}

// The check column picks the method to call, type is the integer value of Arg's type, and messages
// lists error ids before warning ids. The value column counts only for numbers, registers and
// banks.
void TestAsmFeExpr::arguments_data()
{
    QTest::addColumn<QString>("check"); // num, reg, bank, z, str, keep
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("attr");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("charsetBehaviour");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    QTest::newRow("2BE") << "num" << "0x1234" << "2BE" << "" << 1 << true << 2 << 0x3412 << none;
    // The low 16 bits 0x2345 are kept and their bytes swapped to 0x4523; the lost digit causes the
    // warning.
    QTest::newRow("2BE truncates") << "num" << "0x12345" << "2BE" << "" << 1 << true << 2 << 0x4523
                                   << QStringList{"warnNumericTruncated"};
    QTest::newRow("4BE") << "num" << "0x12" << "4BE" << "" << 1 << true << 2 << 0x12000000 << none;
    // Although -1 has 32 set bits, cutting it to 0xFFFF loses no information and gives no warning.
    // The lower-case attribute also shows that case is ignored.
    QTest::newRow("negative 2BE") << "num" << "-1" << "2be" << "" << 1 << true << 2 << 0xFFFF << none;
    QTest::newRow("3BE") << "num" << "1" << "3BE" << "" << 1 << false << 2 << 1
                         << QStringList{"errUnsupportedAttribute"};
    // Bits 15 down to 8 of 0xABCD are 0xAB. A single number picks one bit: bit 3 of 0xD (binary
    // 1101) is 1.
    QTest::newRow("range bits") << "num" << "0xABCD" << "" << "15:8" << 1 << true << 2 << 0xAB << none;
    QTest::newRow("range bit") << "num" << "0xABCD" << "" << "3" << 1 << true << 2 << 1 << none;
    // On a bad range the argument keeps the number already parsed, so a failed check may still
    // have changed arg.
    QTest::newRow("range invalid") << "num" << "0xABCD" << "" << "x:y" << 1 << false << 2 << 0xABCD
                                   << QStringList{"errIvldRange"};
    QTest::newRow("range bound too large") << "num" << "5" << "" << "99999999999:0" << 1 << false << 2 << 5
                                           << QStringList{"errIvldRange"};
    QTest::newRow("literal too large") << "num" << "0x100000000" << "" << "" << 1 << false << 0 << 0
                                       << QStringList{"errExpectNumeric"};
    // The register digit is hexadecimal: A is 10.
    QTest::newRow("register") << "reg" << "sA" << "" << "" << 1 << true << 5 << 10 << none;
    QTest::newRow("register with range") << "reg" << "s1" << "" << "1" << 1 << false << 5 << 1
                                         << QStringList{"errUnsupportedRange"};
    QTest::newRow("register with attribute") << "reg" << "s1" << "x" << "" << 1 << false << 5 << 1
                                             << QStringList{"errUnsupportedAttribute"};
    QTest::newRow("bank") << "bank" << "B" << "" << "" << 1 << true << 7 << 1 << none;
    QTest::newRow("flag with range") << "z" << "Z" << "" << "0" << 1 << false << 8 << 0
                                     << QStringList{"errUnsupportedRange"};
    // The charset behaviour decides how a character without a charset attribute is treated: 1
    // converts it with a warning, 2 converts it silently, 0 refuses it.
    QTest::newRow("one character") << "str" << "\"A\"" << "" << "" << 1 << true << 2 << 65
                                   << QStringList{"warnStrUsingDefaultCharset"};
    QTest::newRow("one character silent") << "str" << "\"A\"" << "" << "" << 2 << true << 2 << 65 << none;
    QTest::newRow("no charset allowed") << "str" << "\"A\"" << "" << "" << 0 << false << 3 << 0
                                        << QStringList{"errStrNoCharset"};
    QTest::newRow("two characters") << "str" << "\"AB\"" << "" << "" << 2 << false << 4 << 0
                                    << QStringList{"errStrIvldCharCnt"};
    // The index starts at 0, so 1 picks 'B' (66) and 2 is already past the end.
    QTest::newRow("index 1") << "str" << "\"AB\"" << "" << "1" << 2 << true << 2 << 66 << none;
    QTest::newRow("index 2") << "str" << "\"AB\"" << "" << "2" << 2 << false << 4 << 0
                             << QStringList{"errStrRangeExceedLen"};
    QTest::newRow("index negative") << "str" << "\"AB\"" << "" << "-1" << 2 << false << 4 << 0
                                    << QStringList{"errStrRangeExceedLen"};
    QTest::newRow("index pair") << "str" << "\"AB\"" << "" << "0:1" << 2 << false << 4 << 0
                                << QStringList{"errExpectNumeric"};
    QTest::newRow("length") << "str" << "\"AB\"" << "len" << "" << 2 << true << 2 << 2 << none;
    // The length counts encoded bytes, not characters: this single letter takes two bytes in
    // UTF-8.
    QTest::newRow("length utf-8 bytes") << "str" << QString::fromUtf8("\"\xC3\xA4\"") << "LEN" << "" << 2 << true
                                        << 2 << 2 << none;
    QTest::newRow("length refused") << "str" << "\"AB\"" << "LEN" << "" << 0 << false << 3 << 0
                                    << QStringList{"errStrNoCharset"};
    QTest::newRow("attribute and range") << "str" << "\"AB\"" << "LEN" << "1" << 2 << false << 4 << 0
                                         << QStringList{"errStrAttrRangeConflict"};
    // A charset named at the argument is accepted even with behaviour 0, which refuses only the
    // default charset.
    QTest::newRow("charset attribute kept encoded") << "str" << "\"A\"" << "ISO-8859-1" << "" << 0 << true << 4
                                                    << 0 << none;
    QTest::newRow("charset attribute with range") << "str" << QString::fromUtf8("\"\xC3\xA4\"") << "ISO-8859-1"
                                                  << "0" << 0 << false << 4 << 0
                                                  << QStringList{"errStrAttrRangeConflict"};
    // One letter, but two encoded bytes, so it can't become a single number.
    // signExtendedCharacter() covers the same letter in a one-byte charset.
    QTest::newRow("high character") << "str" << QString::fromUtf8("\"\xC3\xA4\"") << "" << "" << 2 << false << 4
                                    << 0 << QStringList{"errStrIvldCharCnt"};
    QTest::newRow("other attribute") << "str" << "\"A\"" << "FOO" << "" << 2 << false << 4 << 0
                                     << QStringList{"errUnsupportedAttribute"};
    QTest::newRow("empty string") << "str" << "\"\"" << "" << "" << 2 << false << 3 << 0
                                  << QStringList{"errStrEmpty"};
    QTest::newRow("escaped quote") << "str" << "\"\\\"\"" << "" << "" << 2 << true << 2 << 34 << none;
    // With the keep flag a string of several characters passes unconverted and needs no charset;
    // LEN in the next row still turns it into a number.
    QTest::newRow("kept whole") << "keep" << "\"AB\"" << "" << "" << 0 << true << 3 << 0 << none;
    QTest::newRow("kept, length") << "keep" << "\"AB\"" << "LEN" << "" << 2 << true << 2 << 2 << none;
}

void TestAsmFeExpr::arguments()
{
    QFETCH(QString, check);
    QFETCH(QString, text);
    QFETCH(QString, attr);
    QFETCH(QString, range);
    QFETCH(int, charsetBehaviour);
    QFETCH(bool, ok);
    QFETCH(int, type);
    QFETCH(int, value);
    QFETCH(QStringList, messages);

    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.open({});
    // Assigned after open(), so the row's value is the one in force when the check runs.
    f.mod->behaviorCharset = charsetBehaviour;
    SrcReference ref{0, 0, 0};
    Arg arg;
    arg.name = arg.dispName = text;
    ArgExt ext;
    ext.attrName = attr;
    // The checks are called without the parser, so the upper-case copy of the attribute must be
    // filled in here.
    ext.attrNameUpper = attr.toUpper();
    ext.rangeName = range;
    bool result = false;
    // The last branch serves both "str" and "keep"; they differ only in the final flag.
    if (check == QLatin1String("num"))
        result = f.mod->syntacticsCheckArgNumeric(&ref, &arg, &ext);
    else if (check == QLatin1String("reg"))
        result = f.mod->syntacticsCheckArgReg(&ref, &arg, &ext);
    else if (check == QLatin1String("bank"))
        result = f.mod->syntacticsCheckArgBankName(&ref, &arg, &ext);
    else if (check == QLatin1String("z"))
        result = f.mod->syntacticsCheckArgType(&ref, &arg, &ext, Arg::flagZ);
    else
        result = f.mod->syntacticsCheckArgString(&ref, &arg, &ext, check == QLatin1String("keep"));
    QCOMPARE(result, ok);
    QCOMPARE(int(arg.type), type);
    if (type == Arg::numeric || type == Arg::reg || type == Arg::regBank)
        QCOMPARE(arg.iValue, value);
    // Errors come first whatever the order of reporting, so the rows must list them that way.
    QCOMPARE(f.errorIds() + f.warningIds(), messages);
    // Each message must also point to a source location.
    for (const FakeMsg::Entry& e : f.msg.entries)
        QVERIFY(!e.srcUrl.isEmpty());
}

// In bits, 1 stands for a removed '(' and 2 for a removed ')', so a pair gives 3. Blanks inside
// the pair go too, but parentheses around an expression stay because they belong to it.
void TestAsmFeExpr::parentheses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("bits");
    QTest::newRow("both") << "( s0 )" << "s0" << 3u;
    QTest::newRow("open only") << "(s0" << "s0" << 1u;
    QTest::newRow("close only") << "s1)" << "s1" << 2u;
    QTest::newRow("expression kept") << "(1+2)" << "(1+2)" << 0u;
    QTest::newRow("none") << "x" << "x" << 0u;
}

void TestAsmFeExpr::parentheses()
{
    QFETCH(QString, text);
    RunFixture f;
    Arg arg;
    arg.name = text;
    ArgExt ext;
    f.mod->syntacticsSetArgParentheses(&arg, &ext);
    QTEST(arg.name, "name");
    QTEST(uint(ext.parentheses), "bits");
}

void TestAsmFeExpr::names()
{
    QVERIFY(ModAsmFe::isValidName(QStringLiteral("a_Z09")));
    // An empty name holds no forbidden character and passes, so callers that need a name must test
    // for emptiness themselves.
    QVERIFY(ModAsmFe::isValidName(QString()));
    QVERIFY(!ModAsmFe::isValidName(QStringLiteral("a-b")));
    QVERIFY(!ModAsmFe::isValidName(QString::fromUtf8("\xC3\xA4")));
    QVERIFY(ModAsmFe::isString(QStringLiteral("\"x\"")));
    // A lone quote can't be both the opening and the closing one.
    QVERIFY(!ModAsmFe::isString(QStringLiteral("\"")));
    QCOMPARE(ModAsmFe::toString(QStringLiteral("\"a\\\"b\"")), QStringLiteral("a\"b"));
}

// In ISO-8859-1 the letter is the single byte 0xE4. It is widened as a signed char, so the number
// is -28 (0xFFFFFFE4) and not 228.
void TestAsmFeExpr::signExtendedCharacter()
{
    RunFixture f;
    f.open({});
    f.mod->setupDefaultCodec(QStringLiteral("ISO-8859-1"));
    // Lets the default charset set above be used without a warning.
    f.mod->behaviorCharset = 2;
    SrcReference ref{0, 0, 0};
    Arg arg;
    arg.name = QString::fromUtf8("\"\xC3\xA4\"");
    ArgExt ext;
    QVERIFY(f.mod->syntacticsCheckArgString(&ref, &arg, &ext, false));
    QCOMPARE(arg.type, Arg::numeric);
    QCOMPARE(arg.iValue, int(0xFFFFFFE4));
}

// The class is declared in a .cpp file, so the moc output has to be included behind it or its
// meta-object would be undefined at link time.
QTEST_MAIN(TestAsmFeExpr)
#include "tst_asmfeexpr.moc"
