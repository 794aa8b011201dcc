// The records and lists of an assembly run.

#include "ModAsmFe/AsmElements/Equ/EquList.h"
#include "ModAsmFe/AsmElements/Equ/EquListView.h"
#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/LabelList.h"
#include "ModAsmFe/AsmElements/MemRangeList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"

#include <QTableWidget>
#include <QtTest>

using namespace nsModAsmFe;

namespace
{

/// (file, line, lineIndex, memRange, pageAddr, memAddr) per instruction.
struct sRec_t {
    int file, line, index, range, page, mem;
};

/// Two files: file 0 has instructions on lines 2 and 5, file 1 none, file 2
/// on lines 0 and 3. Ranges and addresses overlap on purpose.
const sRec_t program[] = {
    {0, 2, 2, 1, 0, 0},
    {0, 5, 5, 1, 1, 1},
    {2, 0, 20, 0, 0, 1024},
    {2, 3, 23, -1, -1, -1},
};

// Appends the records in table order, so a row's position in the table is the position the tests
// expect. The records are left to the list; the tests do not delete them.
void fill(OpcodeList& list)
{
    for (const sRec_t& r : program) {
        auto* oc = new Opcode;
        oc->srcRef = SrcReference{r.file, r.line, r.index};
        oc->memRange = r.range;
        oc->pageAddr = r.page;
        oc->memAddr = r.mem;
        list.append(oc);
    }
}

/// Position of the record in the list, -1 for null.
int position(const OpcodeList& list, const Opcode* oc)
{
    // Compares pointers, not contents, so two records with equal fields are still told apart. The
    // loop ends before a null pointer could be compared, which makes null, like a record from
    // elsewhere, come out as -1.
    int i = 0;
    for (Opcode* p = list.first(); p; p = p->next, ++i)
        if (p == oc)
            return i;
    return -1;
}

} // namespace

class TestAsmFeElements : public QObject
{
    Q_OBJECT

private slots:
    void opcodeDefaults();
    void opcodeListLinks();
    void lookupsOnEmptyList();
    void nextOfSrcRef_data();
    void nextOfSrcRef();
    void nextOfLineIndex_data();
    void nextOfLineIndex();
    void nextOfLineIndexOutOfOrder();
    void addressLookups();
    void argCopiesAllFields();

    void ioDevBeforeInit();
    void ioDevZeroSize();
    void ioDevValues();
    void ioDevOutsideAddresses_data();
    void ioDevOutsideAddresses();
    void ioDevReinit();
    void ioDevWritten();
    void ioDevList();

    void labelLookups();
    void equLookupsAndView();
    void setLookups();
    void memRanges();
};

void TestAsmFeElements::opcodeDefaults()
{
    // Zero is a valid range and address, as the program table shows, so "not mapped yet" has to be
    // -1.
    Opcode oc;
    QCOMPARE(oc.memRange, -1);
    QCOMPARE(oc.memAddr, -1);
    QCOMPARE(oc.pageAddr, -1);
    QCOMPARE(oc.opcode, Opcode::undefined);
    // The argument objects exist from construction on, so a user of the record can fill them
    // without creating them first.
    QVERIFY(oc.arg0 && oc.arg1 && oc.argExt0 && oc.argExt1);
    QCOMPARE(oc.arg0->type, Arg::unset);
    QCOMPARE(oc.codeWord, 0u);
    QVERIFY(!oc.breakpoint && !oc.ioDevMapped);
}

void TestAsmFeElements::opcodeListLinks()
{
    OpcodeList list;
    fill(list);
    QCOMPARE(list.first()->prev, nullptr);
    int n = 0;
    Opcode* last = nullptr;
    // Walking forward while comparing prev with the record just left checks both link directions
    // in one pass.
    for (Opcode* oc = list.first(); oc; oc = oc->next, ++n) {
        QCOMPARE(oc->prev, last);
        last = oc;
    }
    QCOMPARE(n, 4);
    list.clear();
    QCOMPARE(list.first(), nullptr);
    // Clearing a list that is already empty must be harmless.
    list.clear();
    QCOMPARE(list.first(), nullptr);
    // A list refilled after clearing starts a new chain.
    fill(list);
    QCOMPARE(list.first()->prev, nullptr);
}

void TestAsmFeElements::lookupsOnEmptyList()
{
    // The lookups ask for 0, a value that is valid in a filled list, and must still answer null.
    OpcodeList list;
    QCOMPARE(list.first(), nullptr);
    QCOMPARE(list.nextOfLineIndex(0), nullptr);
    QCOMPARE(list.nextOfSrcRef(0, 0), nullptr);
    QCOMPARE(list.opcodeOfAddr(0, 0), nullptr);
    QCOMPARE(list.opcodeOfAddr(0), nullptr);
    QCOMPARE(list.opcodeOfMemAddr(0), nullptr);
}

void TestAsmFeElements::nextOfSrcRef_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("line");
    // Expected position in the program table, -1 where no instruction follows.
    QTest::addColumn<int>("found");
    QTest::newRow("on an instruction") << 0 << 2 << 0;
    QTest::newRow("comment line above one") << 0 << 3 << 1;
    QTest::newRow("before the first") << 0 << 0 << 0;
    // Past the last instruction of file 0 the search does not give up but continues in the next
    // file that has one: file 2, position 2.
    QTest::newRow("below the last of the file") << 0 << 6 << 2;
    QTest::newRow("file without instructions") << 1 << 0 << 2;
    QTest::newRow("last file") << 2 << 1 << 3;
    QTest::newRow("after the last") << 2 << 4 << -1;
    QTest::newRow("file not in the run") << -1 << 100 << 0;
    QTest::newRow("file above every file") << 3 << 0 << -1;
}

void TestAsmFeElements::nextOfSrcRef()
{
    QFETCH(int, file);
    QFETCH(int, line);
    QFETCH(int, found);
    OpcodeList list;
    fill(list);
    QCOMPARE(position(list, list.nextOfSrcRef(file, line)), found);
}

void TestAsmFeElements::nextOfLineIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("found");
    QTest::newRow("on an instruction") << 5 << 1;
    // The index need not belong to an instruction: from 6 the next higher one in the table is 20,
    // at position 2.
    QTest::newRow("between") << 6 << 2;
    QTest::newRow("zero") << 0 << 0;
    // Negative values are accepted and lead to the first record.
    QTest::newRow("negative") << -4 << 0;
    QTest::newRow("last") << 23 << 3;
    QTest::newRow("beyond the last") << 24 << -1;
}

void TestAsmFeElements::nextOfLineIndex()
{
    QFETCH(int, index);
    QFETCH(int, found);
    OpcodeList list;
    fill(list);
    QCOMPARE(position(list, list.nextOfLineIndex(index)), found);
}

void TestAsmFeElements::nextOfLineIndexOutOfOrder()
{
    // Records appended against source order are still searched in list order.
    OpcodeList list;
    // With the indexes 5, 2, 9, a search for 3 must stop at the 5 in position 0, and a search for
    // 6 must pass both 5 and 2 to reach the 9. A search that relied on sorted records could miss
    // these.
    for (int index : {5, 2, 9}) {
        auto* oc = new Opcode;
        oc->srcRef = SrcReference{0, index, index};
        list.append(oc);
    }
    QCOMPARE(position(list, list.nextOfLineIndex(3)), 0);
    QCOMPARE(position(list, list.nextOfLineIndex(6)), 2);
    QCOMPARE(position(list, list.nextOfLineIndex(10)), -1);
}

void TestAsmFeElements::addressLookups()
{
    OpcodeList list;
    fill(list);
    // The page address comes first and the memory range second. Records 0 and 2 both have page
    // address 0, and range 0 selects record 2.
    QCOMPARE(position(list, list.opcodeOfAddr(0, 0)), 2);
    QCOMPARE(position(list, list.opcodeOfAddr(1, 1)), 1);
    QCOMPARE(position(list, list.opcodeOfAddr(1, 0)), -1); // only in another range
    QCOMPARE(position(list, list.opcodeOfAddr(0)), 0);     // first in source order, any range
    // Memory addresses are looked up without a range; 1024 below finds the record whose page
    // address is 0.
    QCOMPARE(position(list, list.opcodeOfMemAddr(1)), 1);
    QCOMPARE(position(list, list.opcodeOfMemAddr(1024)), 2);
    // Unmapped records carry -1.
    QCOMPARE(position(list, list.opcodeOfAddr(-1)), 3);
    QCOMPARE(position(list, list.opcodeOfMemAddr(-1)), 3);
    QCOMPARE(position(list, list.opcodeOfAddr(-1, -1)), 3);
}

void TestAsmFeElements::argCopiesAllFields()
{
    Opcode target;
    // The fields get values that differ from the defaults and from one another where the types
    // allow it, so a field left out or mixed up in the assignment is noticed.
    Arg a;
    a.nameSpace = QStringLiteral("ns");
    a.dispName = QStringLiteral("d");
    a.name = QStringLiteral("n");
    a.type = Arg::label;
    a.iValue = -7;
    a.strValue = QStringLiteral("s");
    a.barrValue = QByteArray("\x01\x02", 2);
    // The copy must hold the same pointer, not a duplicate of the instruction, so the instruction
    // has to outlive both arguments.
    a.labelOpcode = &target;
    Arg b;
    b = a;
    QCOMPARE(b.nameSpace, a.nameSpace);
    QCOMPARE(b.dispName, a.dispName);
    QCOMPARE(b.name, a.name);
    QCOMPARE(b.type, a.type);
    QCOMPARE(b.iValue, a.iValue);
    QCOMPARE(b.strValue, a.strValue);
    QCOMPARE(b.barrValue, a.barrValue);
    QCOMPARE(b.labelOpcode, &target);
}

void TestAsmFeElements::ioDevBeforeInit()
{
    IODev dev;
    // Setting the size alone creates no memory image. Until initDevice() runs, reads and writes
    // are refused by their return value, and a word counts as holding its initial value.
    dev.memSize = 8;
    unsigned int v = 0;
    QCOMPARE(dev.values(), nullptr);
    QCOMPARE(dev.metaInfo(0), nullptr);
    QVERIFY(!dev.value(0, &v));
    QVERIFY(!dev.setValue(0, 1, nullptr, false));
    QVERIFY(dev.isInitValue(0));
    QVERIFY(!dev.isWritten(0));
    SrcReference* ref = nullptr;
    QVERIFY(!dev.srcRef(0, &ref));
    QCOMPARE(dev.valueCnt, 0);
    QCOMPARE(dev.simAccessMode, int(IODev::simAccessRdWr));
    QVERIFY(dev.memGapStuffingEn);
}

void TestAsmFeElements::ioDevZeroSize()
{
    IODev dev;
    // An initialised device of size 0 differs from an uninitialised one: values() is no longer
    // null, yet address 0 already lies outside.
    dev.initDevice();
    QVERIFY(dev.values());
    unsigned int v = 0;
    QVERIFY(!dev.value(0, &v));
    QVERIFY(!dev.setValue(0, 1, nullptr, false));
    QCOMPARE(dev.metaInfo(0), nullptr);
    QVERIFY(dev.isInitValue(0));
}

void TestAsmFeElements::ioDevValues()
{
    IODev dev;
    SrcReference init{0, 1, 1};
    SrcReference p{0, 9, 9};
    dev.memSize = 8;
    // The initial value must be set before initDevice(), which fills the image with it. The source
    // reference is kept as a pointer and handed back for untouched words, so it has to live as
    // long as the device is used.
    dev.setInitValue(255, &init);
    dev.initDevice();
    for (int a = 0; a < 8; ++a) {
        unsigned int v = 0;
        bool initial = false;
        QVERIFY(dev.value(a, &v, &initial));
        QCOMPARE(v, 255u);
        QVERIFY(initial);
        SrcReference* ref = nullptr;
        QVERIFY(dev.srcRef(a, &ref));
        QCOMPARE(ref, &init);
    }
    // The arguments are address, value, source reference and the shared flag.
    QVERIFY(dev.setValue(3, 7, &p, false));
    unsigned int v = 0;
    QVERIFY(dev.value(3, &v));
    QCOMPARE(v, 7u);
    QVERIFY(!dev.isInitValue(3));
    // The append address is one past the highest address written: 3 gives 4, and the later write
    // to address 1 leaves it at 4.
    QCOMPARE(dev.appendAddr(), 4);
    QCOMPARE(dev.valueCnt, 1);
    QVERIFY(dev.setValue(1, 9, &p, true));
    QCOMPARE(dev.appendAddr(), 4);
    QCOMPARE(dev.valueCnt, 2);
    QCOMPARE(dev.sharedValueCnt, 1);
    QVERIFY(dev.metaInfo(1)->shared);
    QCOMPARE(dev.metaInfo(1)->srcRef, &p);
    // Writing a word twice counts twice.
    QVERIFY(dev.setValue(3, 8, &p, false));
    // The counter counts writes, not occupied words: three writes to the two addresses 3 and 1
    // give 3.
    QCOMPARE(dev.valueCnt, 3);
}

void TestAsmFeElements::ioDevOutsideAddresses_data()
{
    QTest::addColumn<int>("addr");
    // With a size of 8 the valid addresses are 0 to 7, so 8 is the first one outside.
    QTest::newRow("size") << 8;
    QTest::newRow("negative") << -1;
    QTest::newRow("far") << 30;
}

void TestAsmFeElements::ioDevOutsideAddresses()
{
    QFETCH(int, addr);
    IODev dev;
    dev.memSize = 8;
    dev.initDevice();
    unsigned int v = 0;
    // The shared flag is set so that a rejected write can be seen to change neither counter, and
    // the append address must not move either.
    QVERIFY(!dev.setValue(addr, 1, nullptr, true));
    QCOMPARE(dev.valueCnt, 0);
    QCOMPARE(dev.sharedValueCnt, 0);
    QCOMPARE(dev.appendAddr(), 0);
    QVERIFY(!dev.value(addr, &v));
    QVERIFY(dev.isInitValue(addr));
    // Marking an address outside has no return value to report it; it is simply without effect.
    dev.setWritten(addr);
    QVERIFY(!dev.isWritten(addr));
    QCOMPARE(dev.metaInfo(addr), nullptr);
    // Enlarging the size afterwards does not reach past the image.
    dev.memSize = 100;
    QVERIFY(!dev.setValue(50, 1, nullptr, false));
}

void TestAsmFeElements::ioDevReinit()
{
    IODev dev;
    dev.memSize = 4;
    dev.setInitValue(1, nullptr);
    dev.initDevice();
    dev.setValue(2, 5, nullptr, true);
    // The new initial value is set while the image still holds the old contents. initDevice() then
    // overwrites word 2, which was 5, with 3 and resets both counters and the append address.
    dev.setInitValue(3, nullptr);
    dev.initDevice();
    unsigned int v = 0;
    QVERIFY(dev.value(2, &v));
    QCOMPARE(v, 3u);
    QCOMPARE(dev.valueCnt, 0);
    QCOMPARE(dev.sharedValueCnt, 0);
    QCOMPARE(dev.appendAddr(), 0);
}

void TestAsmFeElements::ioDevWritten()
{
    IODev dev;
    dev.memSize = 8;
    dev.initDevice();
    dev.setWritten(1);
    dev.clearWritten();
    // Setting a mark after clearing shows that clearing does not switch marking off. The loop
    // covers the whole image, so a leftover mark on word 1 or a stray one elsewhere fails.
    dev.setWritten(5);
    for (int a = 0; a < 8; ++a)
        QCOMPARE(dev.isWritten(a), a == 5);
}

void TestAsmFeElements::ioDevList()
{
    IODevList list;
    QCOMPARE(list.first(), nullptr);
    auto* a = new IODev;
    a->devName = QStringLiteral("IODEV::ram");
    // The list accepts two devices of the same name. Lookup returns the earlier one and
    // distinguishes case.
    auto* b = new IODev;
    b->devName = QStringLiteral("IODEV::ram");
    list.append(a);
    list.append(b);
    QCOMPARE(list.first(), a);
    QCOMPARE(a->next, b);
    QCOMPARE(b->prev, a);
    QCOMPARE(list.find(QStringLiteral("IODEV::ram")), a);
    QCOMPARE(list.find(QStringLiteral("IODEV::RAM")), nullptr);
    list.clear();
    QCOMPARE(list.first(), nullptr);
}

void TestAsmFeElements::labelLookups()
{
    LabelList list;
    // Returns the record so that the duplicates can be told apart by address; the list receives it
    // through append().
    auto add = [&list](const char* ns, const char* name) {
        auto* l = new Label;
        l->nameSpace = QString::fromLatin1(ns);
        l->name = QString::fromLatin1(name);
        list.append(l);
        return l;
    };
    Label* a = add("", "a");
    add("n", "b");
    Label* again = add("", "a");
    // The name list keeps duplicates and the order of entry. A label outside a namespace appears
    // without a leading "::".
    QCOMPARE(list.nameList(), (QStringList{QStringLiteral("a"), QStringLiteral("n::b"), QStringLiteral("a")}));
    QVERIFY(list.contains(QString(), QStringLiteral("a")));
    QCOMPARE(list.find(QString(), QStringLiteral("a")), a); // the earlier one, never the duplicate
    QVERIFY(again != a);
    QVERIFY(!list.contains(QString(), QStringLiteral("b"))); // defined inside a namespace only
    QVERIFY(!list.contains(QStringLiteral("n"), QStringLiteral("B")));
    QCOMPARE(list.find(QStringLiteral("n"), QStringLiteral("b"))->nameSpace, QStringLiteral("n"));
    list.clear();
    QCOMPARE(list.first(), nullptr);
    QCOMPARE(list.find(QString(), QStringLiteral("a")), nullptr); // no stale record after clear
}

void TestAsmFeElements::equLookupsAndView()
{
    EquList list;
    auto* e = new Equ;
    e->nameSpace = QStringLiteral("N");
    e->name = QStringLiteral("WIDTH");
    e->arg->iValue = 255;
    list.append(e);
    auto* g = new Equ;
    g->name = QStringLiteral("W");
    g->arg->iValue = -1;
    list.append(g);
    QCOMPARE(g->prev, e);
    // containsName() ignores the namespace, while contains() needs both parts to match: WIDTH
    // exists in N but not in the global namespace.
    QVERIFY(list.containsName(QStringLiteral("WIDTH")));
    QVERIFY(!list.contains(QString(), QStringLiteral("WIDTH")));
    QVERIFY(list.contains(QStringLiteral("N"), QStringLiteral("WIDTH")));
    QCOMPARE(list.find(QStringLiteral("N"), QStringLiteral("WIDTH")), e);
    list.showToListView(); // no view yet: nothing
    // The view is created on request, and a further call must return the same object.
    EquListView* view = list.listView();
    QCOMPARE(list.listView(), view);
    list.showToListView();
    // Showing appends to the table and does not replace its rows: two calls with two EQUs give
    // four rows.
    list.showToListView();
    QTableWidget* t = view->table();
    QCOMPARE(t->rowCount(), 4);
    QCOMPARE(t->verticalHeaderItem(0)->text(), QStringLiteral("N::WIDTH"));
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("0xff"));
    // Here a name outside a namespace does get the leading "::", unlike in the name list of the
    // labels.
    QCOMPARE(t->verticalHeaderItem(1)->text(), QStringLiteral("::W"));
    // A negative value is shown as its 64-bit two's complement, so -1 gives sixteen f digits.
    QCOMPARE(t->item(1, 0)->text(), QStringLiteral("0xffffffffffffffff"));
    // Without item flags a cell can be neither selected nor edited.
    QCOMPARE(t->item(0, 0)->flags(), Qt::NoItemFlags);
    for (int row = 0; row < t->rowCount(); ++row)
        QCOMPARE(t->rowHeight(row), t->fontMetrics().height() + 4);
    // Clearing the list also empties the view, which itself stays in existence and is deleted by
    // the test afterwards.
    list.clear();
    QCOMPARE(t->rowCount(), 0);
    delete view;
}

void TestAsmFeElements::setLookups()
{
    SetList list;
    auto* s = new Set;
    // The two parts of the key are treated differently: the namespace is compared as written, the
    // name through nameUpper. The caller therefore has to pass the name in upper case, and "size"
    // is not found although it is the spelling stored in name.
    s->nameSpace = QStringLiteral("IODEV::Ram");
    s->name = QStringLiteral("size");
    s->nameUpper = QStringLiteral("SIZE");
    list.append(s);
    QCOMPARE(list.find(QStringLiteral("IODEV::Ram"), QStringLiteral("SIZE")), s);
    QVERIFY(!list.contains(QStringLiteral("IODEV::RAM"), QStringLiteral("SIZE")));
    QVERIFY(!list.contains(QStringLiteral("IODEV::Ram"), QStringLiteral("size")));
}

void TestAsmFeElements::memRanges()
{
    MemRangeList list;
    auto* r = new MemRange;
    r->memRange = 2;
    r->opcodeCnt = 7;
    list.append(r);
    // Left at its defaults, this record stands for range 0, which contains(0) below relies on.
    auto* shared = new MemRange;
    list.append(shared);
    QCOMPARE(list.first(), r);
    QCOMPARE(r->next, shared);
    QVERIFY(list.contains(0));
    QCOMPARE(list.opcodeCount(2), 7);
    // For an unknown range the count is 0, the same answer as for a range without instructions;
    // find() tells the two apart by returning null.
    QCOMPARE(list.opcodeCount(5), 0);
    QCOMPARE(list.find(5), nullptr);
    list.clear();
    QCOMPARE(list.first(), nullptr);
}

QTEST_MAIN(TestAsmFeElements)
#include "tst_asmfeelements.moc"
