/*
 * Checks how ModFonts finds a font folder near the program, collects the font files in it and
 * reports what it loaded. Most tests build a small tree in a temporary folder and pass a made-up
 * program path, so the result does not depend on the machine's own folders. fontFolder() and
 * scanDirectory() are tried alone first, then together through initFonts(), with FakeMsg recording
 * the message group and its entries. The last test starts the module the normal way and expects
 * the shipped font to be there.
 */
#include "ModFonts/ModFonts.h"

#include "FakeMsg.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFontDatabase>
#include <QtTest>

using nsModFonts::ModFonts;

namespace
{
// Creates missing parent folders first and returns true only if every byte was written. The
// default content is no valid font, so loading such a file must fail.
bool touch(const QString& path, const QByteArray& content = QByteArray("not a font"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// The build folder macro is joined to the path at compile time; the tests need the font file to be
// present there.
QString realFont()
{
    return QStringLiteral(NUBLO_BUILD_DIR "/fonts/DejaVuSansMono.ttf");
}
} // namespace

class TestModFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void constructorPrefersAntialiasing();
    void collectsBySuffixAndDepth();
    void linkLoopIsCutOff();
    void firstExistingFolderWins();
    void linkToProgramFollowed();
    void loadsAndReportsInGroup();
    void noFontFolder();
    void emptyFontFolder();
    void shippedFontsLoadAtStart();
};

void TestModFonts::initTestCase()
{
    nsTestSupport::initApp();
}

void TestModFonts::constructorPrefersAntialiasing()
{
    // Constructing the module is enough to change the application font; no start-up call is made.
    ModFonts fonts(nullptr);
    QCOMPARE(QApplication::font().styleStrategy(), QFont::PreferAntialias);
}

void TestModFonts::collectsBySuffixAndDepth()
{
    QTemporaryDir tmp;
    const QString d = tmp.path();
    // The suffix counts in any letter case, so B.TTF and c.TtF are taken. Left out are d.ttf.bak
    // and e.otf with other suffixes, ttf without a dot, and the hidden file.
    for (const char* name : {"a.ttf", "B.TTF", "c.TtF", "d.ttf.bak", "e.otf", "ttf", ".hidden.ttf",
                             "f.ttf/inner.ttf", "sub/deep/er/z.ttf", "sub/A.ttf", "Zed.ttf"})
        QVERIFY(touch(d + QLatin1Char('/') + QLatin1String(name)));

    QStringList files;
    ModFonts::scanDirectory(QDir(d), &files);
    QStringList rel;
    for (const QString& f : files)
        rel << QDir(d).relativeFilePath(f);
    // Folders and files in one name order, ignoring case; a folder named f.ttf is searched.
    QCOMPARE(rel, QStringList({"a.ttf", "B.TTF", "c.TtF", "f.ttf/inner.ttf", "sub/A.ttf", "sub/deep/er/z.ttf",
                               "Zed.ttf"}));
    for (const QString& f : files)
        QVERIFY(QFileInfo(f).isAbsolute());
}

void TestModFonts::linkLoopIsCutOff()
{
    QTemporaryDir tmp;
    const QString d = tmp.path();
    QVERIFY(touch(d + QStringLiteral("/sub/x.ttf")));
    // The link points back to the top folder, so following it without a limit would never end.
    // x.ttf must also be listed once, not again through sub/loop.
    QVERIFY(QFile::link(d, d + QStringLiteral("/sub/loop")));
    QStringList files;
    ModFonts::scanDirectory(QDir(d), &files);
    QCOMPARE(files, QStringList({d + QStringLiteral("/sub/x.ttf")}));
}

void TestModFonts::firstExistingFolderWins()
{
    QTemporaryDir tmp;
    const QString d = tmp.path();
    const QString program = d + QStringLiteral("/a/b/bin/prog");
    QVERIFY(touch(program));
    // No candidate folder exists yet, which gives an empty string.
    QCOMPARE(ModFonts::fontFolder(program), QString());

    // The candidates are created from the weakest to the strongest, so each new one must take over
    // from the last: a/Common/fonts, then a/fonts, then a/b/fonts, which lies beside the program's
    // bin folder.
    QVERIFY(QDir().mkpath(d + QStringLiteral("/a/Common/fonts")));
    // Canonical paths are compared because the same folder can be written in several ways, for
    // instance with ".." in it or through a link in the temporary path.
    QCOMPARE(QDir(ModFonts::fontFolder(program)).canonicalPath(), QDir(d + "/a/Common/fonts").canonicalPath());
    QVERIFY(QDir().mkpath(d + QStringLiteral("/a/fonts")));
    QCOMPARE(QDir(ModFonts::fontFolder(program)).canonicalPath(), QDir(d + "/a/fonts").canonicalPath());
    // An empty folder beside the program still wins.
    QVERIFY(QDir().mkpath(d + QStringLiteral("/a/b/fonts")));
    QCOMPARE(QDir(ModFonts::fontFolder(program)).canonicalPath(), QDir(d + "/a/b/fonts").canonicalPath());
}

void TestModFonts::linkToProgramFollowed()
{
    QTemporaryDir tmp;
    const QString d = tmp.path();
    QVERIFY(touch(d + QStringLiteral("/real/bin/prog")));
    QVERIFY(QDir().mkpath(d + QStringLiteral("/real/fonts")));
    QVERIFY(QDir().mkpath(d + QStringLiteral("/links/bin")));
    QVERIFY(QDir().mkpath(d + QStringLiteral("/links/fonts")));
    QVERIFY(QFile::link(d + QStringLiteral("/real/bin/prog"), d + QStringLiteral("/links/bin/prog")));
    // Both trees have a fonts folder, so the result shows whether the search began at the link or
    // at the file it points to.
    QCOMPARE(QDir(ModFonts::fontFolder(d + QStringLiteral("/links/bin/prog"))).canonicalPath(),
             QDir(d + "/real/fonts").canonicalPath());
}

void TestModFonts::loadsAndReportsInGroup()
{
    QTemporaryDir tmp;
    const QString d = tmp.path();
    QVERIFY(touch(d + QStringLiteral("/bin/prog")));
    // This name sorts before sub, so the broken file is tried first and must not stop the good one
    // from being loaded.
    QVERIFY(touch(d + QStringLiteral("/fonts/a-broken.ttf")));
    QVERIFY(QDir().mkpath(d + QStringLiteral("/fonts/sub")));
    QVERIFY(QFile::copy(realFont(), d + QStringLiteral("/fonts/sub/Mono.TTF")));

    FakeMsg msg;
    ModFonts fonts(nullptr);
    fonts.ModMsgPluginIf::hook = &msg;
    fonts.initFonts(d + QStringLiteral("/bin/prog"));

    QCOMPARE(msg.groups, QStringList({"Loading fonts..."}));
    // The group closes with true although one font failed; the failure shows up as an error entry
    // only.
    QCOMPARE(msg.groupResults, QList<bool>({true}));
    const QString broken = QFileInfo(d + QStringLiteral("/fonts/a-broken.ttf")).absoluteFilePath();
    QCOMPARE(msg.errors(), QStringList({QStringLiteral("Cannot load font: ") + broken}));
    QCOMPARE(msg.infos().size(), 1);
    QVERIFY(msg.infos()[0].startsWith(QStringLiteral("Loading font: ")));
    // The font was copied under an upper-case suffix, so this also shows that such a file is
    // loaded and not merely listed.
    QVERIFY(msg.infos()[0].endsWith(QStringLiteral("/sub/Mono.TTF")));
    for (const FakeMsg::Entry& e : msg.entries) {
        QVERIFY(e.hlpUrl.isEmpty());
        QVERIFY(e.srcUrl.isEmpty());
    }
}

void TestModFonts::noFontFolder()
{
    QTemporaryDir tmp;
    QVERIFY(touch(tmp.path() + QStringLiteral("/x/y/prog")));
    FakeMsg msg;
    ModFonts fonts(nullptr);
    fonts.ModMsgPluginIf::hook = &msg;
    fonts.initFonts(tmp.path() + QStringLiteral("/x/y/prog"));
    // A missing folder is reported as information, not as an error, and the group still ends with
    // true.
    QCOMPARE(msg.infos(), QStringList({"No font folder found."}));
    QCOMPARE(msg.groupResults, QList<bool>({true}));
}

void TestModFonts::emptyFontFolder()
{
    QTemporaryDir tmp;
    QVERIFY(touch(tmp.path() + QStringLiteral("/bin/prog")));
    QVERIFY(touch(tmp.path() + QStringLiteral("/fonts/readme.txt")));
    FakeMsg msg;
    ModFonts fonts(nullptr);
    fonts.ModMsgPluginIf::hook = &msg;
    fonts.initFonts(tmp.path() + QStringLiteral("/bin/prog"));
    // A folder that exists but holds no font gives no entry at all, unlike a missing folder; the
    // group is opened and closed all the same.
    QVERIFY(msg.entries.isEmpty());
    QCOMPARE(msg.groups.size(), 1);
    QCOMPARE(msg.groupResults, QList<bool>({true}));
}

void TestModFonts::shippedFontsLoadAtStart()
{
    // The test program lies one folder below the build tree, like the program in bin/.
    FakeMsg msg;
    ModFonts fonts(nullptr);
    fonts.ModMsgPluginIf::hook = &msg;
    fonts.modInitIntermod();
    QVERIFY(msg.errors().isEmpty());
    QVERIFY2(msg.infos().join('\n').contains(QStringLiteral("DejaVuSansMono.ttf")), qPrintable(msg.infos().join('\n')));
    // Asking Qt for the family proves that the font can be used, beyond the message that it was
    // loaded.
    QVERIFY(QFontDatabase().families().contains(QStringLiteral("DejaVu Sans Mono")));
}

QTEST_MAIN(TestModFonts)
#include "tst_modfonts.moc"
