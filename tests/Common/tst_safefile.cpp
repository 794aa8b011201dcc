/*
 * Checks that writing reports failures and that replacing a file leaves either the new content or,
 * on a full disk, the old one. Device errors come from /dev/full, ordinary replacements run in a
 * temporary folder, and the full-disk case uses a small mounted file system. Besides the result
 * code, the replacement tests read the file back and list its folder, so leftover files show up
 * too.
 */
#include "Common/SafeFile.h"
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// An unopenable file gives a marker instead of empty bytes, so the "empty" row of replaces()
// cannot pass when the file is gone.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

} // namespace

class TestSafeFile : public QObject
{
    Q_OBJECT

private slots:
    void refusingDeviceIsSeen_data()
    {
        QTest::addColumn<bool>("buffered");
        QTest::newRow("buffered: the flush fails") << true;
        QTest::newRow("unbuffered: the write fails") << false;
    }

    void refusingDeviceIsSeen()
    {
        QFETCH(bool, buffered);
        // Every write to /dev/full ends in "no space left on device".
        QFile full(QStringLiteral("/dev/full"));
        // With buffering, the 100 bytes fit into QFile's buffer and the write itself succeeds; the
        // error shows only at the flush. Unbuffered, the write fails directly.
        if (!full.open(buffered ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::Unbuffered))
            QSKIP("no /dev/full here");
        QVERIFY(!nsSafeFile::writeAll(&full, QByteArray(100, 'x')));
        QVERIFY(!nsSafeFile::writeAll(nullptr, QByteArray("x")));
    }

    void replaces_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("mode");
        // The length is given because the data holds a zero byte, where the constructor would
        // otherwise stop: a, 0, b, CR, LF make 5.
        QTest::newRow("bytes") << QByteArray("a\0b\r\n", 5) << int(QIODevice::NotOpen);
        QTest::newRow("text mode") << QByteArray("<project/>\n") << int(QIODevice::Text);
        QTest::newRow("empty") << QByteArray() << int(QIODevice::NotOpen);
    }

    void replaces()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("f.psm"));
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than each new content, so a replacement that failed to cut the file would leave a
        // visible tail.
        old.write("old content, longer than the new one\n");
        old.close();
        QCOMPARE(nsSafeFile::replaceFile(file, data, QIODevice::OpenMode(mode)), nsSafeFile::eResultOk);
        QCOMPARE(readBytes(file), data);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.psm")});
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty path") << QString();
        QTest::newRow("missing folder") << QStringLiteral("none/f.psm");
        QTest::newRow("a folder") << QStringLiteral(".");
    }

    void openFailures()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // An empty name must stay an empty path; filePath() would turn it into the folder itself.
        const QString file = name.isEmpty() ? QString() : dir.filePath(name);
        QCOMPARE(nsSafeFile::replaceFile(file, "x", QIODevice::NotOpen, true), nsSafeFile::eResultOpenFailed);
    }

    void fullDiskKeepsOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("fallback");
        QTest::newRow("small, fits a buffer") << 100 << true;
        QTest::newRow("small, no fallback") << 100 << false;
        QTest::newRow("larger than the disk") << 1024 * 1024 << true;
    }

    void fullDiskKeepsOldFile()
    {
        QFETCH(int, size);
        QFETCH(bool, fallback);
        FullDisk disk;
        if (!disk.isMounted())
            QSKIP("needs root to mount a small tmpfs");
        const QString file = disk.path(QStringLiteral("main.psm"));
        const QByteArray old("; the old source\nLOAD s0, 01\n");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(old), qint64(old.size()));
        f.close();
        // Filled only after the old source is written and closed, so that the replacement is what
        // runs out of space.
        QVERIFY(disk.fill());

        QCOMPARE(nsSafeFile::replaceFile(file, QByteArray(size, 'n'), QIODevice::NotOpen, fallback),
                 nsSafeFile::eResultWriteFailed);
        QCOMPARE(readBytes(file), old);
        // No temporary file is left behind to take the space.
        QCOMPARE(QDir(disk.path(QString())).entryList(QDir::Files),
                 (QStringList{QStringLiteral("fill"), QStringLiteral("main.psm")}));
    }
};

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
