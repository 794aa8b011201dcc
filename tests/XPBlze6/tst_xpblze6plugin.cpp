// The PicoBlaze 6 plug-in: settings widget, stage 1 hand-over (what it shares
// with the PicoBlaze 3 plug-in is in tst_xpblzeplugins.cpp).
#include "XPBlze6Fixture.h"

#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6ConfigWidget.h"

#include "FakeServices.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QtTest>

using namespace nsXPBlze6Test;
using nsXPBlze6::XPBlze6;

class TstXPBlze6Plugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    void widgetShowsAndFetches();
    void widgetRoundsClock();
    void stage1TakesRunLayout();
    void stage1RefusesLargePage();
};

void TstXPBlze6Plugin::widgetShowsAndFetches()
{
    XPBlze6 p;
    nsModProcessor::ProcConfigPluginIf* w = p.configWidget();
    auto* widget = dynamic_cast<nsXPBlze6::XPBlze6ConfigWidget*>(w);
    QVERIFY(widget && w->widget() == widget);
    QCOMPARE(widget->scrpdSizeBox()->count(), 3);
    QCOMPARE(widget->intVectorBox()->maximum(), 4095);
    QCOMPARE(widget->pageSizeBox()->maximum(), 4096);
    // The box works in MHz with two decimals. Its maximum is 2147480000 Hz, which still fits a
    // 32-bit int; one step more, 2147.49, would not.
    QCOMPARE(widget->clkFreqBox()->maximum(), 2147.48);
    // A new widget shows the defaults.
    QCOMPARE(widget->clkFreqBox()->text(), QLocale().toString(80.0, 'f', 2));

    p.scrpdSize = 100; // not a size the selector offers
    p.intVectorAddr = 0x20;
    p.clkFreq = 50000000.0;
    p.pageSize = 512;
    // This setting has to come through the fetches below unchanged.
    p.scrpdIODev = QStringLiteral("IODEV::keep");
    p.configWidgetSetConfig();
    // A size missing from the selector falls back to 64.
    QCOMPARE(widget->scrpdSizeBox()->currentText(), QStringLiteral("64"));
    QCOMPARE(widget->intVectorBox()->value(), 0x20);
    QCOMPARE(widget->clkFreqBox()->value(), 50.0);
    QCOMPARE(widget->pageSizeBox()->value(), 512);

    // Index 2 selects 256, as the fetch below confirms.
    widget->scrpdSizeBox()->setCurrentIndex(2);
    widget->intVectorBox()->setValue(0x3FF);
    widget->pageSizeBox()->setValue(4096);
    p.configWidgetFetchConfig();
    QCOMPARE(p.scrpdSize, 256);
    QCOMPARE(p.intVectorAddr, 0x3FF);
    QCOMPARE(p.clkFreq, 50000000.0);
    QCOMPARE(p.pageSize, 4096);
    QCOMPARE(p.scrpdIODev, QStringLiteral("IODEV::keep"));

    widget->scrpdSizeBox()->setCurrentIndex(1);
    p.configWidgetFetchConfig();
    QCOMPARE(p.scrpdSize, 128);
    // The defaults go into the widget first and reach the plug-in's fields with the fetch that
    // follows.
    w->setDefaultConfig();
    p.configWidgetFetchConfig();
    QCOMPARE(p.scrpdSize, 64);
    QCOMPARE(p.intVectorAddr, 1023);
    QCOMPARE(p.clkFreq, 80000000.0);
    QCOMPARE(p.pageSize, 1024);
}

void TstXPBlze6Plugin::widgetRoundsClock()
{
    XPBlze6 p;
    FakePrj prj;
    // The base class has to be named because the plug-in inherits a hook from several interfaces.
    // It must be set before rdCfg, which reads the project through it.
    p.ModPrjPluginIfInterMod::hook = &prj;
    prj.setValue(QStringLiteral("XPBlze6/clkFreq"), 33333333);
    p.rdCfg();
    auto* widget = static_cast<nsXPBlze6::XPBlze6ConfigWidget*>(p.configWidget());
    p.configWidgetSetConfig();
    QCOMPARE(widget->clkFreqBox()->value(), 33.33);
    // Applied unchanged: written back rounded to 10 kHz, never one Hz below.
    p.configWidgetFetchConfig();
    p.wrCfg();
    // The default of -1 makes a missing key fail the comparison.
    QCOMPARE(prj.value(QStringLiteral("XPBlze6/clkFreq"), -1), 33330000);
    for (double mhz : {0.07, 12.34, 99.99, 2147.48}) {
        widget->clkFreqBox()->setValue(mhz);
        p.configWidgetFetchConfig();
        p.wrCfg();
        // The expected value is rounded to whole steps of 10 kHz and then multiplied as an
        // integer: 12.34 gives 1234 and then 12340000.
        QCOMPARE(prj.value(QStringLiteral("XPBlze6/clkFreq"), -1), qRound(mhz * 100) * 10000);
    }
}

void TstXPBlze6Plugin::stage1TakesRunLayout()
{
    XPBlze6 p;
    BeFixture f; // supplies the stand-in front end and records messages
    p.modInit();
    p.ModMsgPluginIf::hook = &f.msg;
    p.ModAsmFePluginIfBackend::hook = &f.fe;
    p.modInitIntermod();
    // The layout is set to differ from the plug-in's default of 1024, so the checks after stage 1
    // prove that it was taken over.
    f.fe.pageSize = 512;
    f.fe.pageCount = 2;
    f.add(nsModAsmFe::Opcode::LOAD, QStringLiteral("s0"), QStringLiteral("1"), 0);
    f.add(nsModAsmFe::Opcode::RETI, QStringLiteral("ENABLE"), QString(), 511, 0);
    // 511 is the last address of a 512-word page, where the RETI above was placed.
    p.intVectorAddr = 511;
    QVERIFY2(p.assembleStage1(), qPrintable(f.msg.errors().join(QLatin1Char('|'))));
    QCOMPARE(p.pageSize, 512);
    QCOMPARE(p.pageCount, 2);
    QCOMPARE(p.beConfig(), 512);
    QCOMPARE(f.fe.opcodes.first()->codeWord, 0x01001u);
    QVERIFY(p.assembleStage2());
    p.setAssembled(true);
    p.modExitIntermod();
    p.modExit();
}

void TstXPBlze6Plugin::stage1RefusesLargePage()
{
    XPBlze6 p;
    BeFixture f;
    p.modInit();
    p.ModMsgPluginIf::hook = &f.msg;
    p.ModAsmFePluginIfBackend::hook = &f.fe;
    p.modInitIntermod();
    // Twice the limit of 4096, which is the range of a 12-bit address.
    f.fe.pageSize = 8192;
    f.fe.pageCount = 1;
    f.add(nsModAsmFe::Opcode::LOAD, QStringLiteral("s0"), QStringLiteral("1"), 0);
    QVERIFY(!p.assembleStage1());
    QCOMPARE(f.ids(), QStringList{QStringLiteral("errIvldPageSize")});
    QCOMPARE(f.msg.entries[0].text, QStringLiteral("Instruction memory page size must not exceed 4096: 8192"));
    // The project keeps its page size.
    QCOMPARE(p.pageSize, 1024);
    // The refusal comes before encoding: LOAD s0, 1 would otherwise have left 0x01001 here.
    QCOMPARE(f.fe.opcodes.first()->codeWord, 0u);
}

// The widgets need a full GUI application, unlike the encoder tests.
QTEST_MAIN(TstXPBlze6Plugin)
#include "tst_xpblze6plugin.moc"
