// The PicoBlaze 6 plug-in's simulator control: enabling, disabling, the
// action states around every command, reloads, the settings dialog and the
// project closing during a run.

#include "XPBlzeCtrlFixture.h"

#include "Common/EventRuns.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCtrl.h"
#include "RealDialogs.h"
#include "SimStepRunCompare.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QtTest>

using nsXPBlze6::XPBlze6SimCtrl;
using Act = nsXPBlze::XPBlzeActionsSim;

namespace
{
const QString loopProg = QStringLiteral("start: ADD s0, 0x01\n"
                                        "       JUMP start");
// A CALL whose subroutine never returns, and a line never reached.
const QString callProg = QStringLiteral("start: CALL sub\n"
                                        "       JUMP start\n"
                                        "sub:   JUMP sub\n"
                                        "       NOP");

/// The control on the fixture's services.
using CtrlFixture = BasicCtrlFixture<SimFixture, XPBlze6SimCtrl>;
} // namespace

class TestXPBlze6SimCtrl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void enableShowsViewsInHex()
    {
        CtrlFixture c(loopProg);
        QCOMPARE(c.states(), QStringLiteral("100000000000"));
        QVERIFY(c.ctrl.triggerAction(Act::eActionSimEn));
        QVERIFY(c.ctrl.sim());
        QCOMPARE(c.f.gui.widgets.size(), 4);
        QCOMPARE(c.states(), QStringLiteral("111111111101"));
        QCOMPARE(c.ctrl.simState().value("pc").toInt(), 0);
        QCOMPARE(c.ctrl.simState().value("page").toString(), QStringLiteral("PAGE0"));

        c.ctrl.handleActionsSim(Act::eActionSimEn);
        QVERIFY(!c.ctrl.sim());
        QVERIFY(c.f.gui.widgets.isEmpty());
        QCOMPARE(c.states(), QStringLiteral("100000000000"));
        QVERIFY(c.ctrl.simState().isEmpty());
        QVERIFY(!c.f.editor.simRunning);
    }

    void enableRefusedWithoutAssembly()
    {
        CtrlFixture c(loopProg);
        c.f.asmFe.assembled = false;
        c.ctrl.simEnableDisable();
        QVERIFY(!c.ctrl.sim());
        QVERIFY(c.f.gui.widgets.isEmpty());
        QCOMPARE(c.states(), QStringLiteral("100000000000"));
        QCOMPARE(c.f.msg.errors(), QStringList({"Need successfull assembled code for simulation."}));
    }

    void disabledEntriesAreNotTriggered()
    {
        CtrlFixture c(loopProg);
        QVERIFY(!c.ctrl.triggerAction(Act::eActionNextInstruction));
        QVERIFY(!c.ctrl.triggerAction(42));
        c.ctrl.handleActionsSim(Act::eActionNextInstruction); // no simulator: nothing
        c.ctrl.simEnableDisable();
        QVERIFY(!c.ctrl.triggerAction(Act::eActionBaseHex));
        QVERIFY(c.ctrl.triggerAction(Act::eActionNextInstruction));
        QCOMPARE(c.ctrl.simState().value("registers").toList().at(0).toInt(), 1);
        QCOMPARE(c.ctrl.simState().value("clock").toInt(), 2);
    }

    // The action states during every run kind and after it; the entry of the
    // running command stops it.
    void statesDuringRuns_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("during");
        QTest::newRow("run") << loopProg << int(Act::eActionRun) << "110000110101";
        QTest::newRow("next line over a call") << callProg << int(Act::eActionNextLine) << "101000110101";
        QTest::newRow("to end of call") << loopProg << int(Act::eActionToEndOfCall) << "100010110101";
        QTest::newRow("to cursor") << callProg << int(Act::eActionToCursor) << "100001110101";
    }

    void statesDuringRuns()
    {
        QFETCH(QString, program);
        QFETCH(int, action);
        CtrlFixture c(program);
        c.f.editor.cursorPath = c.f.path(0);
        c.f.editor.cursor = 3;
        c.ctrl.simEnableDisable();
        QString during;
        bool running = false;
        c.whileRunning([&] {
            during = c.states();
            running = c.ctrl.sim()->isRunning();
            c.ctrl.handleActionsSim(Act::eActionNextInstruction); // ignored during a run
            QVERIFY(c.ctrl.triggerAction(action));                // pressed again: stops
        });
        QVERIFY(c.ctrl.triggerAction(action));
        QVERIFY(running);
        QTEST(during, "during");
        QVERIFY(!c.ctrl.sim()->isRunning());
        QCOMPARE(c.states(), QStringLiteral("111111111111"));
        QVERIFY(c.f.msg.errors().isEmpty());
    }

    void baseActions()
    {
        CtrlFixture c(loopProg);
        c.ctrl.simEnableDisable();
        c.ctrl.handleActionsSim(Act::eActionBaseDec);
        QCOMPARE(c.states(), QStringLiteral("111111111011"));
        c.ctrl.handleActionsSim(Act::eActionBaseOct);
        QCOMPARE(c.states(), QStringLiteral("111111111110"));
        c.ctrl.handleActionsSim(Act::eActionBaseDec);
        c.whileRunning([&] { c.ctrl.handleActionsSim(Act::eActionRun); });
        c.ctrl.handleActionsSim(Act::eActionRun);
        // Decimal is still the base, yet "Dec" is enabled again after the run.
        QCOMPARE(c.states(), QStringLiteral("111111111111"));
    }

    void stateReportDuringRun()
    {
        // A script asking during a run sees where the run has come to, also
        // where the pause left the views as they were.
        nsSimStepRun::OnlyLightPauses light;
        CtrlFixture c(loopProg);
        c.ctrl.simEnableDisable();
        QVariantMap during;
        c.whileRunning([&] {
            during = c.ctrl.simState();
            c.ctrl.triggerAction(Act::eActionRun);
        });
        QVERIFY(c.ctrl.triggerAction(Act::eActionRun));
        QVERIFY(during.value(QStringLiteral("running")).toBool());
        const qint64 clock = during.value(QStringLiteral("clock")).toLongLong();
        QVERIFY(clock > 0);
        // Two clocks an instruction, an ADD every two instructions.
        QCOMPARE(during.value(QStringLiteral("registers")).toList().value(0).toLongLong(), (clock / 2 + 1) / 2 % 256);
        // Stopped at that pause: nothing more ran.
        QCOMPARE(c.ctrl.simState().value(QStringLiteral("clock")).toLongLong(), clock);
    }

    void disableDuringRunOnlyStops()
    {
        CtrlFixture c(loopProg);
        c.ctrl.simEnableDisable();
        c.whileRunning([&] { c.ctrl.handleActionsSim(Act::eActionSimEn); });
        c.ctrl.handleActionsSim(Act::eActionRun);
        QVERIFY(c.ctrl.sim());
        QCOMPARE(c.f.gui.widgets.size(), 4);
        QCOMPARE(c.states(), QStringLiteral("111111111111"));
    }

    void resetAndPcFromCursor()
    {
        CtrlFixture c(callProg);
        c.ctrl.simEnableDisable();
        c.f.editor.cursorPath = QStringLiteral("/elsewhere.psm");
        c.ctrl.handleActionsSim(Act::eActionSetPc);
        QCOMPARE(c.states(), QStringLiteral("100000111101"));
        c.f.editor.cursorPath = c.f.path(0);
        c.f.editor.cursor = 2;
        c.ctrl.handleActionsSim(Act::eActionSetPc);
        QCOMPARE(c.states(), QStringLiteral("111111111101"));
        QCOMPARE(c.f.currentLine(), -1); // the fixture's own simulator is not the one controlled
        QCOMPARE(c.ctrl.sim()->currentOpcode()->srcRef.lineIndex, 2);
        c.ctrl.handleActionsSim(Act::eActionSetPc);
        c.f.editor.cursorPath = QStringLiteral("/elsewhere.psm");
        c.ctrl.handleActionsSim(Act::eActionSetPc);
        c.ctrl.handleActionsSim(Act::eActionReset);
        QCOMPARE(c.states(), QStringLiteral("111111111111"));
        QCOMPARE(c.ctrl.sim()->currentOpcode()->srcRef.lineIndex, 0);
    }

    void reloadAfterAssembly()
    {
        CtrlFixture c(loopProg);
        c.ctrl.setAssembled(); // no simulator: nothing
        QCOMPARE(c.states(), QStringLiteral("100000000000"));
        c.ctrl.simEnableDisable();
        c.f.asmFe.assembled = false;
        c.ctrl.setAssembled();
        QCOMPARE(c.states(), QStringLiteral("100000111101"));
        c.f.asmFe.assembled = true;
        c.f.reassemble({QStringLiteral("NOP\n") + loopProg});
        c.ctrl.setAssembled();
        QCOMPARE(c.states(), QStringLiteral("111111111101"));
        QVERIFY(c.ctrl.sim()->currentOpcode());
    }

    void refusedReloadArmsNothing_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("assembly failed") << "assembly";
        QTest::newRow("clock changed") << "clock";
    }

    void refusedReloadArmsNothing()
    {
        QFETCH(QString, refused);
        CtrlFixture c(loopProg);
        const bool assembly = refused == QLatin1String("assembly");
        const double clock = c.f.cfg.clkFreq;
        checkRefusedReloadArmsNothing(
            c,
            [&] {
                if (assembly)
                    c.f.asmFe.assembled = false;
                else
                    c.f.cfg.clkFreq = 2 * clock;
            },
            [&] {
                c.f.asmFe.assembled = true;
                c.f.cfg.clkFreq = clock;
            },
            assembly ? QStringLiteral("Need successfull assembled code for simulation.")
                     : QStringLiteral("At least one processor settings was changed. Please restart simulator or "
                                      "restore the setting: clkFreq"));
    }

    // An assembly that fails, asked for while a run goes on: the run ends,
    // the refused reload comes after it and leaves a step nothing to execute.
    void assemblyFailingDuringRun()
    {
        CtrlFixture c(loopProg);
        c.ctrl.simEnableDisable();
        bool putOff = false;
        bool currentDuringRun = false;
        c.whileRunning([&] {
            putOff = c.assemble([&] { c.f.asmFe.assembled = false; });
            currentDuringRun = c.ctrl.sim()->currentOpcode() != nullptr;
        });
        c.ctrl.handleActionsSim(Act::eActionRun);
        QVERIFY(putOff);
        QVERIFY(currentDuringRun);
        QVERIFY(!c.ctrl.sim()->isRunning());
        QVERIFY(!c.ctrl.sim()->currentOpcode());
        QCOMPARE(c.states(), QStringLiteral("100000111111"));
        c.f.msg.entries.clear();
        c.ctrl.handleActionsSim(Act::eActionNextInstruction);
        QCOMPARE(c.f.msg.errors(), QStringList({"No command to execute!"}));
    }

    void settingsDialogRefusedWhileEnabled()
    {
        CtrlFixture c(loopProg);
        QVERIFY(c.ctrl.configWidgetCloseRequest());
        c.ctrl.simEnableDisable();
        QVERIFY(!c.ctrl.configWidgetCloseRequest());
        QCOMPARE(c.f.msg.errors(),
                 QStringList({"The simulator must be disabled before closing the configuration dialog."}));
        QVERIFY(c.f.msg.entries.last().hlpUrl.isEmpty());
        c.ctrl.simDisable();
        QVERIFY(c.ctrl.configWidgetCloseRequest());
    }

    void projectCloseWhileIdle()
    {
        CtrlFixture c(loopProg);
        c.ctrl.prjClose(); // nothing enabled: nothing
        c.ctrl.simEnableDisable();
        c.ctrl.prjClose();
        QVERIFY(!c.ctrl.sim());
        QVERIFY(c.f.gui.widgets.isEmpty());
        QVERIFY(!c.f.editor.simRunning);
        QCOMPARE(c.states(), QStringLiteral("100000000000"));
    }

    // Whatever would take the program, views or processor from under a
    // command (a project closed or opened, an assembly run, the program's
    // end) waits until the command has returned: the run stops, and the
    // operation comes before the command's caller goes on.
    void operationWaitsForCommand_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("run") << int(Act::eActionRun);
        QTest::newRow("to end of call") << int(Act::eActionToEndOfCall);
    }

    void operationWaitsForCommand()
    {
        QFETCH(int, command);
        CtrlFixture c(loopProg);
        // Nothing on the stack.
        QVERIFY(!nsEventRuns::Operation(nsEventRuns::assemblyRun, nsEventRuns::eMade, nullptr, QString(), [] {})
                      .putOff());
        c.ctrl.simEnableDisable();
        bool putOff = false;
        bool ranDuring = false;
        bool ran = false;
        bool busyWhenRan = true;
        c.whileRunning([&] {
            putOff = nsEventRuns::Operation(nsEventRuns::assemblyRun, nsEventRuns::eMade, nullptr, QString(), [&] {
                ran = true;
                busyWhenRan = c.ctrl.sim()->isRunning() || nsEventRuns::active();
                // As the project's close does: an idle simulator goes at
                // once, and the front end's records after it.
                c.ctrl.prjClose();
                c.f.asmFe.list.reset();
                c.f.asmFe.assembled = false;
            }).putOff();
            ranDuring = ran;
        });
        c.ctrl.handleActionsSim(Act::eAction_t(command));
        QVERIFY(putOff);
        QVERIFY(!ranDuring);
        QVERIFY(ran);
        QVERIFY(!busyWhenRan);
        QVERIFY(!c.ctrl.sim());
        QVERIFY(c.f.gui.widgets.isEmpty());
        QVERIFY(!nsEventRuns::active());
    }

    // Told of the project's close during a run, the control stops the run
    // and drops its instruction at once; the simulator goes once the run
    // call has returned. (The project module puts its close off until then,
    // see operationWaitsForCommand, so the list outlives the run.)
    void projectCloseDuringRun()
    {
        CtrlFixture c(loopProg);
        c.ctrl.simEnableDisable();
        bool dropped = false;
        bool stillThere = false;
        c.whileRunning([&] {
            c.ctrl.prjClose();
            dropped = !c.ctrl.sim()->currentOpcode();
            stillThere = c.ctrl.sim() != nullptr;
        });
        c.ctrl.handleActionsSim(Act::eActionRun);
        QVERIFY(dropped);
        QVERIFY(stillThere);
        QVERIFY(!c.ctrl.sim());
        QVERIFY(c.f.gui.widgets.isEmpty());
        QCOMPARE(c.states(), QStringLiteral("100000000000"));
        QVERIFY(c.f.msg.errors().isEmpty());
    }

    // The project closes while a single step waits in the page-choice dialog:
    // the simulator (and the dialog in its core view) goes once the step has returned.
    void projectCloseDuringPageDialog()
    {
        CtrlFixture c(QStringLiteral("RANGE 0\n"
                                     "start: INT ENABLE\n"
                                     "loop: JUMP loop\n"
                                     "RANGE 1\nORG 0x3FF\n"
                                     "LOAD s5, 0x01\n"
                                     "RANGE 2\nORG 0x3FF\n"
                                     "LOAD s5, 0x02"));
        c.f.cfg.pageCount = 2;
        c.f.editor.startPath = c.f.path(0);
        c.f.editor.startLine = 0;
        c.ctrl.simEnableDisable();
        QVERIFY(c.ctrl.triggerAction(Act::eActionNextInstruction));
        QVERIFY(c.ctrl.triggerAction(Act::eActionInterrupt));
        RealDialogs realDialogs;
        bool dialogShown = false;
        bool simDuringDialog = false;
        QTimer::singleShot(50, &c.ctrl, [&] {
            dialogShown = qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr;
            c.ctrl.prjClose();
            simDuringDialog = c.ctrl.sim() != nullptr;
        });
        // Should the dialog stay open, it is answered.
        QTimer::singleShot(1000, &c.ctrl, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        QVERIFY(c.ctrl.triggerAction(Act::eActionNextInstruction));
        QVERIFY(dialogShown);
        QVERIFY(simDuringDialog);
        QVERIFY(!c.ctrl.sim());
        QVERIFY(c.f.gui.widgets.isEmpty());
        QCOMPARE(c.states(), QStringLiteral("100000000000"));
        QVERIFY(c.f.msg.errors().isEmpty());
    }
};

QTEST_MAIN(TestXPBlze6SimCtrl)
#include "tst_xpblze6simctrl.moc"
