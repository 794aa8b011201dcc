#include "ModProcessor/ProcCommon/ProcSimViews.h"

#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

namespace nsProc
{

void procSimShowRadix(int radix, ProcSimIO* io, ProcSimCallStack* callStack, ProcSimStatusBar* status)
{
    if (io)
        io->setBase(radix);
    if (callStack)
        callStack->setBase(radix);
    if (status)
        status->setBase(radix == 8    ? QStringLiteral("OCT")
                        : radix == 10 ? QStringLiteral("DEC")
                                      : QStringLiteral("HEX"));
}

} // namespace nsProc
