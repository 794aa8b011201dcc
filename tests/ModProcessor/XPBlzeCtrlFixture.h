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

    /// Runs `during` once the run loop processes events.
    void whileRunning(std::function<void()> during)
    {
        QTimer::singleShot(30, &ctrl, [during] { during(); });
    }

    SimF f;
    Act actions;
    Ctrl ctrl;
};

#endif // XPBLZECTRLFIXTURE_H
