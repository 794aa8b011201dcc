// IO devices of a run: declared by IODEV SET directives, filled by VALUE
// lists, and the default device that takes the program without them;
// driven through the real front end.

#include "AsmFeRunFixture.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/TargetHexConfig.h"
#include "ModAsmFe/TargetMemConfig.h"
#include "ModAsmFe/TargetVhdlConfig.h"

#include "TestSupport.h"

#include <QRegularExpression>
#include <QtTest>

using nsAsmFeTest::RunFixture;
using nsAsmFeTest::StubBackend;
using nsModAsmFe::IODev;
using nsModAsmFe::ModAsmFe;
using nsModAsmFe::Opcode;

namespace
{

/// A back end whose code word of an instruction is 0x2A500 plus its linear address.
class CodeBackend : public StubBackend
{
public:
    // Makes each code word reveal where it came from: the instruction at linear address 18 gets
    // 0x2A512. Tests can then tell from a device's contents which instruction was copied, and a
    // shared copy shows the address of its original.
    bool assembleStage1() override
    {
        for (Opcode* oc = hook->opcodeList()->first(); oc; oc = oc->next)
            oc->codeWord = 0x2A500u + unsigned(oc->memAddr);
        return true;
    }
};

/// Two pages of 16 words, shared code at the bottom: shared 0 and 1, page 1
/// at linear 18, page 0 at 2 and 3.
const QByteArray program = "#SET INSTMEM::PAGESIZE, 16\n#SET INSTMEM::PAGECOUNT, 2\n"
                           "#SET INSTMEM::SHAREDMEMLOCATION, LOMEM\n"
                           "#ORG MEMRANGE, SHARED\nNOP\nNOP\n#ORG MEMRANGE, PAGE1\nNOP\n"
                           "#ORG MEMRANGE, PAGE0\nNOP\nNOP\n";

/// "address:word" (hexadecimal) of every word that was set, "s" for shared copies.
QStringList words(const IODev* dev)
{
    QStringList out;
    for (int a = 0; a < dev->memSize; ++a) {
        unsigned int w = 0;
        bool init = true;
        // A word that still holds the device's initial value is left out, so gaps don't show up.
        // The address is printed in decimal and the word in hexadecimal: word 0x55 at address 16
        // gives "16:55".
        if (dev->value(a, &w, &init) && !init)
            out << QStringLiteral("%1:%2%3").arg(a).arg(w, 0, 16).arg(dev->metaInfo(a)->shared ? "s" : "");
    }
    return out;
}

QStringList devNames(RunFixture& f)
{
    QStringList out;
    // Keeps the list order, so comparisons also check where the default device stands.
    for (IODev* d = f.mod->ioDevList()->first(); d; d = d->next)
        out << d->devName;
    return out;
}

QStringList messages(RunFixture& f)
{
    QStringList out;
    // Info messages are dropped. The message id is taken from the fragment of the help link and
    // joined to the text as "id|text", so a row checks both.
    for (const FakeMsg::Entry& e : f.msg.entries)
        if (e.type != ModMsgHookIf::eMsgTypeInfo)
            out << e.hlpUrl.fragment() + QLatin1Char('|') + e.text;
    return out;
}

/// The fields of a device a test names, as "field=value".
QString field(const IODev* d, const QString& name)
{
    // Builds the table anew on each call and picks one entry. An unknown name gives an empty value
    // instead of an error, so a mistyped field shows up as "name=". The source reference of the
    // initial value may be null and is tested before use.
    const QHash<QString, QString> all{
        {"type", QString::number(d->devType)},
        {"size", QString::number(d->memSize)},
        {"base", QString::number(d->baseAddr)},
        {"init", QString::number(d->initValue())},
        {"initSrc", d->initValueSrcRef ? QString::number(d->initValueSrcRef->lineNo) : QStringLiteral("none")},
        {"simEn", QString::number(d->simEn)},
        {"mode", QString::number(d->simAccessMode)},
        {"vhdl", QStringList{QString::number(d->vhdlEn), d->vhdlEntityName, d->vhdlTemplateFile, d->vhdlTargetFile}
                     .join(QLatin1Char(','))},
        {"verilog", QStringList{QString::number(d->verilogEn), d->verilogEntityName, d->verilogTemplateFile,
                                d->verilogTargetFile}
                        .join(QLatin1Char(','))},
        {"hex", QString::number(d->hexEn) + QLatin1Char(',') + d->hexTargetFile},
        {"mem", QStringList{QString::number(d->memEn), d->memTargetFile, QString::number(d->memGapStuffingEn)}.join(
                    QLatin1Char(','))},
    };
    return name + QLatin1Char('=') + all.value(name);
}

} // namespace

class TestAsmFeIODevs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void attributes_data();
    void attributes();
    void values_data();
    void values();
    void defaultDevice();
    void unmappedPage();

private:
    // Assembles the given source text in the fixture with the given back end; the caller then
    // inspects devices and messages in f.
    void runWith(RunFixture& f, StubBackend& be, const QByteArray& source);
};

void TestAsmFeIODevs::runWith(RunFixture& f, StubBackend& be, const QByteArray& source)
{
    f.mod->registerPlugin(&be);
    // Written before open(), so the setting is already in the project tree when the run starts.
    f.prj.tree.setValue(QStringLiteral("AsmFe/behavior/set"), 2);
    f.open({f.write(QStringLiteral("main.psm"), source)});
    f.mod->assemble(ModAsmFe::eAssembleEventNone);
}

// The fields column describes the first device only, and '@' in it stands for the project
// directory, which differs from run to run. An expected failure lists the devices that remain in
// the list afterwards.
void TestAsmFeIODevs::attributes_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QStringList>("fields"); // of the first device
    QTest::addColumn<QStringList>("messages");

    const QByteArray ram = "#SET IODEV::ram::EN, TRUE\n";
    // An enabled device needs a size, so rows about other attributes start from this text.
    const QByteArray ram16 = ram + "#SET IODEV::ram::SIZE, 16\n";
    // The default device follows the declared ones here because none of them takes the program.
    const QString dflt = QStringLiteral("IODev::defaultInstMem");
    // The initial value is set on the fourth line and initSrc is 3, so lines count from 0. 0x40
    // reads back as 64, relative file names are resolved against the project directory, and the
    // attribute "size" is accepted in lower case.
    QTest::newRow("all attributes")
        << (ram + "#SET IODEV::ram::size, 16\n#SET IODEV::ram::BASEADDR, 0x40\n#SET IODEV::ram::INITVALUE, 7\n"
                  "#SET IODEV::ram::SIMACCESSMODE, wr\n#SET IODEV::ram::SIMEN, true\n#SET IODEV::ram::TYPE, fifo\n"
                  "#SET IODEV::ram::VHDLEN, TRUE\n#SET IODEV::ram::VHDLENTITYNAME, \"ram_e\"\n"
                  "#SET IODEV::ram::VHDLTMPLFILE, \"tmpl/ram.vhd\"\n#SET IODEV::ram::VHDLTARGETFILE, \"out/ram.vhd\"\n"
                  "#SET IODEV::ram::HEXEN, TRUE\n#SET IODEV::ram::HEXTARGETFILE, \"ram.hex\"\n"
                  "#SET IODEV::ram::MEMEN, TRUE\n#SET IODEV::ram::MEMTARGETFILE, \"ram.mem\"\n")
        << QStringList{"IODEV::ram", dflt}
        << QStringList{"type=2", "size=16", "base=64", "init=7", "initSrc=3", "simEn=1", "mode=1",
                       "vhdl=1,ram_e,@/tmpl/ram.vhd,@/out/ram.vhd", "verilog=0,,,", "hex=1,@/ram.hex",
                       "mem=1,@/ram.mem,0"}
        << QStringList{};
    // With only EN and SIZE given, the outputs are off, their names are empty and the initial
    // value has no source line.
    QTest::newRow("defaults") << ram16 << QStringList{"IODEV::ram", dflt}
                              << QStringList{"type=1", "base=0", "init=0", "initSrc=none", "simEn=0", "mode=2",
                                             "vhdl=0,,,", "hex=0,", "mem=0,,0"}
                              << QStringList{};
    // Gap stuffing is recorded even while the MEM output itself is off.
    QTest::newRow("stuffing asked for") << (ram16 + "#SET IODEV::ram::MEMGAPSTUFFING, TRUE\n")
                                        << QStringList{"IODEV::ram", dflt} << QStringList{"mem=0,,1"}
                                        << QStringList{};
    // The missing template and target file are no error as long as the output is disabled.
    QTest::newRow("disabled output keeps its name")
        << (ram16 + "#SET IODEV::ram::VERILOGEN, FALSE\n#SET IODEV::ram::VERILOGENTITYNAME, \"v\"\n")
        << QStringList{"IODEV::ram", dflt} << QStringList{"verilog=0,v,,"} << QStringList{};
    // A disabled device consumes none of its SETs; the usage check names them.
    QTest::newRow("EN FALSE") << QByteArray("#SET IODEV::ram::EN, FALSE\n#SET IODEV::ram::SIZE, 16\n")
                              << QStringList{dflt} << QStringList{}
                              << QStringList{"warnSetIgnoring|Ignoring set directive.",
                                             "warnSetIgnoring|Ignoring set directive."};
    // A failed device stops the run before the default device is made, so the list is empty.
    QTest::newRow("no size") << ram << QStringList{} << QStringList{}
                             << QStringList{"errSetMissingDirective|Missing SET directive: IODEV::ram::size"};
    // EN is recognised under the lower-case namespace, but the other attributes are then looked up
    // with exactly that spelling, so the SIZE under IODEV is not found.
    QTest::newRow("namespace as written")
        << QByteArray("#SET iodev::ram::EN, TRUE\n#SET IODEV::ram::SIZE, 16\n") << QStringList{} << QStringList{}
        << QStringList{"errSetMissingDirective|Missing SET directive: iodev::ram::size"};
    // For a value that is not a number the message names the attribute as written in the source;
    // for a number out of range, as in the next rows, it names the value.
    QTest::newRow("size not numeric") << (ram + "#SET IODEV::ram::Size, big\n") << QStringList{} << QStringList{}
                                      << QStringList{"errUnsupportedArgument|Unsupported argument: Size"};
    QTest::newRow("size below 0") << (ram + "#SET IODEV::ram::SIZE, -1\n") << QStringList{} << QStringList{}
                                  << QStringList{"errUnsupportedArgument|Unsupported argument: -1"};
    // One more than the largest size, 2^20 = 1048576, which the row after next accepts.
    QTest::newRow("size too big") << (ram + "#SET IODEV::ram::SIZE, 1048577\n") << QStringList{} << QStringList{}
                                  << QStringList{"errUnsupportedArgument|Unsupported argument: 1048577"};
    QTest::newRow("largest size") << (ram + "#SET IODEV::ram::SIZE, 1048576\n") << QStringList{"IODEV::ram", dflt}
                                  << QStringList{"size=1048576"} << QStringList{};
    {
        // The devices of a run share one bound, checked before an image is made.
        QByteArray many;
        QStringList names;
        // Eight devices of 1048576 words use up the total of 8388608 exactly and are kept. The
        // ninth, d8, is the one refused, so it is left out of the names.
        for (int i = 0; i < 9; ++i) {
            // A single arg() call replaces both occurrences of %1, so the two lines name the same
            // device.
            many += QStringLiteral("#SET IODEV::d%1::EN, TRUE\n#SET IODEV::d%1::SIZE, 1048576\n").arg(i).toLatin1();
            if (i < 8)
                names << QStringLiteral("IODEV::d%1").arg(i);
        }
        QTest::newRow("total size") << many << names << QStringList{"size=1048576"}
                                    << QStringList{"errIODevSizeTotalExceeded|IO device IODEV::d8 exceeds the total "
                                                   "size of 8388608 words allowed for all IO devices."};
    }
    QTest::newRow("access mode") << (ram16 + "#SET IODEV::ram::SIMACCESSMODE, read\n") << QStringList{}
                                 << QStringList{}
                                 << QStringList{"errUnsupportedArgument|Unsupported argument: SIMACCESSMODE"};
    QTest::newRow("type") << (ram16 + "#SET IODEV::ram::Type, rom\n") << QStringList{} << QStringList{}
                          << QStringList{"errUnsupportedArgument|Unsupported argument: Type"};
    // Only the words count as boolean values; a 1 is refused.
    QTest::newRow("boolean") << (ram16 + "#SET IODEV::ram::SIMEN, 1\n") << QStringList{} << QStringList{}
                             << QStringList{"errUnsupportedArgument|Unsupported argument: 1"};
    QTest::newRow("string") << (ram16 + "#SET IODEV::ram::HEXTARGETFILE, 12\n") << QStringList{} << QStringList{}
                            << QStringList{"errExpectString|Expecting string value as argument: HEXTARGETFILE"};
    // The template and the target file are missing as well, but only the first gap is reported.
    // The next row supplies the entity name and so gets to the template.
    QTest::newRow("entity name missing")
        << (ram16 + "#SET IODEV::ram::VHDLEN, TRUE\n") << QStringList{} << QStringList{}
        << QStringList{"errIODevMissingEntityName|Missing VHDL entity name for IO device IODEV::ram."};
    QTest::newRow("template missing")
        << (ram16 + "#SET IODEV::ram::VERILOGEN, TRUE\n#SET IODEV::ram::VERILOGENTITYNAME, \"e\"\n")
        << QStringList{} << QStringList{}
        << QStringList{"errIODevMissingTemplateFile|Missing Verilog template file for IO device IODEV::ram."};
    // A MEM output needs a target file but neither an entity name nor a template.
    QTest::newRow("target missing") << (ram16 + "#SET IODEV::ram::MEMEN, TRUE\n") << QStringList{} << QStringList{}
                                    << QStringList{"errIODevMissingTargetFile|Missing MEM target file for IO device  "
                                                   "IODEV::ram."};
    // A faulty device doesn't stop the search: a and b each report one error, and c is still
    // created. The default device is missing because the run has failed.
    QTest::newRow("two devices fail")
        << QByteArray("#SET IODEV::a::EN, TRUE\n#SET IODEV::b::EN, TRUE\n#SET IODEV::b::SIZE, 4\n"
                      "#SET IODEV::b::HEXEN, TRUE\n#SET IODEV::c::EN, TRUE\n#SET IODEV::c::SIZE, 2\n")
        << QStringList{"IODEV::c"} << QStringList{"size=2"}
        << QStringList{"errSetMissingDirective|Missing SET directive: IODEV::a::size",
                       "errIODevMissingTargetFile|Missing HEX target file for IO device  IODEV::b."};
}

void TestAsmFeIODevs::attributes()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, devices);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, messages);
    RunFixture f;
    CodeBackend be;
    // The NOP gives the run a program to place. It comes last so that the line numbers of the
    // directives stay as the rows expect.
    runWith(f, be, source + "NOP\n");
    // Derived from the messages: the run must succeed exactly when no id starts with "err", so
    // warnings alone don't fail it.
    QCOMPARE(f.mod->isAssembled(), messages.filter(QRegularExpression(QStringLiteral("^err"))).isEmpty());
    // The local variable hides the helper function of the same name, hence the leading "::".
    QCOMPARE(::messages(f), messages);
    QCOMPARE(devNames(f), devices);
    const QString prjDir = f.dir.path() + QStringLiteral("/prj");
    for (const QString& expected : fields) {
        const QString name = expected.section(QLatin1Char('='), 0, 0);
        QString want = expected;
        want.replace(QLatin1Char('@'), prjDir);
        // Uses the first device without a null check, so a row may list fields only if it expects
        // at least one device.
        QCOMPARE(field(f.mod->ioDevList()->first(), name), want);
    }
}

// The program in front of these lines has shared code at 0 and 1, which is also visible at 16 and
// 17 as the start of page 1. Further code is at 2, 3 and 18. Expected words follow from 0x2A500
// plus the instruction's own address.
void TestAsmFeIODevs::values_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("valueSets");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("messages");

    // Page 0 in a device of its own, so that the page-1 images leave no code unmapped.
    const QByteArray page0 = "#SET IODEV::p::EN, TRUE\n#SET IODEV::p::SIZE, 16\n#SET IODEV::p::VALUE, INSTMEM[PAGE0]\n";
    QTest::newRow("numbers") << 64 << QByteArray("#SET IODEV::m::VALUE, 1, 2, 0x3\n") << QStringList{"0:1", "1:2", "2:3"}
                             << QStringList{};
    // The prefix moves the write position to 16, and "append" in a later directive goes on behind
    // the last word, at 18.
    QTest::newRow("address and append")
        << 64 << QByteArray("#SET IODEV::m::VALUE, 0x10: 5, 6\n#SET IODEV::m::VALUE, append: 9\n")
        << QStringList{"16:5", "17:6", "18:9"} << QStringList{};
    // An empty item is skipped and takes up no address, so the 2 lands at 1 and not at 2.
    QTest::newRow("empty items") << 64 << QByteArray("#SET IODEV::m::VALUE, 1,,2\n") << QStringList{"0:1", "1:2"}
                                 << QStringList{};
    // The later value wins, and the overwrite is only a warning.
    QTest::newRow("written twice") << 64 << QByteArray("#SET IODEV::m::VALUE, 1\n#SET IODEV::m::VALUE, 0: 4\n")
                                   << QStringList{"0:4"}
                                   << QStringList{"warnIODevOverwriteValue|Overwriting value at address 0"};
    QTest::newRow("outside") << 64 << QByteArray("#SET IODEV::m::VALUE, 100: 1\n") << QStringList{}
                             << QStringList{"errIODevAddrExceedsDevSize|Address 100 exceeds IODev size of 64."};
    // Addresses behind a prefix near the top of the 32-bit range do not wrap.
    QTest::newRow("address past 32 bits")
        << 64 << QByteArray("#SET IODEV::m::VALUE, 0x7FFFFFFF: INSTMEM[20:22], 5\n") << QStringList{}
        << QStringList{"errIODevAddrExceedsDevSize|Address 2147483650 exceeds IODev size of 64."};
    // No instruction is at address 5, so the copy writes nothing, but it still moves the position
    // on by one. The error therefore comes from the following 1, at 0x7FFFFFFF + 1 = 2147483648.
    QTest::newRow("empty copy at the top address")
        << 64 << QByteArray("#SET IODEV::m::VALUE, 0x7FFFFFFF:INSTMEM[5:5], 1\n") << QStringList{}
        << QStringList{"errIODevAddrExceedsDevSize|Address 2147483648 exceeds IODev size of 64."};
    // Address 1 holds code, so here the copy itself fails, at 2147483647.
    QTest::newRow("copy at the top address")
        << 64 << QByteArray("#SET IODEV::m::VALUE, 0x7FFFFFFF:INSTMEM[1:1]\n") << QStringList{}
        << QStringList{"errIODevAddrExceedsDevSize|Address 2147483647 exceeds IODev size of 64."};
    // Without the 0x prefix, ff is not read as a hexadecimal number.
    QTest::newRow("address not numeric") << 64 << QByteArray("#SET IODEV::m::VALUE, ff: 1\n") << QStringList{}
                                         << QStringList{"errExpectNumeric|Expecting numeric value as argument: ff"};
    QTest::newRow("unknown item") << 64 << QByteArray("#SET IODEV::m::VALUE, hello\n") << QStringList{}
                                  << QStringList{"errUnsupportedArgument|Unsupported argument: hello"};
    // The copies at 16 and 17 carry the words of the shared instructions at 0 and 1, so they read
    // 2a500 and 2a501 and not 2a510 and 2a511.
    QTest::newRow("whole instruction memory")
        << 32 << QByteArray("#SET IODEV::m::VALUE, INSTMEM\n")
        << QStringList{"0:2a500s", "1:2a501s", "2:2a502", "3:2a503", "16:2a500s", "17:2a501s", "18:2a512"}
        << QStringList{};
    // The page is copied to the start of the device: linear address 18 lands at 18 - 16 = 2, but
    // its word stays 2a512. The keywords are accepted in lower case.
    QTest::newRow("page 1 with shared code")
        << 16 << (QByteArray("#SET IODEV::m::VALUE, instmem[page1]\n") + page0)
        << QStringList{"0:2a500s", "1:2a501s", "2:2a512"} << QStringList{};
    // The page takes up all its 16 addresses, including those without code, so the number goes to
    // 16.
    QTest::newRow("page then a number")
        << 32 << (QByteArray("#SET IODEV::m::VALUE, INSTMEM[PAGE1], 0x55\n") + page0)
        << QStringList{"0:2a500s", "1:2a501s", "2:2a512", "16:55"} << QStringList{};
    // A range from high to low reverses the order: the word of address a lands at 31 - a, so 18
    // goes to 13 and 0 to 31.
    QTest::newRow("reversed")
        << 32 << QByteArray("#SET IODEV::m::VALUE, INSTMEM[31:0]\n")
        << QStringList{"13:2a512", "14:2a501s", "15:2a500s", "28:2a503", "29:2a502", "30:2a501s", "31:2a500s"}
        << QStringList{};
    // The second pair of brackets selects bits of the word. Bits 17 to 9 of 0x2A512 are 0x152;
    // bits 7 to 4 of 0x2A500 to 0x2A503 are 0. The second directive replaces only the words at 0
    // to 3, with one warning each.
    QTest::newRow("bit fields")
        << 32 << QByteArray("#SET IODEV::m::VALUE, INSTMEM[0:31][17:9]\n#SET IODEV::m::VALUE, 0: INSTMEM[0:3][7:4]\n")
        << QStringList{"0:0s", "1:0s", "2:0", "3:0", "16:152s", "17:152s", "18:152"}
        << QStringList{"warnIODevOverwriteValue|Overwriting value at address 0",
                       "warnIODevOverwriteValue|Overwriting value at address 1",
                       "warnIODevOverwriteValue|Overwriting value at address 2",
                       "warnIODevOverwriteValue|Overwriting value at address 3"};
    // The length of the range is checked, not the words in it: code stands at only seven of the 32
    // addresses, yet the range is refused.
    QTest::newRow("range longer than the device")
        << 16 << QByteArray("#SET IODEV::m::VALUE, INSTMEM[0:31]\n") << QStringList{}
        << QStringList{"errIODevInstMemRangeExceedsIODeviceRange|Instruction memory range address of 32 exceeds IO "
                       "device size of 16."};
    QTest::newRow("stop outside")
        << 64 << QByteArray("#SET IODEV::m::VALUE, INSTMEM[0:64]\n") << QStringList{}
        << QStringList{"errIODevRangeStopAddrOutsideOfInstMem|Instruction memory address range stop value 64 is "
                       "outside of the instruction memory range0 to 31."};
    // A page is turned into its address range first, so page 2 starts at 2 * 16 = 32, just past
    // the last address.
    QTest::newRow("start outside")
        << 64 << QByteArray("#SET IODEV::m::VALUE, INSTMEM[PAGE2]\n") << QStringList{}
        << QStringList{"errIODevRangeStartAddrOutsideOfInstMem|Instruction memory address range start value 32 is "
                       "outside of the instruction memory range 0 to 31."};
    QTest::newRow("negative start")
        << 64 << QByteArray("#SET IODEV::m::VALUE, INSTMEM[-1:3]\n") << QStringList{}
        << QStringList{"errIODevRangeStartAddrOutsideOfInstMem|Instruction memory address range start value -1 is "
                       "outside of the instruction memory range 0 to 31."};
    // A single address is not accepted as a range; one word has to be written as [5:5].
    QTest::newRow("single address") << 64 << QByteArray("#SET IODEV::m::VALUE, INSTMEM[5]\n") << QStringList{}
                                    << QStringList{"errIODevExpectInstMemRange|Expecting memory range."};
    QTest::newRow("parentheses") << 64 << QByteArray("#SET IODEV::m::VALUE, INSTMEM(0:9)\n") << QStringList{}
                                 << QStringList{"errIODevExpectInstMemRange|Expecting memory range."};
    // Bits must be given from high to low, unlike addresses, where the reversed order has a
    // meaning.
    QTest::newRow("bits the wrong way") << 64 << QByteArray("#SET IODEV::m::VALUE, INSTMEM[0:9][3:7]\n")
                                        << QStringList{}
                                        << QStringList{"errIODevUnsupportedBitRange|Unsupported bit range: 3:7."};
    // Bit 31 is the highest of a code word.
    QTest::newRow("bit 32") << 64 << QByteArray("#SET IODEV::m::VALUE, INSTMEM[0:9][32:0]\n") << QStringList{}
                            << QStringList{"errIODevUnsupportedBitRange|Unsupported bit range: 32:0."};
    QTest::newRow("range not numeric") << 64 << QByteArray("#SET IODEV::m::VALUE, INSTMEM[a:b]\n") << QStringList{}
                                       << QStringList{"errExpectNumeric|Expecting numeric value as argument: "
                                                      "INSTMEM[a:b]"};
}

void TestAsmFeIODevs::values()
{
    QFETCH(int, size);
    QFETCH(QByteArray, valueSets);
    QFETCH(QStringList, words);
    QFETCH(QStringList, messages);
    RunFixture f;
    CodeBackend be;
    // The program comes first, then EN and SIZE, then the row's own directives, so m is declared
    // before the extra page 0 device and stands first in the list.
    runWith(f, be,
            program + "#SET IODEV::m::EN, TRUE\n#SET IODEV::m::SIZE, " + QByteArray::number(size) + "\n" + valueSets);
    // Looks only at the first message: the rows list either warnings or an error, not a mix of
    // both.
    const bool failed = !messages.isEmpty() && !messages.first().startsWith(QLatin1String("warn"));
    QCOMPARE(::messages(f), messages);
    QCOMPARE(f.mod->isAssembled(), !failed);
    if (failed) {
        // The device at fault must be gone from the list, and with it the object that the checks
        // below would need.
        QVERIFY(!f.mod->ioDevList()->find(QStringLiteral("IODEV::m")));
        return;
    }
    IODev* dev = f.mod->ioDevList()->first();
    QCOMPARE(dev->devName, QStringLiteral("IODEV::m"));
    QCOMPARE(::words(dev), words);
    // A device that took instruction memory replaces the default device.
    QCOMPARE(!f.mod->ioDevList()->find(QStringLiteral("IODev::defaultInstMem")),
             valueSets.toUpper().contains("INSTMEM"));
    // Each SET has to be marked as used after a successful run, or it would count as ignored.
    for (nsModAsmFe::Set* s = f.mod->setList()->first(); s; s = s->next)
        QVERIFY(s->used);
}

// The default device takes its output settings from the project tree, as no SET names it.
void TestAsmFeIODevs::defaultDevice()
{
    RunFixture f;
    CodeBackend be;
    f.mod->registerPlugin(&be);
    f.prj.tree.setValue(QStringLiteral("AsmFe/behavior/set"), 2);
    f.prj.tree.setValue(QStringLiteral("AsmFe/target/hex/en"), 1);
    f.prj.tree.setValue(QStringLiteral("AsmFe/target/hex/outputFile"), QStringLiteral("rom.hex"));
    f.prj.tree.setValue(QStringLiteral("AsmFe/target/mem/gapStuffingEn"), 0);
    f.prj.tree.setValue(QStringLiteral("AsmFe/target/vhdl/entityName"), QStringLiteral("rom"));
    // A declared data memory does not take the program: the default device follows it.
    f.open({f.write(QStringLiteral("main.psm"), program + "#SET IODEV::d::EN, TRUE\n#SET IODEV::d::SIZE, 4\n")});
    f.mod->assemble(ModAsmFe::eAssembleEventNone);
    QVERIFY(f.mod->isAssembled());
    QCOMPARE(devNames(f), (QStringList{"IODEV::d", "IODev::defaultInstMem"}));
    IODev* dev = f.mod->ioDevList()->first()->next;
    // Two pages of 16 words: the default device covers the whole instruction memory, not just the
    // part with code.
    QCOMPARE(dev->memSize, 32);
    QCOMPARE(dev->devType, IODev::devTypeMem);
    QCOMPARE(::words(dev), (QStringList{"0:2a500s", "1:2a501s", "2:2a502", "3:2a503", "16:2a500s", "17:2a501s",
                                        "18:2a512"}));
    // Shared words count at each place where they appear: 0, 1, 16 and 17 make four, and 2, 3 and
    // 18 bring the total to seven.
    QCOMPARE(dev->valueCnt, 7);
    QCOMPARE(dev->sharedValueCnt, 4);
    // The relative file name from the project tree is resolved against the project directory.
    QCOMPARE(field(dev, "hex"), QStringLiteral("hex=1,") + f.dir.path() + QStringLiteral("/prj/rom.hex"));
    QCOMPARE(field(dev, "mem"), QStringLiteral("mem=0,,0"));
    // The entity name is stored although the VHDL output was not enabled.
    QCOMPARE(field(dev, "vhdl"), QStringLiteral("vhdl=0,rom,,"));
    // Each instruction must be flagged as held by a device; unmappedPage() shows the error
    // otherwise.
    for (Opcode* oc = f.mod->opcodeList()->first(); oc; oc = oc->next)
        QVERIFY(oc->ioDevMapped);
}

// Device m takes page 1, and with it the shared code through its copies at 16 and 17, so only
// addresses 2 and 3 of page 0 stay without a device. As m took instruction memory, no default
// device steps in.
void TestAsmFeIODevs::unmappedPage()
{
    RunFixture f;
    CodeBackend be;
    runWith(f, be, program + "#SET IODEV::m::EN, TRUE\n#SET IODEV::m::SIZE, 16\n#SET IODEV::m::VALUE, INSTMEM[PAGE1]\n");
    QVERIFY(!f.mod->isAssembled());
    QCOMPARE(f.msg.errors(),
             QStringList{"Instructions of memory range 2 to 3 are not mapped to an IO device."});
    // The device itself is sound and stays in the list, unlike a device whose own directives fail.
    QCOMPARE(devNames(f), QStringList{"IODEV::m"});
    // The error concerns a range of addresses and not one directive, so it carries no source file.
    QCOMPARE(f.msg.entries.last().srcUrl.path(), QString());
}

QTEST_MAIN(TestAsmFeIODevs)
#include "tst_asmfeiodevs.moc"
