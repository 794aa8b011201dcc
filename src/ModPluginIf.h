#ifndef MODPLUGINIF_H
#define MODPLUGINIF_H

#include <QList>

/// Life cycle of a module: four start passes, three exit passes.
class ModPluginIf
{
public:
    virtual ~ModPluginIf() {}

    virtual void modRegisterPlugins(QList<ModPluginIf*> modList) = 0;
    virtual void modInit() = 0;
    virtual void modInitIntermod() = 0;
    virtual void modRun() = 0;
    virtual bool modExitRequest() = 0;
    virtual void modExitIntermod() = 0;
    virtual void modExit() = 0;
};

#endif // MODPLUGINIF_H
