/*
 * Exercises the registry that collects import filter files from a folder tree, and the search for
 * that folder. Most tests write small files into a temporary folder, build a registry over it and
 * then query it by name; the files must exist before the registry is built. The folder goes away
 * with its QTemporaryDir, so tests do not affect one another. The last test instead uses the
 * default constructor and the data folders next to the built program.
 */
#include "ModImport/ImportFilter.h"
#include "ModImport/ImportFilterIf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using nsModImport::ImportFilter;

class TstImportFilter : public QObject
{
    Q_OBJECT

private:
    // Creates missing parent folders first, so nested paths work. The QFile destructor closes the
    // file on return, so its content is on disk before a registry reads it.
    static bool writeFile(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(content);
        return true;
    }

private slots:
    void recognisesFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("isFilter");

        // A filter needs a line that starts with the lower-case key "type:" and has exactly T001
        // as its value. The blank or tab between them is optional, and the line may come after
        // others.
        QTest::newRow("type after blank") << QByteArray("type: T001\nname: F\n") << true;
        QTest::newRow("type directly") << QByteArray("type:T001\nname: F\n") << true;
        QTest::newRow("type after tab, later in file") << QByteArray("# x\nname: F\ntype:\tT001\n") << true;
        // A carriage return before the line feed is accepted, whereas a blank after the value is
        // not.
        QTest::newRow("type with crlf") << QByteArray("type: T001\r\nname: F\r\n") << true;
        QTest::newRow("blank before key") << QByteArray(" type: T001\nname: F\n") << false;
        QTest::newRow("capital key") << QByteArray("Type: T001\nname: F\n") << false;
        QTest::newRow("lower-case value") << QByteArray("type: t001\nname: F\n") << false;
        QTest::newRow("blank after value") << QByteArray("type: T001 \nname: F\n") << false;
        // The first type line decides, so T002 rules the file out despite the T001 below it.
        QTest::newRow("other type first") << QByteArray("type: T002\ntype: T001\nname: F\n") << false;
        QTest::newRow("no type") << QByteArray("name: F\n") << false;
        // Text without a closing line break does not count as a line, so this file has no type.
        QTest::newRow("type without break") << QByteArray("name: F\ntype: T001") << false;
    }

    void recognisesFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, isFilter);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("f.txt")), content));
        ImportFilter registry(dir.path(), nullptr);
        // Lookup and name list must agree: a recognised file gives both an entry for "F" and a
        // list that is not empty.
        QCOMPARE(registry.filter(QStringLiteral("F")) != nullptr, isFilter);
        QCOMPARE(registry.filterNames().isEmpty(), !isFilter);
    }

    void scansSubfoldersAndNames()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("top.flt")), "type: T001\nname: Top\n"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("a/b/c/deep")), "type: T001\nname: Deep\n"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("a/trailing.txt")), "type: T001\nname: Alpha \n"));
        // Has a valid type and name, but files with a leading dot are skipped.
        QVERIFY(writeFile(dir.filePath(QStringLiteral(".hidden.txt")), "type: T001\nname: Hidden\n"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("a/notes.txt")), "just text\n"));

        ImportFilter registry(dir.path(), nullptr);
        QStringList names = registry.filterNames();
        // Sorted so that the comparison does not depend on the order in which the registry lists
        // names.
        names.sort();
        QCOMPARE(names, QStringList({"Alpha ", "Deep", "Top"}));
        // Names are kept as written, including the trailing blank, and are compared with case, so
        // "Alpha" and "deep" find nothing.
        QVERIFY(registry.filter(QStringLiteral("Alpha")) == nullptr);
        QVERIFY(registry.filter(QStringLiteral("Alpha ")) != nullptr);
        QVERIFY(registry.filter(QStringLiteral("deep")) == nullptr);
        QCOMPARE(registry.filter(QStringLiteral("Deep"))->filterName(), QStringLiteral("Deep"));
    }

    // By character code the paths sort as B.txt, a.txt, b/one.txt, so the last one supplies the
    // filter and the name is listed once. That file is written first, so the order of writing
    // cannot explain the result.
    void duplicateNamesLastPathWins()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("b/one.txt")), "type: T001\nname: Same\ndescr: from b\n"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("a.txt")), "type: T001\nname: Same\ndescr: from a\n"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("B.txt")), "type: T001\nname: Same\ndescr: from B\n"));
        ImportFilter registry(dir.path(), nullptr);
        QCOMPARE(registry.filterNames(), QStringList({"Same"}));
        QCOMPARE(registry.filter(QStringLiteral("Same"))->description(), QStringLiteral("from b"));
    }

    void missingNameRegistersEmpty()
    {
        QTemporaryDir dir;
        // The name line lacks its line break and is not read, but the type line is complete. The
        // file is therefore registered under an empty name.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("x.txt")), "type: T001\nname: NoBreak"));
        ImportFilter registry(dir.path(), nullptr);
        QCOMPARE(registry.filterNames(), QStringList({QString()}));
        QVERIFY(registry.filter(QString()) != nullptr);
    }

    void missingFolderIsEmpty()
    {
        QTemporaryDir dir;
        ImportFilter registry(dir.filePath(QStringLiteral("none")), nullptr);
        QVERIFY(registry.filterNames().isEmpty());
        // With nothing registered even the empty name gives null, unlike in the test above.
        QVERIFY(registry.filter(QString()) == nullptr);
    }

    void linkLoopEnds()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("sub/f.txt")), "type: T001\nname: Looped\n"));
        // The link leads from sub back to the root, so a scan that kept following it would not
        // end. Equal names are listed once anyway, so the main proof is that the constructor
        // returns.
        QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("sub/back"))));
        ImportFilter registry(dir.path(), nullptr);
        QCOMPARE(registry.filterNames(), QStringList({"Looped"}));
    }

    void findsFolderBesideProgram()
    {
        QTemporaryDir root;
        const QString program = root.filePath(QStringLiteral("inst/bin/prog"));
        QVERIFY(writeFile(program, "x"));
        // No candidate folder exists yet, and the result is an empty string.
        QVERIFY(ImportFilter::findFilterDir(program).isEmpty());

        // Folders are added from the least to the most preferred, and each new one must take over
        // from the one before. Seen from inst/bin, the order of preference is ../asmImportFilter,
        // ../../asmImportFilter, ../../Common/asmImportFilter. Empty folders are enough for a
        // match.
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("Common/asmImportFilter"))));
        QCOMPARE(ImportFilter::findFilterDir(program), root.filePath(QStringLiteral("Common/asmImportFilter")));
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("asmImportFilter"))));
        QCOMPARE(ImportFilter::findFilterDir(program), root.filePath(QStringLiteral("asmImportFilter")));
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("inst/asmImportFilter"))));
        QCOMPARE(ImportFilter::findFilterDir(program), root.filePath(QStringLiteral("inst/asmImportFilter")));

        // A link to the program is followed to the real program's folder.
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("elsewhere/x"))));
        // Two levels above elsewhere/x is the root, so a search from the link itself would end at
        // the root's asmImportFilter. Getting the one under inst shows that the link was resolved.
        const QString link = root.filePath(QStringLiteral("elsewhere/x/prog"));
        QVERIFY(QFile::link(program, link));
        QCOMPARE(ImportFilter::findFilterDir(link), root.filePath(QStringLiteral("inst/asmImportFilter")));
    }

    void shippedFilterIsFound()
    {
        // The build copies the data folders next to the program's folder.
        ImportFilter registry;
        // Asks for one known name rather than the full list, so further filter files do not break
        // the test.
        QVERIFY(registry.filterNames().contains(QStringLiteral("Xilinx PicoBlaze 6 (KCPSM6 syntax)")));
    }
};

// Files and strings need no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstImportFilter)
#include "tst_importfilter.moc"
