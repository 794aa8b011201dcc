/*
 * Passes the parent object on to the shared simulator actions base.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlzeActions/XPBlzeActionsSim.h"

namespace nsXPBlze
{

XPBlzeActionsSim::XPBlzeActionsSim(QObject* parent)
    : nsProc::ProcSimActions(parent)
{
}

} // namespace nsXPBlze
