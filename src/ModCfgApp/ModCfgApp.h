/*
 * Puts one settings tree behind the service interface ModCfgAppHookIf and takes part in the module
 * life cycle through ModPluginIf. The typed value and font calls go straight to the CfgTree base,
 * so the tree is the one store behind the interface and this class keeps no second copy of a
 * setting. Modules join through registerPlugin. A caller that wants its changes kept asks for
 * saveAppConfig, as ModConfig does once its pages have been applied and closed.
 */
#ifndef MODCFGAPP_H
#define MODCFGAPP_H

#include "CfgTree/CfgTree.h"
#include "ModCfgApp/ModCfgAppIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"

class QSettings;

namespace nsModCfgApp
{

/// The per-user application settings: one tree, loaded once from the INI
/// file at start-up and written back in full.
class ModCfgApp : public CfgTree,
    public ModCfgAppHookIf,
    public ModPluginIf,
    public ModMsgPluginIfInterMod
{
    Q_OBJECT

public:
    explicit ModCfgApp(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override;
    void modRun() override {}
    // Agrees at once, so the settings never hold up an exit.
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override;
    void modExit() override {}

    void registerPlugin(ModCfgAppPluginIfInterMod* plugin) override;
    void unregisterPlugin(ModCfgAppPluginIfInterMod* plugin) override;
    void registerPlugin(ModCfgAppPluginIf* plugin) override;
    void unregisterPlugin(ModCfgAppPluginIf* plugin) override;
    void saveAppConfig() override;
    // The CfgTree:: qualifier in this and the following forwarders is essential: a plain
    // value(...) would find the override itself and recurse without end. It also settles which
    // base is meant, since both CfgTree and ModCfgAppHookIf have these names.
    QString value(QString key, QString defaultValue) override { return CfgTree::value(key, defaultValue); }
    void setValue(QString key, QString value) override { CfgTree::setValue(key, value); }
    int value(QString key, int defaultValue) override { return CfgTree::value(key, defaultValue); }
    void setValue(QString key, int value) override { CfgTree::setValue(key, value); }
    QStringList value(QString key, QStringList defaultValue) override { return CfgTree::value(key, defaultValue); }
    void setValue(QString key, QStringList value) override { CfgTree::setValue(key, value); }
    QColor value(QString key, QColor defaultValue) override { return CfgTree::value(key, defaultValue); }
    void setValue(QString key, QColor value) override { CfgTree::setValue(key, value); }
    QDate value(QString key, QDate defaultValue) override { return CfgTree::value(key, defaultValue); }
    void setValue(QString key, QDate value) override { CfgTree::setValue(key, value); }
    QFont font(QString key, QFont defaultFont) override { return CfgTree::font(key, defaultFont); }
    void setFont(QString key, QFont font) override { CfgTree::setFont(key, font); }

    void loadAppConfig();
    void distributeAppConfigToModules();
    void collectAppConfigFromModules();

    /// The registered settings plug-ins in registration order.
    const QList<ModCfgAppPluginIf*>& plugins() const { return pluginList; }
    bool isLoaded() const { return cfgLoaded; }

private:
    void saveAppCfgNode(CfgNode* node, const QString& prefix, QSettings* settings);
    /// Writes the tree to the settings file; false when the old file had to stay.
    bool writeSettingsFile(const QString& path);

    // A plug-in must leave this list before it is destroyed, because plugins() hands out the raw
    // pointers as they are.
    QList<ModCfgAppPluginIf*> pluginList;
    bool cfgLoaded = false;
};

} // namespace nsModCfgApp

#endif // MODCFGAPP_H
