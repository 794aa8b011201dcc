/*
 * Tests the simulator panel ProcSimIO, which routes port reads and writes to register, FIFO and
 * memory views, together with the memory view on its own. The helpers translate between short text
 * codes and real devices: setUp() fills a panel from a string, describe() turns a device back into
 * text for comparison. The panel tests make accesses through the panel and look at its device
 * list, its contentChanged signal and the views' widgets. Later tests drive ProcSimIOMem directly
 * and check its cells, marked row and access line. Device indexes in the expectations rely on
 * ioPlugins() keeping the order in which devices were added.
 */
#include "ModProcessor/ProcCommon/ProcSimEdtDirection.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtMemArray.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOAddrLine.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIODevices.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOMem.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOReg8Bit.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOTypeIdentifier.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModGui/WidgetAreaDock.h"

#include "TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

using namespace nsProc;

namespace
{
// Finds the concrete view by trying each cast in turn and returns a pointer into the device
// itself, so it lives no longer than the device. Another kind gives null, which the callers here
// do not test for; a new device kind needs a branch here, in directionOf() and in kindOf().
const ProcSimIOViewFrame* frameOf(ProcSimIOPluginIf* device)
{
    if (auto* reg = dynamic_cast<ProcSimIOReg8Bit*>(device))
        return &reg->frame();
    if (auto* fifo = dynamic_cast<ProcSimIOFifo*>(device))
        return &fifo->frame();
    if (auto* mem = dynamic_cast<ProcSimIOMem*>(device))
        return &mem->frame();
    return nullptr;
}

// Same chain of casts as frameOf(), needed because the direction box is reached through the
// concrete classes. The pointer is not const, as tests may change the selection through it.
ProcSimEdtDirection* directionOf(ProcSimIOPluginIf* device)
{
    if (auto* reg = dynamic_cast<ProcSimIOReg8Bit*>(device))
        return reg->directionBox();
    if (auto* fifo = dynamic_cast<ProcSimIOFifo*>(device))
        return fifo->directionBox();
    if (auto* mem = dynamic_cast<ProcSimIOMem*>(device))
        return mem->directionBox();
    return nullptr;
}

// The words returned here are compared literally with the test tables, so changing one means
// changing the expected strings too. "?" makes an unknown kind show up as a mismatch.
QString kindOf(ProcSimIOPluginIf* device)
{
    if (dynamic_cast<ProcSimIOReg8Bit*>(device))
        return QStringLiteral("Register");
    if (dynamic_cast<ProcSimIOFifo*>(device))
        return QStringLiteral("Fifo");
    if (dynamic_cast<ProcSimIOMem*>(device))
        return QStringLiteral("Memory");
    return QStringLiteral("?");
}

/// "Kind:Direction:address" as the view shows it, address in hexadecimal.
QString describe(ProcSimIOPluginIf* device)
{
    // The device must be one of the three known kinds, since both pointers are dereferenced at
    // once. The address is the field's own text, so it is hexadecimal only until setBase() changes
    // it: port 1A reads "026" in base 10.
    return kindOf(device) + QLatin1Char(':') + directionOf(device)->currentText() + QLatin1Char(':')
           + frameOf(device)->addrLine->addrField()->text();
}

// Any text other than "In" and "Out" becomes the two-way direction, so "IO" needs no test of its
// own, but a misspelt direction in a setup string also ends up there.
ProcSimIOPluginIf::eDirection_t directionFromText(const QString& text)
{
    if (text == QLatin1String("In"))
        return ProcSimIOPluginIf::eDirectionIn;
    if (text == QLatin1String("Out"))
        return ProcSimIOPluginIf::eDirectionOut;
    return ProcSimIOPluginIf::eDirectionInOut;
}

/// Fills a panel from "R:Out:05;M:IO:10:16" (kind, direction, hex address, memory size).
void setUp(ProcSimIO& panel, const QString& setup)
{
    // Skipping empty parts matters for the empty setup string: it gives no entries, so the panel
    // stays empty instead of failing on a missing field.
    for (const QString& entry : setup.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = entry.split(QLatin1Char(':'));
        // Only "R" and "F" are compared; any other letter makes a memory block.
        const ProcSimIO::eDevType_t kind = f[0] == QLatin1String("R")   ? ProcSimIO::eDevTypeReg8Bit
                                           : f[0] == QLatin1String("F") ? ProcSimIO::eDevTypeFifo
                                                                        : ProcSimIO::eDevTypeMem;
        ProcSimIOPluginIf* device = panel.addIOPlugin(kind, directionFromText(f[1]), 0);
        // The fourth field is optional. It is decimal while the address is hexadecimal:
        // "M:IO:10:16" means 16 cells from 0x10, that is ports 0x10 to 0x1F.
        if (f.size() > 3)
            device->setMemSize(f[3].toInt());
        // The symbol is left empty on purpose of the checks in routing(): a device that shows a
        // symbol afterwards must have got it from an access.
        device->setBaseAddr(f[2].toInt(nullptr, 16), QString());
    }
}

// Samples the centre pixel, away from any border. For a 10x10 icon that is pixel (5, 5); the 5x5
// size is used when the icon lists no sizes.
QColor iconColor(const QIcon& icon)
{
    const QImage image = icon.pixmap(icon.availableSizes().value(0, QSize(5, 5))).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
} // namespace

// Qt Test runs the private slots as test functions and calls a slot ending in _data first to
// supply the rows for its namesake. No panel or device is kept in the class: each test builds its
// own, so the tests do not depend on their order.
class TestProcSimIOPanel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so the setup is in place before a
    // widget is created.
    void initTestCase() { nsTestSupport::initApp(); }

    void routing_data();
    void routing();
    void readTwiceFromEmptyPanel();
    void chkIOPluginToRd();
    void accessesFollowUserEdits();
    void writeBringsPanelToFront();
    void keptWritesEndAsOneByOne();

    void panelLayout();
    void addPerKind_data();
    void addPerKind();
    void assemblyDevice_data();
    void assemblyDevice();
    void baseReachesEveryView();
    void closeAndRemoveAll();

    void memWriteReadMarker();
    void memTextCellFailsRead();
    void memSize();
    void memBase();
    void memClearAndInit();
};

// "target" is the index of the serving device after the access. If it equals the number of devices
// before the access, the access has to create that device. "changed" counts contentChanged
// signals, one for a write and none for a read. "created" is the describe() text of the new
// device, empty when none is added.
void TestProcSimIOPanel::routing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("access");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("devicesAfter");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("changed");
    QTest::addColumn<QString>("created");

    // access: "wPP=VV" writes VV at port PP, "rPP" reads (hexadecimal).
    QTest::newRow("write, empty panel") << "" << "w05=41" << 0 << 1 << true << 1 << "Fifo:Out:05";
    // A read that finds no device adds an input register but still reports failure; the new
    // register can serve the next read.
    QTest::newRow("read, empty panel") << "" << "r05" << 0 << 1 << false << 0 << "Register:In:05";
    // The port matches but the direction does not, so the Out register is passed over and index 1
    // is a new device.
    QTest::newRow("Out register, read adds a device") << "R:Out:05" << "r05" << 1 << 2 << false << 0
                                                      << "Register:In:05";
    QTest::newRow("Out register, write stays") << "R:Out:05;R:In:05" << "w05=07" << 0 << 2 << true << 1 << "";
    // The mirror case: a write skips the In register. Missing writers become FIFOs, whereas
    // missing readers become registers.
    QTest::newRow("In register, write adds a FIFO") << "R:In:05" << "w05=07" << 1 << 2 << true << 1
                                                    << "Fifo:Out:05";
    // When two devices match, the one added first wins, for writes and for reads alike.
    QTest::newRow("two IO at 7, write the older") << "R:IO:07;R:IO:07" << "w07=09" << 0 << 2 << true << 1 << "";
    QTest::newRow("two IO at 7, read the older") << "R:IO:07;R:IO:07" << "r07" << 0 << 2 << true << 0 << "";
    QTest::newRow("other port ignored") << "R:IO:06" << "w07=09" << 1 << 2 << true << 1 << "Fifo:Out:07";
    // The four memory rows pin both ends of the range: with base 0x10 and 16 cells, 0x1F is the
    // last port inside and 0x20 the first outside, while 0x10 is inside and 0x0F is not.
    QTest::newRow("memory 0x10, write 0x1F") << "M:IO:10:16" << "w1F=05" << 0 << 1 << true << 1 << "";
    QTest::newRow("memory 0x10, read 0x10") << "M:IO:10:16" << "r10" << 0 << 1 << true << 0 << "";
    QTest::newRow("memory 0x10, write 0x20") << "M:IO:10:16" << "w20=05" << 1 << 2 << true << 1 << "Fifo:Out:20";
    QTest::newRow("memory 0x10, read 0x0F") << "M:IO:10:16" << "r0F" << 1 << 2 << false << 0 << "Register:In:0F";
    // A matching device that cannot deliver a value differs from having no device: the read fails,
    // but no register is added beside the FIFO.
    QTest::newRow("empty In FIFO fails, adds nothing") << "F:In:03" << "r03" << 0 << 1 << false << 0 << "";
    QTest::newRow("Out FIFO takes the write") << "F:In:03;F:Out:03" << "w03=01" << 1 << 2 << true << 1 << "";
}

// Asks the panel which device would serve the access, makes the access, and then checks that this
// device, and no other, was used.
void TestProcSimIOPanel::routing()
{
    QFETCH(QString, setup);
    QFETCH(QString, access);
    QFETCH(int, target);
    QFETCH(int, devicesAfter);
    QFETCH(QString, created);

    ProcSimIO panel(nullptr);
    setUp(panel, setup);
    const int before = panel.ioPlugins().size();
    QSignalSpy changed(&panel, &ProcSimIO::contentChanged);

    // For "w1F=05" the port is taken from positions 1 and 2 (0x1F) and the value from positions 4
    // and 5 (0x05). Both need exactly two digits.
    const bool write = access.startsWith(QLatin1Char('w'));
    const int port = access.mid(1, 2).toInt(nullptr, 16);
    const QString symbol = QStringLiteral("SYM");

    // The side-effect-free query names the device the access is about to use.
    ProcSimIOPluginIf* predicted
        = panel.ioPluginFor(port, write ? ProcSimIOPluginIf::eDirectionOut : ProcSimIOPluginIf::eDirectionIn);
    // Checked before the real access, because afterwards a device or signal caused by the query
    // could not be told from one caused by the access.
    QCOMPARE(panel.ioPlugins().size(), before);
    QCOMPARE(changed.count(), 0);
    // A target below the old count already exists and can be compared now. Otherwise the query has
    // to return null: with one Out register and a read, before is 1 and target is 1, so nobody
    // serves it yet.
    if (target < before)
        QCOMPARE(predicted, panel.ioPlugins().at(target));
    else
        QVERIFY(!predicted);

    // The true stays for writes, which give no result here, so write rows expect true. The -1
    // shows later whether a failed read touched the output.
    bool result = true;
    int readValue = -1;
    if (write)
        panel.setValue(port, symbol, access.mid(4, 2).toInt(nullptr, 16));
    else
        result = panel.value(port, symbol, &readValue);

    QTEST(result, "result");
    QCOMPARE(panel.ioPlugins().size(), devicesAfter);
    // QTEST reads the column with the type of its first argument, so the count is cast to int to
    // match the column's declared type.
    QTEST(int(changed.count()), "changed");
    // The signal carries the panel itself as a QWidget pointer, which lets a receiver know which
    // widget to act on.
    if (changed.count())
        QCOMPARE(changed.at(0).at(0).value<QWidget*>(), &panel);
    ProcSimIOPluginIf* used = panel.ioPlugins().at(target);
    QCOMPARE(frameOf(used)->addrLine->addrSymbol(), symbol);
    // Proves that the access was not also passed to a second matching device, as with the two IO
    // registers at port 7.
    for (ProcSimIOPluginIf* other : panel.ioPlugins())
        if (other != used)
            QCOMPARE(frameOf(other)->addrLine->addrSymbol(), QString());
    if (!created.isEmpty())
        QCOMPARE(describe(panel.ioPlugins().last()), created);
    if (!result)
        QCOMPARE(readValue, -1);
    // The newest view stands on top of the column.
    QCOMPARE(panel.column()->itemAt(0)->widget(), panel.ioPlugins().last()->ioDevWidget());
}

// Follows one port from the failing first read, through the register it adds, to reads that
// succeed with 0 and then with a value typed by the user.
void TestProcSimIOPanel::readTwiceFromEmptyPanel()
{
    ProcSimIO panel(nullptr);
    int v = -1;
    QVERIFY(!panel.value(5, QStringLiteral("KEYS"), &v));
    QCOMPARE(v, -1);
    // QList::value() gives null for a missing index, so an empty list ends in a failed check
    // rather than an invalid access.
    auto* reg = dynamic_cast<ProcSimIOReg8Bit*>(panel.ioPlugins().value(0));
    QVERIFY(reg);
    QCOMPARE(reg->valueField()->text(), QStringLiteral("00"));
    QCOMPARE(reg->frame().addrLine->addrSymbol(), QStringLiteral("KEYS"));
    QVERIFY(panel.value(5, QStringLiteral("KEYS"), &v));
    QCOMPARE(v, 0);

    // Selecting first makes the typed digits replace "00" instead of being added to them; Return
    // then ends the edit. Lower-case "5a" is accepted and reads back as 0x5A.
    reg->valueField()->selectAll();
    QTest::keyClicks(reg->valueField(), QStringLiteral("5a"));
    QTest::keyClick(reg->valueField(), Qt::Key_Return);
    QVERIFY(panel.value(5, QStringLiteral("KEYS"), &v));
    QCOMPARE(v, 0x5A);
    QCOMPARE(panel.ioPlugins().size(), 1);

    // A write with an empty panel puts the value into the first line of a new FIFO.
    ProcSimIO other(nullptr);
    other.setValue(5, QString(), 0x41);
    auto* fifo = dynamic_cast<ProcSimIOFifo*>(other.ioPlugins().value(0));
    QVERIFY(fifo);
    QCOMPARE(fifo->listEditor()->lines().value(0), QStringLiteral("41"));
}

// The check works like a read without a value: it returns true if a device can serve the port,
// otherwise it adds an input register with the given symbol and returns false. Port 6 has an IO
// register; port 5 has only an Out register, so its first check fails and its second succeeds.
void TestProcSimIOPanel::chkIOPluginToRd()
{
    ProcSimIO panel(nullptr);
    setUp(panel, QStringLiteral("R:Out:05;R:IO:06"));
    QVERIFY(panel.chkIOPluginToRd(6, QString()));
    QCOMPARE(panel.ioPlugins().size(), 2);
    QVERIFY(!panel.chkIOPluginToRd(5, QStringLiteral("P5")));
    QCOMPARE(panel.ioPlugins().size(), 3);
    QCOMPARE(describe(panel.ioPlugins().last()), QStringLiteral("Register:In:05"));
    QCOMPARE(frameOf(panel.ioPlugins().last())->addrLine->addrSymbol(), QStringLiteral("P5"));
    QVERIFY(panel.chkIOPluginToRd(5, QString()));
    int v = -1;
    QVERIFY(panel.value(5, QString(), &v));
    QCOMPARE(v, 0);
}

// Routing has to use what the views show at the moment of the access, not the address and
// direction they were created with.
void TestProcSimIOPanel::accessesFollowUserEdits()
{
    ProcSimIO panel(nullptr);
    setUp(panel, QStringLiteral("R:IO:05;R:IO:05"));
    auto* older = dynamic_cast<ProcSimIOReg8Bit*>(panel.ioPlugins().at(0));
    auto* newer = dynamic_cast<ProcSimIOReg8Bit*>(panel.ioPlugins().at(1));

    // The user moves the older device to port 9: the newer one serves port 5 now.
    older->frame().addrLine->addrField()->selectAll();
    QTest::keyClicks(older->frame().addrLine->addrField(), QStringLiteral("09"));
    QTest::keyClick(older->frame().addrLine->addrField(), Qt::Key_Return);
    // The cast gives both sides of the comparison the same pointer type. Before the edit the older
    // register would have been chosen, as it comes first.
    QCOMPARE(panel.ioPluginFor(5, ProcSimIOPluginIf::eDirectionOut), static_cast<ProcSimIOPluginIf*>(newer));
    panel.setValue(5, QString(), 0x33);
    QCOMPARE(newer->valueField()->text(), QStringLiteral("33"));

    // The user makes the newer one an input: a write at 5 finds nobody and adds a FIFO.
    newer->directionBox()->setCurrentIndex(newer->directionBox()->findText(QStringLiteral("In")));
    // The older register now sits at port 9 and the newer one only takes reads, so neither can
    // accept a write at 5.
    QVERIFY(!panel.ioPluginFor(5, ProcSimIOPluginIf::eDirectionOut));
    panel.setValue(5, QString(), 0x34);
    QCOMPARE(panel.ioPlugins().size(), 3);
    // The old 33 is still there, which shows that 0x34 went to the new FIFO and not to the
    // register at the same port.
    QCOMPARE(newer->valueField()->text(), QStringLiteral("33"));
}

// A write raises the panel's page in the dock, but a read must not, even when it adds a register
// as it does here.
void TestProcSimIOPanel::writeBringsPanelToFront()
{
    QMainWindow window;
    nsModGui::WidgetAreaDock dock(QStringLiteral("right"), &window);
    ProcSimIO* panel = new ProcSimIO(nullptr);
    QWidget* other = new QWidget;
    // The page added last becomes the current one, so the panel starts out behind "Other" and a
    // later change of page can be noticed.
    dock.addWidget(QStringLiteral("Processor ports"), panel);
    dock.addWidget(QStringLiteral("Other"), other);
    QCOMPARE(dock.currentWidget(), other);
    int v = 0;
    panel->value(5, QString(), &v);
    QCOMPARE(dock.currentWidget(), other);
    panel->setValue(5, QString(), 1);
    QCOMPARE(dock.currentWidget(), static_cast<QWidget*>(panel));
}

void TestProcSimIOPanel::keptWritesEndAsOneByOne()
{
    // A run keeps its writes and asks where they go; applied at the pause, in
    // order, they leave the panel as writes made one by one would.
    const QList<QPair<int, int>> writes = {{5, 1}, {7, 2}, {5, 3}, {0x12, 4}, {9, 5}, {9, 6}};
    // The register is index 0 and the memory, ports 0x10 to 0x13, index 1. Writes to 7 and 0x12 go
    // to these. The first write to 5 adds a FIFO at index 2 that also takes the 3, and the first
    // write to 9 adds another at index 3 that also takes the 6.
    const QString setup = QStringLiteral("R:Out:07;M:IO:10:4");

    ProcSimIO direct(nullptr);
    setUp(direct, setup);
    QSignalSpy directChanged(&direct, &ProcSimIO::contentChanged);
    for (const auto& w : writes)
        direct.setValue(w.first, QString(), w.second);

    ProcSimIO kept(nullptr);
    setUp(kept, setup);
    QSignalSpy keptChanged(&kept, &ProcSimIO::contentChanged);
    // All predictions are collected before the first write, so ports 5 and 9 give null for their
    // repeated writes as well; the FIFOs do not exist yet.
    QList<ProcSimIOPluginIf*> predicted;
    for (const auto& w : writes)
        predicted << kept.ioPluginFor(w.first, ProcSimIOPluginIf::eDirectionOut);
    // Six queries must leave the two devices from the setup alone and emit nothing.
    QCOMPARE(kept.ioPlugins().size(), 2);
    QCOMPARE(keptChanged.count(), 0);
    QCOMPARE(predicted.at(1), kept.ioPlugins().at(0));
    QCOMPARE(predicted.at(3), kept.ioPlugins().at(1));
    QVERIFY(!predicted.at(0) && !predicted.at(4));
    for (const auto& w : writes)
        kept.setValue(w.first, QString(), w.second);

    QCOMPARE(keptChanged.count(), directChanged.count());
    QCOMPARE(kept.ioPlugins().size(), direct.ioPlugins().size());
    for (int i = 0; i < kept.ioPlugins().size(); ++i) {
        QCOMPARE(describe(kept.ioPlugins().at(i)), describe(direct.ioPlugins().at(i)));
        // describe() covers only kind, direction and address, so FIFOs also need their lines and
        // their read/write position compared.
        if (auto* fifo = dynamic_cast<ProcSimIOFifo*>(kept.ioPlugins().at(i))) {
            auto* other = dynamic_cast<ProcSimIOFifo*>(direct.ioPlugins().at(i));
            QCOMPARE(fifo->listEditor()->lines(), other->listEditor()->lines());
            QCOMPARE(fifo->listEditor()->rdWrPtr(), other->listEditor()->rdWrPtr());
        }
    }
    // Index 2 is the FIFO made for port 5. It holds the values 1 and 3 in the order written,
    // followed by an empty line.
    QCOMPARE(dynamic_cast<ProcSimIOFifo*>(kept.ioPlugins().at(2))->listEditor()->lines(),
             QStringList({"01", "03", ""}));
    // Row 2 comes from 0x12 minus the base 0x10.
    QCOMPARE(dynamic_cast<ProcSimIOMem*>(kept.ioPlugins().at(1))->cells()->item(2, 0)->text(), QStringLiteral("04"));
}

void TestProcSimIOPanel::panelLayout()
{
    ProcSimIO panel(nullptr);
    QComboBox* kind = panel.kindChooser();
    QStringList items;
    for (int i = 0; i < kind->count(); ++i)
        items << kind->itemText(i) + QLatin1Char('=') + kind->itemData(i).toString();
    // Each entry is checked as text and item data together. The data is not the position: Fifo
    // stands first but carries 1, so index and data cannot be exchanged.
    QCOMPARE(items, QStringList({"Fifo=1", "Register=0", "Memory block=2"}));
    QCOMPARE(kind->currentText(), QStringLiteral("Fifo"));
    QCOMPARE(iconColor(kind->itemIcon(0)), QColor(Qt::darkYellow));
    QCOMPARE(iconColor(kind->itemIcon(1)), QColor(Qt::darkGreen));
    QCOMPARE(iconColor(kind->itemIcon(2)), QColor(Qt::darkRed));
    QCOMPARE(kind->itemIcon(0).availableSizes().value(0), QSize(10, 10));
    QCOMPARE(panel.addButton()->text(), QStringLiteral("Add"));
    QCOMPARE(panel.removeAllButton()->text(), QStringLiteral("Remove all"));
    QCOMPARE(panel.scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(panel.scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(panel.scrollArea()->widgetResizable());
    QCOMPARE(panel.scrollArea()->lineWidth(), 0);
}

// The indexes are positions in the kind chooser, in the order panelLayout() checks. A FIFO added
// by the button starts as input, the other two kinds as two-way.
void TestProcSimIOPanel::addPerKind_data()
{
    QTest::addColumn<int>("chooserIndex");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("direction");

    QTest::newRow("Fifo") << 0 << "Fifo" << "In";
    QTest::newRow("Register") << 1 << "Register" << "IO";
    QTest::newRow("Memory block") << 2 << "Memory" << "IO";
}

void TestProcSimIOPanel::addPerKind()
{
    QFETCH(int, chooserIndex);

    ProcSimIO panel(nullptr);
    // The panel is sized and shown because the test compares the views' positions on screen, which
    // need a layout that has been carried out.
    panel.resize(400, 500);
    panel.show();
    setUp(panel, QStringLiteral("R:IO:01"));
    panel.kindChooser()->setCurrentIndex(chooserIndex);
    QTest::mouseClick(panel.addButton(), Qt::LeftButton);
    QCOMPARE(panel.ioPlugins().size(), 2);
    ProcSimIOPluginIf* added = panel.ioPlugins().last();
    QTEST(kindOf(added), "kind");
    QTEST(directionOf(added)->currentText(), "direction");
    QCOMPARE(panel.column()->itemAt(0)->widget(), added->ioDevWidget());
    // The layout may settle only once events are processed, so the check is repeated until it
    // holds or times out. A smaller y means higher up.
    QTRY_VERIFY(added->ioDevWidget()->y() < panel.ioPlugins().first()->ioDevWidget()->y());
    if (auto* mem = dynamic_cast<ProcSimIOMem*>(added)) {
        QCOMPARE(mem->cells()->memSize(), 16);
        // The size text is padded to three characters, so the leading space belongs to the
        // expected string.
        QCOMPARE(mem->sizeBox()->currentText(), QStringLiteral(" 16"));
        for (int row = 0; row < 16; ++row)
            QCOMPARE(mem->cells()->item(row, 0)->text(), QStringLiteral("00"));
    }
    // The new device must point back to the panel that created it. The cast turns the panel's
    // address into one of the interface type before comparing.
    QCOMPARE(added->hook, static_cast<ProcSimIOHookIf*>(&panel));
}

// Enum values are stored as int because the columns are int, which also allows values such as 9
// and 7. Rows with a fault leave "shown" empty, as the test returns before it is used.
void TestProcSimIOPanel::assemblyDevice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("shown"); ///< as describe() gives it

    using Dev = nsModAsmFe::IODev;
    QTest::newRow("register read") << int(Dev::devTypeReg) << int(Dev::simAccessRd) << int(eIODevOk)
                                   << "Register:In:21";
    QTest::newRow("fifo write") << int(Dev::devTypeFifo) << int(Dev::simAccessWr) << int(eIODevOk)
                                << "Fifo:Out:21";
    QTest::newRow("memory both") << int(Dev::devTypeMem) << int(Dev::simAccessRdWr) << int(eIODevOk)
                                 << "Memory:IO:21";
    QTest::newRow("type unset") << int(Dev::devTypeUnset) << int(Dev::simAccessRd) << int(eIODevBadType) << "";
    // The type is looked at first.
    QTest::newRow("type and mode bad") << 9 << 7 << int(eIODevBadType) << "";
    QTest::newRow("mode bad") << int(Dev::devTypeReg) << 7 << int(eIODevBadDirection) << "";
}

// First maps the assembler's device description to a panel kind and direction, then adds it to a
// panel only if the mapping reported no fault.
void TestProcSimIOPanel::assemblyDevice()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(int, fault);
    QFETCH(QString, shown);

    nsModAsmFe::IODev dev;
    dev.devName = QStringLiteral("IODEV::dev");
    dev.devType = nsModAsmFe::IODev::eDevType_t(type);
    dev.simAccessMode = mode;
    // This fixed address is why the expected texts end in 21, and 0x5A below is the value the
    // final read looks for.
    dev.baseAddr = 0x21;
    dev.memSize = 2;
    dev.setInitValue(0x5A, nullptr);
    dev.initDevice();
    ProcSimIO::eDevType_t kind = ProcSimIO::eDevTypeReg8Bit;
    ProcSimIOPluginIf::eDirection_t direction = ProcSimIOPluginIf::eDirectionInOut;
    QCOMPARE(int(ioDevPanelKind(dev, &kind, &direction)), fault);
    if (fault != eIODevOk)
        return;

    ProcSimIO panel(nullptr);
    addIODevToPanel(&panel, dev, kind, direction);
    QCOMPARE(panel.ioPlugins().size(), 1);
    ProcSimIOPluginIf* added = panel.ioPlugins().first();
    QCOMPARE(describe(added), shown);
    // The FIFO row ends here, so the value check applies to the register and the memory.
    if (kind == ProcSimIO::eDevTypeFifo)
        return;
    // The device's image is what a read finds.
    int value = 0;
    // The device is asked directly rather than through the panel, so no other device can answer in
    // its place.
    QVERIFY(added->value(0x21, QString(), &value));
    QCOMPARE(value, 0x5A);
}

// Writes one value to each kind in base 16, switches to base 10 and compares texts: 0x1A is 026,
// 0xFF is 255, 0x1B is 027, 0x0A is 010, 0x21 is 033 and 0x0C is 012. Each write matches a device
// of the setup, so the indexes 0 to 2 stay valid.
void TestProcSimIOPanel::baseReachesEveryView()
{
    ProcSimIO panel(nullptr);
    setUp(panel, QStringLiteral("R:IO:1A;F:Out:1B;M:IO:20:2"));
    panel.setValue(0x1A, QString(), 0xFF);
    panel.setValue(0x1B, QString(), 0x0A);
    panel.setValue(0x21, QString(), 0x0C);
    panel.setBase(10);
    auto* reg = dynamic_cast<ProcSimIOReg8Bit*>(panel.ioPlugins().at(0));
    auto* fifo = dynamic_cast<ProcSimIOFifo*>(panel.ioPlugins().at(1));
    auto* mem = dynamic_cast<ProcSimIOMem*>(panel.ioPlugins().at(2));
    QCOMPARE(reg->valueField()->text(), QStringLiteral("255"));
    QCOMPARE(reg->frame().addrLine->addrField()->text(), QStringLiteral("026"));
    QCOMPARE(fifo->listEditor()->lines().value(0), QStringLiteral("010"));
    QCOMPARE(fifo->frame().addrLine->addrField()->text(), QStringLiteral("027"));
    QCOMPARE(mem->cells()->item(1, 0)->text(), QStringLiteral("012"));
    QCOMPARE(mem->addrField()->text(), QStringLiteral("033"));

    // A view added later starts in the panel's base.
    ProcSimIOPluginIf* later = panel.addIOPlugin(ProcSimIO::eDevTypeReg8Bit, ProcSimIOPluginIf::eDirectionIn, 0);
    QCOMPARE(frameOf(later)->addrLine->addrField()->text(), QStringLiteral("000"));

    // This takes away the colours only. The clear() further down also resets the register to zero,
    // in the current base, and moves the FIFO position back to 0.
    panel.clearHighlighted();
    QCOMPARE(reg->valueField()->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(reg->frame().addrLine->palette().color(QPalette::Window), QColor(Qt::black));
    panel.clear();
    QCOMPARE(reg->valueField()->text(), QStringLiteral("000"));
    QCOMPARE(fifo->listEditor()->rdWrPtr(), 0);
    QCOMPARE(mem->accessLabel()->text(), QStringLiteral("@"));
}

void TestProcSimIOPanel::closeAndRemoveAll()
{
    ProcSimIO panel(nullptr);
    panel.show();
    setUp(panel, QStringLiteral("R:IO:01;F:Out:02;M:IO:03:4"));
    auto* fifo = dynamic_cast<ProcSimIOFifo*>(panel.ioPlugins().at(1));
    // A QPointer turns null when its widget is destroyed, so the test can follow the view without
    // touching a deleted object.
    QPointer<QWidget> fifoView = fifo;
    QTest::mouseClick(fifo->frame().closeButton, Qt::LeftButton);
    // Closing takes effect in two steps: the device leaves the list and its view is hidden at
    // once, while the object is destroyed later, once events run. Right after the click the
    // pointer is therefore still set.
    QCOMPARE(panel.ioPlugins().size(), 2);
    QVERIFY(fifoView);
    QVERIFY(fifoView->isHidden());
    QTRY_VERIFY(!fifoView);

    // A removal request for a device that is not listed does nothing.
    ProcSimIOReg8Bit stray(nullptr);
    panel.removeIOPlugin(&stray);
    QCOMPARE(panel.ioPlugins().size(), 2);

    // The write the FIFO would have taken now creates a new one.
    panel.setValue(2, QString(), 1);
    QCOMPARE(panel.ioPlugins().size(), 3);

    // The views are noted before the click, since the list is empty afterwards and could no longer
    // lead to them.
    QList<QPointer<QWidget>> views;
    for (ProcSimIOPluginIf* d : panel.ioPlugins())
        views << d->ioDevWidget();
    QTest::mouseClick(panel.removeAllButton(), Qt::LeftButton);
    QVERIFY(panel.ioPlugins().isEmpty());
    QTRY_VERIFY(std::all_of(views.begin(), views.end(), [](const QPointer<QWidget>& v) { return v.isNull(); }));

    // The emptied panel must still work: a write creates a FIFO just as in a new panel and gives
    // one signal.
    QSignalSpy changed(&panel, &ProcSimIO::contentChanged);
    panel.setValue(5, QString(), 0x41);
    QCOMPARE(panel.ioPlugins().size(), 1);
    QCOMPARE(describe(panel.ioPlugins().at(0)), QStringLiteral("Fifo:Out:05"));
    QCOMPARE(changed.count(), 1);
}

// Follows the marked row and the access line through writes and reads. A row is the port minus the
// base, so with base 0x10 port 0x15 is row 5.
void TestProcSimIOPanel::memWriteReadMarker()
{
    ProcSimIOMem mem(0, nullptr);
    QCOMPARE(mem.frame().strip->toolTipText(), QStringLiteral("Memory"));
    QCOMPARE(mem.sizeBox()->objectName(), QStringLiteral("ioDevMemSize"));
    QCOMPARE(mem.expandButton()->objectName(), QStringLiteral("ioDevCollapseExpand"));
    QCOMPARE(mem.accessLabel()->text(), QStringLiteral("@"));
    QVERIFY(mem.cells()->isHidden());
    mem.setBaseAddr(0x10, QStringLiteral("MEM"));
    QVERIFY(mem.chkAddr(0x10));
    QVERIFY(mem.chkAddr(0x1F));
    QVERIFY(!mem.chkAddr(0x20));
    QVERIFY(!mem.chkAddr(0x0F));

    ProcSimEdtMemArray* cells = mem.cells();
    mem.setValue(0x15, QStringLiteral("W"), 0x41);
    QCOMPARE(cells->item(5, 0)->text(), QStringLiteral("41"));
    QCOMPARE(cells->item(5, 0)->foreground().color(), QColor(Qt::red));
    // The row header shows the offset in the block, 0x5, whereas the address field of the access
    // line shows the port, 15.
    QCOMPARE(cells->verticalHeaderItem(5)->text(), QStringLiteral("0x5"));
    QCOMPARE(iconColor(cells->verticalHeaderItem(5)->icon()), QColor(Qt::red));
    QCOMPARE(mem.valueField()->text() + ' ' + mem.accessLabel()->text() + ' ' + mem.addrField()->text(),
             QStringLiteral("41 wrTo 15"));
    QCOMPARE(mem.valueField()->palette().color(QPalette::Text), QColor(Qt::red));

    // Writing the same cell again must not lose its mark; the next write, to 0x16, moves the mark
    // to row 6 and turns row 5 back to black with a transparent icon.
    mem.setValue(0x15, QString(), 0x42);
    QCOMPARE(cells->markedRow(), 5);
    QCOMPARE(iconColor(cells->verticalHeaderItem(5)->icon()), QColor(Qt::red));
    mem.setValue(0x16, QString(), 0x43);
    QCOMPARE(cells->markedRow(), 6);
    QCOMPARE(cells->item(5, 0)->foreground().color(), QColor(Qt::black));
    QCOMPARE(iconColor(cells->verticalHeaderItem(5)->icon()).alpha(), 0);

    mem.clearHighlighted();
    int v = -1;
    // A read marks its row too, here 0x1F minus 0x10 = 15, but in black; red is kept for writes.
    QVERIFY(mem.value(0x1F, QStringLiteral("R"), &v));
    QCOMPARE(v, 0);
    QCOMPARE(cells->markedRow(), 15);
    QCOMPARE(mem.accessLabel()->text(), QStringLiteral("rdFrom"));
    QCOMPARE(mem.addrField()->text(), QStringLiteral("1F"));
    QCOMPARE(mem.addrField()->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(cells->item(15, 0)->foreground().color(), QColor(Qt::black));
    QVERIFY(mem.value(0x16, QString(), &v));
    QCOMPARE(v, 0x43);
    // The symbol follows the latest access, so the last read with an empty symbol replaces the one
    // before it.
    QCOMPARE(mem.frame().addrLine->addrSymbol(), QString());
}

// A cell may hold text that is no number. Reading it has to fail without changing the caller's
// variable or the access line.
void TestProcSimIOPanel::memTextCellFailsRead()
{
    ProcSimIOMem mem(0, nullptr);
    mem.resize(250, 400);
    mem.show();
    // The cells start hidden, so the list is expanded before the test opens an editor in it and
    // types.
    QTest::mouseClick(mem.expandButton(), Qt::LeftButton);
    QCOMPARE(mem.expandButton()->toolTip(), QStringLiteral("Collapse list"));
    mem.setBaseAddr(0x40, QString());
    // Gives the access line a known content, 11 wrTo 41, that must still stand there after the
    // failed read.
    mem.setValue(0x41, QString(), 0x11);

    // The user types text into cell 3.
    ProcSimEdtMemArray* cells = mem.cells();
    cells->setCurrentCell(3, 0);
    cells->editItem(cells->item(3, 0));
    // Qt's item views place the open cell editor as a child of the viewport, so it is looked up
    // there.
    QLineEdit* editor = cells->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("oops"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the text through the event loop after Return, so the comparison waits
    // for it.
    QTRY_COMPARE(cells->item(3, 0)->text(), QStringLiteral("oops"));

    int v = -1;
    QVERIFY(!mem.value(0x43, QString(), &v));
    QCOMPARE(v, -1);
    // The mark still moves to the cell that failed, 0x43 minus 0x40 = row 3, which shows the user
    // where the read stopped.
    QCOMPARE(cells->markedRow(), 3);
    QCOMPARE(mem.accessLabel()->text(), QStringLiteral("wrTo"));
    QCOMPARE(mem.valueField()->text(), QStringLiteral("11"));
    QCOMPARE(mem.addrField()->text(), QStringLiteral("41"));

    QTest::mouseClick(mem.expandButton(), Qt::LeftButton);
    QVERIFY(cells->isHidden());
    QCOMPARE(mem.expandButton()->toolTip(), QStringLiteral("Expand list"));
}

void TestProcSimIOPanel::memSize()
{
    // The constructor's first argument fills the cells at the start, and also those added when the
    // block grows later.
    ProcSimIOMem mem(0x5A, nullptr);
    QStringList sizes;
    for (int i = 0; i < mem.sizeBox()->count(); ++i)
        sizes << mem.sizeBox()->itemText(i);
    QCOMPARE(sizes, QStringList({"  2", "  4", "  8", " 16", " 32", " 64", "128", "256"}));
    QCOMPARE(mem.cells()->memSize(), 16);
    QCOMPARE(mem.cells()->item(15, 0)->text(), QStringLiteral("5A"));
    QCOMPARE(mem.cells()->verticalHeaderItem(15)->text(), QStringLiteral("0xF"));

    mem.setBaseAddr(0, QString());
    mem.setValue(3, QString(), 0x03);
    mem.setValue(12, QString(), 0x0C);
    // findText() compares the whole text by default, so the padding has to be given. Going from 16
    // to 8 cells keeps row 3 but drops row 12, which held both 0C and the mark, so no row is
    // marked any more.
    mem.sizeBox()->setCurrentIndex(mem.sizeBox()->findText(QStringLiteral("  8")));
    QCOMPARE(mem.cells()->memSize(), 8);
    QCOMPARE(mem.cells()->item(3, 0)->text(), QStringLiteral("03"));
    QCOMPARE(mem.cells()->markedRow(), -1);
    QVERIFY(!mem.chkAddr(8));
    mem.sizeBox()->setCurrentIndex(mem.sizeBox()->findText(QStringLiteral("256")));
    QCOMPARE(mem.cells()->memSize(), 256);
    QCOMPARE(mem.cells()->item(3, 0)->text(), QStringLiteral("03"));
    // Row 12 shows the fill value 5A and not its former 0C: cells cut off by shrinking are not
    // remembered.
    QCOMPARE(mem.cells()->item(12, 0)->text(), QStringLiteral("5A"));
    QCOMPARE(mem.cells()->item(255, 0)->text(), QStringLiteral("5A"));
    // The header width follows the size: offsets up to 0xF take one digit with 16 cells, offsets
    // up to 0xFF take two with 256.
    QCOMPARE(mem.cells()->verticalHeaderItem(0)->text(), QStringLiteral("0x00"));
    QCOMPARE(mem.cells()->verticalHeaderItem(255)->text(), QStringLiteral("0xFF"));
    QCOMPARE(mem.cells()->rowHeight(100), mem.cells()->fontMetrics().height() + 4);

    // The simulator's size leaves the box alone.
    mem.setMemSize(32);
    QCOMPARE(mem.cells()->memSize(), 32);
    QCOMPARE(mem.sizeBox()->currentText(), QStringLiteral("256"));
}

// Changing the base rewrites numbers in cells, headers and the access line but leaves their values
// alone. 0xFF becomes 255 and then octal 377; port 0x1F becomes 031.
void TestProcSimIOPanel::memBase()
{
    ProcSimIOMem mem(0, nullptr);
    mem.setBaseAddr(0x10, QString());
    mem.setValue(0x1F, QString(), 0xFF);
    ProcSimEdtMemArray* cells = mem.cells();
    // Text that is no number cannot be converted, so it has to pass through the change of base
    // unaltered.
    cells->item(2, 0)->setText(QStringLiteral("text"));
    mem.setBase(10);
    QCOMPARE(cells->item(15, 0)->text(), QStringLiteral("255"));
    QCOMPARE(cells->item(0, 0)->text(), QStringLiteral("000"));
    QCOMPARE(cells->item(2, 0)->text(), QStringLiteral("text"));
    QCOMPARE(cells->verticalHeaderItem(0)->text(), QStringLiteral("00"));
    QCOMPARE(cells->verticalHeaderItem(15)->text(), QStringLiteral("15"));
    QCOMPARE(mem.valueField()->text(), QStringLiteral("255"));
    QCOMPARE(mem.addrField()->text(), QStringLiteral("031"));
    QCOMPARE(mem.frame().addrLine->addrField()->text(), QStringLiteral("016"));
    mem.setBase(8);
    // Octal headers carry a backslash, so row 15 is \17, while cell values in octal have no
    // prefix.
    QCOMPARE(cells->verticalHeaderItem(15)->text(), QStringLiteral("\\17"));
    QCOMPARE(cells->item(15, 0)->text(), QStringLiteral("377"));
    int v = 0;
    QVERIFY(mem.value(0x1F, QString(), &v));
    QCOMPARE(v, 255);
}

void TestProcSimIOPanel::memClearAndInit()
{
    ProcSimIOMem mem(0, nullptr);
    // The elements after the first three are zero, as the language fills the rest of the array.
    unsigned int values[17] = {1, 2, 3};
    // 17 values do not fit into 16 cells, and the whole call is ignored rather than cut short:
    // cell 0 stays 00 although the first value is 1.
    mem.initValue(values, 17);
    QCOMPARE(mem.cells()->item(0, 0)->text(), QStringLiteral("00"));
    // A shorter list is accepted and fills from the first cell on; row 3 keeps its 00.
    mem.initValue(values, 3);
    QCOMPARE(mem.cells()->item(2, 0)->text(), QStringLiteral("03"));
    QCOMPARE(mem.cells()->item(3, 0)->text(), QStringLiteral("00"));

    mem.setValue(4, QString(), 0x44);
    // For a memory, clear() drops the mark, the colours and the access line but keeps the cell
    // contents, so 44 survives.
    mem.clear();
    QCOMPARE(mem.cells()->item(4, 0)->text(), QStringLiteral("44"));
    QCOMPARE(mem.cells()->item(4, 0)->foreground().color(), QColor(Qt::black));
    QCOMPARE(mem.cells()->markedRow(), -1);
    QCOMPARE(mem.valueField()->text(), QString());
    QCOMPARE(mem.addrField()->text(), QString());
    QCOMPARE(mem.accessLabel()->text(), QStringLiteral("@"));
    QCOMPARE(mem.frame().addrLine->palette().color(QPalette::Window), QColor(Qt::black));
    // An access line without an access must stay empty here and not turn into zeros, while cell 4
    // is converted from 0x44 to 068.
    mem.setBase(10);
    QCOMPARE(mem.valueField()->text(), QString());
    QCOMPARE(mem.cells()->item(4, 0)->text(), QStringLiteral("068"));
}

// Provides main() and runs the class. The .moc file is included below because a class with
// Q_OBJECT defined in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(TestProcSimIOPanel)
#include "tst_procsimiopanel.moc"
