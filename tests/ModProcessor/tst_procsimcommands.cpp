// What every processor's simulator control does alike with the "Simulator"
// entries, one table row per processor: a script's request during a run (a
// run or a step stops it, as a click on the run's own entry does), and the
// name a reset or switch refused at the program's end is reported with (the
// route the user chose).
#include "LMico8v3x/Mico8SimFixture.h"
#include "SimStepRunCompare.h"
#include "StderrCapture.h"
#include "TestSupport.h"

#include "Common/EventRuns.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3x.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6.h"

#include <QAction>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{

enum { cmdSimEn = 0, cmdRun = 1, cmdReset = 7 };

/// An endless loop for each processor.
const QByteArray picoBlazeLoop = "start: ADD s0, 0x01\n"
                                 "       JUMP start\n";
const QByteArray micoLoop = "isr:   RETI\n"
                            "start: LOAD r1, 0\n"
                            "loop:  ADD r1, 1\n"
                            "       JUMP loop\n";

/// A processor plug-in on a real assembler front end, as the processor module
/// registers it.
class ProcSim : public nsAsmFeTest::RunFixture
{
public:
    explicit ProcSim(const QString& processor)
    {
        if (processor == QLatin1String("PicoBlaze 6"))
            plugin = std::make_unique<nsXPBlze6::XPBlze6>();
        else if (processor == QLatin1String("PicoBlaze 3"))
            plugin = std::make_unique<nsXPBlze3::XPBlze3>();
        else
            plugin = std::make_unique<nsLMico8v3x::LMico8v3x>();
        loop = processor.startsWith(QLatin1String("PicoBlaze")) ? picoBlazeLoop : micoLoop;
        plugin->modInit();
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(plugin.get()));
        gui.registerPlugin(static_cast<ModGuiPluginIf*>(plugin.get()));
        simEditor.registerPlugin(static_cast<ModEditorPluginIf*>(plugin.get()));
        mod->registerPlugin(static_cast<ModAsmFePluginIfBackend*>(plugin.get()));
        plugin->modInitIntermod();
    }
    ~ProcSim()
    {
        plugin->modExitIntermod();
        mod->unregisterPlugin(static_cast<ModAsmFePluginIfBackend*>(plugin.get()));
        simEditor.unregisterPlugin(static_cast<ModEditorPluginIf*>(plugin.get()));
        gui.unregisterPlugin(static_cast<ModGuiPluginIf*>(plugin.get()));
        msg.unregisterPlugin(static_cast<ModMsgPluginIf*>(plugin.get()));
        plugin->modExit();
    }

    /// The loop assembled and the simulator enabled.
    bool start()
    {
        open({write(QStringLiteral("main.psm"), loop)});
        mod->assemble(nsModAsmFe::ModAsmFe::eAssembleEventNone);
        return mod->isAssembled() && plugin->simAction(cmdSimEn) && !state().isEmpty();
    }
    /// The entry of `command`, as the menu and the tool bar show it.
    QAction* entry(int command) const
    {
        for (QAction* a : plugin->menuActions(ModActionHookIf::eActionClassSimulator))
            if (a->data().isValid() && a->data().toInt() == command)
                return a;
        return nullptr;
    }
    /// A click on the entry of `command`.
    void click(int command) { entry(command)->trigger(); }
    QVariantMap state() const { return plugin->simState(); }
    qint64 clock() const { return state().value(QStringLiteral("clock")).toLongLong(); }

    std::unique_ptr<nsModProcessor::ProcPluginIf> plugin;
    nsMico8SimTest::SimEditor simEditor;
    QByteArray loop;
};

void processorColumn()
{
    QTest::addColumn<QString>("processor");
}

const QStringList processors = {QStringLiteral("PicoBlaze 6"), QStringLiteral("PicoBlaze 3"), QStringLiteral("Mico8")};

} // namespace

class TstProcSimCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    void scriptRequestDuringRun_data();
    void scriptRequestDuringRun();
    void refusalAtEndNamesRoute_data();
    void refusalAtEndNamesRoute();
};

// A script's processor.simAction(n) while a run goes on: a run or a step
// stops the run as a click on the run's lit entry does, and gives true; the
// interrupt and the bases are made at once and the run goes on; setting the
// PC, whose entry is off during a run, gives false and the run goes on.
void TstProcSimCommands::scriptRequestDuringRun_data()
{
    processorColumn();
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("stops");
    const struct {
        const char* name;
        int request;
        bool result;
        bool stops;
    } requests[] = {
        {"run", 1, true, true},           {"next line", 2, true, true},
        {"next instruction", 3, true, true}, {"to end of call", 4, true, true},
        {"to cursor", 5, true, true},     {"interrupt", 6, true, false},
        {"set PC", 8, false, false},      {"decimal base", 9, true, false},
    };
    for (const QString& processor : processors)
        for (const auto& r : requests)
            QTest::addRow("%s, %s", qPrintable(processor), r.name) << processor << r.request << r.result << r.stops;
}

void TstProcSimCommands::scriptRequestDuringRun()
{
    QFETCH(QString, processor);
    QFETCH(int, request);
    QFETCH(bool, result);
    QFETCH(bool, stops);
    nsSimStepRun::OnlyLightPauses light; // a pause shows where the run has come to
    ProcSim f(processor);
    QVERIFY(f.start());
    bool got = !result;
    qint64 clockAtRequest = -1;
    bool stoppedLater = false;
    QTimer::singleShot(50, f.mod, [&] {
        clockAtRequest = f.clock();
        {
            const nsEventRuns::Scope handler(nsEventRuns::eScriptCall, nullptr);
            got = f.plugin->simAction(request);
        }
        // A run that went on is stopped here, as the user would.
        QTimer::singleShot(200, f.mod, [&] {
            stoppedLater = true;
            f.click(cmdRun);
        });
    });
    f.click(cmdRun);
    QCOMPARE(got, result);
    QVERIFY(clockAtRequest > 0);
    // Stopped at the request's pause: nothing more ran.
    QCOMPARE(!stoppedLater && f.clock() == clockAtRequest, stops);
    QVERIFY(!f.state().value(QStringLiteral("running")).toBool());
}

// A reset or a switch asked by a script's handler during a run waits for the
// run; once the end has become due meanwhile it is not made, and the
// refusal names the route the handler took: a click on the entry by the
// entry's text, processor.simAction by the script's call.
void TstProcSimCommands::refusalAtEndNamesRoute_data()
{
    processorColumn();
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("click");
    QTest::addColumn<QString>("named");
    for (const QString& processor : processors) {
        QTest::addRow("%s, Reset clicked", qPrintable(processor)) << processor << int(cmdReset) << true << "Reset";
        QTest::addRow("%s, reset by the script", qPrintable(processor))
            << processor << int(cmdReset) << false << "processor.simAction";
        QTest::addRow("%s, switch clicked", qPrintable(processor))
            << processor << int(cmdSimEn) << true << "Enable/disable simulator";
        QTest::addRow("%s, switch by the script", qPrintable(processor))
            << processor << int(cmdSimEn) << false << "processor.simAction";
    }
}

void TstProcSimCommands::refusalAtEndNamesRoute()
{
    QFETCH(QString, processor);
    QFETCH(int, command);
    QFETCH(bool, click);
    QFETCH(QString, named);
    ProcSim f(processor);
    QVERIFY(f.start());
    bool asked = false;
    StderrCapture err;
    QTimer::singleShot(50, f.mod, [&] {
        {
            const nsEventRuns::Scope handler(nsEventRuns::eScriptCall, nullptr);
            if (click)
                f.click(command);
            else
                asked = f.plugin->simAction(command);
        }
        nsEventRuns::setEndDue(true);
    });
    f.click(cmdRun);
    nsEventRuns::setEndDue(false);
    const QString text = err.text();
    QVERIFY(click || asked);
    QCOMPARE(text.count(QStringLiteral(" not done: Nublo is ending.")), 1);
    QVERIFY2(text.contains(QStringLiteral("warning: %1 not done: Nublo is ending.\n").arg(named)), qPrintable(text));
    // Neither made: the simulator is there, where the run stopped.
    QVERIFY(!f.state().isEmpty());
    QVERIFY(f.clock() > 0);
}

QTEST_MAIN(TstProcSimCommands)
#include "tst_procsimcommands.moc"
