// Cutting a source line into its twelve tags.

#include "ModAsmFe/AsmFeLineHndlr.h"

#include <QtTest>

using nsModAsmFe::AsmFeLineHndlr;

// Each slot splits lines with its own AsmFeLineHndlr and reads the pieces back through tag(). Two
// slots are table driven: the _data function fills the rows and the slot of the same name runs
// once per row.
class TestAsmFeLineHndlr : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void spacersAndLineBreaks_data();
    void spacersAndLineBreaks();
    void nothingOfPreviousLineSurvives();
    void wordsOfManyLines();
};

void TestAsmFeLineHndlr::split_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("arg0");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("arg1");
    QTest::addColumn<QString>("comment");

    QTest::newRow("full") << "loop: LOAD s0, 01 ; x" << "loop:" << "LOAD" << "s0" << "," << "01" << "; x";
    QTest::newRow("no label") << "LOAD s0, 01" << "" << "LOAD" << "s0" << "," << "01" << "";
    // Without a comma the second operand still lands in arg1 and only sep stays empty.
    QTest::newRow("no comma") << "LOAD s0 5" << "" << "LOAD" << "s0" << "" << "5" << "";
    // Only the first comma separates, so the second one stays inside arg1 as "s1, s2".
    QTest::newRow("third operand in arg1") << "ADD s0, s1, s2" << "" << "ADD" << "s0" << "," << "s1, s2" << "";
    // A comma directly after the instruction word leaves arg0 empty and puts s0 into arg1.
    QTest::newRow("comma after word") << "LOAD, s0" << "" << "LOAD" << "" << "," << "s0" << "";
    QTest::newRow("no blanks") << "lbl:LOAD s0,1" << "lbl:" << "LOAD" << "s0" << "," << "1" << "";
    QTest::newRow("label ends at first colon") << "a:b:c" << "a:" << "b:c" << "" << "" << "" << "";
    QTest::newRow("lone colon") << ":x" << ":" << "x" << "" << "" << "" << "";
    QTest::newRow("comment only") << ";only a comment" << "" << "" << "" << "" << "" << ";only a comment";
    QTest::newRow("word and comment") << "RET ; ok" << "" << "RET" << "" << "" << "" << "; ok";
    QTest::newRow("one argument") << "JUMP label ;x" << "" << "JUMP" << "label" << "" << "" << ";x";
    QTest::newRow("trailing blanks of arg1 go") << "ADD s0, s1   ; c" << "" << "ADD" << "s0" << "," << "s1" << "; c";
    QTest::newRow("semicolon in string") << "#EQU t, \"a;b\" ; c" << "" << "#EQU" << "t" << "," << "\"a;b\""
                                         << "; c";
    // The C++ literal stands for the text a\,b, where the backslash keeps the comma from ending
    // arg0.
    QTest::newRow("escaped comma in arg0") << "X a\\,b, c" << "" << "X" << "a\\,b" << "," << "c" << "";
    // The line reads X "a\" ;b", c. The escaped quote does not close the string, so the semicolon
    // after it starts no comment and the comma that separates is the one behind the closing quote.
    QTest::newRow("escaped quote in string") << "X \"a\\\" ;b\", c" << "" << "X" << "\"a\\\" ;b\"" << "," << "c"
                                             << "";
    QTest::newRow("quote first") << "\"ab c\" x" << "" << "\"ab c\"" << "x" << "" << "" << "";
    // With no closing quote the string runs to the end of the line, so the semicolon in it starts
    // no comment.
    QTest::newRow("unclosed string swallows comment") << "X \"a ;b" << "" << "X" << "\"a ;b" << "" << "" << "";
    QTest::newRow("blank inside string") << "X \"a b\", 1" << "" << "X" << "\"a b\"" << "," << "1" << "";
    QTest::newRow("line begins with comma") << ", x" << "" << "" << "" << "," << "x" << "";
}

void TestAsmFeLineHndlr::split()
{
    QFETCH(QString, line);
    AsmFeLineHndlr h;
    QVERIFY(h.splitLine(line));
    // QTEST compares with the column of that name in the current row, so the names here must match
    // those in split_data().
    QTEST(h.tag(AsmFeLineHndlr::label), "label");
    QTEST(h.tag(AsmFeLineHndlr::instruction), "instruction");
    QTEST(h.tag(AsmFeLineHndlr::arg0), "arg0");
    QTEST(h.tag(AsmFeLineHndlr::sep), "sep");
    QTEST(h.tag(AsmFeLineHndlr::arg1), "arg1");
    QTEST(h.tag(AsmFeLineHndlr::comment), "comment");
    // The handler keeps the source line whole, even where the tags lose the blanks behind arg1.
    QCOMPARE(h.line(), line);
    // Holds for every row, also for "ADD s0, s1   ; c", where three blanks stand between arg1 and
    // the comment.
    QVERIFY(h.isEmpty(AsmFeLineHndlr::spacer10));
}

void TestAsmFeLineHndlr::spacersAndLineBreaks_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("joined"); // all tags in order
    QTest::addColumn<QString>("spacer0");
    QTest::addColumn<QString>("spacer6");
    QTest::newRow("empty") << "" << "" << "" << "";
    QTest::newRow("white space only") << " \t \n" << " \t \n" << " \t \n" << "";
    // With neither separator nor second argument, the blank before the comment is expected in
    // spacer6. The line break stays as part of the comment.
    QTest::newRow("blank before comment") << "JUMP label ;x\n" << "JUMP label ;x\n" << "" << " ";
    QTest::newRow("line break in comment") << "  NOP ;c\n" << "  NOP ;c\n" << "  " << "";
    // The joined text is one character shorter than the line, because white space behind arg1 is
    // not kept in a tag.
    QTest::newRow("line break dropped from arg1") << "LOAD s0, 1\n" << "LOAD s0, 1" << "" << "";
    // The bytes C2 A0 are UTF-8 for the no-break space, which has to count as white space and go
    // to spacer0.
    QTest::newRow("other white space") << QString::fromUtf8("\xC2\xA0NOP") << QString::fromUtf8("\xC2\xA0NOP")
                                       << QString::fromUtf8("\xC2\xA0") << "";
}

void TestAsmFeLineHndlr::spacersAndLineBreaks()
{
    QFETCH(QString, line);
    QFETCH(QString, joined);
    AsmFeLineHndlr h;
    QVERIFY(h.splitLine(line));
    QString all;
    // Joining the tags in enum order gives back the line, apart from white space dropped behind
    // arg1.
    for (int t = 0; t < AsmFeLineHndlr::tagCount; ++t)
        all += h.tag(AsmFeLineHndlr::eTag_t(t));
    QCOMPARE(all, joined);
    QTEST(h.tag(AsmFeLineHndlr::spacer0), "spacer0");
    QTEST(h.tag(AsmFeLineHndlr::spacer6), "spacer6");
}

void TestAsmFeLineHndlr::nothingOfPreviousLineSurvives()
{
    AsmFeLineHndlr h;
    QString first = QStringLiteral("l: ADD s0, s1 ; c");
    QString second = QStringLiteral("   ");
    h.splitLine(first);
    h.splitLine(second);
    // The loop starts at 1 because tag 0 is spacer0, which rightly holds the three blanks of the
    // second line.
    for (int t = 1; t < AsmFeLineHndlr::tagCount; ++t)
        QVERIFY(h.isEmpty(AsmFeLineHndlr::eTag_t(t)));
}

void TestAsmFeLineHndlr::wordsOfManyLines()
{
    // Words that repeat from line to line and more distinct words than the
    // handler keeps for sharing: every line still gets its own words.
    AsmFeLineHndlr h;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5000; ++i) {
            // The first arg() replaces every %1 and the second fills %2. For i = 4001 in round 1
            // the line is "W1 a1, b1 + 1 ; c". The modulus makes the last 1000 lines of a round
            // repeat words from its start.
            QString line = QStringLiteral("W%1 a%1, b%1 + %2 ; c").arg(i % 4000).arg(round);
            QVERIFY(h.splitLine(line));
            const QString expected = QStringLiteral("W%1|a%1|b%1 + %2").arg(i % 4000).arg(round);
            const QString got = h.tag(AsmFeLineHndlr::instruction) + QLatin1Char('|') + h.tag(AsmFeLineHndlr::arg0)
                + QLatin1Char('|') + h.tag(AsmFeLineHndlr::arg1);
            if (got != expected)
                QFAIL(qPrintable(got + QStringLiteral(" instead of ") + expected));
        }
    }
    // Changing a word taken from a line leaves the same word of later lines alone.
    QString line = QStringLiteral("LOAD s0, s1");
    h.splitLine(line);
    QString word = h.tag(AsmFeLineHndlr::arg0);
    // Writing through the index detaches this QString from any data it shares, so "s0" must come
    // back when the same line is split again.
    word[0] = QLatin1Char('X');
    h.splitLine(line);
    QCOMPARE(h.tag(AsmFeLineHndlr::arg0), QStringLiteral("s0"));
}

QTEST_GUILESS_MAIN(TestAsmFeLineHndlr)
#include "tst_asmfelinehndlr.moc"
