// The PicoBlaze 3 plug-in: processor list, life cycle, project keys, settings
// widget, stage 1 hand-over.
#include "XPBlze3Fixture.h"

#include "ModProcessor/ProcList.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3ConfigWidget.h"

#include "FakeServices.h"
#include "TestSupport.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QtTest>

using namespace nsXPBlze3Test;
using nsXPBlze3::XPBlze3;

namespace
{

/// A project service that remembers which keys were read and written, in order.
class KeyPrj : public FakePrj
{
public:
    int value(QString k, int d) override
    {
        read << k;
        return FakePrj::value(k, d);
    }
    void setValue(QString k, int v) override
    {
        written << k;
        FakePrj::setValue(k, v);
    }
    using FakePrj::setValue;
    using FakePrj::value;

    QStringList read;
    QStringList written;
};

} // namespace

class TstXPBlze3Plugin : public QObject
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
    void stage1TakesRunLayout();
};

void TstXPBlze3Plugin::inProcessorList()
{
    nsModProcessor::ProcList list;
    nsModProcessor::ProcPluginIf* p = list.interface(QStringLiteral("Xilinx PicoBlaze 3"));
    QVERIFY(p);
    QVERIFY(dynamic_cast<XPBlze3*>(p));
    QVERIFY(!list.interface(QStringLiteral("xilinx picoblaze 3")));
}

void TstXPBlze3Plugin::lifeCycle()
{
    XPBlze3 p;
    QCOMPARE(p.processorName(), QStringLiteral("Xilinx PicoBlaze 3"));
    QVERIFY(!p.asmBe());
    QVERIFY(p.processorDefine().isEmpty());
    QVERIFY(!p.regNames() && !p.regBankNames());

    p.modInit();
    QVERIFY(p.asmBe());
    QVERIFY(p.actionsSim());
    QCOMPARE(p.processorDefine(), QStringLiteral("PROC::XPBLZE3"));
    QCOMPARE(p.regNames()->size(), 16);
    QVERIFY(!p.regBankNames());
    // Only the simulator switch is enabled.
    const QList<QAction*> entries = p.menuActions(ModActionHookIf::eActionClassSimulator);
    QVERIFY(!entries.isEmpty());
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
    QVERIFY(!p.regNames() && !p.regBankNames());
}

void TstXPBlze3Plugin::keysAndDefaults()
{
    XPBlze3 p;
    KeyPrj prj;
    // PicoBlaze 6 keys of the same project are neither read nor touched.
    prj.tree.setValue(QStringLiteral("XPBlze6/intVectorAddr"), 16);
    prj.tree.setValue(QStringLiteral("XPBlze6/scrpdSize"), 256);
    p.ModPrjPluginIfInterMod::hook = &prj;
    p.rdCfg();
    QCOMPARE(prj.read, (QStringList{"XPBlze3/clkFreq", "XPBlze3/memMap/pageSize"}));
    QCOMPARE(p.clkFreq, 80000000.0);
    QCOMPARE(p.pageSize, 1024);
    QCOMPARE(p.intVectorAddr, 1023);
    QCOMPARE(p.scrpdSize, 64);
    p.wrCfg();
    QCOMPARE(prj.written, (QStringList{"XPBlze3/clkFreq", "XPBlze3/memMap/pageSize"}));
    QCOMPARE(prj.FakePrj::value(QStringLiteral("XPBlze3/clkFreq"), -1), 80000000);
    QCOMPARE(prj.FakePrj::value(QStringLiteral("XPBlze3/memMap/pageSize"), -1), 1024);
    QCOMPARE(prj.FakePrj::value(QStringLiteral("XPBlze6/intVectorAddr"), -1), 16);
    QCOMPARE(prj.FakePrj::value(QStringLiteral("XPBlze6/scrpdSize"), -1), 256);
}

void TstXPBlze3Plugin::storedKeysRead()
{
    XPBlze3 p;
    FakePrj prj;
    prj.setValue(QStringLiteral("XPBlze3/clkFreq"), 33333333);
    prj.setValue(QStringLiteral("XPBlze3/memMap/pageSize"), 2048);
    p.ModPrjPluginIfInterMod::hook = &prj;
    p.scrpdIODev = QStringLiteral("IODEV::x");
    p.pageCount = 3;
    p.rdCfg();
    QCOMPARE(p.clkFreq, 33333333.0);
    QCOMPARE(p.pageSize, 2048);
    // Not project settings.
    QCOMPARE(p.pageCount, 3);
    QCOMPARE(p.scrpdIODev, QStringLiteral("IODEV::x"));
}

void TstXPBlze3Plugin::clockKeyBounded_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("key");
    QTest::newRow("fraction truncated") << 12345678.9 << 12345678;
    QTest::newRow("largest") << 2147480000.0 << 2147480000;
    QTest::newRow("above the key") << 2147483648.0 << 2147480000;
    QTest::newRow("10 GHz") << 1e10 << 2147480000;
    QTest::newRow("negative") << -5.0 << 0;
}

void TstXPBlze3Plugin::clockKeyBounded()
{
    QFETCH(double, hz);
    QFETCH(int, key);
    XPBlze3 p;
    FakePrj prj;
    p.ModPrjPluginIfInterMod::hook = &prj;
    p.clkFreq = hz;
    p.wrCfg();
    QCOMPARE(prj.value(QStringLiteral("XPBlze3/clkFreq"), -1), key);
}

void TstXPBlze3Plugin::widgetShowsAndFetches()
{
    XPBlze3 p;
    nsModProcessor::ProcConfigPluginIf* w = p.configWidget();
    QVERIFY(w);
    QCOMPARE(p.configWidget(), w);
    QCOMPARE(w->widgetHelpRef(), QStringLiteral("pageId://configPageXPBlze3Processor"));
    auto* widget = dynamic_cast<nsXPBlze3::XPBlze3ConfigWidget*>(w);
    QVERIFY(widget && w->widget() == widget);
    const QList<QGroupBox*> groups = widget->findChildren<QGroupBox*>();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[0]->title(), QStringLiteral("Processor core"));
    QCOMPARE(groups[1]->title(), QStringLiteral("Instruction memory"));
    QCOMPARE(groups[0]->objectName(), QStringLiteral("configWidget"));
    QCOMPARE(groups[1]->objectName(), QStringLiteral("configWidget"));
    QStringList labels;
    for (QLabel* l : widget->findChildren<QLabel*>())
        labels << l->text();
    QCOMPARE(labels, (QStringList{"Clock frequency:", "MHz", "Instruction memory page size:", "kB"}));
    // Two inputs only.
    QCOMPARE(widget->findChildren<QAbstractSpinBox*>().size(), 2);
    QCOMPARE(widget->pageSizeBox()->minimum(), 0);
    QCOMPARE(widget->pageSizeBox()->maximum(), 4096);
    QCOMPARE(widget->clkFreqBox()->decimals(), 2);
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

    QVERIFY(p.configWidgetCloseRequest());
    QPointer<QWidget> guard(widget);
    p.configWidgetClose();
    QVERIFY(guard.isNull());
    p.configWidgetFetchConfig();
    QCOMPARE(p.pageSize, 1024);
}

void TstXPBlze3Plugin::stage1TakesRunLayout()
{
    XPBlze3 p;
    XPBlze3Fixture f; // the stand-in front end and the recording message service
    p.modInit();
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

    // No back end (not active): both stages fail quietly.
    XPBlze3 idle;
    idle.ModAsmFePluginIfBackend::hook = &f.fe;
    QVERIFY(!idle.assembleStage1());
    QVERIFY(!idle.assembleStage2());
}

QTEST_MAIN(TstXPBlze3Plugin)
#include "tst_xpblze3plugin.moc"
