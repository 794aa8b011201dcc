/*
 * Drives the simulator's register and FIFO device views from two sides: as the running program
 * does, through setValue, value, initValue and writeData with showData, and as a user does,
 * through typed keys, clicks and double clicks. Each test builds its own views on the stack and
 * reads the results back from the child widgets the views hand out. The register tests watch that
 * digits, bits and colours agree. The FIFO tests follow one pointer that reads and writes share,
 * and check how the visible list, its limit and its note keep up with the data.
 */
#include "ModProcessor/ProcCommon/ProcSimEdtBit.h"
#include "ModProcessor/ProcCommon/ProcSimEdtBitField.h"
#include "ModProcessor/ProcCommon/ProcSimEdtDirection.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifoLeftMargin.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOAddrLine.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIODirectionRule.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOReg8Bit.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOTypeIdentifier.h"

#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <QtTest>

#include <vector>

using namespace nsProc;

namespace
{
// Takes the place of the panel that holds the devices. It only notes which device asked to be
// removed and deletes nothing, so the views on the test's stack stay alive and can be compared
// afterwards.
class RecordingHook : public ProcSimIOHookIf
{
public:
    void removeIOPlugin(ProcSimIOPluginIf* device) override { removed << device; }
    // Borrowed pointers in the order of the requests, usable only while the views of the test
    // exist.
    QList<ProcSimIOPluginIf*> removed;
};

// Gives the bits as text with the highest bit first. The children come in the order they were
// added, with child 0 as bit 0, so the loop runs backwards: 0x42 has to read "01000010". If the
// bit field created its bits in another order, each comparison with a pattern that is not
// symmetric would fail.
QString bitsText(const ProcSimEdtBitField* field)
{
    const QList<ProcSimEdtBit*> bits = field->findChildren<ProcSimEdtBit*>();
    QString text;
    for (int i = bits.size() - 1; i >= 0; --i)
        text += bits.at(i)->text();
    return text;
}

// Reads the colour from the palette and not from the screen, so it also works for a view that was
// never shown. Naming the Active group keeps the result independent of which window has the focus.
QColor textColor(const QWidget* w)
{
    return w->palette().color(QPalette::Active, QPalette::Text);
}

QColor windowColor(const QWidget* w)
{
    return w->palette().color(QPalette::Active, QPalette::Window);
}

/// Top of text line `line` in the FIFO margin, found through the margin's own mapping.
int lineTop(ProcSimEdtFifo* list, int line)
{
    // Tries each pixel row from the top and takes the first one that maps to the line, so the
    // tests need to know nothing of the margin's offset or scrolling.
    for (int y = 0; y < list->leftMargin()->height(); ++y)
        if (list->leftMarginLineFromPos(y) == line)
            return y;
    // Far above the strip on purpose: bluePixels then finds no row to count, and a test that
    // expects the pointer mark fails instead of reading outside the image.
    return -1000;
}

/// Number of clearly blue pixels in the margin strip of one text line.
int bluePixels(const QImage& image, int top, int height)
{
    int n = 0;
    // Both ends are cut to the image, because pixelColor may only be asked for coordinates inside
    // it.
    for (int y = qMax(0, top); y < qMin(image.height(), top + height); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The red limit does the sorting: the margin's background (0xEA, 0xE9, 0xE8) has a
            // blue part of 232, well above 150, but its red part of 234 keeps it out of the count.
            if (c.blue() > 150 && c.red() < 100)
                ++n;
        }
    return n;
}
} // namespace

// Qt Test calls the private slots in the order of their declaration, with initTestCase once before
// the others. A slot ending in _data is not a test of its own: it fills the table for the slot it
// is named after, which then runs once for each row.
class TestProcSimIO : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void directionRule_data();
    void directionRule();
    void setDirectionPerView();

    void typeIdentifier();
    void addrLine();

    void registerCreation();
    void registerTyping();
    void registerProcessorAccess();
    void registerCloseButton();

    void fifoCreation();
    void fifoWrites();
    void fifoReads();
    void fifoFilledByUser();
    void fifoDoubleClickMovesPointer();
    void fifoPointerDrawn();
    void fifoBaseChange();
    void fifoClear();
    void fifoExpandButton();
    void fifoKeepsNewestValues();
    void fifoWritesNotUndone();
    void fifoClearedByUser_data();
    void fifoClearedByUser();
    void fifoShownInBatches_data();
    void fifoShownInBatches();
    void fifoSelectionKept_data();
    void fifoSelectionKept();
    void fifoViewLeavesData();
};

void TestProcSimIO::directionRule_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("allowed");

    // The table carries plain ints, so that it can also hold access values such as 3 and -1, which
    // have to be refused even by the entry that allows both ways. The one-way entries refuse 2 as
    // well.
    const int in = ProcSimEdtDirection::eDirectionIn;
    const int out = ProcSimEdtDirection::eDirectionOut;
    const int io = ProcSimEdtDirection::eDirectionInOut;
    QTest::newRow("In, read") << in << 0 << true;
    QTest::newRow("In, write") << in << 1 << false;
    QTest::newRow("In, 2") << in << 2 << false;
    QTest::newRow("Out, read") << out << 0 << false;
    QTest::newRow("Out, write") << out << 1 << true;
    QTest::newRow("Out, 2") << out << 2 << false;
    QTest::newRow("IO, read") << io << 0 << true;
    QTest::newRow("IO, write") << io << 1 << true;
    QTest::newRow("IO, 2") << io << 2 << true;
    QTest::newRow("IO, 3") << io << 3 << false;
    QTest::newRow("IO, -1") << io << -1 << false;
}

void TestProcSimIO::directionRule()
{
    QFETCH(int, entry);
    QFETCH(int, access);
    // QTEST compares with the "allowed" column of the current row. The free function is checked
    // first, then both views, so a failure tells whether the rule itself or a view's use of it is
    // wrong.
    QTEST(procSimIODirectionAllows(ProcSimEdtDirection::eDirection_t(entry), ProcSimIOPluginIf::eDirection_t(access)),
          "allowed");

    // The views answer from their boxes by the same rule.
    ProcSimIOReg8Bit reg(nullptr);
    QVERIFY(reg.directionBox()->setDirection(ProcSimEdtDirection::eDirection_t(entry)));
    QTEST(reg.chkDirection(ProcSimIOPluginIf::eDirection_t(access)), "allowed");
    ProcSimIOFifo fifo(0, nullptr);
    // The FIFO's box has just the entries In and Out. For the IO rows setDirection is expected to
    // report failure, and the check is left out, since the box would still stand on another entry.
    if (fifo.directionBox()->setDirection(ProcSimEdtDirection::eDirection_t(entry)))
        QTEST(fifo.chkDirection(ProcSimIOPluginIf::eDirection_t(access)), "allowed");
}

void TestProcSimIO::setDirectionPerView()
{
    ProcSimIOReg8Bit reg(nullptr);
    QCOMPARE(reg.directionBox()->currentText(), QStringLiteral("IO"));
    reg.setDirection(ProcSimIOPluginIf::eDirectionIn);
    QCOMPARE(reg.directionBox()->currentText(), QStringLiteral("In"));
    reg.setDirection(ProcSimIOPluginIf::eDirectionOut);
    QCOMPARE(reg.directionBox()->currentText(), QStringLiteral("Out"));
    reg.setDirection(ProcSimIOPluginIf::eDirectionInOut);
    QCOMPARE(reg.directionBox()->currentText(), QStringLiteral("IO"));

    ProcSimIOFifo fifo(0, nullptr);
    QCOMPARE(fifo.directionBox()->currentText(), QStringLiteral("In"));
    fifo.setDirection(ProcSimIOPluginIf::eDirectionOut);
    QCOMPARE(fifo.directionBox()->currentText(), QStringLiteral("Out"));
    // The FIFO cannot go both ways, so the request leaves the box as it was. It is made while the
    // box shows Out, because on In, the starting entry, a fall back to the default would go
    // unnoticed.
    fifo.setDirection(ProcSimIOPluginIf::eDirectionInOut);
    QCOMPARE(fifo.directionBox()->currentText(), QStringLiteral("Out"));
    fifo.setDirection(ProcSimIOPluginIf::eDirectionIn);
    QCOMPARE(fifo.directionBox()->currentText(), QStringLiteral("In"));
}

void TestProcSimIO::typeIdentifier()
{
    ProcSimIOReg8Bit reg(nullptr);
    reg.show();
    ProcSimIOTypeIdentifier* strip = reg.frame().strip;
    QCOMPARE(strip->width(), 5);
    QCOMPARE(windowColor(strip), QColor(Qt::darkGreen));
    QCOMPARE(strip->toolTipText(), QStringLiteral("Register"));
    QVERIFY(strip->hasMouseTracking());
    // The move is built by hand and sent straight to the strip, so the test does not depend on the
    // real mouse. With no button held, Qt hands a move only to a widget with mouse tracking, which
    // is why that is checked first.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 5), strip->mapToGlobal(QPoint(2, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    QCOMPARE(QToolTip::text(), QStringLiteral("Register"));
    // The tooltip belongs to the whole application and not to the strip, so it is taken down
    // before the next test.
    QToolTip::hideText();
}

void TestProcSimIO::addrLine()
{
    ProcSimIOAddrLine line(nullptr);
    QCOMPARE(windowColor(&line), QColor(Qt::red));
    QCOMPARE(line.addrField()->toolTip(), QStringLiteral("Address"));
    QStringList labels;
    // Text and tooltip are joined with a bar so that one comparison covers both for each label:
    // the first has only a text, the second only a tooltip.
    for (QLabel* label : line.findChildren<QLabel*>())
        labels << label->text() + QLatin1Char('|') + label->toolTip();
    QCOMPARE(labels, QStringList({"Addr:|", "|Address substitute"}));

    line.setAddr(0x2A);
    // 300 does not fit into a byte, so the call must leave the earlier address. 0x2A is 42, which
    // the decimal display below pads to three digits, "042".
    line.setAddr(300);
    int addr = -1;
    QVERIFY(line.addr(&addr));
    QCOMPARE(addr, 0x2A);
    line.setBase(10);
    QCOMPARE(line.addrField()->text(), QStringLiteral("042"));
    line.setAddrSymbol(QStringLiteral("LEDS"));
    QCOMPARE(line.addrSymbol(), QStringLiteral("LEDS"));
    line.clrHighlight();
    QCOMPARE(windowColor(&line), QColor(Qt::black));

    // The user retypes the address.
    line.addrField()->selectAll();
    // The old digits are selected, so the key replaces them instead of adding to them. addr() has
    // to see the new text at once, without Return, and reads it in base 10 as set above.
    QTest::keyClicks(line.addrField(), QStringLiteral("7"));
    QVERIFY(line.addr(&addr));
    QCOMPARE(addr, 7);
}

// A new register shows zero twice, as "00" and as eight clear bits. Both displays have to agree
// before the first access, since either can be the one the user changes.
void TestProcSimIO::registerCreation()
{
    ProcSimIOReg8Bit reg(nullptr);
    QCOMPARE(reg.ioDevWidget(), &reg);
    QCOMPARE(reg.frameShape(), QFrame::Box);
    QCOMPARE(reg.frameShadow(), QFrame::Plain);
    QCOMPARE(reg.frame().addrLine->toolTip(), QStringLiteral("Register"));
    QCOMPARE(reg.valueField()->toolTip(), QStringLiteral("Value"));
    QCOMPARE(reg.bitField()->toolTip(), QStringLiteral("Value bit field"));
    QCOMPARE(reg.directionBox()->count(), 3);
    QCOMPARE(reg.valueField()->text(), QStringLiteral("00"));
    QCOMPARE(bitsText(reg.bitField()), QStringLiteral("00000000"));
    QCOMPARE(reg.frame().closeButton->toolTip(), QStringLiteral("Close device"));
    QVERIFY(reg.frame().closeButton->isFlat());
    QVERIFY(!reg.frame().closeButton->icon().isNull());
}

void TestProcSimIO::registerTyping()
{
    ProcSimIOReg8Bit reg(nullptr);
    reg.setBase(10);
    reg.valueField()->selectAll();
    // 300 is too large for a byte and is brought down to 255 when Return is pressed, which sets
    // all eight bits.
    QTest::keyClicks(reg.valueField(), QStringLiteral("300"));
    QTest::keyClick(reg.valueField(), Qt::Key_Return);
    QCOMPARE(reg.valueField()->text(), QStringLiteral("255"));
    QCOMPARE(bitsText(reg.bitField()), QStringLiteral("11111111"));

    reg.setBase(16);
    reg.valueField()->selectAll();
    // The same digits mean something else after the change of base: "10" is now 0x10, so bit 4 is
    // set and not bits 1 and 3.
    QTest::keyClicks(reg.valueField(), QStringLiteral("10"));
    QTest::keyClick(reg.valueField(), Qt::Key_Return);
    QCOMPARE(bitsText(reg.bitField()), QStringLiteral("00010000"));
    // The way back from bits to digits: child 0 is the lowest bit, so the click turns 0x10 into
    // 0x11. The read that follows must return the clicked value just as it would a typed one.
    QTest::mouseClick(reg.bitField()->findChildren<ProcSimEdtBit*>().at(0), Qt::LeftButton);
    QCOMPARE(reg.valueField()->text(), QStringLiteral("11"));
    int v = 0;
    QVERIFY(reg.value(3, QString(), &v));
    QCOMPARE(v, 0x11);
}

void TestProcSimIO::registerProcessorAccess()
{
    ProcSimIOReg8Bit reg(nullptr);
    reg.setBaseAddr(5, QStringLiteral("PORT_A"));
    QVERIFY(reg.chkAddr(5));
    QVERIFY(!reg.chkAddr(6));

    // A write by the program shows in digits and bits alike and turns both red, so the user sees
    // what changed last. clearHighlighted further down takes the red away.
    reg.setValue(5, QStringLiteral("PORT_A"), 0x42);
    QCOMPARE(reg.valueField()->text(), QStringLiteral("42"));
    QCOMPARE(bitsText(reg.bitField()), QStringLiteral("01000010"));
    QCOMPARE(textColor(reg.valueField()), QColor(Qt::red));
    QCOMPARE(reg.bitField()->findChild<ProcSimEdtBit*>()->palette().color(QPalette::WindowText), QColor(Qt::red));

    // A value above a byte leaves the field; the bits show its low byte.
    reg.setValue(5, QString(), 0x12C);
    QCOMPARE(reg.valueField()->text(), QStringLiteral("42"));
    QCOMPARE(bitsText(reg.bitField()), QStringLiteral("00101100"));

    int v = -1;
    // Digits and bits differ at this point, and the read returns 0x42, so the value comes from the
    // digits. The address line takes the address and name of this access, 9 and IN9, in place of
    // the base address 5.
    QVERIFY(reg.value(9, QStringLiteral("IN9"), &v));
    QCOMPARE(v, 0x42);
    QCOMPARE(reg.frame().addrLine->addrField()->text(), QStringLiteral("09"));
    QCOMPARE(reg.frame().addrLine->addrSymbol(), QStringLiteral("IN9"));

    unsigned int init[] = {0x81, 7};
    // A count of 0 leaves the register as it is. With a count of 2 only the first value, 0x81, is
    // used, as a register holds a single byte.
    reg.initValue(init, 0);
    QCOMPARE(reg.valueField()->text(), QStringLiteral("42"));
    reg.initValue(init, 2);
    QCOMPARE(reg.valueField()->text(), QStringLiteral("81"));
    QCOMPARE(bitsText(reg.bitField()), QStringLiteral("10000001"));

    QCOMPARE(windowColor(reg.frame().addrLine), QColor(Qt::red));
    reg.clearHighlighted();
    QCOMPARE(textColor(reg.valueField()), QColor(Qt::black));
    QCOMPARE(windowColor(reg.frame().addrLine), QColor(Qt::black));

    // Written once more so that clear() finds a value other than zero in red. Otherwise the checks
    // for "00" and black could pass without clear() doing anything.
    reg.setValue(9, QString(), 0x33);
    reg.clear();
    QCOMPARE(reg.valueField()->text(), QStringLiteral("00"));
    QCOMPARE(bitsText(reg.bitField()), QStringLiteral("00000000"));
    QCOMPARE(textColor(reg.valueField()), QColor(Qt::black));
}

void TestProcSimIO::registerCloseButton()
{
    RecordingHook hook;
    ProcSimIOReg8Bit reg(nullptr);
    QTest::mouseClick(reg.frame().closeButton, Qt::LeftButton); // no panel yet: nothing happens
    reg.hook = &hook;
    QTest::mouseClick(reg.frame().closeButton, Qt::LeftButton);
    QCOMPARE(hook.removed.size(), 1);
    // The hook receives the device as ProcSimIOPluginIf, so the register's address is converted to
    // that type before the comparison. With several base classes the converted address may differ
    // from that of the object.
    QCOMPARE(hook.removed.at(0), static_cast<ProcSimIOPluginIf*>(&reg));

    ProcSimIOFifo fifo(0, nullptr);
    fifo.hook = &hook;
    QTest::mouseClick(fifo.frame().closeButton, Qt::LeftButton);
    // Index 1, because the same hook already holds the register's request from above.
    QCOMPARE(hook.removed.at(1), static_cast<ProcSimIOPluginIf*>(&fifo));
}

void TestProcSimIO::fifoCreation()
{
    ProcSimIOFifo fifo(5, nullptr);
    QCOMPARE(fifo.directionBox()->count(), 2);
    QCOMPARE(fifo.directionBox()->currentText(), QStringLiteral("In"));
    QCOMPARE(fifo.frame().addrLine->toolTip(), QStringLiteral("Fifo"));
    QCOMPARE(fifo.frame().strip->toolTipText(), QStringLiteral("Fifo"));
    QCOMPARE(windowColor(fifo.frame().strip), QColor(Qt::darkYellow));
    // isHidden() tells whether the list itself was hidden. isVisible() would be false here in any
    // case, because the FIFO around it was never shown.
    QVERIFY(fifo.listEditor()->isHidden());
    // An empty text document still has one block, so a new list counts as one empty line and not
    // as none.
    QCOMPARE(fifo.listEditor()->lines(), QStringList({""}));
    QVERIFY(fifo.lastValueField()->isReadOnly());
    QCOMPARE(fifo.accessLabel()->text(), QString());
    QCOMPARE(fifo.expandButton()->toolTip(), QStringLiteral("Expand memory editor"));
    QVERIFY(fifo.expandButton()->maximumWidth() <= 25);
    QCOMPARE(fifo.listEditor()->frameShape(), QFrame::NoFrame);
}

void TestProcSimIO::fifoWrites()
{
    ProcSimIOFifo fifo(0, nullptr);
    fifo.setValue(5, QStringLiteral("OUT"), 1);
    fifo.setValue(5, QStringLiteral("OUT"), 2);
    fifo.setValue(5, QStringLiteral("OUT"), 3);
    QCOMPARE(fifo.listEditor()->lines(), QStringList({"01", "02", "03", ""}));
    QCOMPARE(fifo.listEditor()->rdWrPtr(), 3);
    QCOMPARE(fifo.lastValueField()->text(), QStringLiteral("03"));
    QCOMPARE(textColor(fifo.lastValueField()), QColor(Qt::red));
    QCOMPARE(fifo.accessLabel()->text(), QStringLiteral("wr"));
    QCOMPARE(fifo.frame().addrLine->addrSymbol(), QStringLiteral("OUT"));
    QVERIFY(fifo.listEditor()->isHidden());

    // A pointer beyond the text appends the value as a new last line; the
    // list's upkeep leaves the pointer where the write put it.
    fifo.listEditor()->setRdWrPtr(9);
    fifo.setValue(5, QString(), 0xAB);
    QCOMPARE(fifo.listEditor()->lines(), QStringList({"01", "02", "03", "", "AB", ""}));
    QCOMPARE(fifo.listEditor()->rdWrPtr(), 10);

    fifo.clearHighlighted();
    QCOMPARE(textColor(fifo.lastValueField()), QColor(Qt::black));
    QCOMPARE(windowColor(fifo.frame().addrLine), QColor(Qt::black));
}

void TestProcSimIO::fifoReads()
{
    ProcSimIOFifo fifo(0, nullptr);
    unsigned int values[] = {10, 11};
    fifo.initValue(values, 2);
    // Unlike a write, filling the list adds no empty line at the end and does not move the
    // pointer, so reading starts at the first value.
    QCOMPARE(fifo.listEditor()->lines(), QStringList({"0A", "0B"}));
    QCOMPARE(fifo.listEditor()->rdWrPtr(), 0);

    int v = -1;
    QVERIFY(fifo.value(4, QStringLiteral("IN"), &v));
    QCOMPARE(v, 10);
    QCOMPARE(fifo.accessLabel()->text(), QStringLiteral("rd"));
    QCOMPARE(fifo.lastValueField()->text(), QStringLiteral("0A"));
    // A read shows the value in black; red is kept for values the program wrote.
    QCOMPARE(textColor(fifo.lastValueField()), QColor(Qt::black));
    QVERIFY(fifo.value(4, QStringLiteral("IN"), &v));
    QCOMPARE(v, 11);
    QCOMPARE(fifo.listEditor()->lines(), QStringList({"0A", "0B", ""}));
    QVERIFY(fifo.listEditor()->isHidden());

    v = -1;
    QVERIFY(!fifo.value(4, QStringLiteral("IN"), &v));
    QCOMPARE(v, -1);
    QVERIFY(!fifo.listEditor()->isHidden());
    QCOMPARE(fifo.expandButton()->toolTip(), QStringLiteral("Collapse list"));
    QCOMPARE(fifo.listEditor()->rdWrPtr(), 2);
    QCOMPARE(fifo.lastValueField()->text(), QStringLiteral("0B"));

    // A line that is not a number fails the same way; the user mends it.
    fifo.listEditor()->setPlainText(QStringLiteral("0A\n0B\nzz\n"));
    // The pointer is set by hand after the text was replaced, so the result does not rest on where
    // the replacement leaves it.
    fifo.listEditor()->setRdWrPtr(2);
    QVERIFY(!fifo.value(4, QString(), &v));
    QCOMPARE(fifo.listEditor()->rdWrPtr(), 2);
    QVERIFY(!fifo.listEditor()->isHidden());
    fifo.listEditor()->setPlainText(QStringLiteral("0A\n0B\n 7f \n"));
    fifo.listEditor()->setRdWrPtr(2);
    // Spaces around the number and small hex digits are accepted, so " 7f " reads as 0x7F.
    QVERIFY(fifo.value(4, QString(), &v));
    QCOMPARE(v, 0x7F);
    fifo.listEditor()->setPlainText(QStringLiteral("-1\n"));
    fifo.listEditor()->rstRdWrPtr();
    // "-1" can be read as a number but is no value a FIFO can hold, so it fails just like text.
    QVERIFY(!fifo.value(4, QString(), &v));
}

void TestProcSimIO::fifoFilledByUser()
{
    ProcSimIOFifo fifo(0, nullptr);
    // The list starts out hidden; it is opened first, as a user would have to do before typing
    // into it.
    QTest::mouseClick(fifo.expandButton(), Qt::LeftButton);
    QTest::keyClicks(fifo.listEditor(), QStringLiteral("05"));
    QTest::keyClick(fifo.listEditor(), Qt::Key_Return);
    QTest::keyClicks(fifo.listEditor(), QStringLiteral("c8"));
    int v = 0;
    QVERIFY(fifo.value(1, QString(), &v));
    QCOMPARE(v, 5);
    QVERIFY(fifo.value(1, QString(), &v));
    QCOMPARE(v, 0xC8);
    QVERIFY(!fifo.value(1, QString(), &v));
    QCOMPARE(fifo.listEditor()->lines(), QStringList({"05", "c8", ""}));
}

void TestProcSimIO::fifoDoubleClickMovesPointer()
{
    ProcSimIOFifo fifo(0, nullptr);
    unsigned int values[] = {10, 11};
    fifo.initValue(values, 2);
    int v = 0;
    QVERIFY(fifo.value(0, QString(), &v));
    QVERIFY(fifo.value(0, QString(), &v));
    // Size and show() come before the measuring, because the margin gets its real geometry only
    // once the view is laid out.
    fifo.resize(300, 200);
    fifo.show();
    QTest::mouseClick(fifo.expandButton(), Qt::LeftButton);
    QVERIFY(fifo.listEditor()->isVisible());

    ProcSimEdtFifo* list = fifo.listEditor();
    QWidget* margin = list->leftMargin();
    QCOMPARE(margin->width(), list->leftMarginWidth());
    // Two values and the empty line after them make three lines, so one digit is enough for the
    // line numbers; 16 pixels are added to its width.
    QCOMPARE(list->leftMarginWidth(), list->fontMetrics().horizontalAdvance(QLatin1Char('9')) + 16);
    const int lineHeight = list->fontMetrics().height();
    const int top0 = lineTop(list, 0);
    QVERIFY(top0 >= 0);
    QCOMPARE(lineTop(list, 1), top0 + lineHeight);
    // Half a line height below the top hits the middle of the line, so a rounding error of a pixel
    // cannot select its neighbour.
    QTest::mouseDClick(margin, Qt::LeftButton, Qt::NoModifier, QPoint(3, top0 + lineHeight / 2));
    QCOMPARE(list->rdWrPtr(), 0);
    QVERIFY(fifo.value(0, QString(), &v));
    QCOMPARE(v, 10);

    // Below the last line a double click leaves the pointer.
    QTest::mouseDClick(margin, Qt::LeftButton, Qt::NoModifier, QPoint(3, margin->height() - 2));
    QCOMPARE(list->rdWrPtr(), 1);
}

void TestProcSimIO::fifoPointerDrawn()
{
    ProcSimIOFifo fifo(0, nullptr);
    fifo.resize(300, 200);
    fifo.show();
    QTest::mouseClick(fifo.expandButton(), Qt::LeftButton);
    for (int i = 1; i <= 3; ++i)
        fifo.setValue(0, QString(), i);
    ProcSimEdtFifo* list = fifo.listEditor();
    const int lineHeight = list->fontMetrics().height();
    const QImage image = list->leftMargin()->grab().toImage();
    const int top0 = lineTop(list, 0);
    QCOMPARE(list->rdWrPtr(), 3);
    QVERIFY(bluePixels(image, top0 + 3 * lineHeight, lineHeight) > 0);
    QCOMPARE(bluePixels(image, top0, lineHeight), 0);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(0xEA, 0xE9, 0xE8));

    list->rstRdWrPtr();
    // Nothing but the pointer has changed since the first picture. The mark has to be at the new
    // line and gone from the old one, so moving the pointer must bring the margin up to date.
    const QImage moved = list->leftMargin()->grab().toImage();
    QVERIFY(bluePixels(moved, top0, lineHeight) > 0);
    QCOMPARE(bluePixels(moved, top0 + 3 * lineHeight, lineHeight), 0);

    // The current line carries the light blue highlight.
    const QList<QTextEdit::ExtraSelection> selections = list->extraSelections();
    QCOMPARE(selections.size(), 1);
    QColor expected(0xEE, 0xF6, 0xFF);
    expected.setAlpha(127);
    QCOMPARE(selections.at(0).format.background().color(), expected);
    QVERIFY(selections.at(0).format.property(QTextFormat::FullWidthSelection).toBool());
}

void TestProcSimIO::fifoBaseChange()
{
    ProcSimIOFifo fifo(0, nullptr);
    fifo.setBaseAddr(0x1C, QStringLiteral("P"));
    fifo.listEditor()->setPlainText(QStringLiteral("0A\nhello\n\nFF"));
    fifo.setBase(10);
    // Lines that hold a number are rewritten in the new base and padded to its width: 0A becomes
    // 010 and FF becomes 255. Text and empty lines stay as they are, so nothing the user typed is
    // lost.
    QCOMPARE(fifo.listEditor()->lines(), QStringList({"010", "hello", "", "255"}));
    QCOMPARE(fifo.frame().addrLine->addrField()->text(), QStringLiteral("028"));
    fifo.setBase(8);
    // Converted from the decimal text, which was read in the base it was written in: 010 is ten
    // and gives 012, 255 gives 377.
    QCOMPARE(fifo.listEditor()->lines(), QStringList({"012", "hello", "", "377"}));
    fifo.setValue(0x1C, QString(), 9);
    QCOMPARE(fifo.listEditor()->lines().at(0), QStringLiteral("011"));
    QCOMPARE(fifo.lastValueField()->text(), QStringLiteral("011"));
    fifo.setBase(16);
    QCOMPARE(fifo.listEditor()->lines(), QStringList({"09", "hello", "", "FF"}));
}

void TestProcSimIO::fifoClear()
{
    ProcSimIOFifo fifo(0, nullptr);
    fifo.setBaseAddr(3, QString());
    QVERIFY(fifo.chkAddr(3));
    QVERIFY(!fifo.chkAddr(4));
    fifo.setValue(3, QString(), 0x21);
    fifo.setValue(3, QString(), 0x22);
    fifo.clear();
    QCOMPARE(fifo.listEditor()->lines(), QStringList({"21", "22", ""}));
    QCOMPARE(fifo.listEditor()->rdWrPtr(), 0);
    QCOMPARE(fifo.accessLabel()->text(), QStringLiteral("wr"));
    QCOMPARE(fifo.lastValueField()->text(), QStringLiteral("00"));
    int v = 0;
    QVERIFY(fifo.value(3, QString(), &v));
    QCOMPARE(v, 0x21);
}

void TestProcSimIO::fifoExpandButton()
{
    ProcSimIOFifo fifo(0, nullptr);
    // The key stands for the icon's content, so comparing keys shows that the button changed its
    // picture without looking at pixels.
    const qint64 expandKey = fifo.expandButton()->icon().cacheKey();
    QTest::mouseClick(fifo.expandButton(), Qt::LeftButton);
    QVERIFY(!fifo.listEditor()->isHidden());
    QCOMPARE(fifo.expandButton()->toolTip(), QStringLiteral("Collapse list"));
    QVERIFY(fifo.expandButton()->icon().cacheKey() != expandKey);
    QTest::mouseClick(fifo.expandButton(), Qt::LeftButton);
    QVERIFY(fifo.listEditor()->isHidden());
    // After a collapse the tooltip reads differently from that of a new FIFO, which says "Expand
    // memory editor".
    QCOMPARE(fifo.expandButton()->toolTip(), QStringLiteral("Expand list"));
    // A picture that is not in the resources loads as an empty pixmap of size 0 by 0, so the size
    // check also proves that the file is built in.
    QVERIFY(QPixmap(QStringLiteral(":/ProcSim/img/fifoCollapse.png")).size() == QSize(64, 64));
    QVERIFY(QPixmap(QStringLiteral(":/ProcSim/img/devClose.png")).size() == QSize(41, 41));
}

void TestProcSimIO::fifoKeepsNewestValues()
{
    // A program that writes without end: the list stops growing at its limit,
    // the oldest values go in blocks and a note says how many.
    ProcSimIOFifo fifo(0, nullptr);
    ProcSimEdtFifo* list = fifo.listEditor();
    // Five writes past the limit are enough for one block to go. With a limit of 10000 and blocks
    // of 1000, 10005 writes leave 9005 values and the empty line behind them, 9006 lines in all.
    const int writes = ProcSimEdtFifo::maxLines + 5;
    for (int i = 0; i < writes; ++i)
        fifo.setValue(1, QString(), i & 0xFF);
    QCOMPARE(list->droppedLines(), ProcSimEdtFifo::dropLines);
    QVERIFY(list->document()->blockCount() <= ProcSimEdtFifo::maxLines);
    QCOMPARE(list->document()->blockCount(), writes - ProcSimEdtFifo::dropLines + 1);
    // The pointer stays behind the newest value, which is still there.
    QCOMPARE(list->rdWrPtr(), writes - ProcSimEdtFifo::dropLines);
    // The last value is 10004 & 0xFF, shown as 14. The first one left is number 1000, shown as E8,
    // because exactly the values 0 to 999 are gone.
    QCOMPARE(list->lines().at(list->rdWrPtr() - 1), QStringLiteral("%1").arg((writes - 1) & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
    QCOMPARE(list->lines().first(), QStringLiteral("%1").arg(ProcSimEdtFifo::dropLines & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
    // While the list is collapsed the note stays hidden too, although lines were dropped. It
    // appears together with the list.
    QVERIFY(fifo.dropNote()->isHidden());
    QTest::mouseClick(fifo.expandButton(), Qt::LeftButton);
    QVERIFY(!fifo.dropNote()->isHidden());
    QCOMPARE(fifo.dropNote()->text(), QStringLiteral("1000 older values dropped: the list keeps at most 10000 values."));

    // Rewound by a reset, the writes overwrite from the top and drop nothing more.
    fifo.clear();
    for (int i = 0; i < 20; ++i)
        fifo.setValue(1, QString(), 7);
    QCOMPARE(list->droppedLines(), ProcSimEdtFifo::dropLines);
    QCOMPARE(list->lines().at(19), QStringLiteral("07"));

    // Values the user put in for the program to read are never dropped: only
    // lines the pointer has passed go.
    std::vector<unsigned int> input(ProcSimEdtFifo::maxLines + 10, 3u);
    // Ten values more than the limit, and all of them are kept. Filling the list is also a new
    // start, so the count of dropped lines returns to 0 and the note goes.
    fifo.initValue(input.data(), int(input.size()));
    QVERIFY(fifo.dropNote()->isHidden());
    QCOMPARE(list->droppedLines(), 0);
    // Filling the list leaves the pointer; a reset rewinds it.
    QCOMPARE(list->rdWrPtr(), 20);
    fifo.clear();
    int v = 0;
    for (size_t i = 0; i < input.size(); ++i)
        QVERIFY(fifo.value(1, QString(), &v));
    QVERIFY(!fifo.value(1, QString(), &v));
    QCOMPARE(list->droppedLines(), 0);
}

void TestProcSimIO::fifoWritesNotUndone()
{
    // What the program wrote is no edit of the user: Ctrl+Z leaves it, and
    // the list keeps no history of it (a long run would keep every write).
    ProcSimIOFifo fifo(0, nullptr);
    fifo.show();
    QTest::mouseClick(fifo.expandButton(), Qt::LeftButton);
    for (int i = 1; i <= 3; ++i)
        fifo.setValue(1, QString(), i);
    ProcSimEdtFifo* list = fifo.listEditor();
    // Checked apart from the text: the lines would also be unchanged after Ctrl+Z if the key never
    // reached the list.
    QVERIFY(!list->document()->isUndoAvailable());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list->lines(), QStringList({"01", "02", "03", ""}));
    QCOMPARE(list->document()->availableUndoSteps(), 0);
}

void TestProcSimIO::fifoClearedByUser_data()
{
    // The column doubles as a command: an empty string presses Delete, "first" removes only the
    // first line, and other text is typed over the whole selection.
    QTest::addColumn<QString>("typed"); // after all is selected; empty: Delete
    QTest::addColumn<bool>("cleared");
    QTest::newRow("deleted") << QString() << true;
    QTest::newRow("typed over") << QStringLiteral("5") << true;
    // Only the first line deleted: the lines left keep their numbers.
    QTest::newRow("first line deleted") << QStringLiteral("first") << false;
}

void TestProcSimIO::fifoClearedByUser()
{
    // A list that dropped its oldest values: the user clears it (or types
    // over all of it) and it starts again from line 0, without the note.
    QFETCH(QString, typed);
    QFETCH(bool, cleared);
    ProcSimIOFifo fifo(0, nullptr);
    fifo.resize(300, 300);
    fifo.show();
    QTest::mouseClick(fifo.expandButton(), Qt::LeftButton);
    ProcSimEdtFifo* list = fifo.listEditor();
    // Written as a run writes: shown once at the end.
    const int writes = ProcSimEdtFifo::maxLines + 5;
    for (int i = 0; i < writes; ++i)
        fifo.writeData(1, QString(), i & 0xFF, 1);
    // writeData changes the FIFO's data and leaves the list for later, so the list is brought up
    // to date before its count and note are read.
    fifo.showData(false);
    QCOMPARE(list->droppedLines(), ProcSimEdtFifo::dropLines);
    QVERIFY(!fifo.dropNote()->isHidden());

    list->setFocus();
    if (typed == QLatin1String("first")) {
        // Ctrl+Home and Shift+Down select the first line with its line break, so Delete takes out
        // the whole line and does not leave an empty one.
        QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(list, Qt::Key_Delete);
    } else {
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        if (typed.isEmpty())
            QTest::keyClick(list, Qt::Key_Delete);
        else
            QTest::keyClicks(list, typed);
    }
    if (!cleared) {
        QCOMPARE(list->droppedLines(), ProcSimEdtFifo::dropLines);
        QVERIFY(!fifo.dropNote()->isHidden());
        fifo.setValue(1, QString(), 0x77);
        QCOMPARE(list->droppedLines(), ProcSimEdtFifo::dropLines);
        // The new value is looked for just before the pointer and not at a fixed line, so the
        // check holds wherever the deletion left the pointer.
        QCOMPARE(list->lines().at(list->rdWrPtr() - 1), QStringLiteral("77"));
        return;
    }
    // At once, before the program's next access.
    QCOMPARE(list->droppedLines(), 0);
    QVERIFY(fifo.dropNote()->isHidden());
    QCOMPARE(list->leftMarginWidth(), list->fontMetrics().horizontalAdvance(QLatin1Char('9')) + 16);
    QCOMPARE(list->rdWrPtr(), 0);
    fifo.setValue(1, QString(), 0x77);
    fifo.setValue(1, QString(), 0x78);
    QCOMPARE(list->lines(), QStringList({"77", "78", ""}));
    QCOMPARE(list->droppedLines(), 0);
    QVERIFY(fifo.dropNote()->isHidden());
    QCOMPARE(list->rdWrPtr(), 2);

    // The list fills up again and drops again, counted from the new start.
    for (int i = 0; i < writes; ++i)
        fifo.writeData(1, QString(), 0x11, 1);
    fifo.showData(false);
    // The pointer stood at 2, so these writes bring the total to 10007 values and one block goes.
    // The count must be 1000 again and not 2000, which it would be if the block dropped before the
    // clearing still counted.
    QCOMPARE(list->droppedLines(), ProcSimEdtFifo::dropLines);
    QVERIFY(!fifo.dropNote()->isHidden());
    QCOMPARE(fifo.dropNote()->text(), QStringLiteral("1000 older values dropped: the list keeps at most 10000 values."));
}

void TestProcSimIO::fifoShownInBatches_data()
{
    QTest::addColumn<int>("batch");
    QTest::addColumn<int>("writes");
    QTest::newRow("one by one") << 1 << 50;
    QTest::newRow("a few between pauses") << 7 << 12000;
    // This row and the next lie on both sides of the block size of 1000. The last row writes 12000
    // values between two pauses, more than the list can hold, so some of them are gone before they
    // are ever shown.
    QTest::newRow("one less than dropped at once") << 999 << 23000;
    QTest::newRow("as many as dropped at once") << 1000 << 23000;
    QTest::newRow("more than the list keeps") << 12000 << 40000;
}

void TestProcSimIO::fifoShownInBatches()
{
    // A run writes into the FIFO's data and the list follows at its pauses:
    // after any number of writes between two pauses, the list, its pointer
    // and the dropped-lines note read as if every write had been shown.
    QFETCH(int, batch);
    QFETCH(int, writes);
    ProcSimIOFifo oneByOne(0, nullptr);
    ProcSimIOFifo batched(0, nullptr);
    // Lines the user typed before the run; the writes go on from the pointer.
    for (ProcSimIOFifo* fifo : {&oneByOne, &batched}) {
        fifo->listEditor()->setPlainText(QStringLiteral("x\n\n12\nyz"));
        fifo->listEditor()->setRdWrPtr(1);
    }
    for (int i = 0; i < writes; ++i) {
        oneByOne.setValue(1, QStringLiteral("P"), i & 0xFF);
        batched.writeData(1, QStringLiteral("P"), i & 0xFF, 2);
        // The second condition shows the rest when the batch does not divide the writes: 12000
        // writes in batches of 7 end with a batch of 2.
        if ((i + 1) % batch == 0 || i + 1 == writes)
            batched.showData(false);
    }
    ProcSimEdtFifo* a = oneByOne.listEditor();
    ProcSimEdtFifo* b = batched.listEditor();
    // The FIFO that was shown after each write is the model; the batched one must match it line by
    // line, whatever the batch size.
    QCOMPARE(b->lines(), a->lines());
    QCOMPARE(b->rdWrPtr(), a->rdWrPtr());
    QCOMPARE(b->droppedLines(), a->droppedLines());
    QCOMPARE(batched.dropNote()->text(), oneByOne.dropNote()->text());
    QCOMPARE(batched.lastValueField()->text(), oneByOne.lastValueField()->text());
    QCOMPARE(batched.accessLabel()->text(), QStringLiteral("wr"));
    QCOMPARE(batched.frame().addrLine->addrSymbol(), QStringLiteral("P"));
}

void TestProcSimIO::fifoSelectionKept_data()
{
    // Positions as (column, line of the text); the line -1 is the text's end.
    QTest::addColumn<int>("writes");                 // between the selection and the write-back
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QPoint>("anchorAfter");
    QTest::addColumn<QPoint>("positionAfter");
    const QPoint end(0, -1);
    QTest::newRow("all, a few more values") << 5 << QPoint(0, 0) << end << QPoint(0, 0) << end;
    QTest::newRow("all, all of it dropped") << 3 * ProcSimEdtFifo::maxLines << QPoint(0, 0) << end << QPoint(0, 0)
                                            << end;
    // Anchor and cursor are swapped here: a selection made upwards must stay one, or the next
    // Shift+arrow key would move the wrong end.
    QTest::newRow("all, from the end") << 5 << end << QPoint(0, 0) << end << QPoint(0, 0);
    QTest::newRow("part of two lines") << 5 << QPoint(1, 2) << QPoint(1, 3) << QPoint(1, 2) << QPoint(1, 3);
    QTest::newRow("lines rewritten under it") << 0 << QPoint(0, 4) << QPoint(2, 6) << QPoint(0, 4) << QPoint(2, 6);
    QTest::newRow("the cursor on the last value") << 5 << QPoint(2, 9) << QPoint(2, 9) << QPoint(2, 9) << QPoint(2, 9);
    QTest::newRow("lines dropped meanwhile") << ProcSimEdtFifo::maxLines << QPoint(0, 3) << QPoint(1, 5) << QPoint(0, 0)
                                             << QPoint(0, 0);
}

void TestProcSimIO::fifoSelectionKept()
{
    // The user selects in a list while a run writes on; when the list
    // follows the run, what the user selected is still selected (on its
    // lines; the text's end stays the end).
    QFETCH(int, writes);
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, position);
    QFETCH(QPoint, anchorAfter);
    QFETCH(QPoint, positionAfter);
    ProcSimIOFifo fifo(0, nullptr);
    fifo.resize(300, 200);
    fifo.show();
    QTest::mouseClick(fifo.expandButton(), Qt::LeftButton);
    ProcSimEdtFifo* list = fifo.listEditor();
    for (int i = 0; i < 10; ++i)
        fifo.setValue(1, QString(), i);
    // Works out the position from the text as it is at the time of the call. It is used before and
    // after the list follows the run, when the same line and column may lie at another offset.
    const auto at = [list](QPoint p) {
        if (p.y() < 0)
            return list->document()->characterCount() - 1;
        return list->document()->findBlockByNumber(p.y()).position() + p.x();
    };
    QTextCursor cursor = list->textCursor();
    // The first call moves both ends and the second only the cursor. textCursor() returns a copy,
    // so the selection reaches the list only through setTextCursor.
    cursor.setPosition(at(anchor));
    cursor.setPosition(at(position), QTextCursor::KeepAnchor);
    list->setTextCursor(cursor);
    // Lines 4 to 6 rewritten by the program: the user moved the pointer back.
    if (writes == 0) {
        // The values 40, 41 and 42 have two digits like the old ones, so the selected columns
        // exist before and after the rewriting.
        list->setRdWrPtr(4);
        for (int i = 0; i < 3; ++i)
            fifo.writeData(1, QString(), 0x40 + i, 1);
    }
    for (int i = 0; i < writes; ++i)
        fifo.writeData(1, QString(), (10 + i) & 0xFF, 1);
    // Taken just before the list follows the run. The user's view must not jump, except where the
    // new text no longer scrolls that far.
    const int scroll = list->verticalScrollBar()->value();
    fifo.showData(false);
    QCOMPARE(list->textCursor().anchor(), at(anchorAfter));
    QCOMPARE(list->textCursor().position(), at(positionAfter));
    QCOMPARE(list->verticalScrollBar()->value(), qMin(scroll, list->verticalScrollBar()->maximum()));
}

void TestProcSimIO::fifoViewLeavesData()
{
    // A run pauses while the list is collapsed, so the list lags behind what
    // the run wrote; the user opens it, scrolls, resizes and closes it, and
    // the run goes on. Nothing of that changes what the FIFO holds.
    ProcSimIOFifo oneByOne(0, nullptr);
    ProcSimIOFifo run(0, nullptr);
    run.resize(300, 200);
    run.show();
    // Scrolling and resizing mean something only for a view that is really on the screen, so the
    // test waits for the window first.
    QVERIFY(QTest::qWaitForWindowExposed(&run));
    int value = 0;
    // The counter lives outside the lambda, so the values go on from one call to the next, and
    // both FIFOs get the same ones. The argument pause is handed to showData; the other tests pass
    // false there before they read the list.
    auto write = [&](int count, bool pause) {
        for (int i = 0; i < count; ++i, ++value) {
            oneByOne.setValue(1, QString(), value & 0xFF);
            run.writeData(1, QString(), value & 0xFF, 1);
        }
        run.showData(pause);
    };
    write(300, true);
    QVERIFY(run.listEditor()->isHidden());
    QTest::mouseClick(run.expandButton(), Qt::LeftButton);
    // Opening the list has to catch up with the run first: the pointer stands behind all 300
    // values although the pause left the list collapsed.
    QCOMPARE(run.listEditor()->rdWrPtr(), 300);
    // Lets the layout and the first painting happen, so that the scrolling below works on the
    // opened list as it would for a user.
    QCoreApplication::processEvents();
    run.listEditor()->verticalScrollBar()->setValue(0);
    run.resize(250, 120);
    QCoreApplication::processEvents();
    write(200, true);
    // Collapses the list, so the next 300 values arrive while it is closed; the click after them
    // opens it again.
    QTest::mouseClick(run.expandButton(), Qt::LeftButton);
    write(300, true);
    QTest::mouseClick(run.expandButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    write(100, false);

    QCOMPARE(run.listEditor()->lines(), oneByOne.listEditor()->lines());
    // 300, 200, 300 and 100 writes make 900, below the limit, so nothing was dropped and the
    // pointer equals the number of writes.
    QCOMPARE(run.listEditor()->rdWrPtr(), 900);
    QCOMPARE(oneByOne.listEditor()->rdWrPtr(), 900);
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestProcSimIO)
#include "tst_procsimio.moc"
