#ifndef PROCSIMBINDING_H
#define PROCSIMBINDING_H

#include "ModAsmFe/ModAsmFeIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"

namespace nsProc
{

/// Registers a processor's simulator with the assembler, message, window and
/// editor services (`bind`), or unregisters it from them in the same order.
/// A service that is not there is skipped.
template <class Sim>
void bindSimulator(Sim* sim, ModAsmFeHookIf* asmFe, ModMsgHookIf* msg, ModGuiHookIf* gui, ModEditorHookIf* editor,
                   bool bind)
{
    if (!sim)
        return;
    if (asmFe) {
        if (bind)
            asmFe->registerPlugin(static_cast<ModAsmFePluginIfInterMod*>(sim));
        else
            asmFe->unregisterPlugin(static_cast<ModAsmFePluginIfInterMod*>(sim));
    }
    if (msg) {
        if (bind)
            msg->registerPlugin(static_cast<ModMsgPluginIf*>(sim));
        else
            msg->unregisterPlugin(static_cast<ModMsgPluginIf*>(sim));
    }
    if (gui) {
        if (bind)
            gui->registerPlugin(static_cast<ModGuiPluginIf*>(sim));
        else
            gui->unregisterPlugin(static_cast<ModGuiPluginIf*>(sim));
    }
    if (editor) {
        if (bind)
            editor->registerPlugin(static_cast<ModEditorPluginIfSimulator*>(sim));
        else
            editor->unregisterPlugin(static_cast<ModEditorPluginIfSimulator*>(sim));
    }
}

} // namespace nsProc

#endif // PROCSIMBINDING_H
