// What the PicoBlaze 3 and PicoBlaze 6 plug-ins share, one table row per
// processor: the settings record's defaults, the place in the processor list,
// the life cycle, the project keys, the bounded clock key, the settings
// widget's frame and the stages without a back end. The settings widgets'
// fields and the stage 1 hand-over differ and are tested per processor.
#include "ModProcessor/ProcList.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3AsmBe.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Config.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6AsmBe.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Config.h"

#include "BackendFixture.h"
#include "FakeServices.h"
#include "TestSupport.h"
#include "TypeTag.h"

#include <QAction>
#include <QGroupBox>
#include <QPointer>
#include <QtTest>

namespace
{

// Both names must match the processor list and processorName() to the letter, since the tests look
// plug-ins up by them. The clock rows also rely on the seven characters in front of "PicoBlaze".
const QString pb3 = QStringLiteral("Xilinx PicoBlaze 3");
const QString pb6 = QStringLiteral("Xilinx PicoBlaze 6");

/// Runs `check` with the tag of the plug-in class whose processor is `processor`.
template <class F>
void withPlugin(const QString& processor, F check)
{
    // The tag carries only a type, so a generic lambda is compiled once for each plug-in class and
    // must be valid for both. A failing QCOMPARE or QVERIFY in the lambda returns from the lambda
    // only, and this helper then returns normally to the test.
    if (processor == pb3)
        check(nsTestSupport::TypeTag<nsXPBlze3::XPBlze3>{});
    else if (processor == pb6)
        check(nsTestSupport::TypeTag<nsXPBlze6::XPBlze6>{});
    else
        QFAIL(qPrintable(QStringLiteral("no plug-in for %1").arg(processor)));
}

/// A project service that remembers which keys were read and written, in order.
class KeyPrj : public FakePrj
{
public:
    // The key is noted before the call is passed on, so the list keeps the order of the requests.
    // Checks that must not add to the list call FakePrj::value() by its qualified name.
    int value(QString k, int d) override
    {
        read << k;
        return FakePrj::value(k, d);
    }
    // Overriding one overload hides the base class's others, which is why the using declarations
    // below bring them back.
    void setValue(QString k, int v) override
    {
        written << k;
        FakePrj::setValue(k, v);
    }
    using FakePrj::setValue;
    using FakePrj::value;

    // A key that is asked for twice appears twice, so comparing the whole list also catches
    // repeated reads.
    QStringList read;
    QStringList written;
};

} // namespace

// Qt Test pairs a slot with its table by the suffix "_data", so the two names have to change
// together. Plug-ins and fake services are created afresh inside each row, and no state passes
// from one processor to the next.
class TstXPBlzePlugins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    void configDefaults_data();
    void configDefaults();
    void inProcessorList_data();
    void inProcessorList();
    void lifeCycle_data();
    void lifeCycle();
    void keysAndDefaults_data();
    void keysAndDefaults();
    void storedKeysRead_data();
    void storedKeysRead();
    void clockKeyBounded_data();
    void clockKeyBounded();
    void configWidgetFrame_data();
    void configWidgetFrame();
    void stagesWithoutBackend_data();
    void stagesWithoutBackend();
};

/// A table with the processor's name as its only column.
static void processorRows()
{
    // Columns have to be declared before the first row is added, and QFETCH finds them by this
    // exact name and type.
    QTest::addColumn<QString>("processor");
    QTest::newRow("PicoBlaze 3") << pb3;
    QTest::newRow("PicoBlaze 6") << pb6;
}

/// The settings record's defaults; a copy is independent of its source.
template <class Config>
static void checkConfigDefaults()
{
    // Being const, the source can change only through state it shares with its copy, which the
    // checks after the copy would show.
    const Config cfg;
    QCOMPARE(cfg.pageSize, 1024);
    QCOMPARE(cfg.pageCount, 1);
    QCOMPARE(cfg.intVectorAddr, 1023);
    QCOMPARE(cfg.scrpdSize, 64);
    QVERIFY(cfg.scrpdIODev.isEmpty());
    QCOMPARE(cfg.clkFreq, 80000000.0);
    // One text and one number are changed in the copy: the source must still have its empty device
    // name and a page size of 1024, not 2048.
    Config copy = cfg;
    copy.scrpdIODev = "SCRPD";
    copy.pageSize = 2048;
    QVERIFY(cfg.scrpdIODev.isEmpty());
    QCOMPARE(cfg.pageSize, 1024);
}

void TstXPBlzePlugins::configDefaults_data()
{
    processorRows();
}

void TstXPBlzePlugins::configDefaults()
{
    QFETCH(QString, processor);
    if (processor == pb3)
        checkConfigDefaults<nsXPBlze3::XPBlze3Config>();
    else
        checkConfigDefaults<nsXPBlze6::XPBlze6Config>();
}

void TstXPBlzePlugins::inProcessorList_data()
{
    processorRows();
}

void TstXPBlzePlugins::inProcessorList()
{
    QFETCH(QString, processor);
    withPlugin(processor, [&](auto tag) {
        using Plugin = typename decltype(tag)::type;
        nsModProcessor::ProcList list;
        // The cast below shows that the name leads to the right plug-in class and not merely to
        // some plug-in. The lower-case name must give null, so the lookup is case-sensitive.
        nsModProcessor::ProcPluginIf* p = list.interface(processor);
        QVERIFY(p);
        QVERIFY(dynamic_cast<Plugin*>(p));
        QVERIFY(!list.interface(processor.toLower()));
    });
}

void TstXPBlzePlugins::lifeCycle_data()
{
    QTest::addColumn<QString>("processor");
    QTest::addColumn<QString>("define");
    QTest::addColumn<int>("regBanks"); // -1: the processor has no register banks
    QTest::newRow("PicoBlaze 3") << pb3 << "PROC::XPBLZE3" << -1;
    QTest::newRow("PicoBlaze 6") << pb6 << "PROC::XPBLZE6" << 2;
}

void TstXPBlzePlugins::lifeCycle()
{
    QFETCH(QString, processor);
    QFETCH(QString, define);
    QFETCH(int, regBanks);
    withPlugin(processor, [&](auto tag) {
        using Plugin = typename decltype(tag)::type;
        // A plug-in knows its processor's name from construction, but back end, define and
        // register names exist only between modInit() and modExit(). The test checks this state
        // before, during and after.
        Plugin p;
        QCOMPARE(p.processorName(), processor);
        QVERIFY(!p.asmBe());
        QVERIFY(p.processorDefine().isEmpty());
        QVERIFY(!p.regNames() && !p.regBankNames());

        p.modInit();
        QVERIFY(p.asmBe());
        QVERIFY(p.actionsSim());
        QCOMPARE(p.processorDefine(), define);
        QCOMPARE(p.regNames()->size(), 16);
        // A processor without register banks answers with a null pointer, not with an empty list,
        // so callers have to test the pointer first.
        if (regBanks < 0)
            QVERIFY(!p.regBankNames());
        else
            QCOMPARE(p.regBankNames()->size(), regBanks);
        // Only the simulator switch is enabled.
        const QList<QAction*> entries = p.menuActions(ModActionHookIf::eActionClassSimulator);
        // The count includes separators, which the loop skips because they carry no action number.
        // Of the rest, the entry whose data is 0 must be enabled and every other one disabled.
        QCOMPARE(entries.size(), 15);
        for (QAction* a : entries)
            if (!a->isSeparator())
                QCOMPARE(a->isEnabled(), a->data().toInt() == 0);
        // The lists hold pointers, so equality means that tool bar and menu show the very same
        // actions and share their enabled state.
        QVERIFY(p.toolBarActions(ModActionHookIf::eActionClassSimulator) == entries);
        QVERIFY(p.menuActions(ModActionHookIf::eActionClassAssembler).isEmpty());
        QVERIFY(p.toolBarActions(ModActionHookIf::eActionClassFile).isEmpty());

        FakeMsg msg;
        nsTestSupport::FakeAsmFe fe;
        // The plug-in inherits several members called hook, so each is named through its interface
        // class. They are set before modInitIntermod(), which hands them on to the back end.
        p.ModMsgPluginIf::hook = &msg;
        p.ModAsmFePluginIfBackend::hook = &fe;
        p.modInitIntermod();
        QCOMPARE(static_cast<ModMsgPluginIf*>(p.asmBe())->hook, &msg);
        QCOMPARE(static_cast<ModAsmFePluginIfInterMod*>(p.asmBe())->hook, &fe);
        // The hooks are taken back while the back end still exists, since modExit() removes it.
        // Calling the two in the other order would leave no back end on which to check this.
        p.modExitIntermod();
        QVERIFY(!static_cast<ModMsgPluginIf*>(p.asmBe())->hook);
        QVERIFY(!static_cast<ModAsmFePluginIfInterMod*>(p.asmBe())->hook);
        p.modExit();
        QVERIFY(!p.asmBe());
        QVERIFY(p.processorDefine().isEmpty());
        QVERIFY(!p.regNames() && !p.regBankNames());

        // A second activation gets a group of its own.
        p.modInit();
        QVERIFY(p.actionsSim());
        QVERIFY(p.asmBe());
    });
}

void TstXPBlzePlugins::keysAndDefaults_data()
{
    QTest::addColumn<QString>("processor");
    QTest::addColumn<QStringList>("keys");   // read and written, in this order
    QTest::addColumn<QStringList>("others"); // the other processor's keys, never touched
    // The PicoBlaze 3 uses two keys and the PicoBlaze 6 four, with the scratch pad and the vector
    // ahead of the clock. The order matters because whole lists are compared.
    QTest::newRow("PicoBlaze 3") << pb3 << QStringList{"XPBlze3/clkFreq", "XPBlze3/memMap/pageSize"}
                                 << QStringList{"XPBlze6/intVectorAddr", "XPBlze6/scrpdSize"};
    QTest::newRow("PicoBlaze 6")
        << pb6
        << QStringList{"XPBlze6/scrpdSize", "XPBlze6/intVectorAddr", "XPBlze6/clkFreq", "XPBlze6/memMap/pageSize"}
        << QStringList{"XPBlze3/clkFreq", "XPBlze3/memMap/pageSize"};
}

void TstXPBlzePlugins::keysAndDefaults()
{
    QFETCH(QString, processor);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, others);
    // The defaults as the project keys hold them.
    const QHash<QString, int> defaults = {
        {"clkFreq", 80000000}, {"memMap/pageSize", 1024}, {"intVectorAddr", 1023}, {"scrpdSize", 64}};
    withPlugin(processor, [&](auto tag) {
        using Plugin = typename decltype(tag)::type;
        Plugin p;
        KeyPrj prj;
        // The other processor's keys get the values 16 and up through the tree itself, so planting
        // them leaves no trace in the list of written keys.
        for (int i = 0; i < others.size(); ++i)
            prj.tree.setValue(others.at(i), 16 + i);
        p.ModPrjPluginIfInterMod::hook = &prj;
        // None of the plug-in's own keys is stored yet, so this read has to ask for each one and
        // end at the defaults.
        p.rdCfg();
        QCOMPARE(prj.read, keys);
        QCOMPARE(p.clkFreq, 80000000.0);
        QCOMPARE(p.pageSize, 1024);
        QCOMPARE(p.intVectorAddr, 1023);
        QCOMPARE(p.scrpdSize, 64);
        p.wrCfg();
        QCOMPARE(prj.written, keys);
        // Cutting off the group turns "XPBlze6/memMap/pageSize" into "memMap/pageSize", the name
        // in the table. The fallbacks differ, -1 for the project and -2 for the table, so a key
        // absent from both cannot pass as equal.
        for (const QString& key : keys)
            QCOMPARE(prj.FakePrj::value(key, -1), defaults.value(key.section('/', 1), -2));
        for (int i = 0; i < others.size(); ++i)
            QCOMPARE(prj.FakePrj::value(others.at(i), -1), 16 + i);
    });
}

void TstXPBlzePlugins::storedKeysRead_data()
{
    QTest::addColumn<QString>("processor");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("scrpdSize");     // after reading a stored 256
    QTest::addColumn<int>("intVectorAddr"); // after reading a stored 0x1F
    // The PicoBlaze 3's scratch pad and vector are fixed, never project keys.
    QTest::newRow("PicoBlaze 3") << pb3 << "XPBlze3" << 64 << 1023;
    QTest::newRow("PicoBlaze 6") << pb6 << "XPBlze6" << 256 << 0x1F;
}

void TstXPBlzePlugins::storedKeysRead()
{
    QFETCH(QString, processor);
    QFETCH(QString, group);
    QFETCH(int, scrpdSize);
    QFETCH(int, intVectorAddr);
    withPlugin(processor, [&](auto tag) {
        using Plugin = typename decltype(tag)::type;
        Plugin p;
        FakePrj prj;
        // The same four keys are stored for both processors. With the PicoBlaze 3 the first two
        // must have no effect, so its scratch pad stays at 64 and its vector at 1023.
        prj.setValue(group + QStringLiteral("/scrpdSize"), 256);
        prj.setValue(group + QStringLiteral("/intVectorAddr"), 0x1F);
        prj.setValue(group + QStringLiteral("/clkFreq"), 33333333);
        prj.setValue(group + QStringLiteral("/memMap/pageSize"), 2048);
        p.ModPrjPluginIfInterMod::hook = &prj;
        // These two values differ from the defaults, so a read that reset the whole record would
        // be noticed.
        p.scrpdIODev = QStringLiteral("IODEV::x");
        p.pageCount = 3;
        p.rdCfg();
        QCOMPARE(p.scrpdSize, scrpdSize);
        QCOMPARE(p.intVectorAddr, intVectorAddr);
        QCOMPARE(p.clkFreq, 33333333.0);
        QCOMPARE(p.pageSize, 2048);
        // Not project settings.
        QCOMPARE(p.pageCount, 3);
        QCOMPARE(p.scrpdIODev, QStringLiteral("IODEV::x"));
    });
}

void TstXPBlzePlugins::clockKeyBounded_data()
{
    QTest::addColumn<QString>("processor");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("value");
    // Five rows for each processor, ten in all, with the same limits for both.
    for (const QString& processor : {pb3, pb6}) {
        // Skipping the seven characters of "Xilinx " leaves "PicoBlaze 3" or "PicoBlaze 6" for the
        // row's name.
        const QByteArray name = processor.mid(7).toLatin1(); // "PicoBlaze N"
        const QString key = processor == pb3 ? QStringLiteral("XPBlze3/clkFreq") : QStringLiteral("XPBlze6/clkFreq");
        // Rounding would give 12345679, so this row tells truncation from rounding.
        QTest::newRow(name + ", fraction truncated") << processor << key << 12345678.9 << 12345678;
        QTest::newRow(name + ", largest") << processor << key << 2147480000.0 << 2147480000;
        // The key is an int, whose largest value is 2147483647. This frequency is one above that
        // and must be stored as 2147480000, the same limit that 10 GHz ends at.
        QTest::newRow(name + ", above the key") << processor << key << 2147483648.0 << 2147480000;
        QTest::newRow(name + ", 10 GHz") << processor << key << 1e10 << 2147480000;
        QTest::newRow(name + ", negative") << processor << key << -5.0 << 0;
    }
}

void TstXPBlzePlugins::clockKeyBounded()
{
    QFETCH(QString, processor);
    QFETCH(QString, key);
    QFETCH(double, hz);
    QFETCH(int, value);
    withPlugin(processor, [&](auto tag) {
        using Plugin = typename decltype(tag)::type;
        Plugin p;
        FakePrj prj;
        p.ModPrjPluginIfInterMod::hook = &prj;
        // The field itself takes any double; the bounds are applied when wrCfg() stores it. The
        // fallback of -1 below is expected by no row, so a key that was not written fails the
        // test.
        p.clkFreq = hz;
        p.wrCfg();
        QCOMPARE(prj.value(key, -1), value);
    });
}

void TstXPBlzePlugins::configWidgetFrame_data()
{
    QTest::addColumn<QString>("processor");
    QTest::addColumn<QString>("helpRef");
    QTest::newRow("PicoBlaze 3") << pb3 << "pageId://configPageXPBlze3Processor";
    QTest::newRow("PicoBlaze 6") << pb6 << "pageId://configPageXPBlze6Processor";
}

// The settings widget's frame and closing; its fields are tested per processor.
void TstXPBlzePlugins::configWidgetFrame()
{
    QFETCH(QString, processor);
    QFETCH(QString, helpRef);
    withPlugin(processor, [&](auto tag) {
        using Plugin = typename decltype(tag)::type;
        Plugin p;
        // The first call creates the widget, and a second call while it is open must return the
        // same one.
        nsModProcessor::ProcConfigPluginIf* w = p.configWidget();
        QVERIFY(w);
        QCOMPARE(p.configWidget(), w);
        QCOMPARE(w->widgetHelpRef(), helpRef);
        QVERIFY(w->widget());
        const QList<QGroupBox*> groups = w->widget()->findChildren<QGroupBox*>();
        // The groups come back in the order in which they are children of the widget, so the
        // indexes also fix which group comes first.
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0]->title(), QStringLiteral("Processor core"));
        QCOMPARE(groups[1]->title(), QStringLiteral("Instruction memory"));
        QCOMPARE(groups[0]->objectName(), QStringLiteral("configWidget"));
        QCOMPARE(groups[1]->objectName(), QStringLiteral("configWidget"));

        QVERIFY(p.configWidgetCloseRequest());
        // The guard turns null when the widget is deleted. It is checked right after closing with
        // no event processing between, so the widget must be gone at once and not by a later
        // deletion.
        QPointer<QWidget> guard(w->widget());
        p.configWidgetClose();
        QVERIFY(guard.isNull());
        // Without a widget nothing changes.
        p.pageSize = 512;
        // With the widget closed there are no fields to read from, and the 512 set directly must
        // survive the call.
        p.configWidgetFetchConfig();
        QCOMPARE(p.pageSize, 512);
    });
}

void TstXPBlzePlugins::stagesWithoutBackend_data()
{
    processorRows();
}

void TstXPBlzePlugins::stagesWithoutBackend()
{
    QFETCH(QString, processor);
    withPlugin(processor, [&](auto tag) {
        using Plugin = typename decltype(tag)::type;
        // Not active, so no back end: both stages fail quietly.
        Plugin idle;
        FakeMsg msg;
        nsTestSupport::FakeAsmFe fe;
        // The hooks are connected although the plug-in is not, so a message sent by either stage
        // would be recorded and the empty list proves silence.
        idle.ModMsgPluginIf::hook = &msg;
        idle.ModAsmFePluginIfBackend::hook = &fe;
        QVERIFY(!idle.assembleStage1());
        QVERIFY(!idle.assembleStage2());
        QVERIFY(msg.entries.isEmpty());
    });
}

QTEST_MAIN(TstXPBlzePlugins)
#include "tst_xpblzeplugins.moc"
