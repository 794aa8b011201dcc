/*
 * Defines both directions of the find service: modules register widgets and read the search
 * settings through the hook, and the service drives their searches through the plug-in interface.
 */
#ifndef MODFINDREPLACEIF_H
#define MODFINDREPLACEIF_H

#include <QString>

class QWidget;
class ModFindReplacePluginIf;

/// The find-and-replace service: the find bar shared by searchable widgets.
class ModFindReplaceHookIf
{
public:
    virtual ~ModFindReplaceHookIf() {}

    virtual void registerPluginWidget(ModFindReplacePluginIf* plugin, QWidget* widget, int flags) = 0;
    virtual void unregisterPluginWidget(QWidget* widget) = 0;
    virtual QString findString() = 0;
    virtual QString replaceString() = 0;
    virtual bool isCaseSensitive() = 0;
    virtual bool isWholeWords() = 0;
};

/// A module whose widgets can be searched.
class ModFindReplacePluginIf
{
public:
    virtual ~ModFindReplacePluginIf() {}
    // The text returned here prefills the bar; an empty one keeps the last search string.
    virtual QString findInit() = 0;
    virtual void findExit() = 0;
    // changed is true when texts or options were touched since the last search or replace call.
    virtual void findNext(bool changed) = 0;
    virtual void findPrev(bool changed) = 0;
    virtual void replace(bool changed) = 0;
    virtual void replaceAll(bool changed) = 0;
    ModFindReplaceHookIf* hook = nullptr;
};

#endif // MODFINDREPLACEIF_H
