// Cutting a source line into its twelve tags.

#include "ModAsmFe/AsmFeLineHndlr.h"

#include <QtTest>

using nsModAsmFe::AsmFeLineHndlr;

class TestAsmFeLineHndlr : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void spacersAndLineBreaks_data();
    void spacersAndLineBreaks();
    void nothingOfPreviousLineSurvives();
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
    QTest::newRow("no comma") << "LOAD s0 5" << "" << "LOAD" << "s0" << "" << "5" << "";
    QTest::newRow("third operand in arg1") << "ADD s0, s1, s2" << "" << "ADD" << "s0" << "," << "s1, s2" << "";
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
    QTest::newRow("escaped comma in arg0") << "X a\\,b, c" << "" << "X" << "a\\,b" << "," << "c" << "";
    QTest::newRow("escaped quote in string") << "X \"a\\\" ;b\", c" << "" << "X" << "\"a\\\" ;b\"" << "," << "c"
                                             << "";
    QTest::newRow("quote first") << "\"ab c\" x" << "" << "\"ab c\"" << "x" << "" << "" << "";
    QTest::newRow("unclosed string swallows comment") << "X \"a ;b" << "" << "X" << "\"a ;b" << "" << "" << "";
    QTest::newRow("blank inside string") << "X \"a b\", 1" << "" << "X" << "\"a b\"" << "," << "1" << "";
    QTest::newRow("line begins with comma") << ", x" << "" << "" << "" << "," << "x" << "";
}

void TestAsmFeLineHndlr::split()
{
    QFETCH(QString, line);
    AsmFeLineHndlr h;
    QVERIFY(h.splitLine(line));
    QTEST(h.tag(AsmFeLineHndlr::label), "label");
    QTEST(h.tag(AsmFeLineHndlr::instruction), "instruction");
    QTEST(h.tag(AsmFeLineHndlr::arg0), "arg0");
    QTEST(h.tag(AsmFeLineHndlr::sep), "sep");
    QTEST(h.tag(AsmFeLineHndlr::arg1), "arg1");
    QTEST(h.tag(AsmFeLineHndlr::comment), "comment");
    QCOMPARE(h.line(), line);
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
    QTest::newRow("blank before comment") << "JUMP label ;x\n" << "JUMP label ;x\n" << "" << " ";
    QTest::newRow("line break in comment") << "  NOP ;c\n" << "  NOP ;c\n" << "  " << "";
    QTest::newRow("line break dropped from arg1") << "LOAD s0, 1\n" << "LOAD s0, 1" << "" << "";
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
    for (int t = 1; t < AsmFeLineHndlr::tagCount; ++t)
        QVERIFY(h.isEmpty(AsmFeLineHndlr::eTag_t(t)));
}

QTEST_GUILESS_MAIN(TestAsmFeLineHndlr)
#include "tst_asmfelinehndlr.moc"
