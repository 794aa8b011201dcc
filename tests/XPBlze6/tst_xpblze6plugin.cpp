// The PicoBlaze 6 plug-in: life cycle, project keys, settings widget, stage 1 hand-over.
#include "XPBlze6Fixture.h"

#include "ModProcessor/ProcList.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6ConfigWidget.h"

#include "FakeServices.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QtTest>

using namespace nsXPBlze6Test;
using nsXPBlze6::XPBlze6;

class TstXPBlze6Plugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    void inProcessorList();
    void lifeCycle();
    void keysAndDefaults();
    void storedKeysRead();
    void clockKeyBounded_data();
    void clockKeyBounded();
    void widgetShowsAndFetches();
    void widgetRoundsClock();
    void stage1TakesRunLayout();
    void stage1RefusesLargePage();
};

void TstXPBlze6Plugin::inProcessorList()
{
    nsModProcessor::ProcList list;
    nsModProcessor::ProcPluginIf* p = list.interface(QStringLiteral("Xilinx PicoBlaze 6"));
    QVERIFY(p);
    QVERIFY(dynamic_cast<XPBlze6*>(p));
    QVERIFY(!list.interface(QStringLiteral("xilinx picoblaze 6")));
}

void TstXPBlze6Plugin::lifeCycle()
{
    XPBlze6 p;
    QVERIFY(!p.asmBe());
    QVERIFY(p.processorDefine().isEmpty());
    QVERIFY(!p.regNames() && !p.regBankNames());

    p.modInit();
    QVERIFY(p.asmBe());
    QVERIFY(p.actionsSim());
    QCOMPARE(p.processorDefine(), QStringLiteral("PROC::XPBLZE6"));
    QCOMPARE(p.regNames()->size(), 16);
    QCOMPARE(p.regBankNames()->size(), 2);
    // Only the simulator switch is enabled.
    const QList<QAction*> entries = p.menuActions(ModActionHookIf::eActionClassSimulator);
    QCOMPARE(entries.size(), 15);
    for (QAction* a : entries)
        if (!a->isSeparator())
            QCOMPARE(a->isEnabled(), a->data().toInt() == 0);
    QVERIFY(p.toolBarActions(ModActionHookIf::eActionClassSimulator) == entries);
    QVERIFY(p.menuActions(ModActionHookIf::eActionClassAssembler).isEmpty());
    QVERIFY(p.toolBarActions(ModActionHookIf::eActionClassFile).isEmpty());

    FakeMsg msg;
    FakeAsmFe fe;
    p.ModMsgPluginIf::hook = &msg;
    p.ModAsmFePluginIfBackend::hook = &fe;
    p.modInitIntermod();
    QCOMPARE(static_cast<ModMsgPluginIf*>(p.asmBe())->hook, &msg);
    QCOMPARE(static_cast<ModAsmFePluginIfInterMod*>(p.asmBe())->hook, &fe);
    p.modExitIntermod();
    QVERIFY(!static_cast<ModMsgPluginIf*>(p.asmBe())->hook);
    QVERIFY(!static_cast<ModAsmFePluginIfInterMod*>(p.asmBe())->hook);
    p.modExit();
    QVERIFY(!p.asmBe());
    QVERIFY(p.processorDefine().isEmpty());

    // A second activation gets a group of its own.
    p.modInit();
    QVERIFY(p.actionsSim());
    QVERIFY(p.asmBe());
}

void TstXPBlze6Plugin::keysAndDefaults()
{
    XPBlze6 p;
    FakePrj prj;
    p.ModPrjPluginIfInterMod::hook = &prj;
    p.rdCfg();
    QCOMPARE(p.scrpdSize, 64);
    QCOMPARE(p.intVectorAddr, 1023);
    QCOMPARE(p.clkFreq, 80000000.0);
    QCOMPARE(p.pageSize, 1024);
    p.wrCfg();
    QCOMPARE(prj.value(QStringLiteral("XPBlze6/scrpdSize"), -1), 64);
    QCOMPARE(prj.value(QStringLiteral("XPBlze6/intVectorAddr"), -1), 1023);
    QCOMPARE(prj.value(QStringLiteral("XPBlze6/clkFreq"), -1), 80000000);
    QCOMPARE(prj.value(QStringLiteral("XPBlze6/memMap/pageSize"), -1), 1024);
}

void TstXPBlze6Plugin::storedKeysRead()
{
    XPBlze6 p;
    FakePrj prj;
    prj.setValue(QStringLiteral("XPBlze6/scrpdSize"), 256);
    prj.setValue(QStringLiteral("XPBlze6/intVectorAddr"), 0x1F);
    prj.setValue(QStringLiteral("XPBlze6/clkFreq"), 33333333);
    prj.setValue(QStringLiteral("XPBlze6/memMap/pageSize"), 2048);
    p.ModPrjPluginIfInterMod::hook = &prj;
    p.scrpdIODev = QStringLiteral("IODEV::x");
    p.pageCount = 3;
    p.rdCfg();
    QCOMPARE(p.scrpdSize, 256);
    QCOMPARE(p.intVectorAddr, 0x1F);
    QCOMPARE(p.clkFreq, 33333333.0);
    QCOMPARE(p.pageSize, 2048);
    // Not project settings.
    QCOMPARE(p.pageCount, 3);
    QCOMPARE(p.scrpdIODev, QStringLiteral("IODEV::x"));
}

void TstXPBlze6Plugin::clockKeyBounded_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("key");
    QTest::newRow("fraction truncated") << 12345678.9 << 12345678;
    QTest::newRow("largest") << 2147480000.0 << 2147480000;
    QTest::newRow("above the key") << 2147483648.0 << 2147480000;
    QTest::newRow("10 GHz") << 1e10 << 2147480000;
    QTest::newRow("negative") << -5.0 << 0;
}

void TstXPBlze6Plugin::clockKeyBounded()
{
    QFETCH(double, hz);
    QFETCH(int, key);
    XPBlze6 p;
    FakePrj prj;
    p.ModPrjPluginIfInterMod::hook = &prj;
    p.clkFreq = hz;
    p.wrCfg();
    QCOMPARE(prj.value(QStringLiteral("XPBlze6/clkFreq"), -1), key);
}

void TstXPBlze6Plugin::widgetShowsAndFetches()
{
    XPBlze6 p;
    nsModProcessor::ProcConfigPluginIf* w = p.configWidget();
    QVERIFY(w);
    QCOMPARE(p.configWidget(), w);
    QCOMPARE(w->widgetHelpRef(), QStringLiteral("pageId://configPageXPBlze6Processor"));
    auto* widget = dynamic_cast<nsXPBlze6::XPBlze6ConfigWidget*>(w);
    QVERIFY(widget && w->widget() == widget);
    const QList<QGroupBox*> groups = widget->findChildren<QGroupBox*>();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[0]->title(), QStringLiteral("Processor core"));
    QCOMPARE(groups[1]->title(), QStringLiteral("Instruction memory"));
    QCOMPARE(groups[0]->objectName(), QStringLiteral("configWidget"));
    QCOMPARE(widget->scrpdSizeBox()->count(), 3);
    QCOMPARE(widget->intVectorBox()->maximum(), 4095);
    QCOMPARE(widget->pageSizeBox()->maximum(), 4096);
    QCOMPARE(widget->clkFreqBox()->maximum(), 2147.48);
    // A new widget shows the defaults.
    QCOMPARE(widget->clkFreqBox()->text(), QLocale().toString(80.0, 'f', 2));

    p.scrpdSize = 100; // not a size the selector offers
    p.intVectorAddr = 0x20;
    p.clkFreq = 50000000.0;
    p.pageSize = 512;
    p.scrpdIODev = QStringLiteral("IODEV::keep");
    p.configWidgetSetConfig();
    QCOMPARE(widget->scrpdSizeBox()->currentText(), QStringLiteral("64"));
    QCOMPARE(widget->intVectorBox()->value(), 0x20);
    QCOMPARE(widget->clkFreqBox()->value(), 50.0);
    QCOMPARE(widget->pageSizeBox()->value(), 512);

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
    w->setDefaultConfig();
    p.configWidgetFetchConfig();
    QCOMPARE(p.scrpdSize, 64);
    QCOMPARE(p.intVectorAddr, 1023);
    QCOMPARE(p.clkFreq, 80000000.0);
    QCOMPARE(p.pageSize, 1024);

    QVERIFY(p.configWidgetCloseRequest());
    QPointer<QWidget> guard(widget);
    p.configWidgetClose();
    QVERIFY(guard.isNull());
    // Without a widget nothing changes.
    p.configWidgetFetchConfig();
    QCOMPARE(p.pageSize, 1024);
}

void TstXPBlze6Plugin::widgetRoundsClock()
{
    XPBlze6 p;
    FakePrj prj;
    p.ModPrjPluginIfInterMod::hook = &prj;
    prj.setValue(QStringLiteral("XPBlze6/clkFreq"), 33333333);
    p.rdCfg();
    auto* widget = static_cast<nsXPBlze6::XPBlze6ConfigWidget*>(p.configWidget());
    p.configWidgetSetConfig();
    QCOMPARE(widget->clkFreqBox()->value(), 33.33);
    // Applied unchanged: written back rounded to 10 kHz, never one Hz below.
    p.configWidgetFetchConfig();
    p.wrCfg();
    QCOMPARE(prj.value(QStringLiteral("XPBlze6/clkFreq"), -1), 33330000);
    for (double mhz : {0.07, 12.34, 99.99, 2147.48}) {
        widget->clkFreqBox()->setValue(mhz);
        p.configWidgetFetchConfig();
        p.wrCfg();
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
    f.fe.pageSize = 512;
    f.fe.pageCount = 2;
    f.add(nsModAsmFe::Opcode::LOAD, QStringLiteral("s0"), QStringLiteral("1"), 0);
    f.add(nsModAsmFe::Opcode::RETI, QStringLiteral("ENABLE"), QString(), 511, 0);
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
    f.fe.pageSize = 8192;
    f.fe.pageCount = 1;
    f.add(nsModAsmFe::Opcode::LOAD, QStringLiteral("s0"), QStringLiteral("1"), 0);
    QVERIFY(!p.assembleStage1());
    QCOMPARE(f.ids(), QStringList{QStringLiteral("errIvldPageSize")});
    QCOMPARE(f.msg.entries[0].text, QStringLiteral("Instruction memory page size must not exceed 4096: 8192"));
    // The project keeps its page size.
    QCOMPARE(p.pageSize, 1024);
    QCOMPARE(f.fe.opcodes.first()->codeWord, 0u);

    // No back end (not active): stage 1 fails quietly.
    XPBlze6 idle;
    idle.ModAsmFePluginIfBackend::hook = &f.fe;
    QVERIFY(!idle.assembleStage1());
    QVERIFY(!idle.assembleStage2());
}

QTEST_MAIN(TstXPBlze6Plugin)
#include "tst_xpblze6plugin.moc"
