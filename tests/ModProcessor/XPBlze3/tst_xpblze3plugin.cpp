// The PicoBlaze 3 plug-in: settings widget, stage 1 hand-over (what it shares
// with the PicoBlaze 6 plug-in is in tst_xpblzeplugins.cpp).
#include "XPBlze3Fixture.h"

#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3ConfigWidget.h"

#include "FakeServices.h"
#include "TestSupport.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

using namespace nsXPBlze3Test;
using nsXPBlze3::XPBlze3;

class TstXPBlze3Plugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    void widgetShowsAndFetches();
    void stage1TakesRunLayout();
};

void TstXPBlze3Plugin::widgetShowsAndFetches()
{
    XPBlze3 p;
    nsModProcessor::ProcConfigPluginIf* w = p.configWidget();
    auto* widget = dynamic_cast<nsXPBlze3::XPBlze3ConfigWidget*>(w);
    QVERIFY(widget && w->widget() == widget);
    QStringList labels;
    for (QLabel* l : widget->findChildren<QLabel*>())
        labels << l->text();
    QCOMPARE(labels, (QStringList{"Clock frequency:", "MHz", "Instruction memory page size:", "kB"}));
    // Two inputs only.
    QCOMPARE(widget->findChildren<QAbstractSpinBox*>().size(), 2);
    QCOMPARE(widget->pageSizeBox()->minimum(), 0);
    QCOMPARE(widget->pageSizeBox()->maximum(), 4096);
    QCOMPARE(widget->clkFreqBox()->decimals(), 2);
    // 2147.48 MHz is 2147480000 Hz, the last step of two decimals that stays below 2^31.
    QCOMPARE(widget->clkFreqBox()->maximum(), 2147.48);
    // A new widget shows the defaults.
    QCOMPARE(widget->clkFreqBox()->value(), 80.0);
    QCOMPARE(widget->pageSizeBox()->value(), 1024);

    p.clkFreq = 50000000.0;
    p.pageSize = 512;
    p.scrpdIODev = QStringLiteral("IODEV::keep");
    p.configWidgetSetConfig();
    QCOMPARE(widget->clkFreqBox()->value(), 50.0);
    QCOMPARE(widget->pageSizeBox()->value(), 512);

    widget->clkFreqBox()->setValue(33.33);
    widget->pageSizeBox()->setValue(4096);
    // The widget works in MHz and the plug-in in Hz: 33.33 becomes 33330000. Settings without an
    // input, such as the device name, must survive the fetch.
    p.configWidgetFetchConfig();
    QCOMPARE(p.clkFreq, 33330000.0);
    QCOMPARE(p.pageSize, 4096);
    QCOMPARE(p.scrpdIODev, QStringLiteral("IODEV::keep"));
    QCOMPARE(p.intVectorAddr, 1023);
    QCOMPARE(p.scrpdSize, 64);

    w->setDefaultConfig();
    p.configWidgetFetchConfig();
    QCOMPARE(p.clkFreq, 80000000.0);
    QCOMPARE(p.pageSize, 1024);
}

void TstXPBlze3Plugin::stage1TakesRunLayout()
{
    XPBlze3 p;
    XPBlze3Fixture f; // the stand-in front end and the recording message service
    p.modInit();
    // Both interfaces have a member named hook, so each has to be named with its class. The hooks
    // are set before modInitIntermod().
    p.ModMsgPluginIf::hook = &f.msg;
    p.ModAsmFePluginIfBackend::hook = &f.fe;
    p.modInitIntermod();
    f.add("LOAD", "s0", "1", 1, 0, 0, 0);
    f.add("RETI", "ENABLE", "", 1, 1023, 1023, 1);
    p.pageSize = 2048;
    p.pageCount = 4;
    QVERIFY2(p.assembleStage1(), qPrintable(f.messages().join('|')));
    // The stand-in's run: 1024 words, one page.
    QCOMPARE(p.pageSize, 1024);
    QCOMPARE(p.pageCount, 1);
    QCOMPARE(p.beConfig(), 1024);
    QCOMPARE(f.fe.opcodes.first()->codeWord, 0x00001u);
    QVERIFY(p.assembleStage2());
    p.setAssembled(true);
    p.modExitIntermod();
    p.modExit();
}

QTEST_MAIN(TstXPBlze3Plugin)
#include "tst_xpblze3plugin.moc"
