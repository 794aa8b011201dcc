/*
 * Checks the shipped PicoBlaze 6 import filter by its results. One test converts the whole example
 * program line by line and compares it with a stored conversion; the other converts single lines,
 * each showing one rule or one case that must be left alone. Both fetch the filter by name from a
 * registry and call setupRules() before the first convertLine(), which rewrites the string it is
 * given and returns false when it can't convert it.
 */
#include "ModImport/ImportFilter.h"
#include "ModImport/ImportFilterIf.h"
#include "TestSupport.h"

#include <QFile>
#include <QtTest>

using nsModImport::ImportFilter;
using nsModImport::ImportFilterIf;

// The PicoBlaze 6 filter that ships with the program, on the shipped example.
class TstShippedFilter : public QObject
{
    Q_OBJECT

private:
    static const QString filterName() { return QStringLiteral("Xilinx PicoBlaze 6 (KCPSM6 syntax)"); }

    // Reads a text file as lines without a false empty one at the end: "a\nb\n" splits into "a",
    // "b" and "", and the last is dropped. A file that can't be opened gives an empty list, which
    // the caller has to check for.
    static QStringList readLines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringList();
        QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

private slots:
    void exampleConvertsWithoutErrors()
    {
        ImportFilter registry;
        ImportFilterIf* filter = registry.filter(filterName());
        QVERIFY(filter);
        filter->setupRules();

        const QStringList source = readLines(nsTestSupport::sourceDir() + "/examples/import/kcpsm6_blinker.psm");
        const QStringList expected =
            readLines(nsTestSupport::sourceDir() + "/tests/ModImport/data/kcpsm6_blinker.converted.psm");
        QVERIFY(!source.isEmpty());
        QStringList converted;
        for (const QString& line : source) {
            // Converted in a copy, so the failure message can still show the line as it was in the
            // source.
            QString text = line;
            if (!filter->convertLine(&text))
                QFAIL(qPrintable("cannot convert: " + line));
            converted << text;
        }
        // Setting this variable prints the whole conversion, which helps when the stored result
        // has to be compared or renewed.
        if (qEnvironmentVariableIsSet("NUBLO_PRINT_CONVERSION"))
            qInfo().noquote() << converted.join(QLatin1Char('\n'));
        // Checked before the loop, which uses the same index for both lists.
        QCOMPARE(converted.size(), expected.size());
        for (int i = 0; i < converted.size(); ++i)
            QCOMPARE(converted.at(i), expected.at(i));
        filter->clearRules();
    }

    void singleLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("result");

        QTest::newRow("input port") << "INPUT s0, 3C" << "RDPRT s0, 0x3C";
        QTest::newRow("input pointer") << "input s3, (sc)" << "RDPRT s3, (sC)";
        QTest::newRow("output") << "OUTPUT sF, (S2)" << "WRPRT sF, (s2)";
        // A hex digit that is a letter gets the prefix, e becoming 0xE, while the 7 in the next
        // row reads the same in both notations and stays as it is.
        QTest::newRow("outputk letter port") << "OUTPUTK 41, e ; x" << "WRPRT 0x41, 0xE ; x";
        QTest::newRow("outputk digit port") << "OUTPUTK 41, 7" << "WRPRT 0x41, 7";
        QTest::newRow("fetch") << "lbl: FETCH s1, 20" << "lbl: RDMEM s1, 0x20";
        QTest::newRow("store") << "STORE sA, (sB)" << "WRMEM sA, (sB)";
        QTest::newRow("return") << "  RETURN" << "  RET";
        QTest::newRow("return flag") << "  RETURN NZ" << "  RET NZ";
        QTest::newRow("returni") << "RETURNI DISABLE" << "RETI DISABLE";
        QTest::newRow("namereg") << "NAMEREG sb, total ; sum" << "#EQU total, sB ; sum";
        QTest::newRow("constant hex") << "CONSTANT max, 7F" << "#EQU max, 0x7F";
        QTest::newRow("constant decimal") << "CONSTANT ten, 10'd" << "#EQU ten, 10";
        QTest::newRow("constant binary") << "CONSTANT mask, 00001111'b" << "#EQU mask, b00001111";
        QTest::newRow("enable interrupt") << "\tENABLE INTERRUPT\t; on" << "\tINT ENABLE\t; on";
        QTest::newRow("disable interrupt") << "disable interrupt" << "INT DISABLE";
        QTest::newRow("address") << "ADDRESS 3FF" << "#ORG ADDR, 0x3FF";
        QTest::newRow("add stays add") << "ADD s1, 01" << "ADD s1, 0x01";
        QTest::newRow("carry forms") << "COMPARECY s1, s2" << "COMPC s1, s2";
        QTest::newRow("shift") << "SLA s0" << "ROLC s0";
        QTest::newRow("jump pair") << "JUMP@ (s1, sa)" << "JUMP (s1), (sA)";
        QTest::newRow("call pair") << "CALL@ (sE,sF)" << "CALL (sE),(sF)";
        QTest::newRow("load and return") << "LOAD&RETURN s0, 2A" << "LOADRET s0, 0x2A";
        QTest::newRow("label only") << "done:" << "done:";
        QTest::newRow("comment") << "; INPUT s0, 3C" << "; INPUT s0, 3C";
        // C is also a hex digit, but here it is the carry flag and must not become 0xC. The next
        // row checks the same for the B of a register bank.
        QTest::newRow("condition flag kept") << "JUMP C, done" << "JUMP C, done";
        QTest::newRow("bank kept") << "REGBANK B" << "REGBANK B";
    }

    void singleLines()
    {
        ImportFilter registry;
        ImportFilterIf* filter = registry.filter(filterName());
        QVERIFY(filter);
        filter->setupRules();
        // QFETCH makes a local copy, so it can be converted in place and then compared with the
        // "result" column.
        QFETCH(QString, line);
        QVERIFY(filter->convertLine(&line));
        QTEST(line, "result");
    }
};

// No widget is used here, so the test runs without a GUI application and needs no display.
QTEST_GUILESS_MAIN(TstShippedFilter)
#include "tst_shippedfilter.moc"
