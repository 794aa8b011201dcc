/*
 * Tests how ImportFilterT001 reads a rule file, splits an assembler line into tags and rewrites
 * it. The tests write rule text to numbered files in one temporary folder, build a filter on such
 * a path, load the rules with setupRules() and compare the converted line and the success flag
 * with what is expected. Slots ending in _data feed rows to the test slot of the same name without
 * that ending. Splitting is static and is checked without a filter, while name and description can
 * be read without loading the rules.
 */
#include "ModImport/ImportFilterT001.h"

#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using nsModImport::ImportFilterT001;

class TstImportFilterT001 : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_fileCount = 0;

    // The counter is raised before use, giving filter1.txt, then filter2.txt, so two filters in
    // one test do not share a path. The folder and its files go with the test object.
    QString writeFile(const QByteArray& content)
    {
        return nsTestSupport::writeFile(m_dir.filePath(QStringLiteral("filter%1.txt").arg(++m_fileCount)), content);
    }

    // The caller owns the filter. Without setupRules() it would leave lines as they are, as
    // clearAndSetupAgain() shows, and the rule tests would compare unchanged text.
    std::unique_ptr<ImportFilterT001> filterWithRules(const QByteArray& rules)
    {
        const QByteArray content = "type: T001\nname: Test\ndescr: A test filter\n" + rules;
        std::unique_ptr<ImportFilterT001> filter(new ImportFilterT001(writeFile(content), nullptr));
        filter->setupRules();
        return filter;
    }

    // Works on a copy because convertLine() rewrites the string it is pointed to. The text comes
    // back on failure too, so a caller can check that a refused line was left as it was.
    static QString convert(ImportFilterT001* filter, const QString& line, bool* ok = nullptr)
    {
        QString text = line;
        const bool result = filter->convertLine(&text);
        if (ok)
            *ok = result;
        return text;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Takes one line through the three kinds of rules. The line tag rule matches mov, r5, the
    // comma and #31, writes LOAD and fills the arguments from captures 2 and 4. The tag rule then
    // turns r5 into s5, and the line text rule removes the # sign. Were the tag rule first, s5
    // would no longer fit (r[0-9]+) and mov would stay.
    void workedExample()
    {
        auto filter = filterWithRules(
            "lineTagRule: \"mov\" \"(r[0-9]+)\" \",\" \"(.*)\" \"LOAD\" 2 \",\" 4\n"
            "tagRule: \"r([0-9]+)\" \"s%1\"\n"
            "lineTextRule: \"#\" \"\"\n");

        const QString src = QStringLiteral("start:  mov   r5, #31  ; init");
        QString tags[ImportFilterT001::eTagCount];
        QVERIFY(ImportFilterT001::splitLine(src, tags));
        // Blanks before and between the parts sit at the even indexes up to 10, and index 12 is
        // the rest. Index 6 is empty because no blank stands between r5 and the comma.
        const QStringList expected = {QString(), "start:", "  ", "mov", "   ", "r5", QString(), ",", " ",
                                      "#31", "  ", "; init", QString()};
        for (int i = 0; i < ImportFilterT001::eTagCount; ++i)
            QCOMPARE(tags[i], expected.at(i));

        bool ok = false;
        QCOMPARE(convert(filter.get(), src, &ok), QStringLiteral("start:  LOAD   s5, 31  ; init"));
        QVERIFY(ok);
        // No rule fits ret, yet the call succeeds: failure means that the line does not split, not
        // that nothing matched.
        QCOMPARE(convert(filter.get(), QStringLiteral("        ret"), &ok), QStringLiteral("        ret"));
        QVERIFY(ok);

        // A third argument has no tag to go to, so the line comes back whole, with r1 and r2 not
        // turned into s1 and s2.
        const QString tooLong = QStringLiteral("        mov r1, r2, r3");
        QCOMPARE(convert(filter.get(), tooLong, &ok), tooLong);
        QVERIFY(!ok);
    }

    void splitLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("arg0");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<QString>("arg1");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("rest");

        QTest::newRow("empty") << "" << true << "" << "" << "" << "" << "" << "" << "";
        QTest::newRow("label glued") << "loop:dec r1" << true << "loop:" << "dec" << "r1" << "" << "" << "" << "";
        QTest::newRow("label then word") << "a:b" << true << "a:" << "b" << "" << "" << "" << "" << "";
        // A colon set apart by a blank makes no label: the word becomes the instruction and the
        // colon its first argument.
        QTest::newRow("colon apart") << "label :" << true << "" << "label" << ":" << "" << "" << "" << "";
        QTest::newRow("word only") << "count" << true << "" << "count" << "" << "" << "" << "" << "";
        QTest::newRow("quoted arg")
            << "db \"a, b; c\", 1" << true << "" << "db" << "\"a, b; c\"" << "," << "1" << "" << "";
        // In the line itself a backslash stands before the second quote, so the string runs on to
        // the third one.
        QTest::newRow("escaped quote")
            << "db \"a\\\" ;b\", 2" << true << "" << "db" << "\"a\\\" ;b\"" << "," << "2" << "" << "";
        QTest::newRow("escape outside quotes")
            << "db a\\,b, 3" << true << "" << "db" << "a\\,b" << "," << "3" << "" << "";
        QTest::newRow("unclosed quote")
            << "db \"abc; d" << true << "" << "db" << "\"abc; d" << "" << "" << "" << "";
        QTest::newRow("blank separated") << "mov r1 r2" << true << "" << "mov" << "r1" << "" << "r2" << "" << "";
        QTest::newRow("comment only") << "  ; note" << true << "" << "" << "" << "" << "" << "; note" << "";
        QTest::newRow("comment after args")
            << "ld a,b ;c" << true << "" << "ld" << "a" << "," << "b" << ";c" << "";
        // The rest starts at the second comma, not at r3.
        QTest::newRow("third argument")
            << "mov r1, r2, r3" << false << "" << "mov" << "r1" << "," << "r2" << "" << ", r3";
        QTest::newRow("fourth token") << "a b c d" << false << "" << "a" << "b" << "" << "c" << "" << "d";
        // Neither // nor # opens a comment. Here // becomes the second argument and b is one token
        // too many; in the next row # is the first argument and y is left over.
        QTest::newRow("comment without semicolon")
            << "nop a // b" << false << "" << "nop" << "a" << "" << "//" << "" << "b";
        QTest::newRow("hash comment") << "nop # x y" << false << "" << "nop" << "#" << "" << "x" << "" << "y";
    }

    void splitLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        QString tags[ImportFilterT001::eTagCount];
        QCOMPARE(ImportFilterT001::splitLine(line, tags), ok);
        QTEST(tags[ImportFilterT001::eTagLabel], "label");
        QTEST(tags[ImportFilterT001::eTagInstruction], "instruction");
        QTEST(tags[ImportFilterT001::eTagArg0], "arg0");
        QTEST(tags[ImportFilterT001::eTagSep], "sep");
        QTEST(tags[ImportFilterT001::eTagArg1], "arg1");
        QTEST(tags[ImportFilterT001::eTagComment], "comment");
        // The tags joined again must give the line character for character, in the failing rows
        // too, so that no blank or unread text is lost.
        QString joined;
        for (const QString& tag : tags)
            joined += tag;
        QCOMPARE(joined, line);
        if (!ok)
            QVERIFY(!tags[ImportFilterT001::eTagRest].isEmpty());
    }

    void noRulesKeepsLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("white space") << "\t  lbl:\t LOAD   s0 ,\t 1\t ;  c ";
        QTest::newRow("empty") << "";
        QTest::newRow("blanks only") << "    ";
        QTest::newRow("latin1") << QString::fromLatin1("x: db \"\xe4\xf6\" ; \xb5");
    }

    void noRulesKeepsLines()
    {
        QFETCH(QString, line);
        auto filter = filterWithRules("");
        bool ok = false;
        QCOMPARE(convert(filter.get(), line, &ok), line);
        QVERIFY(ok);
    }

    // A line tag rule has four expressions, for instruction, first argument, separator and second
    // argument, and then four fields with their new content: quoted text, or the number of the
    // expression whose capture is used.
    void rules_data()
    {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("result");

        QTest::newRow("case-insensitive exact match")
            << QByteArray("tagRule: \"mov\" \"LOAD\"\n") << "MOV Mov, movx" << "LOAD LOAD, movx";
        QTest::newRow("empty expression fits empty tag only")
            << QByteArray("lineTagRule: \"nop\" \"\" \"\" \"\" \"NOP\" \"X\" \"\" \"\"\n") << "nop" << "NOPX";
        QTest::newRow("empty expression refuses text")
            << QByteArray("lineTagRule: \"nop\" \"\" \"\" \"\" \"NOP\" \"X\" \"\" \"\"\n") << "nop a" << "nop a";
        // FIRST is followed by a blank alone: .* has no group, so reference 2 puts nothing in
        // place of x, while the blank before x stays.
        QTest::newRow("first line rule wins")
            << QByteArray("lineTagRule: \"a\" \".*\" \".*\" \".*\" \"FIRST\" 2 3 4\n"
                          "lineTagRule: \"a\" \".*\" \".*\" \".*\" \"SECOND\" 2 3 4\n")
            << "a x" << "FIRST ";
        QTest::newRow("tag rule never on separator")
            << QByteArray("tagRule: \",\" \";\"\n") << "a b, c" << "a b, c";
        // Reference 1 points to an expression without a group and empties the instruction, 4 puts
        // c first, the empty literal drops the comma and 2 puts b last. Both blanks keep their
        // places.
        QTest::newRow("line rule rewrites separator")
            << QByteArray("lineTagRule: \"a\" \"(.*)\" \",\" \"(.*)\" 1 4 \"\" 2\n") << "a b, c" << " c b";
        QTest::newRow("empty literal empties tag")
            << QByteArray("lineTagRule: \"x\" \"(.*)\" \"\" \"\" \"\" 2 3 4\n") << "x y" << " y";
        QTest::newRow("capture of groupless expression is empty")
            << QByteArray("lineTagRule: \"x\" \"y\" \"\" \"\" 1 2 3 4\n") << "x y" << " ";
        QTest::newRow("missing fourth field keeps tag")
            << QByteArray("lineTagRule: \"x\" \"(y)\" \",\" \"(z)\" \"A\" 2 \",\"\n") << "x y, z" << "A y, z";
        // There are four expressions, so 7 refers to none and y stays. A reference in range but
        // without a group empties the tag instead.
        QTest::newRow("reference out of range keeps tag")
            << QByteArray("lineTagRule: \"x\" \"(y)\" \"\" \"\" \"A\" 7 3 4\n") << "x y" << "A y";
        QTest::newRow("two markers")
            << QByteArray("tagRule: \"(\\w+)\\.(\\w+)\" \"%2 of %1\"\n") << "a.b" << "b of a";
        // The first capture is itself %2. Markers are taken from the replacement as written, so
        // the inserted %2 is not filled in again with z.
        QTest::newRow("markers of a capture stay")
            << QByteArray("tagRule: \"(\\S+)/(\\S+)\" \"[%1|%2]\"\n") << "%2/z" << "[%2|z]";
        QTest::newRow("no marker replaces as written")
            << QByteArray("tagRule: \"(a)\" \"b\"\n") << "a" << "b";
        // Five markers are one over the limit, so even %1 stays as text although the expression
        // has a group.
        QTest::newRow("more than four markers as written")
            << QByteArray("tagRule: \"(a)\" \"%1%2%3%4%1\"\n") << "a" << "%1%2%3%4%1";
        QTest::newRow("first tag rule wins")
            << QByteArray("tagRule: \"a\" \"1\"\ntagRule: \"a\" \"2\"\n") << "a a, a" << "1 1, 1";
        // The replacement reaches to the last quote of the line, so inner quotes and blanks belong
        // to it and the word after it is dropped.
        QTest::newRow("tag rule replacement with blanks")
            << QByteArray("tagRule: \"x\" \"a \"b\" c\"  trailing\n") << "x" << "a \"b\" c";
        QTest::newRow("line text rules in order")
            << QByteArray("lineTextRule: \"a\" \"b\"\nlineTextRule: \"b\" \"c\"\n") << "a ; a" << "c ; c";
        QTest::newRow("line text rule back references")
            << QByteArray("lineTextRule: \"(\\w)=(\\w)\" \"\\2=\\1\"\n") << "x=y" << "y=x";
        QTest::newRow("invalid expression never matches")
            << QByteArray("tagRule: \"(a\" \"b\"\nlineTextRule: \"[\" \"z\"\n") << "(a [" << "(a [";
        QTest::newRow("key with leading blanks")
            << QByteArray("   tagRule: \"a\" \"b\"\n") << "a" << "b";
        QTest::newRow("misspelt keys are comments")
            << QByteArray("tagrule: \"a\" \"b\"\nTagRule: \"a\" \"b\"\nlineTagrule: \"a\" \"\" \"\" \"\" \"b\" 2 3 4\n"
                          "linetextRule: \"a\" \"b\"\n")
            << "a" << "a";
        QTest::newRow("fields that do not fit are ignored")
            << QByteArray("tagRule: a \"b\"\nlineTextRule: \"a b\" \"c\"\nlineTagRule: \"a\" \"b\"\n") << "a" << "a";
        QTest::newRow("last line without break")
            << QByteArray("tagRule: \"a\" \"b\"") << "a" << "b";
        QTest::newRow("carriage returns are line ends")
            << QByteArray("tagRule: \"a\" \"b\"\r\ntagRule: \"c\" \"d\"\r\n") << "a c" << "b d";
    }

    void rules()
    {
        QFETCH(QByteArray, rules);
        QFETCH(QString, line);
        auto filter = filterWithRules(rules);
        bool ok = false;
        QTEST(convert(filter.get(), line, &ok), "result");
        QVERIFY(ok);
    }

    // Line text rules are passed over for an empty line, even where the expression would match it.
    // Line tag rules do run: four empty expressions fit the four empty tags, and NOP fills the
    // instruction.
    void emptyLineSkipsLineTextRules()
    {
        auto filter = filterWithRules("lineTextRule: \"^$\" \"X\"\nlineTextRule: \"^\" \"Y\"\n");
        QCOMPARE(convert(filter.get(), QString()), QString());
        QCOMPARE(convert(filter.get(), QStringLiteral("a")), QStringLiteral("Ya"));

        auto filling = filterWithRules("lineTagRule: \"\" \"\" \"\" \"\" \"NOP\" 2 3 4\n");
        QCOMPARE(convert(filling.get(), QString()), QStringLiteral("NOP"));
    }

    // The rule swaps instruction and first argument through captures. A line with a fourth token
    // fails in between, and the next line must still be swapped from its own captures, c d to d c.
    void failedLineLeavesCaptures()
    {
        auto filter = filterWithRules("lineTagRule: \"(.*)\" \"(.*)\" \".*\" \".*\" 2 1 3 4\n");
        QCOMPARE(convert(filter.get(), QStringLiteral("a b")), QStringLiteral("b a"));
        bool ok = true;
        QCOMPARE(convert(filter.get(), QStringLiteral("x y z w")), QStringLiteral("x y z w"));
        QCOMPARE(convert(filter.get(), QStringLiteral("x y z w"), &ok), QStringLiteral("x y z w"));
        QVERIFY(!ok);
        QCOMPARE(convert(filter.get(), QStringLiteral("c d")), QStringLiteral("d c"));
    }

    void clearAndSetupAgain()
    {
        const QString path = writeFile("type: T001\ntagRule: \"a\" \"b\"\n");
        ImportFilterT001 filter(path, nullptr);
        QCOMPARE(convert(&filter, QStringLiteral("a")), QStringLiteral("a"));
        filter.setupRules();
        QCOMPARE(convert(&filter, QStringLiteral("a")), QStringLiteral("b"));
        filter.clearRules();
        QCOMPARE(convert(&filter, QStringLiteral("a")), QStringLiteral("a"));

        // The file is read anew at every set-up.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("type: T001\ntagRule: \"a\" \"c\"\n");
        // Closing writes out buffered text before the filter reads the same path.
        file.close();
        filter.setupRules();
        QCOMPARE(convert(&filter, QStringLiteral("a")), QStringLiteral("c"));
    }

    void nameAndDescription_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("descr");

        QTest::newRow("plain") << QByteArray("name: Alpha\ndescr: First one\n") << "Alpha" << "First one";
        QTest::newRow("trailing blank kept") << QByteArray("name:Alpha \n") << "Alpha " << "";
        QTest::newRow("first line counts")
            << QByteArray("descr: d1\nname: n1\nname: n2\ndescr: d2\n") << "n1" << "d1";
        QTest::newRow("no value is no key line") << QByteArray("name:   \nname: real\n") << "real" << "";
        QTest::newRow("leading blank is no key") << QByteArray(" name: x\nName: y\n") << "" << "";
        // Without its line break the name line does not count, although a rule on such a last line
        // does.
        QTest::newRow("last line without break") << QByteArray("type: T001\nname: Alpha") << "" << "";
        QTest::newRow("crlf") << QByteArray("name: Beta\r\ndescr: Two\r\n") << "Beta" << "Two";
        // The length leaves out the closing zero byte but keeps the one inside the name, where a
        // plain C string would stop.
        static const char nulLine[] = "name: Ga\0mma\nname: Delta\n";
        QTest::newRow("nul ends the line") << QByteArray(nulLine, sizeof(nulLine) - 1) << "Delta" << "";
        QTest::newRow("latin1") << QByteArray("name: Gr\xfc\xdf\n") << QString::fromLatin1("Gr\xfc\xdf") << "";
    }

    void nameAndDescription()
    {
        QFETCH(QByteArray, content);
        ImportFilterT001 filter(writeFile(content), nullptr);
        QTEST(filter.filterName(), "name");
        QTEST(filter.description(), "descr");
    }

    // A file that cannot be opened gives empty texts and no rules; conversion then succeeds and
    // leaves the line unchanged.
    void unreadableFile()
    {
        ImportFilterT001 filter(m_dir.filePath(QStringLiteral("missing.txt")), nullptr);
        QVERIFY(filter.filterName().isEmpty());
        QVERIFY(filter.description().isEmpty());
        filter.setupRules();
        QString line = QStringLiteral("a b");
        QVERIFY(filter.convertLine(&line));
        QCOMPARE(line, QStringLiteral("a b"));
    }
};

// No windows are needed, so this macro sets up a QCoreApplication. The include below brings in the
// moc output, needed because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TstImportFilterT001)
#include "tst_importfiltert001.moc"
