// The Mico8 processor plug-in: its settings widget, its project keys and its
// life cycle as the processor module drives it.
#include "../ProcTestServices.h"
#include "../StandInProcessor.h"

#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3x.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xAsmBe.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfigWidget.h"
#include "ModProcessor/ModProcessor.h"
#include "ModProcessor/ProcList.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QtTest>

using nsLMico8v3x::LMico8v3x;
using nsLMico8v3x::LMico8v3xConfig;
using nsLMico8v3x::LMico8v3xConfigWidget;

namespace
{

/// The widget's five fields, found by their object names.
struct Fields
{
    // The pointers belong to the widget's own fields, so this object must not be used after the
    // widget is gone. A name that is not found leaves a null pointer.
    explicit Fields(LMico8v3xConfigWidget* w)
        : regCount(w->findChild<QComboBox*>("regCount")), scrpdSize(w->findChild<QDoubleSpinBox*>("scrpdSize")),
          clkFreq(w->findChild<QDoubleSpinBox*>("clkFreq")), instrClkCnt(w->findChild<QSpinBox*>("instrClkCnt")),
          pageSize(w->findChild<QSpinBox*>("pageSize"))
    {
    }
    // Has to hold before shown() is called, since that dereferences all five pointers.
    bool complete() const { return regCount && scrpdSize && clkFreq && instrClkCnt && pageSize; }
    // Returns the texts in a fixed order: register count, scratch pad size, clock, clock cycles,
    // page size. Tests rely on these positions, for example at(2) for the clock.
    QStringList shown() const
    {
        return {regCount->currentText(), scrpdSize->text(), clkFreq->text(), instrClkCnt->text(), pageSize->text()};
    }

    QComboBox* regCount;
    QDoubleSpinBox* scrpdSize;
    QDoubleSpinBox* clkFreq;
    QSpinBox* instrClkCnt;
    QSpinBox* pageSize;
};

/// A project service that logs every integer key read or written.
class KeyLogPrj : public FakePrj
{
public:
    // The log records the default the caller passed, not the value returned. That is how
    // readKeys() can check the defaults themselves.
    int value(QString k, int d) override
    {
        log << "read " + k + "=" + QString::number(d);
        return FakePrj::value(k, d);
    }
    void setValue(QString k, int v) override
    {
        log << "write " + k + "=" + QString::number(v);
        FakePrj::setValue(k, v);
    }
    using FakePrj::setValue;
    using FakePrj::value;
    // Holds reads and writes in call order, so a test can check the sequence of the keys as well
    // as their values. Entries put straight into the tree do not show up here.
    QStringList log;
};

/// An assembler service that also logs the back ends' own registrations.
class BeLogAsmFe : public RecAsmFe
{
public:
    using RecAsmFe::registerPlugin;
    using RecAsmFe::unregisterPlugin;
    // Only this overload is logged here; the using declarations keep the base class's other
    // overloads visible. The log pointer has to be set before the first registration, because it
    // is dereferenced without a test.
    void registerPlugin(ModAsmFePluginIfInterMod* p) override
    {
        *log << "asmfe:register intermod";
        RecAsmFe::registerPlugin(p);
    }
    void unregisterPlugin(ModAsmFePluginIfInterMod* p) override
    {
        *log << "asmfe:unregister intermod";
        RecAsmFe::unregisterPlugin(p);
    }
};

// Projects store the processor under this name, so it has to match processorName() exactly, which
// backendForwarding() checks.
const QString nameMico = QStringLiteral("Lattice Mico8 v3.x");
const QString nameOther = QStringLiteral("Xilinx PicoBlaze 6");

} // namespace

// Tests the Mico8 plug-in from its settings page up to its life cycle under the processor module.
// Settings travel between three places: the widget's fields, the configuration values held by the
// plug-in and the integer keys of the project. The first tests cover the widget with a plain
// record, the next ones the plug-in with its widget and with a logging project service. The last
// two follow the back end, which exists only between modInit() and modExit(), and then a module
// that switches between two processors.
class TstLMico8v3xPlugin : public QObject
{
    Q_OBJECT

private slots:
    void widgetLayout();
    void widgetDefaults();
    void widgetToRecord_data();
    void widgetToRecord();
    void recordToWidgetAndBack_data();
    void recordToWidgetAndBack();
    void fieldBounds_data();
    void fieldBounds();
    void widgetThroughPlugin();
    void readKeys_data();
    void readKeys();
    void writeKeys();
    void backendForwarding();
    void switchAwayAndBack();
};

// Pins titles, labels and their order, and also the object names through which Fields finds the
// inputs.
void TstLMico8v3xPlugin::widgetLayout()
{
    LMico8v3xConfigWidget w;
    const QList<QGroupBox*> groups = w.findChildren<QGroupBox*>();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0)->title(), QStringLiteral("Processor core"));
    QCOMPARE(groups.at(1)->title(), QStringLiteral("Instruction memory"));
    for (QGroupBox* g : groups)
        QCOMPARE(g->objectName(), QStringLiteral("configWidget"));
    // Units are labels of their own rather than suffixes of the spin boxes, which is why the field
    // texts elsewhere are bare numbers.
    QStringList labels;
    for (QLabel* l : w.findChildren<QLabel*>())
        labels << l->text();
    QCOMPARE(labels, (QStringList{"Register count:", "Internal scratchpad size:", "Bytes", "Clock frequency:", "MHz",
                                  "Instruction clock cycle count:", "Clock cycles", "Instruction memory page size:",
                                  "kB"}));
    QCOMPARE(w.widget(), static_cast<QWidget*>(&w));
    QCOMPARE(w.widgetHelpRef(), QStringLiteral("pageId://configPageLMico8v3xProcessor"));
    Fields f(&w);
    QVERIFY(f.complete());
    // The number is stored as item data, index 0 for 16 registers and index 1 for 32. Other tests
    // select by these indexes.
    QCOMPARE(f.regCount->itemData(0).toInt(), 16);
    QCOMPARE(f.regCount->itemData(1).toInt(), 32);
}

// A new widget and setDefaultConfig() have to show the same values, so both are compared with one
// list.
void TstLMico8v3xPlugin::widgetDefaults()
{
    LMico8v3xConfigWidget w;
    Fields f(&w);
    const QStringList defaults{"32", "32.00", "80.00", "2", "1024"};
    QCOMPARE(f.shown(), defaults);
    // setDefaultConfig brings them back after edits.
    f.regCount->setCurrentIndex(0);
    // Each field is moved off its default, otherwise one that setDefaultConfig() forgot would go
    // unnoticed.
    f.scrpdSize->setValue(100);
    f.clkFreq->setValue(1);
    f.instrClkCnt->setValue(9);
    f.pageSize->setValue(0);
    w.setDefaultConfig();
    QCOMPARE(f.shown(), defaults);
    LMico8v3xConfig record;
    w.config(&record);
    QCOMPARE(record.regCount, 32);
    QCOMPARE(record.scrpdSize, 32);
    // The field shows MHz while the record holds Hz, so 80.00 becomes 80000000.
    QCOMPARE(record.clkFreq, 80000000.0);
    QCOMPARE(record.instrClkCnt, 2);
    QCOMPARE(record.pageSize, 1024);
}

void TstLMico8v3xPlugin::widgetToRecord_data()
{
    QTest::addColumn<int>("regIndex");
    QTest::addColumn<double>("scrpd");
    QTest::addColumn<double>("mhz");
    QTest::addColumn<int>("cycles");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("regCount");
    QTest::addColumn<int>("scrpdSize");
    QTest::addColumn<double>("clkFreq");

    QTest::newRow("12.5 MHz") << 1 << 32.0 << 12.5 << 2 << 1024 << 32 << 32 << 12500000.0;
    QTest::newRow("0.5 MHz") << 1 << 32.0 << 0.5 << 2 << 1024 << 32 << 32 << 500000.0;
    // The scratch pad field accepts decimals but the record holds whole bytes. The fraction is cut
    // off: 64.75 gives 64, where rounding would give 65.
    QTest::newRow("scratch pad 64.75") << 1 << 64.75 << 80.0 << 2 << 1024 << 32 << 64 << 80000000.0;
    // Uses the upper limits of three fields. 2147.48 MHz is 2147480000 Hz, just below the largest
    // 32-bit signed integer, 2147483647.
    QTest::newRow("16 registers") << 0 << 4096.0 << 2147.48 << 10000 << 0 << 16 << 4096 << 2147480000.0;
    QTest::newRow("33.33 MHz") << 1 << 32.0 << 33.33 << 0 << 4096 << 32 << 32 << 33330000.0;
}

void TstLMico8v3xPlugin::widgetToRecord()
{
    QFETCH(int, regIndex);
    QFETCH(double, scrpd);
    QFETCH(double, mhz);
    QFETCH(int, cycles);
    QFETCH(int, page);
    QFETCH(int, regCount);
    QFETCH(int, scrpdSize);
    QFETCH(double, clkFreq);

    LMico8v3xConfigWidget w;
    Fields f(&w);
    f.regCount->setCurrentIndex(regIndex);
    f.scrpdSize->setValue(scrpd);
    f.clkFreq->setValue(mhz);
    f.instrClkCnt->setValue(cycles);
    f.pageSize->setValue(page);

    LMico8v3xConfig record;
    // These three fields have no input in the widget. They get recognisable values so that
    // config() would be caught overwriting them.
    record.pageCount = 3;
    record.sharedHigh = false;
    record.scrpdIODev = QStringLiteral("IODEV::pad");
    w.config(&record);
    QCOMPARE(record.regCount, regCount);
    QCOMPARE(record.scrpdSize, scrpdSize);
    // For doubles QCOMPARE allows a tiny relative difference, which absorbs rounding errors from
    // the conversion of values such as 33.33 MHz.
    QCOMPARE(record.clkFreq, clkFreq);
    QCOMPARE(record.instrClkCnt, cycles);
    QCOMPARE(record.pageSize, page);
    // Only the widget's five fields are written.
    QCOMPARE(record.pageCount, 3);
    QCOMPARE(record.sharedHigh, false);
    QCOMPARE(record.scrpdIODev, QStringLiteral("IODEV::pad"));
}

// The shown column holds only the register count and the clock; the test itself adds the three
// texts that are the same in every row.
void TstLMico8v3xPlugin::recordToWidgetAndBack_data()
{
    QTest::addColumn<int>("regCount");
    QTest::addColumn<double>("clkFreq");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("regBack");
    QTest::addColumn<double>("clkBack");

    QTest::newRow("16 registers") << 16 << 25000000.0 << QStringList{"16", "25.00"} << 16 << 25000000.0;
    // Any count the list does not offer selects 32, and reading the widget back then stores 32 in
    // place of the original 24.
    QTest::newRow("24 registers shown as 32") << 24 << 12500000.0 << QStringList{"32", "12.50"} << 32 << 12500000.0;
    QTest::newRow("0 registers shown as 32") << 0 << 0.0 << QStringList{"32", "0.00"} << 32 << 0.0;
    // The clock field keeps two decimals of a MHz, so a trip through the widget can change the
    // record: 12345678 Hz is shown as 12.35 and comes back as 12350000.
    QTest::newRow("clock in two decimals") << 32 << 12345678.0 << QStringList{"32", "12.35"} << 32 << 12350000.0;
}

void TstLMico8v3xPlugin::recordToWidgetAndBack()
{
    QFETCH(int, regCount);
    QFETCH(double, clkFreq);
    QFETCH(QStringList, shown);
    QFETCH(int, regBack);
    QFETCH(double, clkBack);

    LMico8v3xConfig in;
    in.regCount = regCount;
    in.clkFreq = clkFreq;
    in.scrpdSize = 128;
    in.instrClkCnt = 3;
    in.pageSize = 512;
    LMico8v3xConfigWidget w;
    w.setConfig(&in);
    Fields f(&w);
    // Puts the two row texts at the positions shown() uses for the register count and the clock.
    QCOMPARE(f.shown(), (QStringList{shown.at(0), "128.00", shown.at(1), "3", "512"}));

    LMico8v3xConfig out;
    w.config(&out);
    QCOMPARE(out.regCount, regBack);
    QCOMPARE(out.clkFreq, clkBack);
    QCOMPARE(out.scrpdSize, 128);
    QCOMPARE(out.instrClkCnt, 3);
    QCOMPARE(out.pageSize, 512);
}

// Limits are given as doubles for both kinds of spin box, so that one table serves them all.
void TstLMico8v3xPlugin::fieldBounds_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::newRow("scratch pad") << "scrpdSize" << 32.0 << 4096.0;
    QTest::newRow("clock") << "clkFreq" << 0.0 << 2147.48;
    QTest::newRow("clock cycles") << "instrClkCnt" << 0.0 << 10000.0;
    QTest::newRow("page size") << "pageSize" << 0.0 << 4096.0;
}

void TstLMico8v3xPlugin::fieldBounds()
{
    QFETCH(QString, field);
    QFETCH(double, minimum);
    QFETCH(double, maximum);

    LMico8v3xConfigWidget w;
    // Searching for the common base class finds whole-number and decimal fields alike; the lambda
    // below then tells them apart.
    QAbstractSpinBox* box = w.findChild<QAbstractSpinBox*>(field);
    QVERIFY(box);
    // Returns what the field kept, not what was asked for. Both branches have to return double, or
    // the lambda's return type could not be deduced.
    auto setAndRead = [box](double v) {
        if (auto* d = qobject_cast<QDoubleSpinBox*>(box)) {
            d->setValue(v);
            return d->value();
        }
        auto* i = qobject_cast<QSpinBox*>(box);
        i->setValue(int(v));
        return double(i->value());
    };
    QCOMPARE(setAndRead(minimum), minimum);
    // A value beyond a limit is moved to that limit, not ignored. Going back down from the maximum
    // is not needed, as the minimum is tested first.
    QCOMPARE(setAndRead(minimum - 1), minimum);
    QCOMPARE(setAndRead(maximum), maximum);
    QCOMPARE(setAndRead(maximum + 1), maximum);
}

// The plug-in creates its page on demand and copies values only when told to:
// configWidgetSetConfig() from plug-in to page, configWidgetFetchConfig() from page to plug-in.
void TstLMico8v3xPlugin::widgetThroughPlugin()
{
    LMico8v3x plugin;
    // Without a widget neither direction does anything.
    plugin.configWidgetFetchConfig();
    plugin.configWidgetSetConfig();
    QCOMPARE(plugin.regCount, 32);

    nsModProcessor::ProcConfigPluginIf* cfg = plugin.configWidget();
    QVERIFY(cfg);
    // A repeated call returns the page that already exists, so edits on it are not lost.
    QCOMPARE(plugin.configWidget(), cfg);
    QVERIFY(!cfg->widget()->parent());
    auto* w = static_cast<LMico8v3xConfigWidget*>(cfg);
    Fields f(w);
    // Changing the plug-in's value does not touch the page; the new clock appears only after
    // configWidgetSetConfig().
    plugin.clkFreq = 20000000;
    plugin.configWidgetSetConfig();
    QCOMPARE(f.clkFreq->text(), QStringLiteral("20.00"));
    f.clkFreq->setValue(12.5);
    f.regCount->setCurrentIndex(0);
    plugin.configWidgetFetchConfig();
    QCOMPARE(plugin.clkFreq, 12500000.0);
    QCOMPARE(plugin.regCount, 16);
    QVERIFY(plugin.configWidgetCloseRequest());

    // QPointer becomes null when its widget is destroyed. It shows that configWidgetClose()
    // deletes the page at once, after which cfg, w and f must not be used.
    QPointer<QWidget> guard(cfg->widget());
    plugin.configWidgetClose();
    QVERIFY(guard.isNull());
    // Closing without a page has to be harmless.
    plugin.configWidgetClose();
    // A new widget on the next demand.
    QVERIFY(plugin.configWidget());
}

void TstLMico8v3xPlugin::readKeys_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("regCount");
    QTest::newRow("16") << 16 << 16;
    QTest::newRow("32") << 32 << 32;
    // Only 16 and 32 are valid counts. Anything else in the project, here 24, is read as 32, as
    // the widget also does.
    QTest::newRow("24") << 24 << 32;
    QTest::newRow("0") << 0 << 32;
    QTest::newRow("100000") << 100000 << 32;
}

void TstLMico8v3xPlugin::readKeys()
{
    QFETCH(int, stored);
    QFETCH(int, regCount);

    // An empty project: every key's default, in table order.
    {
        KeyLogPrj prj;
        LMico8v3x plugin;
        // These values differ from the defaults, so the checks below prove that a missing key
        // resets its field instead of leaving the old value.
        plugin.regCount = 16;
        plugin.scrpdSize = 64;
        plugin.scrpdIODev = QStringLiteral("IODEV::pad");
        // The plug-in has several service interfaces, and the cast picks the overload for the
        // project service. Without this registration rdCfg() would read nothing.
        prj.registerPlugin(static_cast<ModPrjPluginIfInterMod*>(&plugin));
        plugin.rdCfg();
        QCOMPARE(prj.log, (QStringList{"read LMico8v3x/scrpdSize=32", "read LMico8v3x/clkFreq=80000000",
                                       "read LMico8v3x/instrClkCnt=2", "read LMico8v3x/regCount=32",
                                       "read LMico8v3x/memMap/pageSize=1024"}));
        QCOMPARE(plugin.regCount, 32);
        QCOMPARE(plugin.scrpdSize, 32);
        QCOMPARE(plugin.clkFreq, 80000000.0);
        QCOMPARE(plugin.instrClkCnt, 2);
        QCOMPARE(plugin.pageSize, 1024);
        // Fields without a key stay.
        QCOMPARE(plugin.scrpdIODev, QStringLiteral("IODEV::pad"));
    }

    KeyLogPrj prj;
    // The stored values go directly into the tree, so they exist before rdCfg() asks for them.
    prj.tree.setValue(QStringLiteral("LMico8v3x/regCount"), stored);
    prj.tree.setValue(QStringLiteral("LMico8v3x/scrpdSize"), 5000);
    prj.tree.setValue(QStringLiteral("LMico8v3x/clkFreq"), 12500000);
    prj.tree.setValue(QStringLiteral("LMico8v3x/instrClkCnt"), 7);
    prj.tree.setValue(QStringLiteral("LMico8v3x/memMap/pageSize"), 2048);
    LMico8v3x plugin;
    prj.registerPlugin(static_cast<ModPrjPluginIfInterMod*>(&plugin));
    plugin.rdCfg();
    QCOMPARE(plugin.regCount, regCount);
    // The other keys are taken as they come; the assembly run checks them.
    QCOMPARE(plugin.scrpdSize, 5000);
    QCOMPARE(plugin.clkFreq, 12500000.0);
    QCOMPARE(plugin.instrClkCnt, 7);
    QCOMPARE(plugin.pageSize, 2048);
    // The page shows what was read.
    auto* w = static_cast<LMico8v3xConfigWidget*>(plugin.configWidget());
    plugin.configWidgetSetConfig();
    QCOMPARE(Fields(w).shown().at(2), QStringLiteral("12.50"));
}

// Saving writes five keys, in the same order in which rdCfg() reads them.
void TstLMico8v3xPlugin::writeKeys()
{
    KeyLogPrj prj;
    LMico8v3x plugin;
    prj.registerPlugin(static_cast<ModPrjPluginIfInterMod*>(&plugin));
    plugin.scrpdSize = 128;
    // The clock is a double but its key is an integer. The fraction is dropped, giving 12500000,
    // where rounding would give 12500001.
    plugin.clkFreq = 12500000.75;
    plugin.instrClkCnt = 4;
    plugin.regCount = 16;
    plugin.pageSize = 512;
    plugin.wrCfg();
    QCOMPARE(prj.log, (QStringList{"write LMico8v3x/scrpdSize=128", "write LMico8v3x/clkFreq=12500000",
                                   "write LMico8v3x/instrClkCnt=4", "write LMico8v3x/regCount=16",
                                   "write LMico8v3x/memMap/pageSize=512"}));
    // Without a project service nothing happens.
    prj.unregisterPlugin(static_cast<ModPrjPluginIfInterMod*>(&plugin));
    // With the log emptied, any later entry could only come from the two calls that follow, which
    // must not reach the service any more.
    prj.log.clear();
    plugin.wrCfg();
    plugin.rdCfg();
    QCOMPARE(prj.log, QStringList());
    QCOMPARE(plugin.scrpdSize, 128);
}

// The plug-in passes assembler calls on to its back end. Before modInit() and after modExit()
// there is none, and the calls then have to return empty, null or false results instead of
// failing.
void TstLMico8v3xPlugin::backendForwarding()
{
    LMico8v3x plugin;
    QCOMPARE(plugin.processorName(), nameMico);
    // Without a back end.
    QCOMPARE(plugin.processorDefine(), QString());
    QVERIFY(!plugin.regNames());
    QVERIFY(!plugin.regBankNames());
    QVERIFY(!plugin.assembleStage1());
    QVERIFY(!plugin.assembleStage2());
    plugin.pageSize = 512;
    // The page size is answered by the plug-in itself, so it is available without a back end.
    QCOMPARE(plugin.beConfig(), 512);

    // Creates the back end; from here on the define and the register names have real values.
    plugin.modInit();
    QVERIFY(plugin.backend());
    QCOMPARE(plugin.processorDefine(), QStringLiteral("PROC::LMICO8V3X"));
    QVERIFY(plugin.regNames());
    QCOMPARE(plugin.regNames()->value(QStringLiteral("r31")), 31);
    // Stage 1 needs the run's memory configuration; without it the run fails.
    RecAsmFe asmFe;
    QStringList log;
    // The recording service writes to this list, so it is connected before the plug-in registers.
    asmFe.log = &log;
    asmFe.registerPlugin(static_cast<ModAsmFePluginIfBackend*>(&plugin));
    QVERIFY(!plugin.assembleStage1());
    // The simulator actions go to the "Simulator" class only; only enabling is possible.
    QCOMPARE(plugin.menuActions(ModActionHookIf::eActionClassSimulator), plugin.simActions()->menuActions());
    QCOMPARE(plugin.toolBarActions(ModActionHookIf::eActionClassSimulator), plugin.simActions()->toolBarActions());
    QVERIFY(plugin.menuActions(ModActionHookIf::eActionClassAssembler).isEmpty());
    for (QAction* a : plugin.simActions()->menuActions())
        QCOMPARE(a->isEnabled(), a->data().isValid() && a->data().toInt() == 0);
    plugin.modExit();
    QVERIFY(!plugin.backend());
}

// Runs the plug-in under a real processor module: open a Mico8 project, save and close it, open
// one for another processor, then return. Each Mico8 session has to get its own back end and
// actions, registered once and removed completely.
void TstLMico8v3xPlugin::switchAwayAndBack()
{
    ProcServices<BeLogAsmFe> s;
    auto* mico = new LMico8v3x;
    auto* other = new StandInProcessor(nameOther, "P6", &s.log);
    auto* mod = new nsModProcessor::ModProcessor(nullptr, new nsModProcessor::ProcList({mico, other}));
    s.bind(mod);

    // Builds a project from nothing each time. The tree is filled before prjOpen(), because the
    // module selects the processor and the plug-in reads its clock during that call.
    auto open = [&](const QString& name) {
        s.prj.tree.clear();
        s.prj.filePath = QStringLiteral("/nowhere/test.nublo");
        s.prj.tree.setValue(QStringLiteral("ModProcessor/processor"), name);
        s.prj.tree.setValue(QStringLiteral("LMico8v3x/clkFreq"), 12500000);
        mod->prjOpen();
    };
    // Saves before closing, as the values have to be in the project before the processor is shut
    // down. The path is cleared last, so both calls still see an open project.
    auto close = [&]() {
        mod->prjSave();
        mod->prjClose();
        s.prj.filePath.clear();
    };

    open(nameMico);
    // The guarded pointers let the test see later whether these objects were really destroyed.
    QPointer<nsLMico::LMicoActionsSim> firstActions(mico->simActions());
    QPointer<nsLMico8v3x::LMico8v3xAsmBe> first(mico->backend());
    QVERIFY(first);
    QCOMPARE(mico->clkFreq, 12500000.0);
    // The back end joins the message service, then the assembler service, once each.
    QCOMPARE(s.log.filter("intermod").size(), 1);
    // The entry just before the assembler registration has to be the one for the message service.
    // If the search failed, value() would return an empty string for the bad index and the
    // comparison would fail without a crash.
    const int beMsg = s.log.indexOf("asmfe:register intermod") - 1;
    QCOMPARE(s.log.value(beMsg), QStringLiteral("msg:register"));
    // The assembler service holds the plug-in as its back end, not the object from backend(),
    // which registers separately for messages and inter-module calls.
    QCOMPARE(s.asmFe.backend, static_cast<ModAsmFePluginIfBackend*>(mico));
    // The back end inherits a hook member from both interfaces, so the base class has to be named
    // to choose one.
    QCOMPARE(first->ModMsgPluginIf::hook, static_cast<ModMsgHookIf*>(&s.msg));
    QCOMPARE(first->ModAsmFePluginIfInterMod::hook, static_cast<ModAsmFeHookIf*>(&s.asmFe));

    // The directive's frequency reaches the project on save.
    mico->clkFreq = 25000000;
    // Drops the entries from opening, so the checks below see only the shutdown.
    s.log.clear();
    close();
    // Closing the project destroys the back end, not merely disconnects it.
    QVERIFY(first.isNull());
    QCOMPARE(s.prj.tree.value(QStringLiteral("LMico8v3x/clkFreq"), 0), 25000000);
    // The filter also matches registrations, so this proves one removal and no new registration
    // while closing.
    QCOMPARE(s.log.filter("intermod"), QStringList{"asmfe:unregister intermod"});
    QCOMPARE(s.log.indexOf("msg:unregister") < s.log.indexOf("asmfe:unregister intermod"), true);

    open(nameOther);
    // With the other processor active, the Mico8 plug-in stays loaded but has no back end.
    QVERIFY(!mico->backend());
    close();

    s.log.clear();
    open(nameMico);
    QVERIFY(mico->backend());
    QVERIFY(mico->backend() != nullptr && first.isNull());
    // Exactly one registration after the return: nothing from the first session is left to be
    // removed or repeated.
    QCOMPARE(s.log.filter("intermod"), QStringList{"asmfe:register intermod"});
    QCOMPARE(mico->backend()->ModAsmFePluginIfInterMod::hook, static_cast<ModAsmFeHookIf*>(&s.asmFe));
    // A new action group in which only enabling the simulator is possible.
    QVERIFY(firstActions.isNull());
    QVERIFY(mico->simActions());
    for (QAction* a : mico->simActions()->menuActions())
        QCOMPARE(a->isEnabled(), a->data().isValid() && a->data().toInt() == 0);
    close();
    // The module goes only after the project is closed and while the services in s still exist.
    delete mod;
}

QTEST_MAIN(TstLMico8v3xPlugin)
#include "tst_lmico8v3xplugin.moc"
