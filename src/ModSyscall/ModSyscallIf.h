/*
 * Lets callers run external programs by event through one interface, while plugins register with
 * it and carry a pointer back to it.
 */
#ifndef MODSYSCALLIF_H
#define MODSYSCALLIF_H

class ModSyscallPluginIf;

namespace nsModSyscall
{
/// The events external programs are bound to.
enum eEvent_t { eEventBut1 = 0, eEventBut2 = 1, eEventSave = 2 };
}

/// The external-program service.
class ModSyscallHookIf
{
public:
    virtual ~ModSyscallHookIf() {}

    virtual void registerPlugin(ModSyscallPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModSyscallPluginIf* plugin) = 0;
    virtual bool run(nsModSyscall::eEvent_t event) = 0;
};

class ModSyscallPluginIf
{
public:
    virtual ~ModSyscallPluginIf() {}
    // Null until set from outside; nothing here assigns it.
    ModSyscallHookIf* hook = nullptr;
};

#endif // MODSYSCALLIF_H
