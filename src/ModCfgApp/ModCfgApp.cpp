/*
 * Keeps the application settings in a tree that is loaded from the user's INI file and shared with
 * plug-ins. modInitIntermod() fills the tree and then calls rdAppCfg() on each listed plug-in;
 * modExitIntermod() calls wrAppCfg() on them and writes the tree back. cfgLoaded records that the
 * tree has been loaded, so plug-ins that join or leave afterwards get the matching call on the
 * spot. Saving goes through a scratch copy, and the settings file is replaced only after that copy
 * has been checked.
 */
#include "ModCfgApp/ModCfgApp.h"

#include "Common/PluginRegistry.h"
#include "Common/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QSettings>

namespace nsModCfgApp
{

namespace
{
// The caller owns the result. The file path follows from the organization and application names,
// so both must be set before the first call.
QSettings* openSettingsFile()
{
    return new QSettings(QSettings::IniFormat, QSettings::UserScope,
                         QCoreApplication::organizationName(), QCoreApplication::applicationName());
}
} // namespace

ModCfgApp::ModCfgApp(QObject* parent)
    : CfgTree(parent)
{
    // Saving starts at the root's children, so this name never becomes part of a key.
    root.setName(QStringLiteral("app"));
}

void ModCfgApp::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    // A member with both interfaces is registered only as a ModCfgAppPluginIf; one with neither is
    // passed over.
    for (ModPluginIf* member : modList) {
        if (ModCfgAppPluginIf* plugin = dynamic_cast<ModCfgAppPluginIf*>(member))
            registerPlugin(plugin);
        else if (ModCfgAppPluginIfInterMod* interMod = dynamic_cast<ModCfgAppPluginIfInterMod*>(member))
            registerPlugin(interMod);
    }
}

void ModCfgApp::modInitIntermod()
{
    loadAppConfig();
    distributeAppConfigToModules();
}

void ModCfgApp::modExitIntermod()
{
    // saveAppConfig() collects the plug-ins' values itself.
    saveAppConfig();
}

void ModCfgApp::registerPlugin(ModCfgAppPluginIfInterMod* plugin)
{
    nsPluginRegistry::attach(plugin, static_cast<ModCfgAppHookIf*>(this));
}

void ModCfgApp::unregisterPlugin(ModCfgAppPluginIfInterMod* plugin)
{
    nsPluginRegistry::release(plugin);
}

void ModCfgApp::registerPlugin(ModCfgAppPluginIf* plugin)
{
    if (!nsPluginRegistry::add(pluginList, plugin, static_cast<ModCfgAppHookIf*>(this)))
        return;
    // Before the load there is nothing to read yet; distributeAppConfigToModules() makes this call
    // then.
    if (cfgLoaded)
        plugin->rdAppCfg();
}

void ModCfgApp::unregisterPlugin(ModCfgAppPluginIf* plugin)
{
    if (!nsPluginRegistry::remove(pluginList, plugin))
        return;
    // Once off the list, the plug-in is no longer asked by later saves, so its values are
    // collected now.
    if (cfgLoaded)
        plugin->wrAppCfg();
    nsPluginRegistry::release(plugin);
}

void ModCfgApp::loadAppConfig()
{
    QScopedPointer<QSettings> settings(openSettingsFile());
    const QStringList keys = settings->allKeys();
    for (const QString& key : keys) {
        const QVariant v = settings->value(key);
        // An unquoted hand-written "a, b" comes back as a list; keep its text.
        const QString text = v.type() == QVariant::StringList ? v.toStringList().join(QStringLiteral(", "))
                                                              : v.toString();
        CfgTree::setValue(key, text);
    }
    cfgLoaded = true;
}

void ModCfgApp::distributeAppConfigToModules()
{
    for (ModCfgAppPluginIf* plugin : pluginList)
        plugin->rdAppCfg();
}

void ModCfgApp::collectAppConfigFromModules()
{
    for (ModCfgAppPluginIf* plugin : pluginList)
        plugin->wrAppCfg();
}

void ModCfgApp::saveAppConfig()
{
    // Ask every plug-in first, or a save after the settings dialog would write stale values.
    collectAppConfigFromModules();

    if (ModMsgPluginIfInterMod::hook)
        ModMsgPluginIfInterMod::hook->showInfoMessage(tr("Saving application configuation"), QUrl(),
                                                      nsModMsg::MsgUrl());

    QSettings::setDefaultFormat(QSettings::IniFormat);
    const QString path = QScopedPointer<QSettings>(openSettingsFile())->fileName();
    if (!writeSettingsFile(path) && ModMsgPluginIfInterMod::hook) {
        ModMsgPluginIfInterMod::hook->showErrorMessage(
            tr("Can not write application settings file: %1").arg(QDir::toNativeSeparators(path)), QUrl(),
            nsModMsg::MsgUrl());
    }
}

bool ModCfgApp::writeSettingsFile(const QString& path)
{
    // QSettings would replace the file even when its last buffer never reached a
    // full disk. It writes a private copy instead, which is read back whole
    // before its bytes replace the settings file through a checked write.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString copy = scratch.filePath(QStringLiteral("settings.ini"));
    // Holds what the writing object contains, to be compared with what a second object reports for
    // the same path.
    QMap<QString, QVariant> written;
    {
        QSettings out(copy, QSettings::IniFormat);
        for (CfgNode* child : root.childs())
            saveAppCfgNode(child, QString(), &out);
        // Forces the write now, so that status() can report its failure.
        out.sync();
        if (out.status() != QSettings::NoError)
            return false;
        for (const QString& key : out.allKeys())
            written.insert(key, out.value(key));
    }
    {
        QSettings back(copy, QSettings::IniFormat);
        QMap<QString, QVariant> read;
        for (const QString& key : back.allKeys())
            read.insert(key, back.value(key));
        if (back.status() != QSettings::NoError || read != written)
            return false;
    }
    QByteArray data;
    // Without a single key QSettings writes no file: the settings become empty.
    if (!written.isEmpty() || QFileInfo::exists(copy)) {
        QFile in(copy);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        data = in.readAll();
        // readAll() can return part of the data after an error, so its result alone does not show
        // success.
        if (in.error() != QFileDevice::NoError)
            return false;
    }
    // On a first save the settings folder may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return nsSafeFile::replaceFile(path, data) == nsSafeFile::eResultOk;
}

// Writes the node and then its subtree, joining names with "/": a node "gui" with a child "font"
// gives the keys "gui" and "gui/font". An empty value writes no key, and since the scratch file
// starts blank, a setting that was emptied disappears from the file.
void ModCfgApp::saveAppCfgNode(CfgNode* node, const QString& prefix, QSettings* settings)
{
    const QString key = prefix + node->name();
    if (!node->value().isEmpty())
        settings->setValue(key, node->value());
    for (CfgNode* child : node->childs())
        saveAppCfgNode(child, key + QLatin1Char('/'), settings);
}

} // namespace nsModCfgApp
