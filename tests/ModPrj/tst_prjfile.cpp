// The project file: exact bytes written, values restored, broken files refused.

#include "ModPrj/ModPrj.h"

#include "FakeMsg.h"
#include "TestSupport.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using nsModPrj::ModPrj;

namespace
{
// A file that can't be opened gives the same empty result as an empty file, so callers compare
// with bytes that are not empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY leaves only this helper: the test is marked as failed, but its caller runs on.
// The file is closed at the end of the scope, so the data is on disk before the caller reads it.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
} // namespace

// Drives savePrjFile() and readPrjFile() of a project module that has no window, with a fake
// message hook that collects the errors. Tests build a CfgTree, write it and compare bytes, or
// write raw bytes, read them and compare the tree. Refusals are checked twice over: by the exact
// message, and by the old file or the tree being left as it was. Module and hook are new for each
// test and each data row, while the temporary folder is shared.
class TestPrjFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void goldenFile();
    void emptyTreeIsEmptyProjectElement();
    void valueRoundTrip_data();
    void valueRoundTrip();
    void readerKeepsWhatWriterDrops();
    void readerAddsToGivenTree();
    void malformedFiles_data();
    void malformedFiles();
    void uncheckedPaths_data();
    void uncheckedPaths();
    void projectElementFoundAnywhere();
    void deepNestingIsRefusedNotCrashing();
    void writeRefusals();
    void readOnlyFileStaysUntouched();
    void failedWriteKeepsOldFile();
    void invalidNamesAreRefused_data();
    void invalidNamesAreRefused();
    void exampleProjectIsWrittenBackUnchanged();

private:
    // One folder serves the whole class, so tests use file names of their own; the rows of one
    // test overwrite the same file.
    QTemporaryDir dir;
    FakeMsg* msg = nullptr;
    ModPrj* prj = nullptr;
    QString path(const QString& name) const { return dir.filePath(name); }
};

void TestPrjFile::initTestCase()
{
    nsTestSupport::initApp();
    QVERIFY(dir.isValid());
}

// QtTest runs this before each test function and before each data row, so the error list starts
// empty and can be compared as a whole.
void TestPrjFile::init()
{
    msg = new FakeMsg;
    prj = new ModPrj(nullptr);
    prj->ModMsgPluginIf::hook = msg;
}

// The module goes first because its hook still points to msg.
void TestPrjFile::cleanup()
{
    delete prj;
    delete msg;
}

// Sections and leaves come out in the order in which they were first set in the tree. Tests
// further down rely on this format, so a change in indentation or escaping shows here first.
void TestPrjFile::goldenFile()
{
    CfgTree tree;
    tree.setValue("PrjInfo/title", "Demo");
    tree.setValue("PrjInfo/version", "0.1");
    tree.setValue("PrjInfo/comment", "");
    tree.setValue("sources/srcFiles", QStringList{"src/main.psm"});
    tree.setValue("ModProcessor/processor", "Xilinx PicoBlaze 6");
    // Attributes of an inner node come out sorted by name; the root's never.
    tree.root.setAttribute("version", "7");
    // The node is made before any value below it. The setValue() calls that follow find the same
    // path again, so pageSize lands inside this memMap and clkFreq comes after it, not in a second
    // XPBlze6.
    CfgNode* inner = tree.addNode({"XPBlze6", "memMap"});
    inner->setAttribute("zeta", "1");
    inner->setAttribute("alpha", "a<b");
    tree.setValue("XPBlze6/memMap/pageSize", 1024);
    tree.setValue("XPBlze6/clkFreq", 80000000);

    const QString file = path("golden.nublo");
    QVERIFY(prj->savePrjFile(&tree, file));
    // The root says version 3 although the tree's root was given 7: the writer puts its own number
    // there. The empty comment still gets a start and an end tag, and no line feed follows the
    // closing project tag.
    const QByteArray expected = declaration
        + "<project version=\"3\">\n"
          "    <PrjInfo>\n"
          "        <title>Demo</title>\n"
          "        <version>0.1</version>\n"
          "        <comment></comment>\n"
          "    </PrjInfo>\n"
          "    <sources>\n"
          "        <srcFiles>src&amp;#47;main.psm</srcFiles>\n"
          "    </sources>\n"
          "    <ModProcessor>\n"
          "        <processor>Xilinx PicoBlaze 6</processor>\n"
          "    </ModProcessor>\n"
          "    <XPBlze6>\n"
          "        <memMap alpha=\"a&lt;b\" zeta=\"1\">\n"
          "            <pageSize>1024</pageSize>\n"
          "        </memMap>\n"
          "        <clkFreq>80000000</clkFreq>\n"
          "    </XPBlze6>\n"
          "</project>";
    QCOMPARE(readAll(file), expected);
    QVERIFY(msg->errors().isEmpty());
}

// Without children the root shrinks to a self-closing tag. Reading it back succeeds with no nodes,
// and the version of the file ends up as an attribute of the tree's root.
void TestPrjFile::emptyTreeIsEmptyProjectElement()
{
    CfgTree tree;
    const QString file = path("empty.nublo");
    QVERIFY(prj->savePrjFile(&tree, file));
    QCOMPARE(readAll(file), declaration + "<project version=\"3\"/>");

    CfgTree back;
    QVERIFY(prj->readPrjFile(&back, file));
    QVERIFY(!back.root.hasChild());
    QCOMPARE(back.root.attributes().value("version"), QString("3"));
}

// Stored and expected text are equal in these rows: what goes in must come out, whatever XML
// itself would do to it.
void TestPrjFile::valueRoundTrip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("all six escaped") << "a&b/c<d>e\"f!g" << "a&b/c<d>e\"f!g";
    // Text that already looks like an escape must have its ampersand escaped too, or the reader
    // would turn this value into a plain slash.
    QTest::newRow("looks escaped: slash") << "&#47;" << "&#47;";
    QTest::newRow("looks escaped: amp") << "&amp;" << "&amp;";
    QTest::newRow("looks escaped: mixed") << "x&#33;&amp;#47;&#60;" << "x&#33;&amp;#47;&#60;";
    QTest::newRow("path") << "../a/b/c.psm" << "../a/b/c.psm";
    QTest::newRow("outer blanks kept") << "  x  " << "  x  ";
    QTest::newRow("lines kept") << "first\nsecond\n\nfourth" << "first\nsecond\n\nfourth";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Grüße € 漢字") << QString::fromUtf8("Grüße € 漢字");
    // This has the shape of a joined list, but it is stored as one string and must not be split or
    // unescaped on the way.
    QTest::newRow("list encoding") << "a&#58;b:c&amp;d" << "a&#58;b:c&amp;d";
    QTest::newRow("markup-like") << "<b>bold</b> &lt;" << "<b>bold</b> &lt;";
    QTest::newRow("empty") << "" << "";
    // Blank-only text looks just like the indentation between elements, so a reader that skips
    // such text everywhere would lose this value and the next three.
    QTest::newRow("one blank") << " " << " ";
    QTest::newRow("blanks only") << "   " << "   ";
    QTest::newRow("line feeds only") << "\n\n" << "\n\n";
    QTest::newRow("tab only") << "\t" << "\t";
    // XML parsers turn a raw carriage return, alone or before a line feed, into a line feed. The
    // value survives only if it is written in escaped form.
    QTest::newRow("carriage returns") << "a\r\nb\rc" << "a\r\nb\rc";
    // XML 1.0 has no way to hold these characters, not even as character references, so they
    // depend on the escaping that is done on top of XML.
    QTest::newRow("control characters") << QString("a") + QChar(1) + "b" + QChar(0x1f) + QChar(0)
                                        << QString("a") + QChar(1) + "b" + QChar(0x1f) + QChar(0);
    QTest::newRow("non-characters") << QString(QChar(0xFFFE)) + QChar(0xFFFF) << QString(QChar(0xFFFE)) + QChar(0xFFFF);
    // The four bytes are one character outside the basic plane, held as a surrogate pair in a
    // QString. The single halves after it have no valid UTF-8 form and must be kept apart from the
    // proper pair.
    QTest::newRow("pair and lone surrogates") << QString::fromUtf8("x\xF0\x9F\x98\x80") + QChar(0xD800) + "y" + QChar(0xDC00)
                                              << QString::fromUtf8("x\xF0\x9F\x98\x80") + QChar(0xD800) + "y" + QChar(0xDC00);
}

// The second leaf, A/after, shows that an odd value does not swallow or damage what follows it.
void TestPrjFile::valueRoundTrip()
{
    QFETCH(QString, stored);
    QFETCH(QString, readBack);

    CfgTree tree;
    tree.setValue("A/value", stored);
    tree.setValue("A/after", "next");
    const QString file = path("roundtrip.nublo");
    QVERIFY(prj->savePrjFile(&tree, file));

    // No "/" may stand inside leaf text; it appears only in end tags.
    const QByteArray bytes = readAll(file);
    // The slice runs from the start tag up to, but not including, the end tag, so the slash of the
    // end tag stays out of the check. If either tag is not found, indexOf() gives -1 and the check
    // is skipped.
    const int start = bytes.indexOf("<value>");
    const int end = bytes.indexOf("</value>");
    if (start >= 0 && end >= 0)
        QVERIFY(!bytes.mid(start, end - start).contains('/'));

    CfgTree back;
    QVERIFY(prj->readPrjFile(&back, file));
    QCOMPARE(back.value("A/value", "missing"), readBack);
    QCOMPARE(back.value("A/after", "missing"), QString("next"));
    QVERIFY(msg->errors().isEmpty());
}

// Reading takes in more than writing gives back. Twins of the same name survive both ways in their
// order, but a leaf's attribute and the text of a node with children are gone after one round.
void TestPrjFile::readerKeepsWhatWriterDrops()
{
    const QString file = path("extras.nublo");
    writeAll(file, declaration
                       + "<!DOCTYPE project>\n<project version=\"2\">\n"
                         "  <!-- a comment -->\n"
                         "  <twin>one</twin>\n"
                         "  <twin>two</twin>\n"
                         "  <leaf kind=\"x\">text</leaf>\n"
                         "  <mixed>before<inner>i</inner>after</mixed>\n"
                         "</project>\n");
    CfgTree tree;
    QVERIFY(prj->readPrjFile(&tree, file));
    QCOMPARE(tree.root.attributes().value("version"), QString("2"));
    // Four elements give four nodes: the comment and the white space between them add none.
    const QList<CfgNode*> nodes = tree.root.childs();
    QCOMPARE(nodes.size(), 4);
    QCOMPARE(nodes.at(0)->name(), QString("twin"));
    QCOMPARE(nodes.at(0)->value(), QString("one"));
    QCOMPARE(nodes.at(1)->name(), QString("twin"));
    QCOMPARE(nodes.at(1)->value(), QString("two"));
    QCOMPARE(nodes.at(2)->attributes().value("kind"), QString("x"));
    // Text beside child elements: the later piece counts.
    QCOMPARE(nodes.at(3)->value(), QString("after"));
    QCOMPARE(tree.value("mixed/inner", ""), QString("i"));

    // Saving over the same file raises version 2 to 3, drops kind from the leaf and drops the text
    // around inner. Attributes of nodes with children are kept, as goldenFile() shows for memMap.
    QVERIFY(prj->savePrjFile(&tree, file));
    QCOMPARE(readAll(file), declaration
                                + "<project version=\"3\">\n"
                                  "    <twin>one</twin>\n"
                                  "    <twin>two</twin>\n"
                                  "    <leaf>text</leaf>\n"
                                  "    <mixed>\n"
                                  "        <inner>i</inner>\n"
                                  "    </mixed>\n"
                                  "</project>");
}

// Reading appends to the tree and does not merge. The tree ends with two nodes named a, and a
// lookup by key finds the first, so the value from the file stays hidden behind the older one. To
// see just the file's values, pass an empty tree.
void TestPrjFile::readerAddsToGivenTree()
{
    const QString file = path("adds.nublo");
    writeAll(file, declaration + "<project version=\"3\"><a><b>file</b></a></project>");
    CfgTree tree;
    tree.setValue("a/b", "mine");
    QVERIFY(prj->readPrjFile(&tree, file));
    QCOMPARE(tree.root.childs().size(), 2);
    QCOMPARE(tree.value("a/b", ""), QString("mine"));
    QCOMPARE(tree.root.childs().at(1)->childs().at(0)->value(), QString("file"));
}

// The last two rows are accepted on purpose: a well-formed file without a project element is no
// error, and damage after the closing project tag is not noticed.
void TestPrjFile::malformedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");

    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("declaration only") << declaration << false;
    QTest::newRow("cut inside an element") << declaration + "<project version=\"3\">\n    <PrjInfo>\n        <ti" << false;
    QTest::newRow("cut after a start tag") << declaration + "<project version=\"3\">\n    <PrjInfo>\n" << false;
    QTest::newRow("mismatched tags") << declaration + "<project version=\"3\"><a><b>x</a></b></project>" << false;
    QTest::newRow("garbage") << QByteArray("this is not xml at all") << false;
    QTest::newRow("no project element") << declaration + "<other><a>x</a></other>" << true;
    QTest::newRow("broken after the project element") << declaration + "<project version=\"3\"><a>x</a></project><oops" << true;
}

void TestPrjFile::malformedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);

    const QString file = path("malformed.nublo");
    writeAll(file, content);
    CfgTree tree;
    QCOMPARE(prj->readPrjFile(&tree, file), ok);
    if (ok) {
        QVERIFY(msg->errors().isEmpty());
    } else {
        // One broken file gives exactly one message, with the path put directly behind the text.
        QCOMPARE(msg->errors(), QStringList{"Project file not XML conform!" + file});
    }
}

// The folder already exists here, since QtTest runs initTestCase() before it asks for any data.
void TestPrjFile::uncheckedPaths_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty path") << QString() << "No project file set.";
    const QString missing = dir.filePath("missing.nublo");
    QTest::newRow("missing") << missing << "Project file does not exist: " + missing;
    QTest::newRow("folder") << dir.path() << "Project file is no valid file: " + dir.path();
}

// These paths are turned down with a message of their own rather than the XML one, and the tree
// gets no nodes.
void TestPrjFile::uncheckedPaths()
{
    QFETCH(QString, file);
    QFETCH(QString, error);
    CfgTree tree;
    QVERIFY(!prj->readPrjFile(&tree, file));
    QCOMPARE(msg->errors(), QStringList{error});
    QVERIFY(!tree.root.hasChild());
}

// The project element need not be the root. Its children go straight below the tree's root, and
// neither wrapper nor the sibling ignored leaves a node.
void TestPrjFile::projectElementFoundAnywhere()
{
    const QString file = path("nested.nublo");
    writeAll(file, declaration + "<wrapper><project version=\"3\"><k>v</k></project><ignored>x</ignored></wrapper>");
    CfgTree tree;
    QVERIFY(prj->readPrjFile(&tree, file));
    QCOMPARE(tree.value("k", ""), QString("v"));
    QCOMPARE(tree.root.childs().size(), 1);
}

// The content is well-formed, about 700000 bytes of nested tags, so only the depth can be the
// ground for refusal. A reader that calls itself once per level without a limit could run out of
// stack here.
void TestPrjFile::deepNestingIsRefusedNotCrashing()
{
    const int depth = 100000;
    QByteArray content = "<project version=\"3\">";
    content += QByteArray("<n>").repeated(depth);
    content += QByteArray("</n>").repeated(depth);
    content += "</project>";
    const QString file = path("deep.nublo");
    writeAll(file, content);
    CfgTree tree;
    QVERIFY(!prj->readPrjFile(&tree, file));
    QCOMPARE(msg->errors(), QStringList{"Project file not XML conform!" + file});
}

// Three bad targets share one tree, and the messages are compared in the order of the calls. The
// empty path is why the last message ends right after its colon.
void TestPrjFile::writeRefusals()
{
    CfgTree tree;
    tree.setValue("a/b", "c");

    QVERIFY(!prj->savePrjFile(&tree, dir.path()));
    const QString noFolder = dir.filePath("no/such/folder/x.nublo");
    QVERIFY(!prj->savePrjFile(&tree, noFolder));
    QVERIFY(!prj->savePrjFile(&tree, QString()));
    QCOMPARE(msg->errors(), (QStringList{"Project file is directory: " + dir.path(),
                                         "Can not open project file: " + noFolder, "Can not open project file: "}));
    // Saving does not create missing folders.
    QVERIFY(!QFile::exists(noFolder));
}

void TestPrjFile::readOnlyFileStaysUntouched()
{
    const QString file = path("readonly.nublo");
    writeAll(file, "old content");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser);
    // Root may write in spite of the permission bits, and then there is no refusal to test.
    if (QFileInfo(file).isWritable())
        QSKIP("this user may write read-only files");
    CfgTree tree;
    tree.setValue("a", "b");
    QVERIFY(!prj->savePrjFile(&tree, file));
    QCOMPARE(msg->errors(), QStringList{"Project file is not writable: " + file});
    QCOMPARE(readAll(file), QByteArray("old content"));
}

// The old file has to survive a write that starts and then fails, not only one that is refused
// beforehand.
void TestPrjFile::failedWriteKeepsOldFile()
{
    const QString file = path("full.nublo");
    const QByteArray old = declaration + "<project version=\"3\">\n    <old>kept</old>\n</project>";
    writeAll(file, old);

    CfgTree tree;
    // With 4096 characters the output is sure to exceed the 512 bytes allowed below.
    tree.setValue("big/value", QString(4096, QLatin1Char('x')));

    // A file-size limit makes the write itself fail, as a full disk would.
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    struct rlimit small = saved;
    small.rlim_cur = 512;
    // By default SIGXFSZ ends the process. When it is ignored, the write call returns an error
    // instead, and that is the case wanted here.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after limit and handler are restored: a failed QVERIFY
    // returns at once and would leave the limit in force for later tests.
    const bool written = prj->savePrjFile(&tree, file);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QCOMPARE(msg->errors(), QStringList{"Can not write project file: " + file});
    QCOMPARE(readAll(file), old);
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList({"full.nublo*"}, QDir::Files), QStringList{"full.nublo"});
}

// The message names just the faulty part, not the whole key: ok/1st is reported as 1st. An empty
// attribute column means that none is set.
void TestPrjFile::invalidNamesAreRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("error");

    QTest::newRow("blank in name") << "bad name/x" << QString() << "Invalid element name in project configuration: bad name";
    QTest::newRow("digit first") << "ok/1st" << QString() << "Invalid element name in project configuration: 1st";
    // XML allows a colon in a name but reads it as a namespace prefix, so it is refused as well.
    QTest::newRow("prefix") << "a:b" << QString() << "Invalid element name in project configuration: a:b";
    QTest::newRow("markup") << "a<b>" << QString() << "Invalid element name in project configuration: a<b>";
    QTest::newRow("attribute") << "inner/leaf" << "no good" << "Invalid attribute name in project configuration: no good";
}

void TestPrjFile::invalidNamesAreRefused()
{
    QFETCH(QString, key);
    QFETCH(QString, attribute);
    QFETCH(QString, error);

    // The target exists beforehand, so a refusal that came after the file had been opened for
    // writing would show as lost content.
    const QString file = path("names.nublo");
    writeAll(file, "old");
    CfgTree tree;
    // A valid entry comes first in the tree, so the bad name is not the first thing the writer
    // meets.
    tree.setValue("fine/key", "v");
    tree.setValue(key, "v");
    // The attribute goes to inner, not to its leaf, because attributes of leaves are not written
    // at all.
    if (!attribute.isEmpty())
        tree.getNode({"inner"})->setAttribute(attribute, "1");
    QVERIFY(!prj->savePrjFile(&tree, file));
    QCOMPARE(msg->errors(), QStringList{error});
    QCOMPARE(readAll(file), QByteArray("old"));
}

// The shipped example must match the writer's format byte for byte. When the format changes, the
// example has to be saved anew. The copy goes to the temporary folder, so the source tree stays
// untouched.
void TestPrjFile::exampleProjectIsWrittenBackUnchanged()
{
    const QString example = nsTestSupport::sourceDir() + "/examples/pblaze6/pblaze6.nublo";
    CfgTree tree;
    QVERIFY(prj->readPrjFile(&tree, example));
    QCOMPARE(tree.value("sources/srcFiles", QStringList()), (QStringList{"src/main.psm", "src/delay.psm"}));
    QCOMPARE(tree.value("ModProcessor/processor", ""), QString("Xilinx PicoBlaze 6"));
    const QString copy = path("example.nublo");
    QVERIFY(prj->savePrjFile(&tree, copy));
    QCOMPARE(readAll(copy), readAll(example));
}

QTEST_MAIN(TestPrjFile)
#include "tst_prjfile.moc"
