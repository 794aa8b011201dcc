/*
 * Checks how argument texts become numbers, namespace and name pairs, and bit ranges, by calling
 * the argument parser directly without a project. Before each row a new parser is wired through a
 * message handler to a fake message sink, so a test can compare both the result and the messages
 * it caused. Tables fix single cases and limits, while two exhaustive tests compare the parser
 * with regular expressions over all short texts of a small alphabet. The outputs are passed by
 * pointer, and the tests preset them to see whether they were written or left alone.
 */
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/AsmFeParseArg.h"

#include "FakeMsg.h"

#include <QtTest>

using nsModAsmFe::AsmFeFileHndlr;
using nsModAsmFe::AsmFeMsgHndlr;
using nsModAsmFe::AsmFeParseArg;

class TestAsmFeParseArg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void literals_data();
    void literals();
    void notNumbers_data();
    void notNumbers();
    void literalFormsFollowPatterns();
    void splitNamespace_data();
    void splitNamespace();
    void splitNamespaceFollowsPattern();
    void ranges_data();
    void ranges();
    void refusedRanges_data();
    void refusedRanges();

private:
    // Created in init and deleted in cleanup, which Qt Test calls around each test function and
    // each data row. Every row therefore starts with an empty message list.
    FakeMsg* msg = nullptr;
    AsmFeFileHndlr* files = nullptr;
    AsmFeMsgHndlr* hndlr = nullptr;
    AsmFeParseArg* parser = nullptr;
};

// The order follows the dependencies: the message handler needs the file handler, and the parser
// needs the message handler. Registering the handler with msg comes before the parser is used, so
// that its reports arrive there.
void TestAsmFeParseArg::init()
{
    msg = new FakeMsg;
    files = new AsmFeFileHndlr;
    hndlr = new AsmFeMsgHndlr(files);
    msg->registerPlugin(static_cast<ModMsgPluginIf*>(hndlr));
    parser = new AsmFeParseArg(hndlr);
}

// The parser goes before the handler it was given, and the handler before the file handler. The
// sink is deleted last and outlives the plugin registered with it.
void TestAsmFeParseArg::cleanup()
{
    delete parser;
    delete hndlr;
    delete files;
    delete msg;
}

// Texts isNumeric accepts: their value, and the message toNumeric shows.
void TestAsmFeParseArg::literals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("error");

    const QString none;
    const QString overflow = QStringLiteral("Expecting numeric value as argument: %1");
    QTest::newRow("hex") << "0x1F" << 31 << none;
    QTest::newRow("hex upper prefix mixed digits") << "0X1f" << 31 << none;
    QTest::newRow("decimal") << "31" << 31 << none;
    QTest::newRow("octal") << "\\37" << 31 << none;
    QTest::newRow("binary") << "b11111" << 31 << none;
    QTest::newRow("binary upper") << "B11111" << 31 << none;
    QTest::newRow("decimal prefix") << "0d15" << 15 << none;
    QTest::newRow("decimal prefix upper") << "0D015" << 15 << none;
    QTest::newRow("octal prefix") << "0o17" << 15 << none;
    QTest::newRow("octal prefix upper") << "0O17" << 15 << none;
    // A leading zero does not mean octal; that takes a backslash or the prefix 0o.
    QTest::newRow("leading zero is decimal") << "007" << 7 << none;
    QTest::newRow("negative hex") << "-0x10" << -16 << none;
    QTest::newRow("plus decimal") << "+12" << 12 << none;
    QTest::newRow("negative binary") << "-b101" << -5 << none;
    QTest::newRow("negative octal") << "-\\17" << -15 << none;
    QTest::newRow("negative decimal prefix") << "-0d20" << -20 << none;
    QTest::newRow("int max") << "2147483647" << 2147483647 << none;
    QTest::newRow("int min") << "-2147483648" << int(-2147483647 - 1) << none;
    // Hex, octal and binary literals may fill all 32 bits and are taken as a bit pattern, so
    // 0xFFFFFFFF is -1. Decimal literals have to fit a signed int, which is why 2147483648 is
    // refused below.
    QTest::newRow("hex pattern max") << "0xFFFFFFFF" << -1 << none;
    QTest::newRow("hex pattern sign bit") << "0x80000000" << int(-2147483647 - 1) << none;
    // The sign is applied to the pattern: 0xFFFFFFFF reads as -1, and negated that is 1.
    QTest::newRow("negated hex pattern") << "-0xFFFFFFFF" << 1 << none;
    QTest::newRow("octal pattern max") << "\\37777777777" << -1 << none;
    QTest::newRow("binary pattern 32 bits") << "b10000000000000000000000000000001" << int(0x80000001u) << none;
    QTest::newRow("decimal above int") << "2147483648" << 0 << overflow.arg("2147483648");
    QTest::newRow("decimal below int") << "-2147483649" << 0 << overflow.arg("-2147483649");
    QTest::newRow("decimal prefix above int") << "0d2147483648" << 0 << overflow.arg("0d2147483648");
    // One bit more than 32 is refused, not cut off: 0x100000000 would otherwise become 0.
    QTest::newRow("hex above 32 bits") << "0x100000000" << 0 << overflow.arg("0x100000000");
    QTest::newRow("octal above 32 bits") << "\\40000000000" << 0 << overflow.arg("\\40000000000");
    QTest::newRow("binary above 32 bits") << "b100000000000000000000000000000000" << 0
                                          << overflow.arg("b100000000000000000000000000000000");
    QTest::newRow("very long decimal") << "123456789012345678901234567890" << 0
                                       << overflow.arg("123456789012345678901234567890");
    // Magnitudes whose negation overflows 64 bits are refused before they are negated.
    QTest::newRow("negated 64-bit minimum") << "-9223372036854775808" << 0 << overflow.arg("-9223372036854775808");
    QTest::newRow("negated 64-bit all ones") << "-18446744073709551615" << 0
                                             << overflow.arg("-18446744073709551615");
    // isNumeric lets any number of leading signs pass, but the conversion takes one at most. This
    // is why a caller has to look at ok even after isNumeric returned true.
    QTest::newRow("two signs") << "+-5" << 0 << overflow.arg("+-5");
    QTest::newRow("two signs binary") << "--b1" << 0 << overflow.arg("--b1");
}

void TestAsmFeParseArg::literals()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(QString, error);
    QVERIFY(parser->isNumeric(text));
    QVERIFY(msg->entries.isEmpty());
    // Preset to the opposite of the expected result, so the comparison below fails if toNumeric
    // does not write it.
    bool ok = !error.isEmpty();
    QCOMPARE(parser->toNumeric(text, &ok), value);
    // A literal that does not convert is no value, even though it reads as 0.
    QCOMPARE(ok, error.isEmpty());
    if (error.isEmpty()) {
        QVERIFY(msg->entries.isEmpty());
    } else {
        QCOMPARE(msg->errors(), QStringList{error});
        QCOMPARE(msg->entries.first().hlpUrl.fragment(), QStringLiteral("errExpectNumeric"));
    }
}

// Texts isNumeric refuses: what toNumeric makes of them anyway.
void TestAsmFeParseArg::notNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reported");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("signs only") << "+-" << false;
    QTest::newRow("bare 0x") << "0x" << false;
    QTest::newRow("octal with 8") << "\\18" << false;
    QTest::newRow("bare b") << "b" << false;
    // Blanks are not trimmed here, neither inside nor at the ends, so a caller has to pass trimmed
    // text.
    QTest::newRow("blank inside") << "1 0" << true;
    QTest::newRow("blank at end") << "10 " << true;
    QTest::newRow("blank at start") << " 10" << true;
    QTest::newRow("binary digit 2") << "b102" << true;
    QTest::newRow("octal prefix with 8") << "0o18" << true;
    QTest::newRow("hex digit g") << "0x1G" << true;
    QTest::newRow("label") << "loop" << true;
    QTest::newRow("bare 0d") << "0d" << true;
    // Binary is written with b alone; the prefix 0b is not a form of its own.
    QTest::newRow("0b is no binary") << "0b101" << true;
}

void TestAsmFeParseArg::notNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, reported);
    QVERIFY(!parser->isNumeric(text));
    bool ok = true;
    QCOMPARE(parser->toNumeric(text, &ok), 0);
    QVERIFY(!ok);
    if (reported) {
        QCOMPARE(msg->errors(), QStringList{QStringLiteral("Expecting argument.")});
        // toNumeric was given no source position, so the message carries no source link.
        QVERIFY(msg->entries.first().srcUrl.isEmpty());
    } else {
        QVERIFY(msg->entries.isEmpty());
    }
}

void TestAsmFeParseArg::splitNamespace_data()
{
    QTest::addColumn<QString>("arg");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nameSpace");
    QTest::newRow("simple") << "ns::x" << true << "x" << "ns";
    QTest::newRow("last separator") << "A::B::C" << true << "C" << "A::B";
    QTest::newRow("empty namespace") << "::C" << true << "C" << "";
    QTest::newRow("empty name") << "A::" << true << "" << "A";
    // Without a split both outputs stay as they were: the argument keeps its text and the
    // namespace its preset value old.
    QTest::newRow("no separator") << "loop" << false << "loop" << "old";
    // White space before the separator prevents the split, whereas the next row shows that it is
    // allowed in the name behind it.
    QTest::newRow("blank before separator") << "a b::c" << false << "a b::c" << "old";
    QTest::newRow("blank in name") << "a::b c" << true << "b c" << "a";
}

void TestAsmFeParseArg::splitNamespace()
{
    QFETCH(QString, arg);
    QFETCH(bool, split);
    QFETCH(QString, name);
    QFETCH(QString, nameSpace);
    QString ns = QStringLiteral("old");
    // The argument is input and output at once: on success it is shortened to the name and the
    // namespace is stored in ns.
    QCOMPARE(parser->splitNsFromArg(&arg, &ns), split);
    QCOMPARE(arg, name);
    QCOMPARE(ns, nameSpace);
}

// A range is upper:lower or a single bit. Bits above upper are cleared and the value is then
// shifted down by lower: for 11:4, 0x1AB stays 0x1AB and becomes 0x1A.
void TestAsmFeParseArg::ranges_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<uint>("value");
    QTest::addColumn<uint>("result");
    QTest::newRow("low byte") << "7:0" << 0x1ABu << 0xABu;
    QTest::newRow("middle") << "11:4" << 0x1ABu << 0x1Au;
    QTest::newRow("single bit") << "8" << 0x1ABu << 1u;
    QTest::newRow("blanks around colon") << "7 : 4" << 0x1ABu << 0xAu;
    // With upper 0 just bit 0 is kept, and shifting that down by 4 leaves 0.
    QTest::newRow("upper zero keeps bit 0") << "0:4" << 0x1ABu << 0u;
    QTest::newRow("hex indices") << "0x7:0x4" << 0x1ABu << 0xAu;
    QTest::newRow("all bits") << "31:0" << 0xDEADBEEFu << 0xDEADBEEFu;
    // The shift is a signed one: 0x80000000 moved down by 28 is filled with ones from the left and
    // gives 0xFFFFFFF8, not 8.
    QTest::newRow("sign filled") << "31:28" << 0x80000000u << 0xFFFFFFF8u;
    QTest::newRow("upper beyond 31") << "40:0" << 0x12345678u << 0x12345678u;
    // The shift distance counts modulo 32, so a lower bound of 32 shifts by 0 and the value is
    // unchanged.
    QTest::newRow("shift modulo 32") << "31:32" << 0x12345678u << 0x12345678u;
    QTest::newRow("negative upper keeps bit 0") << "-3:0" << 0x3u << 1u;
}

void TestAsmFeParseArg::ranges()
{
    QFETCH(QString, range);
    QFETCH(uint, value);
    QFETCH(uint, result);
    unsigned int v = value;
    QVERIFY(parser->extractRangeFromNumeric(range, &v));
    QCOMPARE(v, result);
    QVERIFY(msg->entries.isEmpty());
}

void TestAsmFeParseArg::refusedRanges_data()
{
    QTest::addColumn<QString>("range");
    QTest::newRow("lower not numeric") << "7:x";
    QTest::newRow("names") << "hi:lo";
    QTest::newRow("empty") << "";
    QTest::newRow("missing lower") << "7:";
    QTest::newRow("three parts") << "7:4:0";
    // Bounds that look like numbers but do not convert.
    QTest::newRow("upper too large") << "99999999999:0";
    QTest::newRow("lower too large") << "7:99999999999";
    QTest::newRow("single too large") << "99999999999";
    // Passes isNumeric but fails to convert, so the range test has to rely on the conversion
    // result as well.
    QTest::newRow("two signs") << "+-1:0";
}

void TestAsmFeParseArg::refusedRanges()
{
    QFETCH(QString, range);
    unsigned int v = 0x1AB;
    QVERIFY(!parser->extractRangeFromNumeric(range, &v));
    QCOMPARE(v, 0x1ABu);
    // The caller reports the range; the parser adds nothing.
    QVERIFY(msg->entries.isEmpty());
}

// The literal forms are matched by hand; every short text over the characters
// that matter gets the form the literal patterns give it.
void TestAsmFeParseArg::literalFormsFollowPatterns()
{
    // The position in this list is the number of the form and the index into prefix and base
    // below, so the three have to be kept in the same order.
    const QStringList patterns{"^[+-]*0[xX][0-9a-fA-F]+$", "^[+-]*[0-9]+$", "^[+-]*0[dD][0-9]+$",
                               "^[+-]*\\\\[0-7]+$",      "^[+-]*0[oO][0-7]+$", "^[+-]*[bB][01]+$"};
    QVector<QRegExp> forms;
    for (const QString& p : patterns)
        forms << QRegExp(p);
    // Holds signs, digits inside and outside the octal and binary sets, the prefix letters in both
    // cases, and a letter outside hex. The last character, U+0663, is a digit in Unicode but must
    // not pass as one here.
    const QString alphabet = QStringLiteral("+-0189xXdDoObBfG\\ \u0663");
    QStringList texts{QString()};
    // Each round extends the texts of the previous length by every character. With 19 characters
    // and up to length 4 that makes 137561 texts, the empty one included.
    for (int len = 1; len <= 4; ++len) {
        QStringList longer;
        for (const QString& t : texts)
            if (t.size() == len - 1)
                for (QChar c : alphabet)
                    longer << t + c;
        texts += longer;
    }
    texts << QStringLiteral("0x1234567890abcdefABCDEF") << QStringLiteral("--+\\777") << QStringLiteral("b0101x");
    for (const QString& t : texts) {
        int expected = -1;
        for (int i = 0; i < forms.size() && expected < 0; ++i)
            if (forms[i].exactMatch(t))
                expected = i;
        QString text = t;
        QCOMPARE(parser->isNumeric(text), expected >= 0);
        // The form decides base and prefix: the value shows it (one sign at most, small values).
        const int signs = t.size() - QString(t).remove(QRegExp(QStringLiteral("^[+-]+"))).size();
        if (expected < 0 || signs > 1)
            continue;
        // Characters to drop after the sign, and the base, for each form. For "-b10" one sign and
        // one prefix letter go, "10" in base 2 is 2, and the expected value is -2.
        const int prefix[] = {2, 0, 2, 1, 2, 1};
        const int base[] = {16, 10, 10, 8, 8, 2};
        bool ok = false;
        const qlonglong magnitude = t.mid(signs + prefix[expected]).toLongLong(&ok, base[expected]);
        // Larger magnitudes depend on whether the literal is decimal or a bit pattern; literals
        // covers those with fixed rows.
        if (!ok || magnitude > 0x7FFFFFFF)
            continue;
        const int value = t.startsWith(QLatin1Char('-')) ? -int(magnitude) : int(magnitude);
        QCOMPARE(parser->toNumeric(t), value);
    }
}

// The namespace split is matched by hand; every short text gets the split of its pattern.
void TestAsmFeParseArg::splitNamespaceFollowsPattern()
{
    // The first group is greedy and admits no white space, so the split falls on the last
    // separator that has none before it. For ":::" the namespace is ":" and the name is empty.
    QRegExp pattern(QStringLiteral("^(\\S*)::(.*)"));
    const QString alphabet = QStringLiteral(":a \t");
    QStringList texts{QString()};
    // Four characters up to length 6 give 5461 texts, enough for overlapping colons and for blanks
    // and tabs on either side of a separator.
    for (int len = 1; len <= 6; ++len) {
        QStringList longer;
        for (const QString& t : texts)
            if (t.size() == len - 1)
                for (QChar c : alphabet)
                    longer << t + c;
        texts += longer;
    }
    for (const QString& t : texts) {
        QString arg = t;
        QString ns = QStringLiteral("unchanged");
        const bool split = parser->splitNsFromArg(&arg, &ns);
        // exactMatch also fills the captures that the next two comparisons read, so it has to run
        // first for each text.
        QCOMPARE(split, pattern.exactMatch(t));
        QCOMPARE(arg, split ? pattern.cap(2) : t);
        QCOMPARE(ns, split ? pattern.cap(1) : QStringLiteral("unchanged"));
    }
}

// The parser needs no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestAsmFeParseArg)
#include "tst_asmfeparsearg.moc"
