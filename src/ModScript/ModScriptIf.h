#ifndef MODSCRIPTIF_H
#define MODSCRIPTIF_H

#include <QString>

class QObject;

/// The script service: named script objects and script execution.
class ModScriptHookIf
{
public:
    virtual ~ModScriptHookIf() {}
    virtual void registerObject(QObject* object, QString name) = 0;
    virtual bool executeScript(QString script) = 0;
};

class ModScriptPluginIf
{
public:
    virtual ~ModScriptPluginIf() {}
    ModScriptHookIf* hook = nullptr;
};

#endif // MODSCRIPTIF_H
