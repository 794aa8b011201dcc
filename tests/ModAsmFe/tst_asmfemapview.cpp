// The memory-map view: the geometry of a bar, its colours on a sized widget,
// its tips and double clicks, the rows of the view and their placement.

#include "AsmFeRunFixture.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/SrcReference.h"
#include "ModAsmFe/IODevViewer/IODevViewerList.h"

#include "TestSupport.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using nsModAsmFe::IODev;
using nsModAsmFe::IODevViewerItem;
using nsModAsmFe::IODevViewerList;
using nsModAsmFe::SrcReference;

// Lets a QVariant hold the pointer, which QSignalSpy needs to record it and value<SrcReference*>()
// needs to read it back.
Q_DECLARE_METATYPE(nsModAsmFe::SrcReference*)

namespace
{
// Builds a device on the heap, with name, size and init value set before initDevice() runs. The
// tests either keep the result in a unique_ptr or append it to an IODevList.
IODev* device(const QString& name, int size, int initValue = 0)
{
    auto* dev = new IODev;
    dev->devName = name;
    dev->memSize = size;
    dev->setInitValue(initValue, nullptr);
    dev->initDevice();
    return dev;
}

// The order is init, page, shared. Three distinct colours let a single pixel tell which kind of
// word was painted there.
const IODevViewerItem::sConfig_t colours{Qt::green, Qt::black, Qt::red};

// grab() renders the widget without showing it, so the size must be set first for the pixel
// positions to match the geometry.
QImage paint(IODevViewerItem& bar, int w, int h)
{
    bar.resize(w, h);
    return bar.grab().toImage();
}
} // namespace

// Covers the static geometry functions first, then single bars on hand-made devices, then a whole
// IODevViewerList, and last the view as a real run fills it.
class TestAsmFeMapView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        nsTestSupport::initApp();
        qRegisterMetaType<SrcReference*>("SrcReference*"); // the signal names the type unqualified
    }

    void geometry_data()
    {
        QTest::addColumn<int>("memSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<int>("under"); // the word under the mouse at the left edge
        // Two words share a pixel. Word 7 starts at 7 * 512 / 1024 = 3 after rounding down, while
        // pixel 3 maps back to 3 * 1024 / 512 = 6, the lower word of the pair. The bar is still
        // one pixel wide.
        QTest::newRow("1024 words in 512 pixels") << 1024 << 512 << 7 << 3 << 1 << 6;
        // A word takes 400 / 16 = 25 pixels and is painted one wider, 26, so it overlaps the first
        // column of its neighbour.
        QTest::newRow("16 words in 400 pixels") << 16 << 400 << 3 << 75 << 26 << 3;
        // Word 0xFFFFFF starts at 3999.99, rounded down to 3999. Going back, 3999 * 16777216 /
        // 4000 gives 16773021, again the lowest word of that pixel.
        QTest::newRow("16M words in 4000 pixels") << 0x1000000 << 4000 << 0xFFFFFF << 3999 << 1 << 16773021;
        // A device without words must not lead to a division by zero: the edge is 0, the width 1
        // and no word is found, which is -1.
        QTest::newRow("no words") << 0 << 400 << 0 << 0 << 1 << -1;
    }
    void geometry()
    {
        QFETCH(int, memSize);
        QFETCH(int, width);
        QFETCH(int, word);
        QFETCH(int, left);
        QFETCH(int, barWidth);
        QCOMPARE(IODevViewerItem::wordLeft(memSize, width, word), left);
        QFETCH(int, under);
        QCOMPARE(IODevViewerItem::wordWidth(memSize, width), barWidth);
        QCOMPARE(IODevViewerItem::wordIndex(memSize, width, left), under);
    }

    void wordUnderTheMouse()
    {
        // The last pixel gives 399 * 16 / 400 = 15, the last word. Positions outside 0..399 and a
        // bar of width 0 give -1.
        QCOMPARE(IODevViewerItem::wordIndex(16, 400, 399), 15);
        QCOMPARE(IODevViewerItem::wordIndex(16, 400, 400), -1);
        QCOMPARE(IODevViewerItem::wordIndex(16, 400, -1), -1);
        QCOMPARE(IODevViewerItem::wordIndex(16, 0, 0), -1);
        // 64-bit products: 16M words under the last pixel of a wide bar.
        QCOMPARE(IODevViewerItem::wordIndex(0x1000000, 4000, 3999), 16773021);
    }

    void paintsOccupiedWords()
    {
        std::unique_ptr<IODev> dev(device(QStringLiteral("ram"), 16));
        // The last argument of setValue() decides the colour: false gives the page colour, true
        // the shared colour. Word 1 gets no value and so shows the background.
        QVERIFY(dev->setValue(0, 1, nullptr, false));
        QVERIFY(dev->setValue(2, 1, nullptr, true));
        IODevViewerItem bar(dev.get(), colours);
        const QImage img = paint(bar, 400, 10);
        // Word 0 (page): x 0..25; word 1 (init): 25 belongs to word 0's overlap, 26..49 background;
        // word 2 (shared): 50..75.
        QCOMPARE(QColor(img.pixel(0, 0)), QColor(Qt::black));
        QCOMPARE(QColor(img.pixel(25, 9)), QColor(Qt::black));
        QCOMPARE(QColor(img.pixel(26, 5)), QColor(Qt::green));
        QCOMPARE(QColor(img.pixel(49, 5)), QColor(Qt::green));
        QCOMPARE(QColor(img.pixel(50, 5)), QColor(Qt::red));
        QCOMPARE(QColor(img.pixel(75, 5)), QColor(Qt::red));
        // Word 3 starts at x 75 but is empty, so the overlap of word 2 stays visible and the
        // background resumes at 76.
        QCOMPARE(QColor(img.pixel(76, 5)), QColor(Qt::green));
        QCOMPARE(QColor(img.pixel(399, 5)), QColor(Qt::green));
    }

    // Words 4 and 5 both start in column 2, since 4 * 512 / 1024 is 2 and 5 * 512 / 1024 rounds
    // down to 2. The column must show the shared colour of word 5, and column 3, with words 6 and
    // 7, stays background.
    void higherWordWinsASharedColumn()
    {
        std::unique_ptr<IODev> dev(device(QStringLiteral("ram"), 1024));
        QVERIFY(dev->setValue(4, 1, nullptr, false));
        QVERIFY(dev->setValue(5, 1, nullptr, true));
        IODevViewerItem bar(dev.get(), colours);
        const QImage img = paint(bar, 512, 4);
        QCOMPARE(QColor(img.pixel(2, 0)), QColor(Qt::red));
        QCOMPARE(QColor(img.pixel(3, 0)), QColor(Qt::green));
    }

    void emptyDeviceAndDefaultColours()
    {
        std::unique_ptr<IODev> dev(device(QStringLiteral("none"), 0));
        // Built without a config, so the bar falls back to its own default colours.
        IODevViewerItem bar(dev.get());
        QCOMPARE(bar.config().initValueColor, QColor(Qt::white));
        QCOMPARE(bar.config().pageValueColor, QColor(Qt::darkRed));
        QCOMPARE(bar.config().sharedValueColor, QColor(Qt::yellow));
        const QImage img = paint(bar, 100, 4);
        QCOMPARE(QColor(img.pixel(0, 0)), QColor(Qt::white));
        QCOMPARE(QColor(img.pixel(99, 3)), QColor(Qt::white));
        QVERIFY(bar.tipText(0).isEmpty());
        QSignalSpy spy(&bar, &IODevViewerItem::srcRefRequest);
        // The click lies inside the bar, yet no word is under it, so no signal may be sent.
        QTest::mouseDClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 2));
        QCOMPARE(spy.count(), 0);
    }

    void tips()
    {
        std::unique_ptr<IODev> dev(device(QStringLiteral("ram"), 32));
        QVERIFY(dev->setValue(16, 0x2A005, nullptr, false));
        IODevViewerItem bar(dev.get(), colours);
        // 320 pixels for 32 words make 10 pixels a word: x 315 is word 31 (0x1F) and x 160 is word
        // 16 (0x10). A word without a value shows the init value with a different wording.
        bar.resize(320, 10);
        QCOMPARE(bar.tipText(315), QStringLiteral("Address: 0x1F, Init value: 0x0"));
        QCOMPARE(bar.tipText(160), QStringLiteral("Address: 0x10, Value 0x2A005"));
        QVERIFY(bar.tipText(320).isEmpty());
        // Without mouse tracking Qt delivers move events only while a button is held down.
        QVERIFY(bar.hasMouseTracking());
    }

    void doubleClickAsksForTheSource()
    {
        std::unique_ptr<IODev> dev(device(QStringLiteral("ram"), 4));
        SrcReference ref{1, 7, 9};
        QVERIFY(dev->setValue(1, 3, &ref, false));
        IODevViewerItem bar(dev.get(), colours);
        // Each of the four words is 10 pixels wide, so x 5 hits word 0 and x 15 hits word 1.
        bar.resize(40, 10);
        QSignalSpy spy(&bar, &IODevViewerItem::srcRefRequest);
        QTest::mouseDClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 2)); // word 0: no source
        QCOMPARE(spy.count(), 0);
        QTest::mouseDClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(15, 2));
        QCOMPARE(spy.count(), 1);
        // The signal must carry the very pointer given to setValue(), not one to a copy.
        QCOMPARE(spy.at(0).at(0).value<SrcReference*>(), &ref);
    }

    void rowsOfTheView()
    {
        nsModAsmFe::IODevList list;
        IODev* ram = device(QStringLiteral("ram"), 16);
        QVERIFY(ram->setValue(0, 1, nullptr, false));
        // The same word is written twice, once as page and once as shared. The summary below
        // counts both writes, 2 in total and 1 shared, although one word is occupied.
        QVERIFY(ram->setValue(0, 2, nullptr, true));
        list.append(ram);
        list.append(device(QStringLiteral("rom"), 8));
        IODevViewerList view;
        // The view has its own default colours, different from those of a bar built alone, and
        // hands them to its rows.
        QCOMPARE(view.config().initValueColor, QColor(QStringLiteral("#808000")));
        QCOMPARE(view.config().pageValueColor, QColor(Qt::black));
        QCOMPARE(view.config().sharedValueColor, QColor(QStringLiteral("#800000")));
        view.setupView(&list);
        QCOMPARE(view.rowCount(), 2);
        QCOMPARE(view.row(0).nameLabel->text(), QStringLiteral("ram"));
        QCOMPARE(view.row(1).nameLabel->text(), QStringLiteral("rom"));
        QCOMPARE(view.row(0).viewerItem->device(), ram);
        QCOMPARE(view.row(0).viewerItem->config().sharedValueColor, QColor(QStringLiteral("#800000")));
        QStringList summary;
        // The expected list fixes the texts as well as the order in which the labels are found as
        // children.
        for (QLabel* l : view.row(0).summary->findChildren<QLabel*>())
            summary << l->text();
        QCOMPARE(summary, (QStringList{"Size:", "16", "Instructions", "Summary instruction count:", "2",
                                       "Instructions", "Shared range instruction count:", "1", "Instructions"}));

        // The view may shrink below its size hint: it never holds the window above its smallest size.
        QCOMPARE(view.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(view.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QVERIFY2(view.minimumSizeHint().width() <= 200, qPrintable(QString::number(view.minimumSizeHint().width())));
        QVERIFY2(view.minimumSizeHint().height() <= 200, qPrintable(QString::number(view.minimumSizeHint().height())));

        QSignalSpy spy(&view, &IODevViewerList::srcRefRequest);
        SrcReference ref{0, 0, 0};
        // The view must forward the signal of a row's bar exactly once. Emitting it directly needs
        // no mouse position or stored reference.
        emit view.row(1).viewerItem->srcRefRequest(&ref);
        QCOMPARE(spy.count(), 1);

        IODevViewerItem* bar = view.row(0).viewerItem;
        // QPointer turns null when the bar is destroyed, which shows the deletion without touching
        // a dead object.
        QPointer<IODevViewerItem> guard(bar);
        view.clear();
        QCOMPARE(view.rowCount(), 0);
        QCOMPARE(bar->device(), nullptr); // lets go of the device at once
        // clear() leaves the bar alive until its deferred delete is handled. No event loop runs
        // here, so the event has to be delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        // The fixed part stays: legend and column titles.
        QVERIFY(view.widget()->findChildren<QLabel*>().size() >= 7);
    }

    void runFillsAndProjectPlacesTheView()
    {
        nsAsmFeTest::RunFixture f;
        nsAsmFeTest::StubBackend be;
        f.mod->registerPlugin(&be);
        f.run("#SET IODEV::ram::EN, TRUE\n#SET IODEV::ram::SIZE, 16\nNOP\n");
        QVERIFY(f.mod->isAssembled());
        IODevViewerList* view = f.mod->ioDevViewer();
        QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocationDockBottom, view));
        int devices = 0;
        // The devices are counted from the list itself, so the check does not depend on how many a
        // run creates.
        for (IODev* d = f.mod->ioDevList()->first(); d; d = d->next)
            ++devices;
        QVERIFY(devices > 0);
        QCOMPARE(view->rowCount(), devices);
        QCOMPARE(view->row(0).nameLabel->text(), f.mod->ioDevList()->first()->devName);
        // A failing run shows no rows.
        f.run("L: NOP\nL: NOP\n");
        // Label L is defined twice, which makes the run fail, and the rows of the run before must
        // be gone.
        QCOMPARE(view->rowCount(), 0);
        f.mod->prjClose();
        QVERIFY(!f.gui.hasWidget(ModGuiHookIf::eLocationDockBottom, view));
    }
};

// The bars are widgets, so the test needs a full QApplication.
QTEST_MAIN(TestAsmFeMapView)
#include "tst_asmfemapview.moc"
