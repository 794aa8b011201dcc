#ifndef PROCBACKENDBINDING_H
#define PROCBACKENDBINDING_H

#include "ModAsmFe/ModAsmFeIf.h"
#include "ModMsg/ModMsgIf.h"

namespace nsProc
{

/// Hands a processor's assembler back end to the message service, then to the
/// assembler service (`bind`), or takes it back from both in the same order.
/// A service that is not there is skipped.
template <class Backend>
void bindBackend(Backend* backend, ModMsgHookIf* msg, ModAsmFeHookIf* asmFe, bool bind)
{
    if (!backend)
        return;
    if (msg) {
        if (bind)
            msg->registerPlugin(static_cast<ModMsgPluginIf*>(backend));
        else
            msg->unregisterPlugin(static_cast<ModMsgPluginIf*>(backend));
    }
    if (asmFe) {
        if (bind)
            asmFe->registerPlugin(static_cast<ModAsmFePluginIfInterMod*>(backend));
        else
            asmFe->unregisterPlugin(static_cast<ModAsmFePluginIfInterMod*>(backend));
    }
}

} // namespace nsProc

#endif // PROCBACKENDBINDING_H
