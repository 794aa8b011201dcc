#ifndef LMICOACTIONSSIM_H
#define LMICOACTIONSSIM_H

#include "ModProcessor/ProcCommon/ProcSimActions.h"

namespace nsLMico
{

/// The simulator commands of the Lattice Mico processors in the "Simulator" menu and
/// tool bar; a triggered entry arrives as one signal with its command and route.
class LMicoActionsSim : public nsProc::ProcSimActions
{
    Q_OBJECT

public:
    explicit LMicoActionsSim(QObject* parent = nullptr);

signals:
    /// `route`: the script's call, or the entry as the menu names it.
    void triggered(eAction_t action, const QString& route);

protected:
    void emitTriggered(int action, const QString& route) override { emit triggered(eAction_t(action), route); }
};

} // namespace nsLMico

#endif // LMICOACTIONSSIM_H
