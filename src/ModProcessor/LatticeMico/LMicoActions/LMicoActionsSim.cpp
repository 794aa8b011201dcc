/*
 * Hands the parent on to the shared simulator actions base.
 */
#include "ModProcessor/LatticeMico/LMicoActions/LMicoActionsSim.h"

namespace nsLMico
{

LMicoActionsSim::LMicoActionsSim(QObject* parent)
    : nsProc::ProcSimActions(parent)
{
}

} // namespace nsLMico
