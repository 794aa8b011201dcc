#ifndef XPBLZECTRLFIXTURE_H
#define XPBLZECTRLFIXTURE_H

// A PicoBlaze simulator control on the services of a simulator fixture, with
// the simulator actions connected as the plug-in connects them.

#include "XPBlze6SimFixture.h"

#include "ModProcessor/XilinxPicoBlaze/XPBlzeActions/XPBlzeActionsSim.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCtrl.h"

#include <QAction>
#include <QObject>
#include <QTimer>
#include <QtTest>

#include <functional>

/// The control `Ctrl` on the services of the fixture `SimF` (the fixture's own
/// simulator is not the one controlled).
template <class SimF, class Ctrl>
struct BasicCtrlFixture {
    using Act = nsXPBlze::XPBlzeActionsSim;

    explicit BasicCtrlFixture(const QString& program) : f({program}), ctrl(&actions, &f.cfg)
    {
        nsXPBlze6::XPBlze6SimCtrl::sHooks_t hooks;
        hooks.asmFe = &f.asmFe;
        hooks.msg = &f.msg;
        hooks.gui = &f.gui;
        hooks.editor = &f.editor;
        ctrl.setHooks(hooks);
        actions.setEnabled(false);
        actions.setEnabled(Act::eActionSimEn, true);
        QObject::connect(&actions, &Act::triggered, &ctrl, &Ctrl::handleActionsSim);
    }

    ~BasicCtrlFixture() { ctrl.simDisable(); } // while the services live

    /// '1' for every enabled action, by action number.
    QString states() const
    {
        QString out(12, QLatin1Char('?'));
        for (QAction* a : actions.actions())
            if (!a->isSeparator() && a->data().isValid())
                out[a->data().toInt()] = a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }

    /// An assembly run as the front end makes it: `result` puts its outcome
    /// into the front end, and the control reloads. Asked for during a
    /// command, it waits until the command has returned. True when put off.
    bool assemble(const std::function<void()>& result)
    {
        return asAssemblyRun([this, result] {
            result();
            ctrl.setAssembled();
        });
    }

    /// Runs `during` once the run loop processes events.
    void whileRunning(std::function<void()> during)
    {
        QTimer::singleShot(30, &ctrl, [during] { during(); });
    }

    SimF f;
    Act actions;
    Ctrl ctrl;
};

/// A reload refused (`refuse` makes the next one fail with the error `reason`)
/// leaves nothing of the old or the refused program to run until a good
/// reload: Reset and PC from cursor say why and arm nothing, a step finds no
/// instruction. The fixture's program starts with ADD s0, 0x01.
template <class F>
void checkRefusedReloadArmsNothing(F& c, const std::function<void()>& refuse, const std::function<void()>& restore,
                                   const QString& reason)
{
    using Act = nsXPBlze::XPBlzeActionsSim;
    auto s0 = [&c] { return c.ctrl.simState().value(QStringLiteral("registers")).toList().value(0).toInt(); };
    c.ctrl.simEnableDisable();
    QVERIFY(c.ctrl.triggerAction(Act::eActionNextInstruction));
    QCOMPARE(s0(), 1);
    c.f.reassemble({QStringLiteral("start: LOAD s0, 0x42\n       JUMP start")});
    refuse();
    c.ctrl.setAssembled();
    QCOMPARE(c.states(), QStringLiteral("100000111101"));

    c.f.msg.entries.clear();
    c.ctrl.handleActionsSim(Act::eActionReset);
    c.f.editor.cursorPath = c.f.path(0);
    c.f.editor.cursor = 0;
    c.ctrl.handleActionsSim(Act::eActionSetPc);
    QCOMPARE(c.f.msg.errors(), QStringList({reason, reason}));
    QCOMPARE(c.states(), QStringLiteral("100000111101"));
    QVERIFY(!c.ctrl.sim()->currentOpcode());
    // A step all the same (a script may call the simulator): nothing executes.
    c.f.msg.entries.clear();
    c.ctrl.sim()->simNextInstruction();
    QCOMPARE(c.f.msg.errors(), QStringList({QStringLiteral("No command to execute!")}));
    QCOMPARE(s0(), 1);

    // A good reload arms the new program.
    restore();
    c.ctrl.setAssembled();
    QCOMPARE(c.states(), QStringLiteral("111111111101"));
    c.ctrl.handleActionsSim(Act::eActionReset);
    QVERIFY(c.ctrl.triggerAction(Act::eActionNextInstruction));
    QCOMPARE(s0(), 0x42);
}

#endif // XPBLZECTRLFIXTURE_H
