#ifndef XPBLZEACTIONSSIM_H
#define XPBLZEACTIONSSIM_H

#include "ModProcessor/ProcCommon/ProcSimActions.h"

namespace nsXPBlze
{

/// The simulator commands of the PicoBlaze processors in the "Simulator" menu and
/// tool bar; a triggered entry arrives as one signal with its command and route.
class XPBlzeActionsSim : public nsProc::ProcSimActions
{
    Q_OBJECT

public:
    explicit XPBlzeActionsSim(QObject* parent = nullptr);

signals:
    /// `route`: the script's call, or the entry as the menu names it.
    void triggered(eAction_t action, const QString& route);

protected:
    void emitTriggered(int action, const QString& route) override { emit triggered(eAction_t(action), route); }
};

} // namespace nsXPBlze

#endif // XPBLZEACTIONSSIM_H
