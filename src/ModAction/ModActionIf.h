#ifndef MODACTIONIF_H
#define MODACTIONIF_H

#include <QList>

class QAction;
class ModActionPluginIf;
class ModActionPluginIfInterMod;

/// The menu service: one menu and one tool bar per action class.
class ModActionHookIf
{
public:
    enum eActionClass_t {
        eActionClassConfiguration = 0,
        eActionClassFile = 1,
        eActionClassEdit = 2,
        eActionClassNavigation = 3,
        eActionClassSimulator = 4,
        eActionClassAssembler = 5,
        eActionClassTools = 6,
        eActionClassHelp = 7
    };

    virtual ~ModActionHookIf() {}

    virtual void registerPlugin(ModActionPluginIfInterMod* plugin) = 0;
    virtual void unregisterPlugin(ModActionPluginIfInterMod* plugin) = 0;
    virtual void registerPlugin(ModActionPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModActionPluginIf* plugin) = 0;
    virtual void refreshActions() = 0;
};

/// A module that offers commands: hands out its actions per action class.
class ModActionPluginIf
{
public:
    virtual ~ModActionPluginIf() {}
    virtual QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) = 0;
    virtual QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) = 0;
    ModActionHookIf* hook = nullptr;
};

class ModActionPluginIfInterMod
{
public:
    virtual ~ModActionPluginIfInterMod() {}
    ModActionHookIf* hook = nullptr;
};

#endif // MODACTIONIF_H
