#include "ModNetwork/ModNetwork.h"

#include "Common/PluginRegistry.h"
#include "ModNetwork/KeychainCredentialStore.h"
#include "ModNetwork/NetworkConfigPage.h"

namespace nsModNetwork
{

namespace
{
const QString keyProxyType = QStringLiteral("ModNetwork/proxyType");
const QString keyProxyPort = QStringLiteral("ModNetwork/proxyPort");
const QString keyProxyHostName = QStringLiteral("ModNetwork/proxyHostName");
const QString keyProxyUserName = QStringLiteral("ModNetwork/proxyUserName");
// Only read from old settings files; also the name of the credential-store entry.
const QString keyProxyUserPassword = QStringLiteral("ModNetwork/proxyUserPassword");
} // namespace

ModNetwork::ModNetwork(QObject* parent, std::shared_ptr<CredentialStore> store)
    : QObject(parent)
    , credentialStore(store ? std::move(store) : std::make_shared<KeychainCredentialStore>())
{
}

ModNetwork::~ModNetwork()
{
    delete page;
}

void ModNetwork::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModNetworkPluginIf* pNetworkPluginIf = dynamic_cast<ModNetworkPluginIf*>(member))
            nsPluginRegistry::add(networkPluginList, pNetworkPluginIf, static_cast<ModNetworkHookIf*>(this));
    }
}

QNetworkProxy ModNetwork::proxy()
{
    static const QNetworkProxy::ProxyType types[] = {
        QNetworkProxy::NoProxy,     QNetworkProxy::DefaultProxy,     QNetworkProxy::Socks5Proxy,
        QNetworkProxy::HttpProxy,   QNetworkProxy::HttpCachingProxy, QNetworkProxy::FtpCachingProxy};

    QNetworkProxy networkProxy;
    if (proxyType >= eProxyTypeNoProxy && proxyType <= eProxyTypeFtpCachingProxy)
        networkProxy.setType(types[proxyType]);
    if (proxyType == eProxyTypeNoProxy)
        return networkProxy;

    networkProxy.setHostName(hostName);
    networkProxy.setPort(quint16(port));
    if (!userName.isEmpty())
        networkProxy.setUser(userName);
    if (!password.isEmpty())
        networkProxy.setPassword(password);
    QNetworkProxy::setApplicationProxy(networkProxy);
    return networkProxy;
}

void ModNetwork::rdAppCfg()
{
    ModCfgAppHookIf* cfg = ModCfgAppPluginIf::hook;
    if (!cfg)
        return;
    const NetworkConfig defaults;
    proxyType = cfg->value(keyProxyType, defaults.proxyType);
    port = cfg->value(keyProxyPort, defaults.port);
    hostName = cfg->value(keyProxyHostName, defaults.hostName);
    userName = cfg->value(keyProxyUserName, defaults.userName);

    QString secret;
    QString error;
    switch (credentialStore->readPassword(keyProxyUserPassword, &secret, &error)) {
    case CredentialStore::eResultOk:
        storedPasswordKnown = true;
        storedPassword = secret;
        break;
    case CredentialStore::eResultNotFound:
        storedPasswordKnown = true;
        storedPassword.clear();
        break;
    case CredentialStore::eResultUnavailable:
        storedPasswordKnown = false;
        storedPassword.clear();
        break;
    }
    password = storedPassword;

    // A settings file from before the credential store: move the password over.
    // The key stays in the file until the store has taken the password, or the
    // only copy of it would be gone with a store that cannot be reached.
    legacyPassword = cfg->value(keyProxyUserPassword, QString());
    if (!legacyPassword.isEmpty() && password.isEmpty()) {
        password = legacyPassword;
        storePassword();
    }
    settleLegacyPassword(cfg);
}

void ModNetwork::settleLegacyPassword(ModCfgAppHookIf* cfg)
{
    if (legacyPassword.isEmpty())
        return;
    // Kept while the store has not accepted the very password the file holds;
    // a password changed since then is the user's choice and the old one goes.
    const bool stored = storedPasswordKnown && !storedPassword.isEmpty();
    if (!stored && password == legacyPassword)
        return;
    legacyPassword.clear();
    cfg->setValue(keyProxyUserPassword, QString());
}

void ModNetwork::wrAppCfg()
{
    ModCfgAppHookIf* cfg = ModCfgAppPluginIf::hook;
    if (!cfg)
        return;
    cfg->setValue(keyProxyType, proxyType);
    cfg->setValue(keyProxyPort, port);
    cfg->setValue(keyProxyHostName, hostName);
    cfg->setValue(keyProxyUserName, userName);
    storePassword();
    // An empty value is not written, so the file loses the key.
    if (legacyPassword.isEmpty())
        cfg->setValue(keyProxyUserPassword, QString());
    else
        settleLegacyPassword(cfg);
}

void ModNetwork::storePassword()
{
    if (storedPasswordKnown && password == storedPassword)
        return;
    // What could not be read might still be there: leave it alone.
    if (!storedPasswordKnown && password.isEmpty())
        return;

    QString error;
    const CredentialStore::eResult_t result = password.isEmpty()
        ? credentialStore->deletePassword(keyProxyUserPassword, &error)
        : credentialStore->writePassword(keyProxyUserPassword, password, &error);
    if (result == CredentialStore::eResultOk) {
        storedPasswordKnown = true;
        storedPassword = password;
        return;
    }
    if (!storeWarningShown && ModMsgPluginIf::hook) {
        storeWarningShown = true;
        ModMsgPluginIf::hook->showWarningMessage(
            tr("The proxy password could not be saved in the credential store (%1). "
               "It is kept for this session only and is not written to the settings file.")
                .arg(error),
            QUrl(), nsModMsg::MsgUrl());
    }
}

nsModConfig::ModConfigPagePluginIf* ModNetwork::configPage(int index)
{
    Q_UNUSED(index)
    if (!page)
        page = new NetworkConfigPage();
    return page;
}

void ModNetwork::configPageSetConfig(nsModConfig::ModConfigPagePluginIf* configPagePluginIf)
{
    if (page && configPagePluginIf == page)
        page->setConfig(this);
}

void ModNetwork::configPageClose(bool apply)
{
    if (!page)
        return;
    if (apply)
        page->config(this);
    delete page;
    page = nullptr;
}

} // namespace nsModNetwork
