#ifndef MODNETWORK_H
#define MODNETWORK_H

#include "ModCfgApp/ModCfgAppIf.h"
#include "ModConfig/ModConfigIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModNetwork/CredentialStore.h"
#include "ModNetwork/ModNetworkIf.h"
#include "ModNetwork/NetworkConfig.h"
#include "ModPluginIf.h"

#include <QObject>

#include <memory>

namespace nsModNetwork
{

class NetworkConfigPage;

/// The proxy settings of the whole program, handed out as a QNetworkProxy.
/// The password lives in the credential store, never in the settings file.
class ModNetwork : public QObject,
    public ModNetworkHookIf,
    public ModPluginIf,
    public ModCfgAppPluginIf,
    public ModMsgPluginIf,
    public ModConfigPluginIfDflt,
    public NetworkConfig
{
    Q_OBJECT

public:
    /// Without a store the desktop's credential store is used.
    explicit ModNetwork(QObject* parent, std::shared_ptr<CredentialStore> store = nullptr);
    ~ModNetwork() override;

    // ModPluginIf
    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override {}

    // ModNetworkHookIf
    QNetworkProxy proxy() override;

    // ModCfgAppPluginIf
    void rdAppCfg() override;
    void wrAppCfg() override;

    // ModConfigPluginIf
    nsModConfig::ModConfigPagePluginIf* configPage(int index) override;
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) override;
    void configPageClose(bool apply) override;
    void configPagesClosed(bool apply) override { Q_UNUSED(apply) }

    /// The registered network plug-ins in module-list order.
    const QList<ModNetworkPluginIf*>& plugins() const { return networkPluginList; }

private:
    /// Brings the store in line with the password; never deletes an entry
    /// that could not be read, warns once per run when the store fails.
    void storePassword();
    /// Blanks the clear-text password of an old settings file once it is safe.
    void settleLegacyPassword(ModCfgAppHookIf* cfg);

    QList<ModNetworkPluginIf*> networkPluginList;
    NetworkConfigPage* page = nullptr;
    std::shared_ptr<CredentialStore> credentialStore;
    bool storedPasswordKnown = false;
    QString storedPassword;
    bool storeWarningShown = false;
    /// The clear-text password an old settings file still holds; empty when none.
    QString legacyPassword;
};

} // namespace nsModNetwork

#endif // MODNETWORK_H
