#ifndef MODSRCNAVIIF_H
#define MODSRCNAVIIF_H

class ModSrcNaviPluginIf;

/// The source navigator service.
class ModSrcNaviHookIf
{
public:
    virtual ~ModSrcNaviHookIf() {}

    virtual void registerPlugin(ModSrcNaviPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModSrcNaviPluginIf* plugin) = 0;
};

class ModSrcNaviPluginIf
{
public:
    virtual ~ModSrcNaviPluginIf() {}
    ModSrcNaviHookIf* hook = nullptr;
};

#endif // MODSRCNAVIIF_H
