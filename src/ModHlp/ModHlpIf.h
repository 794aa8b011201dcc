#ifndef MODHLPIF_H
#define MODHLPIF_H

#include <QString>

class QWidget;

/// The help service: help views that belong to an owner widget.
class ModHlpHookIf
{
public:
    virtual ~ModHlpHookIf() {}
    virtual void showDialogHlpRef(QWidget* owner, QString hlpRef) = 0;
    virtual void closeDialogHlp(QWidget* owner) = 0;
};

class ModHlpPluginIf
{
public:
    virtual ~ModHlpPluginIf() {}
    ModHlpHookIf* hook = nullptr;
};

#endif // MODHLPIF_H
