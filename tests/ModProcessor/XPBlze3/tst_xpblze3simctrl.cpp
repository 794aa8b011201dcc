// The PicoBlaze 3 plug-in's simulator control: the PicoBlaze 3 simulator
// behind the shared action states, reloads after assembly with its own
// settings checks, and the settings dialog refusal.

#include "XPBlze3SimFixture.h"
#include "../XPBlzeCtrlFixture.h"

#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3SimCtrl.h"
#include "TestSupport.h"

#include <QAction>
#include <QtTest>

using nsXPBlze3::XPBlze3SimCtrl;
using Act = nsXPBlze::XPBlzeActionsSim;

namespace
{
// Counts in s1:s0, with ADDC passing the carry of s0 on to s1. With no ORG, lines and addresses
// agree: ADD at 0, ADDC at 1, JUMP at 2.
const QString loopProg = QStringLiteral("start: ADD s0, 0x01\n"
                                        "       ADDC s1, 0x00\n"
                                        "       JUMP start");

/// The control on the fixture's services (the fixture's own simulator stays unused).
using Ctrl3Fixture = BasicCtrlFixture<Sim3Fixture, XPBlze3SimCtrl>;
} // namespace

// Tests that work through the control c.ctrl, while c.f supplies the settings, front end, editor,
// GUI and messages it uses. states() gives the action states as a string of twelve digits, so one
// comparison covers them all.
class TestXPBlze3SimCtrl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void enableStepRunDisable()
    {
        Ctrl3Fixture c(loopProg);
        // Set before the simulator is enabled. The core must still come up with 64 cells.
        c.f.cfg.scrpdSize = 256;
        QVERIFY(c.ctrl.triggerAction(Act::eActionSimEn));
        QVERIFY(c.ctrl.sim3());
        QVERIFY(dynamic_cast<nsXPBlze3::XPBlze3SimCore*>(c.ctrl.sim()->coreView()));
        QCOMPARE(c.ctrl.sim()->coreView()->scrpdSize(), 64);
        QCOMPARE(c.f.gui.widgets.size(), 4);
        QCOMPARE(c.states(), QStringLiteral("111111111101"));
        QVERIFY(c.ctrl.triggerAction(Act::eActionNextInstruction));
        QVERIFY(c.ctrl.triggerAction(Act::eActionNextInstruction));
        // Two steps executed ADD and ADDC: s0 is 1, and the clock is 2 x 2 = 4.
        QCOMPARE(c.ctrl.simState().value("registers").toList().at(0).toInt(), 1);
        QCOMPARE(c.ctrl.simState().value("zero").toBool(), true); // ADDC 0 + 0: Z from its own result
        QCOMPARE(c.ctrl.simState().value("clock").toInt(), 4);
        c.f.editor.setBreakpoints(c.f.path(0), {1});
        // The run starts at the JUMP, goes through ADD, which makes s0 2, and stops before ADDC at
        // address 1.
        QVERIFY(c.ctrl.triggerAction(Act::eActionRun));
        QCOMPARE(c.ctrl.simState().value("pc").toInt(), 1);
        QCOMPARE(c.ctrl.simState().value("registers").toList().at(0).toInt(), 2);
        QCOMPARE(c.states(), QStringLiteral("111111111111")); // as after every run, every base entry on
        // The same action that enabled the simulator now disables it: the simulator object is gone
        // and its views have left the GUI.
        QVERIFY(c.ctrl.triggerAction(Act::eActionSimEn));
        QVERIFY(!c.ctrl.sim());
        QVERIFY(c.f.gui.widgets.isEmpty());
        QCOMPARE(c.states(), QStringLiteral("100000000000"));
    }

    void reloadAfterAssembly()
    {
        Ctrl3Fixture c(loopProg);
        c.ctrl.simEnableDisable();
        c.f.asmFe.assembled = false;
        // The control reads the front end's state here. Without assembled code the second to sixth
        // states drop to 0, while the simulator itself stays enabled.
        c.ctrl.setAssembled();
        QCOMPARE(c.states(), QStringLiteral("100000111101"));
        c.f.asmFe.assembled = true;
        // Replaces the instruction list, so setAssembled() has to follow before the simulator is
        // asked for its current instruction.
        c.f.reassemble({QStringLiteral("NOP\n") + loopProg});
        c.ctrl.setAssembled();
        QCOMPARE(c.states(), QStringLiteral("111111111101"));
        QVERIFY(c.ctrl.sim()->currentOpcode());
        // A changed scratch-pad size is accepted, a changed clock is not.
        c.f.cfg.scrpdSize = 128;
        c.ctrl.setAssembled();
        QCOMPARE(c.states(), QStringLiteral("111111111101"));
        // The doubled clock no longer matches the one the simulator was started with. The refusal
        // gives the same states as missing assembled code.
        c.f.cfg.clkFreq *= 2;
        c.ctrl.setAssembled();
        QCOMPARE(c.states(), QStringLiteral("100000111101"));
        QCOMPARE(c.f.msg.errors().last(), QStringLiteral("At least one processor settings was changed. Please "
                                                         "restart simulator or restore the setting: clkFreq"));
    }

    void refusedReloadArmsNothing()
    {
        Ctrl3Fixture c(loopProg);
        // The first callback makes a reload fail by withdrawing the assembled state, the second
        // brings it back, and the text is the error expected for the refusal.
        checkRefusedReloadArmsNothing(
            c, [&] { c.f.asmFe.assembled = false; }, [&] { c.f.asmFe.assembled = true; },
            QStringLiteral("Need successfull assembled code for simulation."));
    }

    void settingsDialogRefusedWhileEnabled()
    {
        Ctrl3Fixture c(loopProg);
        QVERIFY(c.ctrl.configWidgetCloseRequest());
        c.ctrl.simEnableDisable();
        QVERIFY(!c.ctrl.configWidgetCloseRequest());
        // The single entry also shows that the first request, granted while no simulator was
        // enabled, reported nothing.
        QCOMPARE(c.f.msg.errors(),
                 QStringList({"The simulator must be disabled before closing the configuration dialog."}));
    }
};

QTEST_MAIN(TestXPBlze3SimCtrl)
#include "tst_xpblze3simctrl.moc"
