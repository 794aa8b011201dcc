#ifndef MODASMFEIF_H
#define MODASMFEIF_H

class ModAsmFePluginIf;
class ModAsmFePluginIfInterMod;
class ModAsmFePluginIfBackend;

/// The assembler front-end service.
class ModAsmFeHookIf
{
public:
    virtual ~ModAsmFeHookIf() {}

    virtual void registerPlugin(ModAsmFePluginIfInterMod* plugin) = 0;
    virtual void unregisterPlugin(ModAsmFePluginIfInterMod* plugin) = 0;
    virtual void registerPlugin(ModAsmFePluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModAsmFePluginIf* plugin) = 0;
    virtual void registerPlugin(ModAsmFePluginIfBackend* plugin) = 0;
    virtual void unregisterPlugin(ModAsmFePluginIfBackend* plugin) = 0;
};

class ModAsmFePluginIf
{
public:
    virtual ~ModAsmFePluginIf() {}
    ModAsmFeHookIf* hook = nullptr;
};

class ModAsmFePluginIfInterMod
{
public:
    virtual ~ModAsmFePluginIfInterMod() {}
    ModAsmFeHookIf* hook = nullptr;
};

/// A processor's assembler back end.
class ModAsmFePluginIfBackend
{
public:
    virtual ~ModAsmFePluginIfBackend() {}
    ModAsmFeHookIf* hook = nullptr;
};

#endif // MODASMFEIF_H
