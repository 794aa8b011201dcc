/*
 * Checks a table of source files that is filled by setFiles() and read by index or by path. The
 * table stores paths as given; relative forms are worked out from them and the project directory
 * when asked for. An index outside the table gives an empty string and an unknown path gives -1,
 * so lookups need no prior bounds check. No file is created, the paths are only text.
 */
#include "ModAsmFe/AsmFeFileHndlr.h"

#include <QtTest>

using nsModAsmFe::AsmFeFileHndlr;

class TestAsmFeFileHndlr : public QObject
{
    Q_OBJECT

private slots:
    void emptyTableGivesNothing();
    void indexBounds();
    void relativePaths_data();
    void relativePaths();
    void withoutPrjDirPathsStayAsStored();
    void fileNoFindsFirstExactEntry();
    void clearKeepsPrjDir();
    void filesIsTheTableItself();
};

void TestAsmFeFileHndlr::emptyTableGivesNothing()
{
    AsmFeFileHndlr table;
    QCOMPARE(table.fileCount(), 0);
    QVERIFY(table.file(0).isEmpty());
    QVERIFY(table.absSrcFilePath(0).isEmpty());
    QVERIFY(table.relSrcFilePath(0).isEmpty());
    QCOMPARE(table.fileNo(QStringLiteral("/work/proj/main.psm")), -1);
    // A null path must not match either.
    QCOMPARE(table.fileNo(QString()), -1);
}

void TestAsmFeFileHndlr::indexBounds()
{
    AsmFeFileHndlr table;
    table.setPrjDir(QStringLiteral("/work/proj"));
    table.setFiles({QStringLiteral("/work/proj/a.psm"), QStringLiteral("/work/proj/b.psm"),
                    QStringLiteral("/work/proj/c.psm")});
    QCOMPARE(table.fileCount(), 3);
    QCOMPARE(table.file(2), QStringLiteral("/work/proj/c.psm"));
    QVERIFY(table.file(3).isEmpty());
    QVERIFY(table.file(-1).isEmpty());
    QVERIFY(table.absSrcFilePath(3).isEmpty());
    QVERIFY(table.relSrcFilePath(-1).isEmpty());
    QVERIFY(table.relSrcFilePath(3).isEmpty());
}

void TestAsmFeFileHndlr::relativePaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("relative");
    QTest::newRow("in folder") << "/work/proj/main.psm" << "main.psm";
    QTest::newRow("below") << "/work/proj/src/main.psm" << "src/main.psm";
    QTest::newRow("beside") << "/work/lib/io.psm" << "../lib/io.psm";
    QTest::newRow("dots cleaned") << "/work/proj/src/../main.psm" << "main.psm";
    // Without a leading slash the path is not resolved against a directory; it is only cleaned, as
    // the next row shows.
    QTest::newRow("relative stays") << "main.psm" << "main.psm";
    QTest::newRow("relative cleaned") << "src/./x/../main.psm" << "src/main.psm";
}

void TestAsmFeFileHndlr::relativePaths()
{
    QFETCH(QString, path);
    QFETCH(QString, relative);
    AsmFeFileHndlr table;
    table.setPrjDir(QStringLiteral("/work/proj"));
    table.setFiles({path});
    QCOMPARE(table.relSrcFilePath(0), relative);
    // The stored path comes back unchanged, dots included; only the relative form is cleaned.
    QCOMPARE(table.absSrcFilePath(0), path);
    QCOMPARE(table.convToRelPath(path), relative);
    // A relative result passed through again stays the same.
    QCOMPARE(table.convToRelPath(relative), relative);
}

// With no project directory there is nothing to be relative to, so even the ".." stays.
void TestAsmFeFileHndlr::withoutPrjDirPathsStayAsStored()
{
    AsmFeFileHndlr table;
    table.setFiles({QStringLiteral("/work/proj/src/../main.psm")});
    QCOMPARE(table.relSrcFilePath(0), table.absSrcFilePath(0));
    QCOMPARE(table.convToRelPath(QStringLiteral("/x/y.psm")), QStringLiteral("/x/y.psm"));
}

void TestAsmFeFileHndlr::fileNoFindsFirstExactEntry()
{
    AsmFeFileHndlr table;
    table.setFiles({QStringLiteral("/p/a.psm"), QStringLiteral("/p/b.psm"), QStringLiteral("/p/a.psm")});
    QCOMPARE(table.fileNo(QStringLiteral("/p/a.psm")), 0);
    QCOMPARE(table.fileNo(QStringLiteral("/p/b.psm")), 1);
    // The lookup compares exact text: a different case or a doubled slash is another path. Callers
    // must pass the spelling that was stored.
    QCOMPARE(table.fileNo(QStringLiteral("/p/A.psm")), -1);
    QCOMPARE(table.fileNo(QStringLiteral("/p//b.psm")), -1);
}

void TestAsmFeFileHndlr::clearKeepsPrjDir()
{
    AsmFeFileHndlr table;
    table.setPrjDir(QStringLiteral("/work/proj"));
    table.setFiles({QStringLiteral("/work/proj/a.psm")});
    table.clear();
    QCOMPARE(table.fileCount(), 0);
    QCOMPARE(table.fileNo(QStringLiteral("/work/proj/a.psm")), -1);
    // The project directory outlives clear(), so the table can be refilled without setting it
    // again.
    QCOMPARE(table.convToRelPath(QStringLiteral("/work/proj/x/b.psm")), QStringLiteral("x/b.psm"));
}

// The pointer from files() stays the same through setFiles() and clear(), which change the list in
// place, so a holder sees the new contents.
void TestAsmFeFileHndlr::filesIsTheTableItself()
{
    AsmFeFileHndlr table;
    QStringList* list = table.files();
    table.setFiles({QStringLiteral("/a.psm"), QStringLiteral("/b.psm")});
    QCOMPARE(list, table.files());
    QCOMPARE(list->size(), 2);
    table.clear();
    QVERIFY(list->isEmpty());
}

// The tests need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestAsmFeFileHndlr)
#include "tst_asmfefilehndlr.moc"
