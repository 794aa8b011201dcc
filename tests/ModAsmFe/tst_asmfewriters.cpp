// The output writers: HEX, MEM and the VHDL/Verilog template writer, checked
// against exact files; and the dispatch of a write event through the real
// front end.

#include "AsmFeRunFixture.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/MetaTags.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/TargetFileWriteHdl.h"
#include "ModAsmFe/TargetHexConfig.h"
#include "ModAsmFe/TargetMemConfig.h"
#include "ModAsmFe/TargetVerilogConfig.h"
#include "ModAsmFe/TargetVhdlConfig.h"
#include "ModAsmFe/TargetWriteFile.h"

#include "TestSupport.h"

#include <QtTest>

using nsAsmFeTest::RunFixture;
using nsAsmFeTest::StubBackend;
using nsModAsmFe::IODev;
using nsModAsmFe::ModAsmFe;

namespace
{

using Words = QMap<int, unsigned int>;

/// A device of the size with the words set; without image when `image` is false.
std::unique_ptr<IODev> device(int size, const Words& words, int init = 0, bool image = true)
{
    auto dev = std::make_unique<IODev>();
    dev->devName = QStringLiteral("dev");
    // The writers refuse a device of type devTypeUnset before they check anything else, so the
    // type has to be set here for a test to reach the later checks. The name "dev" set above is
    // part of the expected error texts.
    dev->devType = IODev::devTypeMem;
    dev->memSize = size;
    // The init value goes in before the image is made, because the tests expect words that are not
    // listed to read as that value. With size 2, init 5 and no words, the HEX test expects 00005
    // twice.
    dev->setInitValue(init, nullptr);
    // The callers that pass false want a device without a word array. They also pass no words, so
    // the loop below has nothing to store for them.
    if (image)
        dev->initDevice();
    // A word stored here counts as set even when its value equals the init value. The MEM test
    // relies on this: word 1 set to 7 over an init value of 7 still gets its own address line.
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        dev->setValue(it.key(), it.value(), nullptr, false);
    return dev;
}

// Returns the raw bytes, so that tests can compare line ends exactly. A file that can't be opened
// gives the marker text "<missing>", which keeps it distinct from a file that exists but is empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates the file or replaces its content. The function has to return void because QVERIFY leaves
// it with a plain return when the open fails; the data is flushed when f goes out of scope, before
// a writer reads the file.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Padding for the expected init strings. One string holds 256 bits, which is 64 hex digits with
// the lowest address at the right end, so zeros(60) + "A5A5" is a block whose first word has A5A5
// in its low 16 bits and whose other 15 words are 0.
QString zeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

/// A back end whose code word of an instruction is 0x2A500 plus its linear address.
class CodeBackend : public StubBackend
{
public:
    // Gives each instruction a predictable word, for example 0x2A500 and 0x2A501 for two NOPs at
    // addresses 0 and 1. Bit 17 is set in 0x2A500, so a template with no parity tag loses a set
    // bit, which the dispatch test expects as a warning.
    bool assembleStage1() override
    {
        for (nsModAsmFe::Opcode* oc = hook->opcodeList()->first(); oc; oc = oc->next)
            oc->codeWord = 0x2A500u + unsigned(oc->memAddr);
        return true;
    }
};

/// A template of one line per block: "<prefix>_<nn> <tag>" after the marker.
QByteArray blockTemplate(bool withLast3F, bool withInitP = true)
{
    // Both lines up to and including the marker are missing from blockOutput. The tag in the
    // header line proves that text before the marker is dropped, and the mixed case of the marker
    // proves that its spelling is matched without regard to case.
    QByteArray t = "-- header {INIT_00} is not replaced\n-- {Begin Template} here\nentity {NAME} is\n";
    // 0x40 blocks of 16 words cover 1024 words. Leaving out block 3F drops the addresses from 0x3F
    // * 16 = 1008 to 1023, which is the address the "missing block" row expects in its error.
    for (int n = 0; n < 0x40; ++n)
        if (withLast3F || n != 0x3F)
            t += QByteArray("INIT_") + QByteArray::number(n, 16).rightJustified(2, '0').toUpper() + " => X\"{INIT_"
                + QByteArray::number(n, 16).rightJustified(2, '0').toUpper() + "}\"\n";
    // The parity strings carry bits 17:16, two bits per word, so one string of 256 bits serves 128
    // words and eight of them serve 1024. The tags are in lower case to check that they are found
    // in that spelling as well.
    if (withInitP)
        for (int n = 0; n < 8; ++n)
            t += QByteArray("INITP_0") + QByteArray::number(n) + " => X\"{initp_0" + QByteArray::number(n) + "}\"\n";
    t += "end {name};\n";
    return t;
}

/// The output of blockTemplate for a device whose words are all 0 except the given init strings.
QByteArray blockOutput(const QMap<int, QString>& init, const QMap<int, QString>& initP, bool withLast3F = true,
                       bool withInitP = true)
{
    // The text starts at the line after the marker, with {NAME} already replaced by the entity
    // name "rom" that the template tests give their device.
    QByteArray t = "entity rom is\n";
    // The loop has to mirror the one in blockTemplate, with the same labels and the same rule for
    // block 3F. A block without an entry in the map is expected as 64 zeros, which also covers
    // blocks past the end of a smaller memory.
    for (int n = 0; n < 0x40; ++n)
        if (withLast3F || n != 0x3F)
            t += QByteArray("INIT_") + QByteArray::number(n, 16).rightJustified(2, '0').toUpper() + " => X\""
                + init.value(n, zeros(64)).toLatin1() + "\"\n";
    for (int n = 0; n < 8 && withInitP; ++n)
        t += QByteArray("INITP_0") + QByteArray::number(n) + " => X\"" + initP.value(n, zeros(64)).toLatin1() + "\"\n";
    t += "end rom;\n";
    return t;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot ending in _data
// first, to fill the table of rows for the slot of the same name. The tests up to shippedTemplates
// call one writer directly with a hand-made device and a FakeMsg that records messages; dispatch
// instead assembles a small source and lets the front end choose devices and writers. Each test
// uses its own temporary folder, so no files pass from one to another.
class TestAsmFeWriters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void hexFiles_data();
    void hexFiles();
    void memFiles_data();
    void memFiles();
    void templateLines_data();
    void templateLines();
    void initStrings();
    void templateFiles_data();
    void templateFiles();
    void templateFaults_data();
    void templateFaults();
    void templateBytesKept();
    void shippedTemplates_data();
    void shippedTemplates();
    void dispatch_data();
    void dispatch();
};

void TestAsmFeWriters::hexFiles_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Words>("words");
    QTest::addColumn<int>("init");
    QTest::addColumn<QString>("target"); // "" none, "missing/..." in a missing folder
    // The content of the target file after the call. In the rows that fail it is the old content,
    // or "<missing>" when no file could be made; with an empty target it is not compared.
    QTest::addColumn<QByteArray>("expected");
    // An empty text means that the write has to succeed without an error. An @ stands for the
    // temporary folder, whose path is known only at run time.
    QTest::addColumn<QString>("error");

    // One line per address in rising order, at least five hex digits in upper case, ending in CR
    // LF. Address 2 is not set and appears as 00000, since this format has no addresses and a
    // skipped word would shift the ones after it.
    QTest::newRow("four words") << 4 << Words{{0, 0x123}, {1, 0x3FFFF}, {3, 0x1A}} << 0 << "out.hex"
                                << QByteArray("00123\r\n3FFFF\r\n00000\r\n0001A\r\n") << "";
    QTest::newRow("one word") << 1 << Words{} << 0 << "out.hex" << QByteArray("00000\r\n") << "";
    // Five digits are a minimum width and not a limit: 0x123456 keeps all its six digits.
    QTest::newRow("wide word") << 2 << Words{{1, 0x123456}} << 0 << "out.hex" << QByteArray("00000\r\n123456\r\n")
                               << "";
    QTest::newRow("init value") << 2 << Words{} << 5 << "out.hex" << QByteArray("00005\r\n00005\r\n") << "";
    QTest::newRow("longer file replaced") << 1 << Words{{0, 1}} << 0 << "old.hex" << QByteArray("00001\r\n") << "";
    // A refused size must be found before the output is opened, because opening it for writing
    // would already have emptied the old file.
    QTest::newRow("empty device") << 0 << Words{} << 0 << "old.hex" << QByteArray("old\r\nlonger\r\n")
                                  << "Memory size must be greater than zero: 0";
    QTest::newRow("no target") << 1 << Words{} << 0 << "" << QByteArray() << "Hex output file for dev is not defined.";
    QTest::newRow("missing folder") << 1 << Words{} << 0 << "missing/out.hex" << QByteArray("<missing>")
                                    << "Can not open output file: @/missing/out.hex";
    // A size of -1 is a signal to the test function, which then builds a device of 3 words without
    // an image. The writer has to fail and leave the old file as it was.
    QTest::newRow("no image") << -1 << Words{} << 0 << "old.hex" << QByteArray("old\r\nlonger\r\n")
                              << "Internal error: addrIterator exceeds memSize";
}

void TestAsmFeWriters::hexFiles()
{
    QFETCH(int, size);
    QFETCH(Words, words);
    QFETCH(int, init);
    QFETCH(QString, target);
    QFETCH(QByteArray, expected);
    QFETCH(QString, error);
    QTemporaryDir dir;
    writeFile(dir.path() + QStringLiteral("/old.hex"), "old\r\nlonger\r\n");
    // The negative size from the table never reaches the device: it selects size 3 and switches
    // the image off.
    auto dev = device(size < 0 ? 3 : size, words, init, size >= 0);
    dev->hexTargetFile = target.isEmpty() ? QString() : dir.path() + QLatin1Char('/') + target;
    FakeMsg msg;
    nsModAsmFe::TargetWriteFileHex writer;
    // Connects the writer to the fake message module, so that the errors it reports can be read
    // from msg below.
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&writer));
    QCOMPARE(writer.writeFile(dev.get()), error.isEmpty());
    QCOMPARE(msg.errors(), error.isEmpty() ? QStringList{} : QStringList{QString(error).replace('@', dir.path())});
    if (!target.isEmpty())
        QCOMPARE(readAll(dev->hexTargetFile), expected);
    // A failed open must not create the folder as a side effect.
    if (target.startsWith(QLatin1String("missing")))
        QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/missing")));

    // A device without type is refused first.
    dev->devType = IODev::devTypeUnset;
    // Clears the messages of the first call, so that the comparison below sees the type error
    // alone. In rows that have a second fault as well, such as an empty target, this shows that
    // the type check ends the call before the other checks.
    msg.entries.clear();
    QVERIFY(!writer.writeFile(dev.get()));
    QCOMPARE(msg.errors(), QStringList{"Memory type for dev is not defined."});
}

void TestAsmFeWriters::memFiles_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Words>("words");
    QTest::addColumn<int>("init");
    QTest::addColumn<bool>("stuffing");
    QTest::addColumn<QByteArray>("expected");

    // Two runs of set words with a gap from 2 to 15, and the unset words 18 and 19 at the end.
    // Word 17 is set to 0, so it must be written although it looks like an unset word.
    const Words example{{0, 0x1A}, {1, 0x2B}, {16, 0x3FFFF}, {17, 0}};
    // Without stuffing each run of set words starts with its address after an @, and unset words
    // are left out. The runs here are 0 to 1 and 16 to 17; the address is in decimal, so the
    // second one reads @16 and not @10.
    QTest::newRow("example, no stuffing") << 20 << example << 0 << false
                                          << QByteArray("@0\r\n0001A\r\n0002B\r\n@16\r\n3FFFF\r\n00000\r\n");
    QByteArray stuffed = "@0\r\n0001A\r\n0002B\r\n";
    // With stuffing there is one address line for the whole memory. These are the 14 gap words
    // from 2 to 15; the four lines after the loop are words 16 to 19, which makes 20 words in all.
    for (int i = 2; i < 16; ++i)
        stuffed += "00000\r\n";
    stuffed += "3FFFF\r\n00000\r\n00000\r\n00000\r\n";
    QTest::newRow("example, stuffing") << 20 << example << 0 << true << stuffed;
    QTest::newRow("one word, stuffing") << 1 << Words{} << 0 << true << QByteArray("@0\r\n00000\r\n");
    // A device with no set word is no error: the write succeeds and leaves an empty file.
    QTest::newRow("nothing set") << 4 << Words{} << 0 << false << QByteArray("");
    QTest::newRow("all set") << 2 << Words{{0, 1}, {1, 2}} << 7 << false << QByteArray("@0\r\n00001\r\n00002\r\n");
    // Whether a word is written depends on its having been set and not on its value, so the 7 at
    // address 1 appears although it equals the init value.
    QTest::newRow("set to the init value") << 3 << Words{{1, 7}} << 7 << false << QByteArray("@1\r\n00007\r\n");
    QTest::newRow("decimal address") << 12 << Words{{10, 0x123456}} << 0 << false
                                     << QByteArray("@10\r\n123456\r\n");
    QTest::newRow("init value stuffed") << 2 << Words{{1, 1}} << 9 << true << QByteArray("@0\r\n00009\r\n00001\r\n");
}

void TestAsmFeWriters::memFiles()
{
    QFETCH(int, size);
    QFETCH(Words, words);
    QFETCH(int, init);
    QFETCH(bool, stuffing);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    auto dev = device(size, words, init);
    dev->memGapStuffingEn = stuffing;
    dev->memTargetFile = dir.path() + QStringLiteral("/out.mem");
    // The 500 bytes are more than any expected output; the longest, 20 stuffed words, takes 4 + 20
    // * 7 = 144. If the writer did not cut off the old content, the rest would show up in the
    // comparison.
    writeFile(dev->memTargetFile, QByteArray(500, 'x')); // a longer old file
    FakeMsg msg;
    nsModAsmFe::TargetWriteFileMem writer;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&writer));
    QVERIFY(writer.writeFile(dev.get()));
    QVERIFY(msg.entries.isEmpty());
    QCOMPARE(readAll(dev->memTargetFile), expected);

    // The refusals leave the file as it is.
    const struct {
        // Puts exactly one fault into a device that is otherwise ready to write. The last entry
        // captures dir by reference, which is fine because the table is used up within this
        // function.
        std::function<void(IODev*)> change;
        QString error;
    } faults[] = {
        {[](IODev* d) { d->devType = IODev::devTypeUnset; }, QStringLiteral("Memory type for dev is not defined.")},
        {[](IODev* d) { d->memTargetFile.clear(); }, QStringLiteral("Mem output file for dev is not defined.")},
        {[](IODev* d) { d->memSize = -2; }, QStringLiteral("Memory size must be greater than zero: -2")},
        {[&dir](IODev* d) { d->memTargetFile = dir.path() + QStringLiteral("/no/out.mem"); },
         QStringLiteral("Can not open output file: ") + dir.path() + QStringLiteral("/no/out.mem")},
    };
    for (const auto& fault : faults) {
        // A fresh device per fault keeps one fault from hiding the next. It shares the target path
        // with dev, so a writer that opened the file too early would destroy the content checked
        // at the end of the loop.
        auto bad = device(size, words, init);
        bad->memTargetFile = dev->memTargetFile;
        fault.change(bad.get());
        msg.entries.clear();
        QVERIFY(!writer.writeFile(bad.get()));
        QCOMPARE(msg.errors(), QStringList{fault.error});
        QCOMPARE(readAll(dev->memTargetFile), expected);
    }
}

void TestAsmFeWriters::templateLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("expected");

    // Word 0 is 0x1A5A5. Its low 16 bits are A5A5 and its bits 17:16 are 01, which gives the 1 at
    // the end of the {INITP_00} string.
    const QByteArray init00 = zeros(60).toLatin1() + "A5A5";
    const QByteArray init01 = zeros(64).toLatin1();
    // With two different tags of one kind on a line only the last one is replaced, and the first
    // stays in the output as text. A template therefore needs a separate line for each block.
    QTest::newRow("last tag of a kind") << QByteArray("a {INIT_00} b {INIT_01}") << "a {INIT_00} b " + init01;
    QTest::newRow("same tag twice") << QByteArray("{INIT_00}-{INIT_00}") << init00 + "-" + init00;
    QTest::newRow("block number in lower case") << QByteArray("{init_0}") << init00;
    QTest::newRow("init and name") << QByteArray("{INIT_00} {NAME}") << init00 + " rom";
    // A plain INIT tag and a plain INITP tag on one line do not both get a value: the INITP tag
    // stays as it is.
    QTest::newRow("init then initp not both") << QByteArray("{INIT_00} {INITP_00}") << init00 + " {INITP_00}";
    QTest::newRow("initp") << QByteArray("{INITP_00}") << zeros(63).toLatin1() + "1";
    // The half tags split the 18-bit word into two groups of nine. Bits 17:9 of 0x1A5A5 are 0x0D2,
    // so the data byte is D2 and the ninth bit 0; bits 8:0 are 0x1A5, so the data byte is A5 and
    // the ninth bit 1. The ninth bits go to the INITP strings of the halves.
    QTest::newRow("upper half") << QByteArray("{[17:9]_INIT_00}") << zeros(62).toLatin1() + "D2";
    QTest::newRow("upper half parity") << QByteArray("{[17:9]_INITP_00}") << zeros(64).toLatin1();
    QTest::newRow("lower half") << QByteArray("{[8:0]_INIT_00}") << zeros(62).toLatin1() + "A5";
    QTest::newRow("lower half parity") << QByteArray("{[8:0]_INITP_00}") << zeros(63).toLatin1() + "1";
    // The full, upper and lower tags are handled one after the other, so one line may hold one of
    // each kind and all three are replaced.
    QTest::newRow("three steps") << QByteArray("{INIT_00}{[17:9]_INIT_00}{[8:0]_INIT_00}")
                                 << init00 + zeros(62).toLatin1() + "D2" + zeros(62).toLatin1() + "A5";
    // After a lower half tag the text tags of that line are left alone, unlike after a plain INIT
    // tag, where {NAME} is still replaced.
    QTest::newRow("lower half keeps the name") << QByteArray("{[8:0]_INIT_00} {NAME}")
                                               << zeros(62).toLatin1() + "A5 {NAME}";
    // Only one of the text tags is replaced per line; here the entity name is, and the time stamp
    // tag stays.
    QTest::newRow("one text tag per line") << QByteArray("{ENTITYNAME} {TIMESTAMP}") << QByteArray("rom {TIMESTAMP}");
    QTest::newRow("later spelling wins") << QByteArray("{NAME} {name}") << QByteArray("{NAME} rom");
    // The space before the dot belongs to the time stamp set in the test and shows that the text
    // is inserted without trimming.
    QTest::newRow("time stamp") << QByteArray("{TimeStamp}.") << QByteArray("2026-01-02 03:04:05 .");
    // The title holds a non-ASCII letter, which has to arrive in the output as its two UTF-8
    // bytes.
    QTest::newRow("project data") << QByteArray("{PROJECTTITLE}") << QByteArray("Blinker \xc3\xa9");
    QTest::newRow("comment") << QByteArray("{PROJECTCOMMENT}") << QByteArray("two LEDs");
    QTest::newRow("version") << QByteArray("{PROJECTVERSION}") << QByteArray("1.2");
    QTest::newRow("path") << QByteArray("{PROJECTPATH}") << QByteArray("/prj");
    QTest::newRow("file name") << QByteArray("{PROJECTFILENAME}") << QByteArray("p.nublo");
    QTest::newRow("psm name") << QByteArray("{PSMNAME}") << QByteArray("p.nublo");
    // A block number times 16 gives the first address. For 0x80000000 the product is a multiple of
    // 2^32, so it is 0 in 32 bits, and the row expects the words of block 0.
    QTest::newRow("huge block number") << QByteArray("{INIT_80000000}") << init00;
    // Block 0x10 starts at address 256, just past the 256 words of the device, and is expected as
    // zeros.
    QTest::newRow("stuffed block") << QByteArray("{INIT_10}") << zeros(64).toLatin1();
    QTest::newRow("no tag") << QByteArray("  signal x : bit; \xe9") << QByteArray("  signal x : bit; \xe9");
}

void TestAsmFeWriters::templateLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    auto dev = device(256, Words{{0, 0x1A5A5}});
    dev->vhdlEntityName = QStringLiteral("rom");
    dev->vhdlTemplateFile = dir.path() + QStringLiteral("/t.vhd");
    dev->vhdlTargetFile = dir.path() + QStringLiteral("/out.vhd");
    // The tested line ends in CR LF and the last line has no line end at all; the comparison below
    // expects both to come out the same way.
    writeFile(dev->vhdlTemplateFile, "{BEGIN TEMPLATE}\n" + line + "\r\nlast");
    nsModAsmFe::MetaTags meta;
    meta.prjTitle = QString::fromUtf8("Blinker \xc3\xa9");
    meta.prjComment = QStringLiteral("two LEDs");
    meta.prjVersion = QStringLiteral("1.2");
    meta.prjPath = QStringLiteral("/prj");
    meta.prjFileName = QStringLiteral("p.nublo");
    meta.timeStamp = QStringLiteral("2026-01-02 03:04:05 ");
    FakeMsg msg;
    nsModAsmFe::TargetFileWriteVhdl writer;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&writer));
    // The result is not checked, because most rows have a single block or no block at all and so
    // leave words of the 256 unwritten, which makes the call fail. The output file is written all
    // the same.
    writer.writeFile(dev.get(), &meta);
    QCOMPARE(readAll(dev->vhdlTargetFile), expected + "\r\nlast");
}

void TestAsmFeWriters::initStrings()
{
    FakeMsg msg;
    nsModAsmFe::TargetFileWriteVerilog writer;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&writer));
    QTemporaryDir dir;
    // Bit 8 set at addresses 3, 1 and 0, clear at 2: the last digit is B.
    auto dev = device(256, Words{{0, 0x100}, {1, 0x1FF}, {2, 0xFF}, {3, 0x3FFFF}});
    dev->verilogEntityName = QStringLiteral("rom");
    dev->verilogTemplateFile = dir.path() + QStringLiteral("/t.v");
    dev->verilogTargetFile = dir.path() + QStringLiteral("/out.v");
    // One bit per word goes into the strings of the halves, with address 0 as the lowest bit. Bit
    // 17 is set only at address 3, so the upper string ends in 1000, or 8. The full INITP string
    // takes bits 17:16, two per word: 11 for address 3 and 00 for the others gives 1100 0000, or
    // C0.
    writeFile(dev->verilogTemplateFile, "{begin template}\n{[8:0]_INITP_00}\n{[17:9]_INITP_00}\n{INITP_00}\n");
    QVERIFY(writer.writeFile(dev.get(), nullptr)); // the bit strings take every word
    QCOMPARE(readAll(dev->verilogTargetFile), zeros(63).toLatin1() + "B\n" + zeros(63).toLatin1() + "8\n"
                                                  + zeros(62).toLatin1() + "C0\n");
    QVERIFY(msg.entries.isEmpty());
    // These calls take a block number but no device, so they come after writeFile and are expected
    // to give the words of dev. The half strings hold one byte per word: the low bytes of
    // addresses 3 to 0 are FF, FF, FF and 00, and only word 3 has bits set from bit 9 up. The full
    // string holds four digits per word, hence FFFF, 00FF, 01FF and 0100.
    QCOMPARE(writer.getVhdlInitL(0), zeros(56) + QStringLiteral("FFFFFF00"));
    QCOMPARE(writer.getVhdlInitH(0), zeros(56) + QStringLiteral("FF000000"));
    QCOMPARE(writer.getVhdlInit(0), zeros(48) + QStringLiteral("FFFF00FF01FF0100"));
    // A device without word array: its init value stands in, no word counts as written.
    auto bare = device(16, Words{}, 0x3, false);
    bare->verilogEntityName = QStringLiteral("rom");
    bare->verilogTemplateFile = dev->verilogTemplateFile;
    bare->verilogTargetFile = dev->verilogTargetFile;
    // One block covers all 16 words of the bare device, so the error below comes from the absent
    // word array and not from a block that the template lacks.
    writeFile(dev->verilogTemplateFile, "{BEGIN TEMPLATE}\n{INIT_0}\n");
    msg.entries.clear();
    QVERIFY(!writer.writeFile(bare.get(), nullptr));
    QCOMPARE(readAll(dev->verilogTargetFile), QString(QStringLiteral("0003")).repeated(16).toLatin1() + "\n");
    QCOMPARE(msg.errors(), QStringList{"Opcode at address 0 was not written to file!"});
}

void TestAsmFeWriters::templateFiles_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("tmpl");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("warnings");

    // The words come from the test function. Address 0 holds 0x1A5A5 and address 1 holds 0x2FFFF,
    // so block 0 ends in FFFF A5A5; address 16 is the first word of block 1. The bits 17:16 are 01
    // at address 0 and 10 at address 1, which read together as 1001, or 9.
    const QMap<int, QString> init{{0, zeros(56) + "FFFFA5A5"}, {1, zeros(60) + "0010"}};
    const QMap<int, QString> initP{{0, zeros(63) + "9"}};
    QTest::newRow("complete") << 1024 << blockTemplate(true) << blockOutput(init, initP) << QStringList{}
                              << QStringList{};
    // Without INITP tags (which take every word too) the words of block 3F never reach the file.
    QTest::newRow("missing block") << 1024 << blockTemplate(false, false) << blockOutput(init, initP, false, false)
                                   << QStringList{"Opcode at address 1008 was not written to file!"} << QStringList{};
    // The template has room for 1024 words. The blocks from 0x20 on start at address 512 or later
    // and are filled with zeros, which costs one warning but does not fail the write.
    QTest::newRow("smaller memory") << 512 << blockTemplate(true) << blockOutput(init, initP) << QStringList{}
                                    << QStringList{"Template memory size bigger than expected: Stuffing with zeros"};
    // 1000 words are 62 whole blocks and 8 words more. Block 3E starts at 62 * 16 = 992 and runs
    // past the end of the memory, so its words do not count as written and the first of them is
    // named in the error.
    QTest::newRow("memory not of whole blocks")
        << 1000 << blockTemplate(true) << blockOutput(init, initP)
        << QStringList{"Opcode at address 992 was not written to file!"}
        << QStringList{"Template memory size bigger than expected: Stuffing with zeros"};
    // Without the marker nothing of the template is copied: the output file is created but stays
    // empty, and the first word is reported.
    QTest::newRow("no marker") << 1024 << QByteArray("{INIT_00}\n") << QByteArray("")
                               << QStringList{"Opcode at address 0 was not written to file!"} << QStringList{};
    // Without INITP tags bits 17:16 of the words never reach the file.
    QTest::newRow("no parity tags") << 1024 << blockTemplate(true, false) << blockOutput(init, initP, true, false)
                                    << QStringList{}
                                    << QStringList{"Bits of the word at address 0 were not written to file!"};
}

void TestAsmFeWriters::templateFiles()
{
    QFETCH(int, size);
    QFETCH(QByteArray, tmpl);
    QFETCH(QByteArray, expected);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, warnings);
    QTemporaryDir dir;
    auto dev = device(size, Words{{0, 0x1A5A5}, {1, 0x2FFFF}, {16, 0x10}});
    dev->vhdlEntityName = QStringLiteral("rom");
    dev->vhdlTemplateFile = dir.path() + QStringLiteral("/t.vhd");
    dev->vhdlTargetFile = dir.path() + QStringLiteral("/out.vhd");
    writeFile(dev->vhdlTemplateFile, tmpl);
    FakeMsg msg;
    nsModAsmFe::TargetFileWriteVhdl writer;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&writer));
    nsModAsmFe::MetaTags meta;
    // Only errors make the result false; a row with warnings alone expects true. The output is
    // compared in both cases, because the file is written even when words are missing from it.
    QCOMPARE(writer.writeFile(dev.get(), &meta), errors.isEmpty());
    QCOMPARE(readAll(dev->vhdlTargetFile), expected);
    QCOMPARE(msg.errors(), errors);
    QCOMPARE(msg.warnings(), warnings);
    // The stuffing warning comes once per writer, over all its devices.
    if (warnings.contains(QStringLiteral("Template memory size bigger than expected: Stuffing with zeros"))) {
        // The second call uses the same writer on purpose, since a new one would warn again.
        msg.entries.clear();
        writer.writeFile(dev.get(), &meta);
        QVERIFY(msg.warnings().isEmpty());
    }
}

void TestAsmFeWriters::templateFaults_data()
{
    // Names the one thing that templateFaults spoils; the texts have to match the chain of
    // comparisons there, as an unknown name would leave the device without a fault.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("verilog");
    QTest::addColumn<QString>("error");

    QTest::newRow("type") << "type" << false << "Memory type for dev is not defined.";
    QTest::newRow("entity") << "entity" << false << "VHDL entity name for dev is not defined.";
    QTest::newRow("verilog entity") << "entity" << true << "Verilog entity name for dev is not defined.";
    QTest::newRow("template") << "template" << false << "VHDL template file for dev is not defined.";
    QTest::newRow("verilog template") << "template" << true << "Verilog template file for dev is not defined.";
    QTest::newRow("output") << "output" << false << "VHDL output file for dev is not defined.";
    QTest::newRow("verilog output") << "output" << true << "Verilog output file for dev is not defined.";
    QTest::newRow("size") << "size" << false << "Memory size must be greater than zero: 0";
    QTest::newRow("template missing") << "no template" << false << "Can not open template file: @/none.vhd";
    QTest::newRow("output folder missing") << "no folder" << true << "Can not open destination file: @/no/out.vhd";
    // The path is spelled with an extra /./ so that it differs from the template path as text
    // while naming the same file. Opening it for output would erase the template before it is
    // read.
    QTest::newRow("output is the template") << "self" << false << "Can not open destination file: @/./t.vhd";
}

void TestAsmFeWriters::templateFaults()
{
    QFETCH(QString, fault);
    QFETCH(bool, verilog);
    QFETCH(QString, error);
    QTemporaryDir dir;
    auto dev = device(16, Words{});
    const QString tmpl = dir.path() + QStringLiteral("/t.vhd");
    const QString out = dir.path() + QStringLiteral("/out.vhd");
    writeFile(tmpl, "{BEGIN TEMPLATE}\n{INIT_00}\n");
    writeFile(out, "old");
    // The three settings are kept in local variables first, so that one chain of faults serves
    // both languages; they are copied to the VHDL or the Verilog fields of the device afterwards.
    QString entity = QStringLiteral("rom");
    QString tmplFile = tmpl;
    QString outFile = out;
    if (fault == QLatin1String("type"))
        dev->devType = IODev::devTypeUnset;
    else if (fault == QLatin1String("entity"))
        entity.clear();
    else if (fault == QLatin1String("template"))
        tmplFile.clear();
    else if (fault == QLatin1String("output"))
        outFile.clear();
    else if (fault == QLatin1String("size"))
        dev->memSize = 0;
    else if (fault == QLatin1String("no template"))
        tmplFile = dir.path() + QStringLiteral("/none.vhd");
    else if (fault == QLatin1String("no folder"))
        outFile = dir.path() + QStringLiteral("/no/out.vhd");
    else if (fault == QLatin1String("self"))
        outFile = dir.path() + QStringLiteral("/./t.vhd");
    FakeMsg msg;
    std::unique_ptr<nsModAsmFe::TargetFileWriteHdl> writer;
    if (verilog) {
        writer = std::make_unique<nsModAsmFe::TargetFileWriteVerilog>();
        dev->verilogEntityName = entity;
        dev->verilogTemplateFile = tmplFile;
        dev->verilogTargetFile = outFile;
    } else {
        writer = std::make_unique<nsModAsmFe::TargetFileWriteVhdl>();
        dev->vhdlEntityName = entity;
        dev->vhdlTemplateFile = tmplFile;
        dev->vhdlTargetFile = outFile;
    }
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(writer.get()));
    // No project data is given, which the writer has to accept; the call must fail because of the
    // single fault alone.
    QVERIFY(!writer->writeFile(dev.get(), nullptr));
    QCOMPARE(msg.errors(), QStringList{error.replace('@', dir.path())});
    // Each fault has to be noticed before the output is opened, so the old output and the template
    // keep their bytes and no folder is created.
    QCOMPARE(readAll(out), QByteArray("old"));
    QCOMPARE(readAll(tmpl), QByteArray("{BEGIN TEMPLATE}\n{INIT_00}\n"));
    QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/no")));
}

void TestAsmFeWriters::templateBytesKept()
{
    // Bytes of any value and both line ends pass unchanged; a NUL ends a line's text.
    QTemporaryDir dir;
    // Sixteen words fill exactly the one block in the template, and 0x12 has no bits above 15, so
    // the write succeeds without an error or a warning about lost bits.
    auto dev = device(16, Words{{0, 0x12}});
    dev->vhdlEntityName = QStringLiteral("rom");
    dev->vhdlTemplateFile = dir.path() + QStringLiteral("/t.vhd");
    dev->vhdlTargetFile = dir.path() + QStringLiteral("/out.vhd");
    // The NUL is added as a QByteArray of its own, because a string literal converted to
    // QByteArray would end there. In the expected output "cd" is gone, but the CR LF of that line
    // is kept.
    writeFile(dev->vhdlTemplateFile,
              QByteArray("x\r\n{BEGIN TEMPLATE}\r\n-- caf\xe9 \xff\r\n{INIT_00}\nab") + QByteArray(1, '\0')
                  + "cd\r\nend");
    FakeMsg msg;
    nsModAsmFe::TargetFileWriteVhdl writer;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&writer));
    QVERIFY(writer.writeFile(dev.get(), nullptr));
    QCOMPARE(readAll(dev->vhdlTargetFile),
             QByteArray("-- caf\xe9 \xff\r\n") + zeros(62).toLatin1() + "12\nab\r\nend");
    QVERIFY(msg.entries.isEmpty());
}

void TestAsmFeWriters::shippedTemplates_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    // Makes six rows, three sizes in two languages. The size in words comes from the first
    // character, so "2k" gives 2 * 1024 = 2048; this works for sizes of a single digit.
    for (const char* size : {"1k", "2k", "4k"})
        for (const char* suffix : {"vhd", "v"})
            QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(size, suffix)))
                << QStringLiteral("pblaze6_rom_%1.%2").arg(size, suffix) << (size[0] - '0') * 1024;
}

void TestAsmFeWriters::shippedTemplates()
{
    // The templates of the examples take every word and every bit of their memory size.
    QFETCH(QString, file);
    QFETCH(int, size);
    QTemporaryDir dir;
    Words words;
    // All words differ, and the smallest, 0x3FFFF - 4095 = 0x3F000, still has bits 17:16 set. A
    // block or parity line missing from a template therefore cannot pass unnoticed as zeros.
    for (int a = 0; a < size; ++a)
        words[a] = 0x3FFFFu - unsigned(a);
    auto dev = device(size, words);
    const bool verilog = file.endsWith(QLatin1String(".v"));
    std::unique_ptr<nsModAsmFe::TargetFileWriteHdl> writer;
    const QString tmpl = nsTestSupport::sourceDir() + QStringLiteral("/examples/templates/") + file;
    const QString out = dir.path() + QStringLiteral("/out");
    if (verilog) {
        writer = std::make_unique<nsModAsmFe::TargetFileWriteVerilog>();
        dev->verilogEntityName = QStringLiteral("prog_rom");
        dev->verilogTemplateFile = tmpl;
        dev->verilogTargetFile = out;
    } else {
        writer = std::make_unique<nsModAsmFe::TargetFileWriteVhdl>();
        dev->vhdlEntityName = QStringLiteral("prog_rom");
        dev->vhdlTemplateFile = tmpl;
        dev->vhdlTargetFile = out;
    }
    FakeMsg msg;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(writer.get()));
    nsModAsmFe::MetaTags meta;
    meta.prjTitle = QStringLiteral("Example");
    QVERIFY(writer->writeFile(dev.get(), &meta));
    // An empty list means that no word was left out, no set bits were lost and no block had to be
    // stuffed, so the template fits its memory size exactly.
    QVERIFY(msg.entries.isEmpty());
    const QByteArray text = readAll(out);
    // Looks for leftover tags by their first letters. A brace alone would not do, since Verilog
    // uses braces in its own syntax.
    QVERIFY(!QRegularExpression(QStringLiteral("\\{(\\[|INIT|ENTITYNAME|NAME|PROJECT|TIMESTAMP|PSMNAME)"))
                 .match(QString::fromLatin1(text))
                 .hasMatch());
    QVERIFY(text.contains("prog_rom"));
    QVERIFY(!text.contains("BEGIN TEMPLATE"));
    QVERIFY(text.contains("Project: Example"));
}

void TestAsmFeWriters::dispatch_data()
{
    QTest::addColumn<QByteArray>("declared"); // IODEV SETs of the source
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("flags");      // vhdl, verilog, hex, mem written after the event
    QTest::addColumn<QString>("enabled");    // the default device's formats
    QTest::addColumn<QStringList>("groups"); // after the outer group
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<bool>>("closes"); // the groups after the outer one, in closing order

    // The group titles and device name are compared as exact text, so a changed wording in the
    // front end has to be repeated here.
    const QString gWrite = QStringLiteral("Write IO devices to files...");
    const QString gExec = QStringLiteral("Executing external programs...");
    const QString gVhdl = QStringLiteral("Writing vhdl files...");
    const QString gVerilog = QStringLiteral("Writing verilog files...");
    const QString gHex = QStringLiteral("Writing hex files...");
    const QString gMem = QStringLiteral("Writing mem files...");
    const QString dflt = QStringLiteral("IODev::defaultInstMem");

    // All four formats are enabled for the device, but only MEM is flagged for the event, so one
    // format group opens inside the write group. The external programs follow in a group of their
    // own.
    QTest::newRow("only MEM for the event")
        << QByteArray() << 2 << "0001" << "1111" << QStringList{gWrite, gMem, gExec}
        << QStringList{"Writing IO device " + dflt + " to file @/rom.mem..."} << QStringList{"rom.mem"} << true
        << QList<bool>{true, true, true};
    QTest::newRow("nothing for the event") << QByteArray() << 3 << "0000" << "1111" << QStringList{gWrite, gExec}
                                           << QStringList{"Nothing todo for event"} << QStringList{} << true
                                           << QList<bool>{true, true};
    // HEX is flagged for the event but no device has it enabled. The group still opens, gets a
    // message that there is nothing to write, and counts as a success.
    QTest::newRow("no device for the format") << QByteArray() << 1 << "0010" << "0000"
                                              << QStringList{gWrite, gHex, gExec}
                                              << QStringList{"No file defined to write."} << QStringList{} << true
                                              << QList<bool>{true, true, true};
    // The template has an {INIT_00} line and no parity tag, so bit 17 of the code word 0x2A500 is
    // lost. Both template formats warn about it just before they report their file.
    QTest::newRow("all four") << QByteArray() << 1 << "1111" << "1111"
                              << QStringList{gWrite, gVhdl, gVerilog, gHex, gMem, gExec}
                              << QStringList{"Bits of the word at address 0 were not written to file!",
                                             "Writing IO device " + dflt + " to file @/rom.vhd...",
                                             "Bits of the word at address 0 were not written to file!",
                                             "Writing IO device " + dflt + " to file @/rom.v...",
                                             "Writing IO device " + dflt + " to file @/rom.hex...",
                                             "Writing IO device " + dflt + " to file @/rom.mem..."}
                              << QStringList{"rom.hex", "rom.mem", "rom.v", "rom.vhd"} << true
                              << QList<bool>{true, true, true, true, true, true};
    // Device a points to a folder that does not exist. Device b is not written after that, as
    // b.hex is not among the files, but the MEM pass still runs. The failure closes the write
    // group with false after its two format groups, and no external programs are run.
    QTest::newRow("first HEX device fails, MEM still runs")
        << QByteArray("#SET IODEV::a::EN, TRUE\n#SET IODEV::a::SIZE, 2\n#SET IODEV::a::HEXEN, TRUE\n"
                      "#SET IODEV::a::HEXTARGETFILE, \"no/a.hex\"\n#SET IODEV::b::EN, TRUE\n#SET IODEV::b::SIZE, 2\n"
                      "#SET IODEV::b::HEXEN, TRUE\n#SET IODEV::b::HEXTARGETFILE, \"b.hex\"\n")
        << 2 << "0011" << "0001" << QStringList{gWrite, gHex, gMem}
        << QStringList{"Can not open output file: @/no/a.hex", "Writing IO device " + dflt + " to file @/rom.mem..."}
        << QStringList{"rom.mem"} << false << QList<bool>{false, true, false};
    QTest::newRow("declared device written")
        << QByteArray("#SET IODEV::a::EN, TRUE\n#SET IODEV::a::SIZE, 2\n#SET IODEV::a::HEXEN, TRUE\n"
                      "#SET IODEV::a::HEXTARGETFILE, \"a.hex\"\n")
        << 3 << "0010" << "0000" << QStringList{gWrite, gHex, gExec}
        << QStringList{"Writing IO device IODEV::a to file @/a.hex..."} << QStringList{"a.hex"} << true
        << QList<bool>{true, true, true};
}

void TestAsmFeWriters::dispatch()
{
    QFETCH(QByteArray, declared);
    QFETCH(int, event);
    QFETCH(QString, flags);
    QFETCH(QString, enabled);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, files);
    QFETCH(bool, ok);
    QFETCH(QList<bool>, closes);
    RunFixture f;
    CodeBackend be;
    f.mod->registerPlugin(&be);
    const QString prj = f.dir.path() + QStringLiteral("/prj");
    f.write(QStringLiteral("t.vhd"), "{BEGIN TEMPLATE}\n{INIT_00}\n");
    // The page size of 16 matches the single {INIT_00} line of the template, which takes 16 words.
    // The declared devices come first in the source, and two NOPs give the memory some code.
    f.open({f.write(QStringLiteral("main.psm"), declared + "#SET INSTMEM::PAGESIZE, 16\nNOP\nNOP\n")});
    f.mod->behaviorSet = 2;
    // The order of this array, of the suffixes below and of the characters in flags and enabled
    // has to be the same: VHDL, Verilog, HEX, MEM.
    nsModAsmFe::TargetConfig* targets[] = {f.mod->targetVhdl, f.mod->targetVerilog, f.mod->targetHex,
                                           f.mod->targetMem};
    const char* suffix[] = {"vhd", "v", "hex", "mem"};
    for (int i = 0; i < 4; ++i) {
        // All three event flags get the same value, so the row's flags apply whichever of these
        // events its number stands for.
        targets[i]->writeFileEventBut1 = targets[i]->writeFileEventBut2 = targets[i]->writeFileEventSave =
            flags.at(i) == QLatin1Char('1');
        targets[i]->en = enabled.at(i) == QLatin1Char('1');
        targets[i]->outputFile = prj + QStringLiteral("/rom.") + QLatin1String(suffix[i]);
    }
    // The casts give both entries one common type, which a braced list in a range-based for needs.
    for (nsModAsmFe::TargetHdlConfig* hdl : {static_cast<nsModAsmFe::TargetHdlConfig*>(f.mod->targetVhdl),
                                              static_cast<nsModAsmFe::TargetHdlConfig*>(f.mod->targetVerilog)}) {
        hdl->entityName = QStringLiteral("rom");
        hdl->templateFile = prj + QStringLiteral("/t.vhd");
    }
    f.mod->assemble(ModAsmFe::eAssembleEvent_t(event));

    const int outer = f.msg.groups.indexOf(QStringLiteral("Assembling..."));
    // Compares only the groups opened after the viewer refresh. If that title were missing,
    // indexOf would give -1 and the whole list would be compared, which then fails because it
    // starts with "Assembling...".
    QCOMPARE(f.msg.groups.mid(f.msg.groups.indexOf(QStringLiteral("Refresh IO device map viewer...")) + 1), groups);
    QVERIFY(outer == 0);
    QCOMPARE(f.mod->isAssembled(), ok);
    // Each format group closes with its pass's result, the run's write group with the run's.
    QCOMPARE(f.msg.groupResults.mid(16), closes);
    QStringList got;
    for (const FakeMsg::Entry& e : f.msg.entries) {
        const QString id = e.hlpUrl.fragment();
        if (e.text.startsWith(QLatin1String("Parsing file")))
            continue;
        // Keeps messages without a help id and those about writing devices, and drops the rest, so
        // that unrelated notes from the assembler do not disturb the comparison. The project path
        // is turned back into the @ used in the rows.
        if (id.isEmpty() || id.startsWith(QLatin1String("infoIODev")) || id == QLatin1String("warnIODevNoFileToWrite"))
            got << QString(e.text).replace(prj, QStringLiteral("@"));
    }
    QCOMPARE(got, messages);
    // The VHDL output is named in full because *.vhd would also find t.vhd, the template the test
    // itself put into the folder. Sorting by name gives the fixed order the rows rely on.
    QStringList written = QDir(prj).entryList({"*.hex", "*.mem", "*.v", "rom.vhd"}, QDir::Files, QDir::Name);
    QCOMPARE(written, files);
}

// Provides main() for this test program. The class is declared in a .cpp file, so its moc output
// is included after it, at the end.
QTEST_MAIN(TestAsmFeWriters)
#include "tst_asmfewriters.moc"
