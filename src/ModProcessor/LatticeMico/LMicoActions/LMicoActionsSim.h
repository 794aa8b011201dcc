#ifndef LMICOACTIONSSIM_H
#define LMICOACTIONSSIM_H

#include "ModProcessor/ProcCommon/ProcSimActions.h"

namespace nsLMico
{

/// The simulator commands of the Lattice Mico processors in the "Simulator" menu and
/// tool bar; a triggered entry arrives as one signal with its command.
class LMicoActionsSim : public nsProc::ProcSimActions
{
    Q_OBJECT

public:
    enum eAction_t {
        eActionSimEn = 0,           ///< enable or disable the simulator
        eActionRun = 1,             ///< run; while running: stop
        eActionNextLine = 2,
        eActionNextInstruction = 3,
        eActionToEndOfCall = 4,
        eActionToCursor = 5,
        eActionInterrupt = 6,       ///< toggle the interrupt request
        eActionReset = 7,
        eActionSetPc = 8,           ///< program counter from the text cursor
        eActionBaseDec = 9,
        eActionBaseHex = 10,
        eActionBaseOct = 11
    };
    Q_ENUM(eAction_t)

    explicit LMicoActionsSim(QObject* parent = nullptr);

    using nsProc::ProcSimActions::setEnabled;
    void setEnabled(eAction_t action, bool enabled) { nsProc::ProcSimActions::setEnabled(int(action), enabled); }

signals:
    void triggered(eAction_t action);

private slots:
    void handleAction(QAction* action);
};

} // namespace nsLMico

#endif // LMICOACTIONSSIM_H
