/*
 * Hands the collected action groups to Qt's deferred deletion, skipping those already destroyed.
 */
#include "ModProcessor/ProcCommon/ProcSimRunDeferred.h"

namespace nsProc
{

void ProcSimRunDeferred::runReturned()
{
    for (const QPointer<QObject>& actions : qAsConst(m_retired))
        if (actions)
            actions->deleteLater();
    m_retired.clear();
}

} // namespace nsProc
