/*
 * Checks that a file name made of raw bytes survives the trip into a QString and back, and that
 * such a name can be opened. The first table compares byte strings directly, with no disk
 * involved. The second creates real entries in a temporary folder through POSIX calls, then hands
 * the decoded path to openForReading and compares both its result and the content read.
 */
#include "Common/NativeFileName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace nsNativeFileName;

class TestNativeFileName : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void openForReading_data();
    void openForReading();

private:
    // Shared by the rows of openForReading, so each row needs a name of its own: mkdir fails on a
    // name that already exists.
    QTemporaryDir dir;
};

void TestNativeFileName::roundTrip_data()
{
    QTest::addColumn<QByteArray>("name");
    // Empty when the bytes are no valid UTF-8.
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QByteArray("a/b.js") << QStringLiteral("a/b.js");
    QTest::newRow("UTF-8") << QByteArray("\xc3\xa4\xf0\x9f\x99\x82.js") << QString::fromUtf8("\xc3\xa4\xf0\x9f\x99\x82.js");
    // A character whose second UTF-16 unit lies where the escapes do.
    QTest::newRow("pair ending in 0xDC80") << QByteArray("\xf0\x90\x82\x80") << QString::fromUtf8("\xf0\x90\x82\x80");
    // A genuine U+FFFD in a name is ordinary text and must not be mistaken for a decoding failure.
    QTest::newRow("replacement character") << QByteArray("\xef\xbf\xbd") << QString::fromUtf8("\xef\xbf\xbd");
    QTest::newRow("byte 0xFF") << QByteArray("a\xff.js") << QString();
    QTest::newRow("Latin-1 among UTF-8") << QByteArray("\xc3\xa4-\xe4-\xf0\x90\x82\x80") << QString();
    QTest::newRow("sequence cut at the end") << QByteArray("a\xc3") << QString();
    QTest::newRow("overlong form") << QByteArray("\xc0\x80x") << QString();
    // These three bytes would decode to 0xD800, a lone surrogate, which UTF-8 forbids.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QString();
    QTest::newRow("continuation bytes alone") << QByteArray("\x80\xbf") << QString();
}

void TestNativeFileName::roundTrip()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, text);
    const QString decoded = fromNative(name);
    QCOMPARE(toNative(decoded), name);
    // An undecodable name has no expected text, but a replacement character in it would mean that
    // the original byte was lost.
    if (!text.isEmpty())
        QCOMPARE(decoded, text);
    else
        QVERIFY(!decoded.contains(QChar::ReplacementCharacter));
}

void TestNativeFileName::openForReading_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("opens");
    QTest::newRow("plain file") << QByteArray("plain.js") << false << true;
    QTest::newRow("file named with 0xFF") << QByteArray("odd\xff.js") << false << true;
    // The folder exists, yet opening it for reading must be refused.
    QTest::newRow("folder named with 0xFF") << QByteArray("odd\xff") << true << false;
    QTest::newRow("missing file named with 0xFF") << QByteArray("none\xff.js") << false << false;
}

void TestNativeFileName::openForReading()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, folder);
    QFETCH(bool, opens);
    QVERIFY(dir.isValid());
    // The name is appended as raw bytes, so 0xFF reaches the file system unchanged.
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
    // Made with the system's calls: Qt cannot name such a file itself.
    if (opens || folder) {
        if (folder) {
            QCOMPARE(::mkdir(path.constData(), 0700), 0);
        } else {
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, "app.exit();", 11), ssize_t(11));
            ::close(fd);
        }
    }
    QFile file;
    QCOMPARE(nsNativeFileName::openForReading(file, fromNative(path)), opens);
    if (opens)
        QCOMPARE(file.readAll(), QByteArray("app.exit();"));
}

QTEST_GUILESS_MAIN(TestNativeFileName)
#include "tst_nativefilename.moc"
