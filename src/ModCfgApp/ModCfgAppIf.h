/*
 * Separates modules from the settings store: they work through ModCfgAppHookIf and never see the
 * tree or the file behind it. A module implements one of the two plug-in interfaces and reaches
 * the service through its hook pointer.
 */
#ifndef MODCFGAPPIF_H
#define MODCFGAPPIF_H

#include <QColor>
#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>

class ModCfgAppPluginIf;
class ModCfgAppPluginIfInterMod;

/// The application settings service: typed values under "Group/name" keys.
class ModCfgAppHookIf
{
public:
    virtual ~ModCfgAppHookIf() {}

    virtual void registerPlugin(ModCfgAppPluginIfInterMod* plugin) = 0;
    virtual void unregisterPlugin(ModCfgAppPluginIfInterMod* plugin) = 0;
    virtual void registerPlugin(ModCfgAppPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModCfgAppPluginIf* plugin) = 0;
    virtual void saveAppConfig() = 0;
    virtual QString value(QString key, QString defaultValue) = 0;
    virtual void setValue(QString key, QString value) = 0;
    // Beware of defaults that are not exactly of the wanted type. A bool or a plain enum promotes
    // to int, so value(key, Qt::red) picks this overload; write QColor(Qt::red) to get the colour
    // one.
    virtual int value(QString key, int defaultValue) = 0;
    virtual void setValue(QString key, int value) = 0;
    virtual QStringList value(QString key, QStringList defaultValue) = 0;
    virtual void setValue(QString key, QStringList value) = 0;
    virtual QColor value(QString key, QColor defaultValue) = 0;
    virtual void setValue(QString key, QColor value) = 0;
    virtual QDate value(QString key, QDate defaultValue) = 0;
    virtual void setValue(QString key, QDate value) = 0;
    virtual QFont font(QString key, QFont defaultFont) = 0;
    virtual void setFont(QString key, QFont font) = 0;
};

/// A module that keeps application settings: told when to read and write them.
class ModCfgAppPluginIf
{
public:
    virtual ~ModCfgAppPluginIf() {}
    virtual void rdAppCfg() = 0;
    virtual void wrAppCfg() = 0;
    ModCfgAppHookIf* hook = nullptr;
};

// For modules that use the service without the read and write calls; ModConfig reaches
// saveAppConfig this way.
class ModCfgAppPluginIfInterMod
{
public:
    virtual ~ModCfgAppPluginIfInterMod() {}
    // Starts null, so check it before use.
    ModCfgAppHookIf* hook = nullptr;
};

#endif // MODCFGAPPIF_H
