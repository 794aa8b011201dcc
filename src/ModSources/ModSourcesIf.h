/*
 * Declares both sides of the source-list service: the hook that modules call to query the list or
 * report edits, and the plug-in interface through which they hear of changes.
 */
#ifndef MODSOURCESIF_H
#define MODSOURCESIF_H

#include <QString>
#include <QStringList>

class ModSourcesPluginIf;

/// The source-file service: the ordered list of the project's sources.
class ModSourcesHookIf
{
public:
    virtual ~ModSourcesHookIf() {}

    virtual void registerPlugin(ModSourcesPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModSourcesPluginIf* plugin) = 0;
    virtual bool chkProjectMembership(QString path) = 0;
    virtual QStringList files() = 0;
    virtual void setFileContentChanged() = 0;
};

class ModSourcesPluginIf
{
public:
    virtual ~ModSourcesPluginIf() {}
    virtual void srcFileListChanged() = 0;
    virtual void srcFileContentChanged() = 0;
    // Null by default, so test it before calling the service.
    ModSourcesHookIf* hook = nullptr;
};

#endif // MODSOURCESIF_H
