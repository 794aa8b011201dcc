// The instruction memory of a run: ORG check, INSTMEM configuration, memory
// ranges, address placement, the mapping checks, the editor's address map
// and the meta tags; driven through the real front end.

#include "AsmFeRunFixture.h"

#include "ModAsmFe/AsmElements/MemRangeList.h"
#include "ModAsmFe/AsmElements/MetaTags.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/OrgList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModEditor/EditorMemPageAddrMap.h"

#include "TestSupport.h"

#include <QtTest>

using nsAsmFeTest::RunFixture;
using nsAsmFeTest::StubBackend;
using nsModAsmFe::ModAsmFe;
using nsModAsmFe::Opcode;
using nsModAsmFe::Org;

namespace
{

/// "range:pageAddr:memAddr" of every instruction in source order.
QStringList placements(RunFixture& f)
{
    // Range 0 is SHARED and n + 1 is PAGEn, so "2:2:18" is address 2 of PAGE1. A -1 marks a range
    // or an address that was not assigned.
    QStringList out;
    for (Opcode* oc = f.mod->opcodeList()->first(); oc; oc = oc->next)
        out << QStringLiteral("%1:%2:%3").arg(oc->memRange).arg(oc->pageAddr).arg(oc->memAddr);
    return out;
}

/// The messages of the mapping stage with their texts, information included.
QStringList mapMessages(RunFixture& f)
{
    QStringList out;
    // The fragment of the help URL serves as the id of a message. The infoSetProcDef entries are
    // left out, as they do not belong to the mapping.
    for (const FakeMsg::Entry& e : f.msg.entries)
        if (e.hlpUrl.fragment() != QLatin1String("infoSetProcDef"))
            out << e.hlpUrl.fragment() + QLatin1Char('|') + e.text;
    return out;
}

// Two pages of 16 words, so the memory address is 16 * page + page address. The prefix takes up
// two source lines, which shifts the line numbers expected further down.
const QByteArray twoPages = "#SET INSTMEM::PAGESIZE, 16\n#SET INSTMEM::PAGECOUNT, 2\n";

/// Editor that keeps the maps it is given.
class MapEditor : public nsAsmFeTest::MenuEditor
{
public:
    // The editor owns the map it was given last.
    ~MapEditor() override { delete kept; }
    // Takes ownership of the map and deletes the one before. The counter and the kept pointer
    // change together, so a test can tell from either one whether a new map arrived.
    void setMemPageAddrMap(nsModEditor::EditorMemPageAddrMap* map) override
    {
        delete kept;
        kept = map;
        ++mapsGiven;
    }
    nsModEditor::EditorMemPageAddrMap* kept = nullptr;
};

} // namespace

// Most slots call the mapping stages one by one after parseFiles(): first the check of the ORG
// directives, then configuration, ranges and placement. The others do a whole run and look at the
// lists and maps it leaves behind. Each case has its own RunFixture, so no state passes between
// them.
class TestAsmFeMemMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void placement_data();
    void placement();
    void orgCheck_data();
    void orgCheck();
    void overwriteBehaviour_data();
    void overwriteBehaviour();
    void rangesAndConfig();
    void crossPageReference();
    void editorMap();
    void metaTags();
};

void TestAsmFeMemMap::placement_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("places");   // range:pageAddr:memAddr
    QTest::addColumn<QStringList>("messages"); // id|text of the stage
    QTest::addColumn<bool>("ok");

    // With one page and no ORG the code goes to an implicit PAGE0, range 1. The empty source line
    // takes up no address.
    QTest::newRow("one page") << QByteArray("NOP\nLOAD s0, 1\n\nNOP\n") << QStringList{"1:0:0", "1:1:1", "1:2:2"}
                              << QStringList{"infoMMMappingRangePage|Mapping instructions to PAGE0 range from "
                                             "address 0 up to 1023."}
                              << true;
    // PAGE1 comes before PAGE0 on purpose: placements follow the source order, while the messages
    // go by range number.
    const QByteArray shared = twoPages + "#ORG MEMRANGE, SHARED\nNOP\nNOP\n#ORG MEMRANGE, PAGE1\nNOP\nNOP\n"
                                         "#ORG MEMRANGE, PAGE0\nNOP\n";
    // The two shared words take addresses 0 and 1 of each page, so both pages start their own code
    // at 2. For PAGE1 that is memory address 16 + 2 = 18.
    QTest::newRow("two pages, shared at the bottom")
        << (QByteArray("#SET INSTMEM::SHAREDMEMLOCATION, loMem\n") + shared)
        << QStringList{"0:0:0", "0:1:1", "2:2:18", "2:3:19", "1:2:2"}
        << QStringList{"infoMMMappingRangeShared|Mapping instructions to SHARED range from address 0 up to 1.",
                       "infoMMMappingRangePage|Mapping instructions to PAGE0 range from address 2 up to 15.",
                       "infoMMMappingRangePage|Mapping instructions to PAGE1 range from address 2 up to 15."}
        << true;
    // No location is set, so the default applies and the shared range sits at the top. Its two
    // words end at 15 and therefore start at 14, which leaves 0 to 13 to the pages.
    QTest::newRow("two pages, shared at the top")
        << shared << QStringList{"0:14:14", "0:15:15", "2:0:16", "2:1:17", "1:0:0"}
        << QStringList{"infoMMMappingRangeShared|Mapping instructions to SHARED range from address 14 up to 15.",
                       "infoMMMappingRangePage|Mapping instructions to PAGE0 range from address 0 up to 13.",
                       "infoMMMappingRangePage|Mapping instructions to PAGE1 range from address 0 up to 13."}
        << true;
    // The instruction before the ORG is placed right below it, at 10 - 1 = 9, and the two after it
    // at 10 and 11. The range begins at its lowest instruction, 9, so the pages end at 8.
    QTest::newRow("shared at the top around an ORG")
        << (twoPages + "#ORG MEMRANGE, SHARED\nNOP\n#ORG ADDR, 10\nNOP\nNOP\n#ORG MEMRANGE, PAGE0\nNOP\n"
                       "#ORG MEMRANGE, PAGE1\n")
        << QStringList{"0:9:9", "0:10:10", "0:11:11", "1:0:0"}
        << QStringList{"infoMMMappingRangeShared|Mapping instructions to SHARED range from address 9 up to 15.",
                       "infoMMMappingRangePage|Mapping instructions to PAGE0 range from address 0 up to 8.",
                       "infoMMMappingRangePage|Mapping instructions to PAGE1 range from address 0 up to 8."}
        << true;
    // A range without code has its start one above its end, here 1024 up to 1023. PAGE0 then keeps
    // all 1024 words.
    QTest::newRow("empty shared range at the top")
        << QByteArray("#ORG MEMRANGE, SHARED\n#ORG MEMRANGE, PAGE0\nNOP\n") << QStringList{"1:0:0"}
        << QStringList{"infoMMMappingRangeShared|Mapping instructions to SHARED range from address 1024 up to 1023.",
                       "infoMMMappingRangePage|Mapping instructions to PAGE0 range from address 0 up to 1023."}
        << true;
    // The empty range at the bottom reads 0 up to -1. The spelling LOMEM also shows that case does
    // not matter for the location.
    QTest::newRow("empty shared range at the bottom")
        << QByteArray("#SET INSTMEM::SHAREDMEMLOCATION, LOMEM\n#ORG MEMRANGE, SHARED\n#ORG MEMRANGE, PAGE0\nNOP\n")
        << QStringList{"1:0:0"}
        << QStringList{"infoMMMappingRangeShared|Mapping instructions to SHARED range from address 0 up to -1.",
                       "infoMMMappingRangePage|Mapping instructions to PAGE0 range from address 0 up to 1023."}
        << true;
    // PAGE0 is reported with the addresses left over, 0 to 1021, although no code is in it.
    QTest::newRow("one page, shared range only")
        << QByteArray("#ORG MEMRANGE, SHARED\nNOP\nNOP\n") << QStringList{"0:1022:1022", "0:1023:1023"}
        << QStringList{"infoMMMappingRangeShared|Mapping instructions to SHARED range from address 1022 up to 1023.",
                       "infoMMMappingRangePage|Mapping instructions to PAGE0 range from address 0 up to 1021."}
        << true;
    // "#ORG 2" lies below the code already placed up to 9, but the next ORG follows before any
    // instruction, so it causes no conflict. Only the ORG directly before an instruction sets its
    // address.
    QTest::newRow("several ORGs") << QByteArray("#ORG ADDR, 4\nNOP\n#ORG 0x8\nNOP\nNOP\n#ORG 2\n#ORG 20\nNOP\n")
                                  << QStringList{"1:4:4", "1:8:8", "1:9:9", "1:20:20"}
                                  << QStringList{"infoMMMappingRangePage|Mapping instructions to PAGE0 range from "
                                                 "address 0 up to 1023."}
                                  << true;
    // The third instruction is sent to address 1, which the second already holds. The page
    // addresses remain for all three, but after the error none gets a memory address.
    QTest::newRow("ORG conflict") << QByteArray("NOP\nNOP\n#ORG ADDR, 1\nNOP\n") << QStringList{"1:0:-1", "1:1:-1", "1:1:-1"}
                                  << QStringList{"infoMMMappingRangePage|Mapping instructions to PAGE0 range from "
                                                 "address 0 up to 1023.",
                                                 "errMMAddrConflictPrevCode|Address conflict with previous code!"}
                                  << false;
    // Valid addresses are 0 to 15, so both 16 and -1 are refused, and both are reported. No ORG
    // opened the range, so the text has no range name before its full stop.
    QTest::newRow("ORG beyond the page")
        << (QByteArray("#SET INSTMEM::PAGESIZE, 16\n#ORG ADDR, 16\nNOP\n#ORG ADDR, -1\nNOP\n"))
        << QStringList{"1:-1:-1", "1:-1:-1"}
        << QStringList{"errMMAddrOutsideMem|Memory address 16 outside of memory range of .",
                       "errMMAddrOutsideMem|Memory address -1 outside of memory range of ."}
        << false;
    // Three instructions do not fit into two words, and the third would go to address 2. The
    // message names the range as the source spells it, "page0".
    QTest::newRow("page overflows") << QByteArray("#SET INSTMEM::PAGESIZE, 2\n#ORG MEMRANGE, page0\nNOP\nNOP\nNOP\n")
                                    << QStringList{"1:0:-1", "1:1:-1", "1:-1:-1"}
                                    << QStringList{"infoMMMappingRangePage|Mapping instructions to PAGE0 range from "
                                                   "address 0 up to 1.",
                                                   "errMMAddrOutsideMem|Memory address 2 outside of memory range of "
                                                   "page0."}
                                    << false;
    // The shared range is filled so that its last instruction sits on the last word. With three
    // instructions in two words it is the first that falls out, at -1.
    QTest::newRow("shared range overflows the top")
        << QByteArray("#SET INSTMEM::PAGESIZE, 2\n#ORG MEMRANGE, SHARED\nNOP\nNOP\nNOP\n")
        << QStringList{"0:-1:-1", "0:0:-1", "0:1:-1"}
        << QStringList{"errMMAddrOutsideMem|Memory address -1 outside of memory range of SHARED."} << false;
    // With two pages there is no implicit PAGE0, so the first instruction belongs to no range. The
    // error does not stop the rest: the instruction in PAGE1 still gets memory address 16.
    QTest::newRow("code before the first range")
        << (twoPages + "NOP\n#ORG MEMRANGE, SHARED\n#ORG MEMRANGE, PAGE0\n#ORG MEMRANGE, PAGE1\nNOP\n")
        << QStringList{"-1:-1:-1", "2:0:16"}
        << QStringList{"infoMMMappingRangeShared|Mapping instructions to SHARED range from address 16 up to 15.",
                       "infoMMMappingRangePage|Mapping instructions to PAGE0 range from address 0 up to 15.",
                       "infoMMMappingRangePage|Mapping instructions to PAGE1 range from address 0 up to 15.",
                       "errMMCodeOutsideRange|Can not map code outside of ranges!"}
        << false;
    // With more than one page SHARED and every page must be opened by an ORG. Both missing ranges
    // are reported, and no instruction is placed.
    QTest::newRow("missing ranges") << (twoPages + "#ORG MEMRANGE, PAGE0\nNOP\n") << QStringList{"-1:-1:-1"}
                                    << QStringList{"errMMMissingRangeShared|Missing shared memory range!",
                                                   "errMMMissingRangePage|Missing page range: PAGE1"}
                                    << false;
    // Two pages allow PAGE0 and PAGE1 only. PAGE2 stops the mapping before any address is given.
    QTest::newRow("page beyond the page count")
        << (twoPages + "#ORG MEMRANGE, SHARED\n#ORG MEMRANGE, PAGE0\n#ORG MEMRANGE, PAGE1\n#ORG MEMRANGE, PAGE2\nNOP\n")
        << QStringList{"-1:-1:-1"}
        << QStringList{"errMMPageOutsidePageCount|Memory page exceeds memory page count: PAGE2"} << false;
}

void TestAsmFeMemMap::placement()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, places);
    QFETCH(QStringList, messages);
    QFETCH(bool, ok);
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    // Behaviour 2 lets the SET directives of the source replace the project settings without a
    // message, so the expected lists hold mapping messages only.
    f.prj.tree.setValue(QStringLiteral("AsmFe/behavior/set"), 2);
    f.open({f.write(QStringLiteral("main.psm"), source)});
    QVERIFY(f.mod->parseFiles());
    // This stage fills type and numValue of each Org, so it has to run before the mapping that
    // works with them.
    QVERIFY(f.mod->mapOpcodeToMemCheckOrgDirectives());
    // Drops what parsing and the ORG check reported, so that only messages of mapOpcodeToMem() are
    // compared.
    f.msg.entries.clear();
    QCOMPARE(f.mod->mapOpcodeToMem(), ok);
    QCOMPARE(placements(f), places);
    QCOMPARE(mapMessages(f), messages);
}

void TestAsmFeMemMap::orgCheck_data()
{
    QTest::addColumn<QByteArray>("source");
    // Type 1 is an address, 2 a memory range and 0 a directive that was not accepted. For a memory
    // range numValue is the range number: 0 for SHARED, n + 1 for PAGEn.
    QTest::addColumn<QStringList>("orgs"); // name|value|type|numValue
    QTest::addColumn<QStringList>("messages");

    // The form without a name is stored as if ADDR had been written, and 0x20 becomes 32.
    QTest::newRow("short form") << QByteArray("#ORG 0x20\n") << QStringList{"ADDR|0x20|1|32"} << QStringList{};
    QTest::newRow("address") << QByteArray("#ORG addr, 7\n") << QStringList{"addr|7|1|7"} << QStringList{};
    QTest::newRow("page as written") << QByteArray("#ORG MEMRANGE, page1\n") << QStringList{"MEMRANGE|page1|2|2"}
                                     << QStringList{};
    // The page number is read as a number, so PAGE01 is page 1 and gives range 2, while the value
    // keeps its spelling.
    QTest::newRow("page with leading zero")
        << QByteArray("#ORG memrange, PAGE01\n") << QStringList{"memrange|PAGE01|2|2"} << QStringList{};
    QTest::newRow("shared") << QByteArray("#ORG MEMRANGE, Shared\n") << QStringList{"MEMRANGE|Shared|2|0"}
                            << QStringList{};
    // A name is not looked up here: the address must be written as a number.
    QTest::newRow("constant name") << QByteArray("#ORG ADDR, START\n") << QStringList{"ADDR|START|0|0"}
                                   << QStringList{"errExpectNumeric|Expecting numeric value as argument: START"};
    // The check goes on after an error, so each of the three directives gets its own message.
    QTest::newRow("bad address and bad range")
        << QByteArray("#ORG ADDR, x\n#ORG MEMRANGE, PAGE\n#ORG FOO, 1\n")
        << QStringList{"ADDR|x|0|0", "MEMRANGE|PAGE|0|0", "FOO|1|0|0"}
        << QStringList{"errExpectNumeric|Expecting numeric value as argument: x",
                       "errOrgExpectMemRange|Expecting memory range: PAGE", "errUnsupportedArgument|Unsupported argument: FOO"};
}

void TestAsmFeMemMap::orgCheck()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, orgs);
    QFETCH(QStringList, messages);
    RunFixture f;
    f.open({f.write(QStringLiteral("main.psm"), source)});
    QVERIFY(f.mod->parseFiles());
    f.msg.entries.clear();
    // The check succeeds exactly when it has nothing to report.
    QCOMPARE(f.mod->mapOpcodeToMemCheckOrgDirectives(), messages.isEmpty());
    QStringList got;
    for (Org* o = f.mod->orgList()->first(); o; o = o->next)
        got << QStringLiteral("%1|%2|%3|%4").arg(o->name, o->value).arg(int(o->type)).arg(o->numValue);
    QCOMPARE(got, orgs);
    QCOMPARE(mapMessages(f), messages);
    for (const FakeMsg::Entry& e : f.msg.entries)
        QCOMPARE(e.srcUrl.fragment().isEmpty(), false); // each at its directive
}

void TestAsmFeMemMap::overwriteBehaviour_data()
{
    // Behaviour 0 refuses a SET that touches the project settings, 1 accepts it with a warning and
    // 2 accepts it silently.
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("config"); // pageSize|pageCount|sharedHigh

    // Names the location that is already in force, which separates "the same value" from "a
    // changed value" in the rows below.
    const QByteArray high("#SET INSTMEM::SHAREDMEMLOCATION, HIMEM\n");
    // Refusal does not depend on the value: even setting what is already configured is an error.
    QTest::newRow("refused, same value") << 0 << high
                                         << QStringList{"errSetOverwriteGuiSettings|Overwriting gui settings is not "
                                                        "allowd by configuration."}
                                         << false << "1024|1|1";
    // A warning is due only when the value really changes.
    QTest::newRow("warn, same value") << 1 << high << QStringList{} << true << "1024|1|1";
    QTest::newRow("warn, changed value")
        << 1 << QByteArray("#SET INSTMEM::SHAREDMEMLOCATION, loMem\n")
        << QStringList{"warnSetOverwriteGuiSettings|Overwriting gui configuration: sharedMemLocation"} << true
        << "1024|1|0";
    // The second SET repeats the value the first has just set, so it changes nothing and gives no
    // second warning. Its lower-case prefix is accepted as well.
    QTest::newRow("warn once for a repeated value")
        << 1 << QByteArray("#SET INSTMEM::PAGECOUNT, 4\n#SET instmem::PAGECOUNT, 4\n")
        << QStringList{"warnSetOverwriteGuiSettings|Overwriting gui configuration: pageCount"} << false
        << "1024|4|1"; // four pages need their ranges
    QTest::newRow("warn, page size") << 1 << QByteArray("#SET INSTMEM::PAGESIZE, 64\n")
                                     << QStringList{"warnSetOverwriteGuiSettings|Overwriting gui configuration: "
                                                    "pageSize"}
                                     << true << "64|1|1";
    QTest::newRow("silent") << 2 << QByteArray("#SET INSTMEM::PAGESIZE, 64\n#SET INSTMEM::SHAREDMEMLOCATION, LOMEM\n")
                            << QStringList{} << true << "64|1|0";
    // A location that is not understood leaves the setting as it was, here high.
    QTest::newRow("unknown location") << 2 << QByteArray("#SET INSTMEM::SHAREDMEMLOCATION, middle\n")
                                      << QStringList{"errMMUnsupportedSharedLoc|Unsupported value: middle. Try hiMem "
                                                     "or loMem."}
                                      << false << "1024|1|1";
    // The value is refused but already stored, which is why the configuration reads 0 pages
    // afterwards.
    QTest::newRow("page count 0") << 2 << QByteArray("#SET INSTMEM::PAGECOUNT, 0\n")
                                  << QStringList{"errMMIvldRangePage|Valid page count range is 1 to 1024."} << false
                                  << "1024|0|1";
    // A page size of 1 keeps the whole memory at 1025 words, so the page count is the only limit
    // that is exceeded.
    QTest::newRow("page count 1025") << 2 << QByteArray("#SET INSTMEM::PAGESIZE, 1\n#SET INSTMEM::PAGECOUNT, 1025\n")
                                     << QStringList{"errMMIvldRangePage|Valid page count range is 1 to 1024."}
                                     << false << "1|1025|1";
    QTest::newRow("page count 1") << 2 << QByteArray("#SET INSTMEM::PAGECOUNT, 1\n") << QStringList{} << true
                                  << "1024|1|1";
    // Text that is no number never reaches the configuration, unlike the out-of-range numbers of
    // the next rows, which are stored and then refused.
    QTest::newRow("page size not numeric")
        << 2 << QByteArray("#SET INSTMEM::PAGESIZE, big\n")
        << QStringList{"errExpectNumeric|Expecting numeric value as argument: big"} << false << "1024|1|1";
    QTest::newRow("page size 0") << 2 << QByteArray("#SET INSTMEM::PAGESIZE, 0\n")
                                 << QStringList{"errUnsupportedArgument|Unsupported argument: 0"} << false << "0|1|1";
    // One above the largest page size: 65536 is still accepted in the last row.
    QTest::newRow("page size 65537") << 2 << QByteArray("#SET INSTMEM::PAGESIZE, 65537\n")
                                     << QStringList{"errUnsupportedArgument|Unsupported argument: 65537"} << false
                                     << "65537|1|1";
    // The page size is allowed by itself, but 32 * 65536 = 2097152 words are too many. The last
    // row, with 16 * 65536 = 1048576 words, is accepted.
    QTest::newRow("too many words")
        << 2 << QByteArray("#SET INSTMEM::PAGECOUNT, 32\n#SET INSTMEM::PAGESIZE, 65536\n")
        << QStringList{"errUnsupportedArgument|Unsupported argument: 65536"} << false << "65536|32|1";
    QTest::newRow("largest memory")
        << 2 << QByteArray("#SET INSTMEM::PAGECOUNT, 16\n#SET INSTMEM::PAGESIZE, 65536\n") << QStringList{} << false
        << "65536|16|1"; // sixteen pages need their ranges
}

void TestAsmFeMemMap::overwriteBehaviour()
{
    QFETCH(int, behaviour);
    QFETCH(QByteArray, source);
    QFETCH(QStringList, messages);
    QFETCH(bool, ok);
    QFETCH(QString, config);
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.prj.tree.setValue(QStringLiteral("AsmFe/behavior/set"), behaviour);
    // The added NOP gives each source an instruction to map.
    f.open({f.write(QStringLiteral("main.psm"), source + "NOP\n")});
    QVERIFY(f.mod->parseFiles());
    f.msg.entries.clear();
    // The ranges depend on the configuration, so they are set up only if it was accepted. The ok
    // column covers both steps together.
    const bool configOk = f.mod->mapOpcodeToMemSetConfig();
    QCOMPARE(configOk && f.mod->mapOpcodeToMemSetRanges(), ok);
    QStringList got;
    // Rows with several pages open no ranges. Their missing-range errors show in ok alone and are
    // left out of the comparison.
    for (const QString& m : mapMessages(f))
        if (!m.startsWith(QLatin1String("errMMMissingRange")))
            got << m;
    QCOMPARE(got, messages);
    int size = 0, count = 0;
    bool high = false;
    // Read after the stages whether they passed or failed, so the rows also show what a refused
    // SET leaves behind.
    f.mod->instMemConfig(&size, &count, &high);
    QCOMPARE(QStringLiteral("%1|%2|%3").arg(size).arg(count).arg(int(high)), config);
    // A missing range has no directive to point at, so only those messages may lack a source
    // position.
    for (const FakeMsg::Entry& e : f.msg.entries)
        QVERIFY(!e.srcUrl.fragment().isEmpty() || e.hlpUrl.fragment().startsWith(QLatin1String("errMMMissingRange")));
}

void TestAsmFeMemMap::rangesAndConfig()
{
    // Two ORG MEMRANGE without code between: the first range gets none.
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.prj.tree.setValue(QStringLiteral("AsmFe/behavior/set"), 2);
    f.run(twoPages + "#ORG MEMRANGE, PAGE1\n#ORG MEMRANGE, SHARED\nNOP\n#ORG MEMRANGE, PAGE0\nNOP\nNOP\n");
    QVERIFY(f.mod->isAssembled());
    nsModAsmFe::MemRangeList* ranges = f.mod->memRangeList();
    // Ranges are addressed by number: 2 is PAGE1, which stays empty because SHARED follows at
    // once. 0 is SHARED with one instruction, 1 is PAGE0 with two.
    QCOMPARE(ranges->opcodeCount(2), 0);
    QCOMPARE(ranges->opcodeCount(0), 1);
    QCOMPARE(ranges->opcodeCount(1), 2);
    QCOMPARE(ranges->find(2)->name, QStringLiteral("PAGE1"));
    // The ORGs that opened ranges count as used; the SETs of INSTMEM too.
    for (Org* o = f.mod->orgList()->first(); o; o = o->next)
        QVERIFY(o->used);
    // Both SETs come from the twoPages prefix and have to be marked by the configuration stage.
    for (nsModAsmFe::Set* s = f.mod->setList()->first(); s; s = s->next)
        QVERIFY(s->used);

    // One page with a shared range before all code: no implicit PAGE0.
    RunFixture g;
    StubBackend be2;
    g.mod->registerPlugin(&be2);
    g.run("#ORG MEMRANGE, SHARED\nNOP\n");
    QVERIFY(g.mod->isAssembled());
    QVERIFY(!g.mod->memRangeList()->contains(1));
    // The single shared instruction goes to the last word of the default page of 1024.
    QCOMPARE(placements(g), QStringList{"0:1023:1023"});

    // An ORG address after the last instruction stays unused.
    RunFixture h;
    StubBackend be3;
    h.mod->registerPlugin(&be3);
    h.run("NOP\n#ORG ADDR, 5\n");
    QVERIFY(h.mod->isAssembled());
    // No instruction comes after the directive, so address 5 is never applied.
    QVERIFY(!h.mod->orgList()->first()->used);
}

void TestAsmFeMemMap::crossPageReference()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.prj.tree.setValue(QStringLiteral("AsmFe/behavior/set"), 2);
    // In source order the instructions are s, a, CALL a, CALL s, JUMP b and b, which gives them
    // the indexes 0 to 5 used below.
    f.open({f.write(QStringLiteral("main.psm"),
                    twoPages + "#ORG MEMRANGE, SHARED\ns: NOP\n#ORG MEMRANGE, PAGE0\na: NOP\n"
                               "#ORG MEMRANGE, PAGE1\nCALL a\nCALL s\nJUMP b\nb: LOAD s0, a\n")});
    QVERIFY(f.mod->parseFiles());
    QVERIFY(f.mod->mapOpcodeToMemCheckOrgDirectives());
    // The operands as the instruction check classifies them.
    QList<Opcode*> ops;
    for (Opcode* oc = f.mod->opcodeList()->first(); oc; oc = oc->next)
        ops << oc;
    // Guards the fixed indexes: with another count the references would be set on the wrong
    // instructions.
    QCOMPARE(ops.size(), 6);
    // Sets the three things that make an operand a reference: the kind of the instruction, the
    // label type of the argument and the instruction the label stands for. Only the parse and the
    // ORG check have run at this point, so the test fills them in itself.
    const auto labelTo = [](Opcode* oc, nsModAsmFe::Arg* arg, Opcode::eOpcodeType_t kind, Opcode* target) {
        oc->opcode = kind;
        arg->type = nsModAsmFe::Arg::label;
        arg->labelOpcode = target;
    };
    labelTo(ops[2], ops[2]->arg0, Opcode::CALL, ops[1]); // page 1 to page 0
    labelTo(ops[3], ops[3]->arg0, Opcode::CALL, ops[0]); // page 1 to shared
    labelTo(ops[4], ops[4]->arg0, Opcode::JUMP, ops[5]); // inside page 1
    labelTo(ops[5], ops[5]->arg1, Opcode::LOAD, ops[1]); // not a call or jump
    f.msg.entries.clear();
    // One of the four references is refused. Calls into SHARED, jumps inside a page and labels
    // used by other instructions are allowed.
    QVERIFY(!f.mod->mapOpcodeToMem());
    QCOMPARE(f.errorIds(), QStringList{"errMMPageCrossReference"});
    QCOMPARE(f.msg.errors(), QStringList{"Referencing from PAGE1 to PAGE0 without intercall through shared range."});
    QCOMPARE(f.msg.entries.last().srcUrl.fragment(), QStringLiteral("7"));
}

void TestAsmFeMemMap::editorMap()
{
    // Handed over: per file only the lines with instructions, in-page addresses.
    RunFixture f;
    MapEditor editor;
    // Registering the module with the editor connects the two, so the map of a successful run
    // reaches this editor.
    editor.registerPlugin(static_cast<ModEditorPluginIf*>(f.mod));
    StubBackend be;
    f.mod->registerPlugin(&be);
    f.prj.tree.setValue(QStringLiteral("AsmFe/behavior/set"), 2);
    const QString a = f.write(QStringLiteral("a.psm"), twoPages + "#ORG MEMRANGE, SHARED\nNOP\n\n#ORG MEMRANGE, PAGE0\nNOP\n");
    const QString b = f.write(QStringLiteral("b.psm"), "; page 1\n#ORG MEMRANGE, PAGE1\nNOP\nNOP\n");
    f.open({a, b});
    f.mod->assemble(ModAsmFe::eAssembleEventNone);
    QVERIFY(f.mod->isAssembled());
    QCOMPARE(editor.mapsGiven, 1);
    QVERIFY(editor.kept);
    // Lists the entries of one file as "line=page address". A file without a list in the map gives
    // an empty result.
    const auto items = [&](const QString& path) {
        QStringList out;
        auto* list = editor.kept->map(path);
        for (auto* i = list ? list->first : nullptr; i; i = i->next)
            out << QStringLiteral("%1=%2").arg(i->lineNo).arg(i->memPageAddr);
        return out;
    };
    QCOMPARE(items(a), (QStringList{"3=15", "6=0"}));
    // PAGE1 starts again at 0: the editor gets page addresses, not the memory addresses 16 and 17.
    QCOMPARE(items(b), (QStringList{"2=0", "3=1"}));

    // A failed mapping hands nothing over: the editor keeps the last map.
    nsModEditor::EditorMemPageAddrMap* before = editor.kept;
    // Address 99 lies outside a page of 16 words, so the mapping of the changed file fails.
    f.write(QStringLiteral("b.psm"), "#ORG MEMRANGE, PAGE1\n#ORG ADDR, 99\nNOP\n");
    f.mod->assemble(ModAsmFe::eAssembleEventNone);
    QVERIFY(!f.mod->isAssembled());
    QCOMPARE(editor.mapsGiven, 1);
    QCOMPARE(editor.kept, before);

    // A record of no file of the run: the new map is discarded.
    f.write(QStringLiteral("b.psm"), "#ORG MEMRANGE, PAGE1\nNOP\n");
    f.mod->assemble(ModAsmFe::eAssembleEventNone);
    QCOMPARE(editor.mapsGiven, 2);
    // Taken again because the editor deleted the earlier map when the second one arrived.
    before = editor.kept;
    // The run has two files, so number 7 matches neither. setupMemAddrMap() is then called
    // directly, since another assemble() would build new records.
    f.mod->opcodeList()->first()->srcRef.fileNo = 7;
    f.mod->setupMemAddrMap();
    QCOMPARE(editor.mapsGiven, 2);
    QCOMPARE(editor.kept, before);
    // Ends the connection while both objects still exist. The editor is declared after the fixture
    // and is destroyed before it.
    editor.unregisterPlugin(static_cast<ModEditorPluginIf*>(f.mod));
}

void TestAsmFeMemMap::metaTags()
{
    RunFixture f;
    StubBackend be;
    f.mod->registerPlugin(&be);
    // The project texts are set before the run, because the run copies them into its tags.
    f.prj.title = QStringLiteral("Blinker");
    f.prj.version = QStringLiteral("1.2");
    f.prj.comment = QStringLiteral("two LEDs");
    f.run("NOP\n");
    QVERIFY(f.mod->isAssembled());
    nsModAsmFe::MetaTags* tags = f.mod->runMetaTags();
    QCOMPARE(tags->prjPath, f.dir.path() + QStringLiteral("/prj"));
    QCOMPARE(tags->prjFileName, QStringLiteral("p.nublo"));
    QCOMPARE(tags->prjTitle, QStringLiteral("Blinker"));
    QCOMPARE(tags->prjVersion, QStringLiteral("1.2"));
    QCOMPARE(tags->prjComment, QStringLiteral("two LEDs"));
    // The time differs from run to run, so only its form is checked: date, blank, time and one
    // blank at the end. \A and \z make the pattern cover the whole string.
    QVERIFY(QRegularExpression(QStringLiteral("\\A\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\z"))
                .match(tags->timeStamp)
                .hasMatch());
}

QTEST_MAIN(TestAsmFeMemMap)
#include "tst_asmfememmap.moc"
