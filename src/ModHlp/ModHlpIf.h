#ifndef MODHLPIF_H
#define MODHLPIF_H

#include <QString>
#include <QUrl>

class QWidget;

/// The help service: help pages, and help views that belong to an owner widget.
class ModHlpHookIf
{
public:
    virtual ~ModHlpHookIf() {}
    /// Shows the page `hlpRef` (e.g. "pageId://projectManager") in the help view of `owner`.
    virtual void showDialogHlpRef(QWidget* owner, QString hlpRef) = 0;
    /// Opens `url` in a main help page.
    virtual void showHlp(QUrl url) = 0;
    virtual void closeDialogHlp(QWidget* owner) = 0;
};

class ModHlpPluginIf
{
public:
    virtual ~ModHlpPluginIf() {}
    ModHlpHookIf* hook = nullptr;
};

#endif // MODHLPIF_H
