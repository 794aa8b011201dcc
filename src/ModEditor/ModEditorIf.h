#ifndef MODEDITORIF_H
#define MODEDITORIF_H

#include <QString>

class ModEditorPluginIf;
class ModEditorPluginIfAssembler;
class ModEditorPluginIfInterMod;
class ModEditorPluginIfSimulator;

/// The editor service.
class ModEditorHookIf
{
public:
    virtual ~ModEditorHookIf() {}

    virtual void registerPlugin(ModEditorPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModEditorPluginIf* plugin) = 0;
    virtual void registerPlugin(ModEditorPluginIfAssembler* plugin) = 0;
    virtual void unregisterPlugin(ModEditorPluginIfAssembler* plugin) = 0;
    virtual void registerPlugin(ModEditorPluginIfInterMod* plugin) = 0;
    virtual void unregisterPlugin(ModEditorPluginIfInterMod* plugin) = 0;
    virtual void registerPlugin(ModEditorPluginIfSimulator* plugin) = 0;
    virtual void unregisterPlugin(ModEditorPluginIfSimulator* plugin) = 0;

    /// Opens a new page named "Untitled" with the given text; nothing is saved.
    virtual void newFile(QString text) = 0;
};

class ModEditorPluginIf
{
public:
    virtual ~ModEditorPluginIf() {}
    ModEditorHookIf* hook = nullptr;
};

class ModEditorPluginIfAssembler
{
public:
    virtual ~ModEditorPluginIfAssembler() {}
    ModEditorHookIf* hook = nullptr;
};

class ModEditorPluginIfInterMod
{
public:
    virtual ~ModEditorPluginIfInterMod() {}
    ModEditorHookIf* hook = nullptr;
};

class ModEditorPluginIfSimulator
{
public:
    virtual ~ModEditorPluginIfSimulator() {}
    ModEditorHookIf* hook = nullptr;
};

#endif // MODEDITORIF_H
