#ifndef MODPRJIF_H
#define MODPRJIF_H

#include <QColor>
#include <QDir>
#include <QFont>
#include <QString>
#include <QStringList>

class ModPrjPluginIf;
class ModPrjPluginIfInterMod;

/// The project service: the open project, its typed keys and its folder.
class ModPrjHookIf
{
public:
    virtual ~ModPrjHookIf() {}

    virtual void registerPlugin(ModPrjPluginIfInterMod* plugin) = 0;
    virtual void unregisterPlugin(ModPrjPluginIfInterMod* plugin) = 0;
    virtual void registerPlugin(ModPrjPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModPrjPluginIf* plugin) = 0;
    virtual bool isValid() = 0;
    virtual void savePrjCfg() = 0;
    virtual QString value(QString key, QString defaultValue) = 0;
    virtual void setValue(QString key, QString value) = 0;
    virtual int value(QString key, int defaultValue) = 0;
    virtual void setValue(QString key, int value) = 0;
    virtual QStringList value(QString key, QStringList defaultValue) = 0;
    virtual void setValue(QString key, QStringList value) = 0;
    virtual QColor value(QString key, QColor defaultValue) = 0;
    virtual void setValue(QString key, QColor value) = 0;
    virtual QFont font(QString key, QFont defaultFont) = 0;
    virtual void setFont(QString key, QFont font) = 0;
    virtual QDir prjDir() = 0;
    virtual QString prjFileName() = 0;
    virtual QString convToRelPath(QString path) = 0;
    virtual QString convToRelPath(QString* path) = 0;
    virtual QString convToAbsPath(QString path) = 0;
    virtual QString convToAbsPath(QString* path) = 0;
    /// A file name given through the script interface, made absolute and
    /// cleaned: relative to the project folder while a project is open (as
    /// convToAbsPath), else to the working folder at the call. A name that can
    /// name no file (it holds a NUL character or a lone surrogate) is reported
    /// and false returned; `path` stays unchanged. An empty name stays empty.
    virtual bool convScriptPath(QString* path) = 0;
    virtual QString prjTitle() = 0;
    virtual QString prjVersion() = 0;
    virtual QString prjComment() = 0;
};

/// A module that keeps project settings.
class ModPrjPluginIf
{
public:
    virtual ~ModPrjPluginIf() {}
    virtual void prjOpen() = 0;
    virtual void prjOpened() = 0;
    virtual void prjSave() = 0;
    virtual void prjClose() = 0;
    ModPrjHookIf* hook = nullptr;
};

class ModPrjPluginIfInterMod
{
public:
    virtual ~ModPrjPluginIfInterMod() {}
    ModPrjHookIf* hook = nullptr;
};

#endif // MODPRJIF_H
