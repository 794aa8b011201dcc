// The Mico8 simulator's run modes through the plug-in's actions: stop tests,
// breakpoints, the wrapper's action states, and requests made from timers
// while a run goes on (the run pauses for events).
#include "Mico8SimFixture.h"
#include "../SimStepRunCompare.h"
#include "RealDialogs.h"

#include "Common/EventRuns.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

#include "ModProcessor/ProcCommon/ProcSimScrpd.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using namespace nsMico8SimTest;
using nsLMico8v3x::LMico8v3xSim;

namespace
{

enum { cmdRun = 1, cmdNextLine = 2, cmdStep = 3, cmdToEndOfCall = 4, cmdToCursor = 5, cmdInt = 6, cmdReset = 7 };

QString pc(LMico8v3xSim* sim)
{
    return sim->core()->pcField()->text();
}

int reg(LMico8v3xSim* sim, int index)
{
    return sim->core()->registers()->valueField(index)->value();
}

/// An endless loop: address 1 start, 2 loop (ADD), 3 JUMP loop.
const QByteArray endless = "isr:   RETI\n"       // 0
                           "start: LOAD r1, 0\n" // 1
                           "loop:  ADD r1, 1\n"  // 2
                           "       JUMP loop\n"  // 3
                           "       NOP\n";       // 4

/// Calls from two places into subroutines that call on.
const QByteArray twoCallers = "isr:   RETI\n"       // 0
                              "start: CALL a\n"     // 1, address 1
                              "       CALL b\n"     // 2, address 2
                              "       JUMP start\n" // 3, address 3
                              "a:     CALL b\n"     // 4, address 4
                              "       RET\n"        // 5, address 5
                              "b:     ADD r1, 1\n"  // 6, address 6
                              "       RET\n";       // 7, address 7

/// An endless loop through a subroutine, counting in r1 and r2.
const QByteArray endlessCall = "isr:   RETI\n"
                               "start: LOAD r1, 0\n"
                               "loop:  ADD r1, 1\n"
                               "       CALL count\n"
                               "       JUMP loop\n"
                               "count: ADD r2, 1\n"
                               "       RET\n";

/// Main loop with a subroutine.
const QByteArray withCall = "isr:   RETI\n"        // 0, address 0
                            "start: LOAD r1, 0\n"  // 1, address 1
                            "       CALL subr\n"   // 2, address 2
                            "       NOP\n"         // 3, address 3
                            "; comment\n"          // 4
                            "       JUMP start\n"  // 5, address 4
                            "subr:  ADD r1, 1\n"   // 6, address 5
                            "       ADD r1, 1\n"   // 7, address 6
                            "       RET\n"         // 8, address 7
                            "       NOP\n";        // 9, address 8

} // namespace

class TstLMico8v3xSimRun : public QObject
{
    Q_OBJECT

private slots:
    void stops_data();
    void stops();
    void callStackOverflowStopsRun();
    void callStackRowsAfterRuns_data();
    void callStackRowsAfterRuns();
    void toCursorOnCurrentLineDoesNothing();
    void secondTriggerStopsAndStatesDuringRun();
    void breakpointSetDuringRun();
    void resetDuringRun();
    void stopDuringRunExecutesNothingMore();
    void registerEditedDuringRunCounts();
    void typingDuringRunLeftAlone();
    void interruptDuringRun();
    void reassemblyDuringRun_data();
    void reassemblyDuringRun();
    void deactivationDuringRun();
    void operationWaitsForCommand();
    void marksAfterRun_data();
    void marksAfterRun();
    void deactivationDuringPageDialog();

private:
    void stopsRow();
};

void TstLMico8v3xSimRun::stops_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("before");   // commands first
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("highlighted");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("r1");

    QTest::newRow("run past the end") << QByteArray("isr: RETI\nstart: LOAD r1, 3\nNOP\n") << QList<int>() << int(cmdRun)
                                      << QList<int>() << -1 << "main.psm#1"
                                      << QStringList{"Internal error: Zero program pointer!", "No command to execute!"}
                                      << 3;
    QTest::newRow("breakpoint in main loop") << withCall << QList<int>() << int(cmdRun) << QList<int>{5} << -1
                                             << "main.psm#5" << QStringList() << 2;
    QTest::newRow("breakpoint on a comment line") << withCall << QList<int>() << int(cmdRun) << QList<int>{4} << -1
                                                  << "main.psm#5" << QStringList() << 2;
    QTest::newRow("several lines, one breakpoint") << withCall << QList<int>{cmdRun} << int(cmdRun)
                                                   << QList<int>{4, 5} << -1 << "main.psm#5" << QStringList() << 2;
    QTest::newRow("run from a breakpoint executes it first")
        << withCall << QList<int>{cmdRun} << int(cmdRun) << QList<int>{5} << -1 << "main.psm#5" << QStringList() << 2;
    QTest::newRow("next line on a non-CALL") << withCall << QList<int>() << int(cmdNextLine) << QList<int>() << -1
                                             << "main.psm#2" << QStringList() << 0;
    QTest::newRow("next line over a CALL") << withCall << QList<int>{cmdStep} << int(cmdNextLine) << QList<int>()
                                           << -1 << "main.psm#3" << QStringList() << 2;
    QTest::newRow("next line stops at a breakpoint inside")
        << withCall << QList<int>{cmdStep} << int(cmdNextLine) << QList<int>{7} << -1 << "main.psm#7" << QStringList()
        << 1;
    QTest::newRow("to end of call") << withCall << QList<int>{cmdStep, cmdStep, cmdStep} << int(cmdToEndOfCall)
                                    << QList<int>() << -1 << "main.psm#3" << QStringList() << 2;
    QTest::newRow("to end of call at the outer level ends at a breakpoint")
        << withCall << QList<int>() << int(cmdToEndOfCall) << QList<int>{7} << -1 << "main.psm#7" << QStringList()
        << 1;
    QTest::newRow("to cursor") << withCall << QList<int>() << int(cmdToCursor) << QList<int>() << 7 << "main.psm#7"
                               << QStringList() << 1;
    // Goals and breakpoints reached by a call or a return.
    QTest::newRow("to cursor on a called subroutine") << withCall << QList<int>() << int(cmdToCursor) << QList<int>()
                                                      << 6 << "main.psm#6" << QStringList() << 0;
    QTest::newRow("to cursor behind a call") << withCall << QList<int>() << int(cmdToCursor) << QList<int>() << 3
                                             << "main.psm#3" << QStringList() << 2;
    QTest::newRow("next line stops at a breakpoint on the called line")
        << withCall << QList<int>{cmdStep} << int(cmdNextLine) << QList<int>{6} << -1 << "main.psm#6" << QStringList()
        << 0;
    QTest::newRow("to end of call stops at a breakpoint behind it")
        << withCall << QList<int>{cmdStep, cmdStep} << int(cmdToEndOfCall) << QList<int>{3} << -1 << "main.psm#3"
        << QStringList() << 2;
}

void TstLMico8v3xSimRun::stops()
{
    // At the default pace and in short bursts, which also end right as the
    // run arrives at its goal.
    stopsRow();
    if (!QTest::currentTestFailed())
        nsSimStepRun::inShortBursts([this] { stopsRow(); });
}

void TstLMico8v3xSimRun::stopsRow()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, before);
    QFETCH(int, command);
    QFETCH(QList<int>, marks);
    QFETCH(int, cursor);
    QFETCH(QString, highlighted);
    QFETCH(QStringList, messages);
    QFETCH(int, r1);

    Mico8Sim f;
    f.simEditor.marks.insert(f.mainPath(), marks);
    QVERIFY(f.start(text));
    if (cursor >= 0)
        f.placeCursor(cursor);
    for (int c : before)
        f.trigger(c);
    f.msg.entries.clear();
    // A run that misses its stop would go on for ever: stopped after a
    // while, it fails below.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [&f] { f.sim()->simStop(); });
    guard.start(5000);
    f.trigger(command);
    QVERIFY(guard.isActive());
    QCOMPARE(f.simEditor.highlighted, highlighted);
    QCOMPARE(f.texts(), messages);
    QCOMPARE(f.sim()->core()->registers()->valueField(1)->value(), r1);
    QVERIFY(!f.sim()->isRunning());
    QCOMPARE(f.enabled(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}));
}

void TstLMico8v3xSimRun::callStackOverflowStopsRun()
{
    Mico8Sim f;
    QVERIFY(f.start("isr: RETI\nstart: CALL start\n"));
    f.trigger(cmdRun);
    QCOMPARE(f.texts(), QStringList{"Call stack overflow!"});
    QCOMPARE(f.msg.entries.last().srcUrl.fragment(), QStringLiteral("1"));
    QCOMPARE(f.sim()->callStack()->count(), 31);
    QCOMPARE(f.sim()->statusBar()->clockCount(), qint64(62));
    QCOMPARE(f.simEditor.highlighted, QStringLiteral("main.psm#1"));
}

void TstLMico8v3xSimRun::callStackRowsAfterRuns_data()
{
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("nested calls") << QList<int>{cmdRun} << QList<int>{7}
                                  << QStringList{"0|1|0|0|a", "1|4|0|0|b"};
    // Between the two stops both frames return and a new call is made from elsewhere.
    QTest::newRow("returns and a call from elsewhere")
        << QList<int>{cmdRun, cmdRun} << QList<int>{7} << QStringList{"0|2|0|0|b"};
    QTest::newRow("back at the outer level") << QList<int>{cmdRun, cmdRun, cmdRun} << QList<int>{7}
                                             << QStringList{"0|1|0|0|a", "1|4|0|0|b"};
    QTest::newRow("one frame returned") << QList<int>{cmdRun} << QList<int>{5} << QStringList{"0|1|0|0|a"};
    QTest::newRow("next line over nested calls") << QList<int>{cmdNextLine} << QList<int>() << QStringList();
    QTest::newRow("to end of call") << QList<int>{cmdRun, cmdToEndOfCall} << QList<int>{7}
                                    << QStringList{"0|1|0|0|a"};
}

void TstLMico8v3xSimRun::callStackRowsAfterRuns()
{
    QFETCH(QList<int>, commands);
    QFETCH(QList<int>, marks);
    QFETCH(QStringList, rows);

    Mico8Sim f;
    f.simEditor.marks.insert(f.mainPath(), marks);
    QVERIFY(f.start(twoCallers));
    for (int c : commands)
        f.trigger(c);
    QCOMPARE(f.texts(), QStringList());
    QCOMPARE(f.callStackRows(), rows);
}

void TstLMico8v3xSimRun::toCursorOnCurrentLineDoesNothing()
{
    Mico8Sim f;
    QVERIFY(f.start(withCall));
    f.placeCursor(1);
    f.simEditor.highlighted.clear();
    f.trigger(cmdToCursor);
    QCOMPARE(f.sim()->statusBar()->clockCount(), qint64(0));
    QCOMPARE(f.simEditor.highlighted, QString());
    QCOMPARE(f.texts(), QStringList());
}

void TstLMico8v3xSimRun::secondTriggerStopsAndStatesDuringRun()
{
    for (int command : {int(cmdRun), int(cmdToEndOfCall), int(cmdToCursor)}) {
        Mico8Sim f;
        QVERIFY(f.start(endless));
        f.placeCursor(4); // never reached
        QList<int> during;
        bool running = false;
        QTimer::singleShot(50, [&] {
            during = f.enabled();
            running = f.sim()->isRunning();
            f.trigger(command);
        });
        f.trigger(command);
        QVERIFY(running);
        QCOMPARE(during, (QList<int>{0, command, 6, 7, 9, 11}));
        QVERIFY(!f.sim()->isRunning());
        QVERIFY(f.sim()->statusBar()->clockCount() > 0);
        QCOMPARE(f.enabled(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}));
        const QString line = f.simEditor.highlighted;
        QVERIFY(line == "main.psm#2" || line == "main.psm#3");
    }
}

void TstLMico8v3xSimRun::breakpointSetDuringRun()
{
    Mico8Sim f;
    QVERIFY(f.start(endless));
    QTimer::singleShot(50, [&] {
        f.simEditor.marks.insert(f.mainPath(), {3});
        f.simEditor.marksChanged = true;
    });
    // A safety stop, should the breakpoint not be honoured; it goes with the
    // fixture, so it cannot fire into a later test.
    QTimer::singleShot(5000, &f.plugin, [&] { f.trigger(cmdRun); });
    f.trigger(cmdRun);
    QCOMPARE(f.simEditor.highlighted, QStringLiteral("main.psm#3"));
    QCOMPARE(pc(f.sim()), QStringLiteral("003"));
}

void TstLMico8v3xSimRun::resetDuringRun()
{
    Mico8Sim f;
    QVERIFY(f.start(endless));
    QTimer::singleShot(50, [&] { f.trigger(cmdReset); });
    QTimer::singleShot(5000, &f.plugin, [&] { f.trigger(cmdRun); });
    f.trigger(cmdRun);
    QCOMPARE(pc(f.sim()), QStringLiteral("001"));
    QCOMPARE(f.simEditor.highlighted, QStringLiteral("main.psm#1"));
    QCOMPARE(f.sim()->core()->registers()->valueField(1)->value(), 0);
}

void TstLMico8v3xSimRun::stopDuringRunExecutesNothingMore()
{
    // What the views show while the run pauses, once the user looks closer
    // (a click), is the state of the run, and a stop requested then ends it
    // with nothing more executed.
    nsSimStepRun::OnlyLightPauses light;
    Mico8Sim f;
    QVERIFY(f.start(endlessCall));
    qint64 before = -1;
    qint64 clock = -1;
    int r1 = -1;
    int r2 = -1;
    QString shownPc;
    QStringList rows;
    QTimer::singleShot(50, [&] {
        before = f.sim()->statusBar()->clockCount();
        QTest::mouseClick(f.sim()->statusBar(), Qt::LeftButton);
        clock = f.sim()->statusBar()->clockCount();
        r1 = reg(f.sim(), 1);
        r2 = reg(f.sim(), 2);
        shownPc = pc(f.sim());
        rows = f.callStackRows();
        f.trigger(cmdRun);
    });
    f.trigger(cmdRun);
    QCOMPARE(before, 0);
    QVERIFY(clock > 0);
    QCOMPARE(f.sim()->statusBar()->clockCount(), clock);
    // Two clocks an instruction; the loop has 5 instructions per round after the LOAD.
    QCOMPARE(r1, int(((clock / 2 - 1 + 4) / 5) & 0xFF));
    QCOMPARE(reg(f.sim(), 1), r1);
    QCOMPARE(reg(f.sim(), 2), r2);
    QCOMPARE(pc(f.sim()), shownPc);
    QVERIFY(f.sim()->current());
    QCOMPARE(f.sim()->current()->pageAddr, shownPc.toInt(nullptr, 16));
    QCOMPARE(f.callStackRows(), rows);
    QVERIFY(rows.size() <= 1);
}

void TstLMico8v3xSimRun::registerEditedDuringRunCounts()
{
    // A value typed in while the run pauses is what the next instructions
    // use, also where the pause left the views as they were.
    nsSimStepRun::OnlyLightPauses light;
    Mico8Sim f;
    QVERIFY(f.start("isr:   RETI\n"
                     "start: LOAD r1, 0\n"
                     "loop:  ADD r1, 1\n"
                     "       LOAD r6, r5\n"
                     "       JUMP loop\n"));
    QTimer::singleShot(50, [&] {
        nsProc::ProcSimEdtNumeric* field = f.sim()->core()->registers()->valueField(5);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("42"));
        QTimer::singleShot(50, [&] { f.trigger(cmdRun); });
    });
    f.trigger(cmdRun);
    QCOMPARE(reg(f.sim(), 5), 0x42);
    QCOMPARE(reg(f.sim(), 6), 0x42);
    QVERIFY(f.sim()->statusBar()->clockCount() > 0);
}

void TstLMico8v3xSimRun::typingDuringRunLeftAlone()
{
    // The run's pauses read a value being typed (clamped) but leave the
    // field to the user: only a command ends the edit.
    Mico8Sim f;
    QVERIFY(f.start(endless));
    nsProc::ProcSimEdtNumeric* field = f.sim()->core()->registers()->valueField(5);
    QString during;
    QTimer::singleShot(50, [&] {
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("3"));
        QTimer::singleShot(50, [&] {
            during = field->text();
            f.trigger(cmdRun);
        });
    });
    f.trigger(cmdRun);
    QCOMPARE(during, QStringLiteral("3"));
    QCOMPARE(reg(f.sim(), 5), 3);
    f.trigger(cmdStep);
    QCOMPARE(field->text(), QStringLiteral("03"));
}

void TstLMico8v3xSimRun::interruptDuringRun()
{
    Mico8Sim f;
    QVERIFY(f.start("isr:   JUMP isr\n"
                     "start: INT ENABLE\n"
                     "loop:  JUMP loop\n"));
    QTimer::singleShot(50, [&] {
        f.trigger(cmdInt);
        QTimer::singleShot(100, [&] { f.trigger(cmdRun); });
    });
    f.trigger(cmdRun);
    QCOMPARE(int(f.sim()->core()->interrupt()), int(nsProc::ProcSimEdtInterrupt::eIntInService));
    QCOMPARE(f.sim()->callStack()->count(), 1);
    QCOMPARE(pc(f.sim()), QStringLiteral("000"));
}

void TstLMico8v3xSimRun::reassemblyDuringRun_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QString>("highlighted");

    // The run stops and the new program comes once it has returned: the line
    // where it stopped stays marked, also when the new program is refused.
    QTest::newRow("same program") << endless << true << "main.psm#";
    QTest::newRow("failed assembly") << QByteArray("start: LOAD\n") << false << "main.psm#";
}

void TstLMico8v3xSimRun::reassemblyDuringRun()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, current);
    QFETCH(QString, highlighted);

    Mico8Sim f;
    QVERIFY(f.start(endless));
    QTimer::singleShot(50, [&] {
        f.simEditor.highlighted.clear();
        f.assemble(text);
    });
    QTimer::singleShot(5000, &f.plugin, [&] { f.trigger(cmdRun); });
    f.trigger(cmdRun);
    QVERIFY(!f.sim()->isRunning());
    QCOMPARE(f.sim()->current() != nullptr, current);
    QVERIFY(f.simEditor.highlighted.startsWith(highlighted));
}

void TstLMico8v3xSimRun::deactivationDuringRun()
{
    Mico8Sim f;
    QVERIFY(f.start(endless));
    QPointer<nsLMico::LMicoActionsSim> group(f.plugin.simActions());
    bool groupDuringRun = false;
    QTimer::singleShot(50, [&] {
        f.plugin.modExitIntermod();
        f.plugin.modExit();
        groupDuringRun = group;
    });
    f.trigger(cmdRun);
    QVERIFY(!f.sim());
    QVERIFY(f.simWidgets().isEmpty());
    QVERIFY(!f.simEditor.simRunning);
    // The run came through the group's signal: it goes only afterwards.
    QVERIFY(groupDuringRun);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!group);
    // Activated again, the plug-in starts from scratch.
    f.plugin.modInit();
    f.plugin.modInitIntermod();
    QCOMPARE(f.enabled(), QList<int>{0});
}

// Whatever would take the program, views or processor from under a command
// waits until the command has returned: the run stops, and the operation
// comes before the command's caller goes on.
void TstLMico8v3xSimRun::operationWaitsForCommand()
{
    Mico8Sim f;
    // Nothing on the stack.
    QVERIFY(!nsEventRuns::Operation(nsEventRuns::assemblyRun, nsEventRuns::eMade, nullptr, QString(), [] {})
                  .putOff());
    QVERIFY(f.start(endless));
    bool putOff = false;
    bool ranDuring = false;
    bool ran = false;
    bool busyWhenRan = true;
    QTimer::singleShot(50, [&] {
        putOff = nsEventRuns::Operation(nsEventRuns::assemblyRun, nsEventRuns::eMade, nullptr, QString(), [&] {
            ran = true;
            busyWhenRan = f.sim()->isRunning() || nsEventRuns::active();
            // As the project's close does: an idle simulator goes at once.
            f.plugin.modExitIntermod();
        }).putOff();
        ranDuring = ran;
    });
    f.trigger(cmdRun);
    QVERIFY(putOff);
    QVERIFY(!ranDuring);
    QVERIFY(ran);
    QVERIFY(!busyWhenRan);
    QVERIFY(!f.sim());
    QVERIFY(!nsEventRuns::active());
}

void TstLMico8v3xSimRun::marksAfterRun_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("last");     // the instruction before the stop
    QTest::addColumn<QList<int>>("marked");   // registers, 100 + n for scratch-pad cell n
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("run, WRMEM last") << int(cmdRun) << QByteArray("WRMEM r3, 9") << QList<int>{109} << QStringList();
    QTest::newRow("to cursor, WRMEM last") << int(cmdToCursor) << QByteArray("WRMEM r3, 9") << QList<int>{109}
                                           << QStringList();
    QTest::newRow("run, ADD last") << int(cmdRun) << QByteArray("ADD r4, r3") << QList<int>{4} << QStringList();
    // A step that fails shows its message; nothing is marked, as the step began by removing the marks.
    QTest::newRow("run, ends in a message")
        << int(cmdRun) << QByteArray("RDPRT r4, 0x1E") << QList<int>()
        << QStringList{"An IO device was added to read. Please type in your value."};
}

void TstLMico8v3xSimRun::marksAfterRun()
{
    // Marks go before every instruction: after a run only the last one's writes are marked.
    QFETCH(int, command);
    QFETCH(QByteArray, last);
    QFETCH(QList<int>, marked);
    QFETCH(QStringList, messages);
    Mico8Sim f;
    f.simEditor.marks.insert(f.mainPath(), {6});
    QVERIFY(f.start("isr:   RETI\n"           // 0
                    "start: LOAD r1, 1\n"     // 1
                    "       LOAD r2, 2\n"     // 2
                    "       LOAD r3, 3\n"     // 3
                    "       WRMEM r2, 8\n"    // 4
                    "       " + last + "\n" + // 5
                    "stop:  JUMP stop\n"));   // 6
    f.placeCursor(6);
    f.trigger(command);
    QCOMPARE(f.texts(), messages);
    nsLMico8v3x::LMico8v3xSimCore* core = f.sim()->core();
    auto red = [](QWidget* w) { return w->palette().color(QPalette::Text) == QColor(Qt::red); };
    QList<int> shown;
    for (int i = 0; i < 8; ++i)
        if (red(core->registers()->valueField(i)))
            shown << i;
    for (int a = 0; a < 16; ++a)
        if (red(core->scratchPad()->cell(a)))
            shown << 100 + a;
    QCOMPARE(shown, marked);
    QCOMPARE(core->registers()->valueField(3)->value(), 3);
    int cell = 0;
    QVERIFY(core->scrpd(8, &cell));
    QCOMPARE(cell, 2);
}

// The project closes while a single step waits in the page-choice dialog:
// the simulator and the action group go once the step has returned.
void TstLMico8v3xSimRun::deactivationDuringPageDialog()
{
    Mico8Sim f;
    QVERIFY(f.start("isr:   RETI\n"
                    "start: INT ENABLE\n"
                    "loop:  JUMP loop\n"));
    // The program in the shared range of two pages: the interrupt entry asks for the page.
    QVector<LMico8v3xSim::Instr> shared = f.sim()->program();
    for (LMico8v3xSim::Instr& in : shared)
        in.memRange = 0;
    f.sim()->setProgram(shared, 1, 2);
    f.trigger(cmdStep);
    f.trigger(cmdInt);
    RealDialogs realDialogs;
    bool dialogShown = false;
    bool simDuringDialog = false;
    QTimer::singleShot(50, [&] {
        dialogShown = qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr;
        f.plugin.modExitIntermod();
        f.plugin.modExit();
        simDuringDialog = f.sim() != nullptr;
    });
    QObject guard;
    // Should the dialog stay open, it is answered.
    QTimer::singleShot(1000, &guard, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    f.trigger(cmdStep);
    QVERIFY(dialogShown);
    QVERIFY(simDuringDialog);
    QVERIFY(!f.sim());
    QVERIFY(f.simWidgets().isEmpty());
    QCOMPARE(f.texts(), QStringList());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.plugin.modInit();
    f.plugin.modInitIntermod();
}

QTEST_MAIN(TstLMico8v3xSimRun)
#include "tst_lmico8v3xsimrun.moc"
