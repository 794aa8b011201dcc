// Port traffic of a run on the three processors: the device views are
// brought up to date when the run pauses and stops, not at every access.

#include "LMico8v3x/Mico8SimFixture.h"
#include "XPBlze3/XPBlze3SimFixture.h"
#include "XPBlze6SimFixture.h"

#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtMemArray.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOMem.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Sim.h"

#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{

// Four rounds of reads over a 256-word memory device at ports 0x00 to 0xFF.
const QString memReadsPb = QStringLiteral("start: LOAD s0, 0x00\n"
                                          "round: LOAD s1, 0x00\n"
                                          "loop:  RDPRT s3, (s1)\n"
                                          "       ADD s1, 0x01\n"
                                          "       JUMP NZ, loop\n"
                                          "       ADD s0, 0x01\n"
                                          "       COMP s0, 0x04\n"
                                          "       JUMP NZ, round\n"
                                          "done:  JUMP done");
const int memReadsPbDone = 8;

const QByteArray memReadsMico8 = "#SET IODEV::mem::EN, TRUE\n"
                                 "#SET IODEV::mem::SIMEN, TRUE\n"
                                 "#SET IODEV::mem::TYPE, MEM\n"
                                 "#SET IODEV::mem::SIZE, 256\n"
                                 "#SET IODEV::mem::BASEADDR, 0\n"
                                 "isr:   RETI\n"
                                 "start: LOAD r0, 0\n"
                                 "round: LOAD r1, 0\n"
                                 "loop:  RDPRT r3, (r1)\n"
                                 "       ADD r1, 1\n"
                                 "       JUMP NZ, loop\n"
                                 "       ADD r0, 1\n"
                                 "       COMP r0, 4\n"
                                 "       JUMP NZ, round\n"
                                 "done:  JUMP done\n";
const int memReadsMico8Done = 14;

/// A simulator of one of the processors, run through the same few operations.
struct Processor {
    std::function<nsProc::ProcSimIO*()> panel;
    std::function<void()> run;
    std::function<int()> reg3;
    std::shared_ptr<void> keep;
};

template <class F>
Processor pblaze(const QString& program, int breakpoint)
{
    auto f = std::make_shared<F>(QStringList{program});
    f->addDevice(QStringLiteral("IODEV::MEM"), nsModAsmFe::IODev::devTypeMem, 0x00, 256);
    f->editor.setBreakpoints(f->path(0), {breakpoint});
    Processor p;
    if (!f->init())
        return p;
    p.panel = [f] { return f->sim.portView(); };
    p.run = [f] { f->sim.simRun(); };
    p.reg3 = [f] { return f->sim.coreView()->regValue(0, 3); };
    p.keep = f;
    return p;
}

Processor mico8(const QByteArray& program, int breakpoint)
{
    auto f = std::make_shared<nsMico8SimTest::Mico8Sim>();
    Processor p;
    if (!f->start(program))
        return p;
    f->simEditor.marks[f->mainPath()] = {breakpoint};
    f->sim()->setBreakpoints();
    p.panel = [f] { return f->sim()->ioPanel(); };
    p.run = [f] { f->sim()->simRun(); };
    p.reg3 = [f] { return f->sim()->core()->registers()->valueField(3)->value(); };
    p.keep = f;
    return p;
}

} // namespace

class TestProcSimIORun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    void memReadsLeaveTheView_data();
    void memReadsLeaveTheView();
};

void TestProcSimIORun::memReadsLeaveTheView_data()
{
    QTest::addColumn<QString>("processor");
    QTest::newRow("PicoBlaze 6") << "pblaze6";
    QTest::newRow("PicoBlaze 3") << "pblaze3";
    QTest::newRow("Mico8") << "mico8";
}

void TestProcSimIORun::memReadsLeaveTheView()
{
    // A run reading a memory device at changing addresses: the cell table,
    // shown, scrolls to the last access at the stop, not with every read.
    QFETCH(QString, processor);
    Processor p = processor == QLatin1String("pblaze6")   ? pblaze<SimFixture>(memReadsPb, memReadsPbDone)
                  : processor == QLatin1String("pblaze3") ? pblaze<Sim3Fixture>(memReadsPb, memReadsPbDone)
                                                          : mico8(memReadsMico8, memReadsMico8Done);
    QVERIFY(p.panel);
    nsProc::ProcSimIO* panel = p.panel();
    QCOMPARE(panel->ioPlugins().size(), 1);
    auto* mem = dynamic_cast<nsProc::ProcSimIOMem*>(panel->ioPlugins().at(0));
    QVERIFY(mem);
    auto* cells = mem->cells();
    QVERIFY(cells->initValue(std::vector<unsigned>(256, 0x5A).data(), 256));
    panel->resize(400, 300);
    panel->show();
    QTest::mouseClick(mem->expandButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QVERIFY(cells->isVisible());
    QSignalSpy scrolled(cells->verticalScrollBar(), &QScrollBar::valueChanged);
    // Counts the turns of the event loop the run lets happen: how many a run
    // of a thousand reads makes depends on the machine's speed.
    int turns = 0;
    QTimer turn;
    connect(&turn, &QTimer::timeout, this, [&turns] { ++turns; });
    turn.start(0);

    p.run();
    turn.stop();
    QCOMPARE(p.reg3(), 0x5A);
    // The table scrolls when the run pauses for events and at the stop: at
    // most once a turn, and once more.
    QVERIFY2(scrolled.count() <= turns + 1,
             qPrintable(QStringLiteral("%1 scrolls, %2 turns").arg(scrolled.count()).arg(turns)));
    QCOMPARE(mem->accessLabel()->text(), QStringLiteral("rdFrom"));
    QCOMPARE(cells->markedRow(), processor == QLatin1String("pblaze6") ? 255 : -1);
    QVERIFY(cells->visualItemRect(cells->item(255, 0)).intersects(cells->viewport()->rect()));
}

QTEST_MAIN(TestProcSimIORun)
#include "tst_procsimiorun.moc"
