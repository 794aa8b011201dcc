#ifndef KEYCHAINCREDENTIALSTORE_H
#define KEYCHAINCREDENTIALSTORE_H

#include "ModNetwork/CredentialStore.h"

namespace nsModNetwork
{

/// The desktop's credential store through QtKeychain, without its plain-text
/// fallback. Calls wait for the store in a local event loop that ignores
/// user input, because the settings are read and written synchronously.
class KeychainCredentialStore : public CredentialStore
{
public:
    /// `service` names the entries' owner; empty means the application name.
    explicit KeychainCredentialStore(const QString& service = QString());

    eResult_t readPassword(const QString& key, QString* password, QString* error) override;
    eResult_t writePassword(const QString& key, const QString& password, QString* error) override;
    eResult_t deletePassword(const QString& key, QString* error) override;

private:
    QString service;
};

} // namespace nsModNetwork

#endif // KEYCHAINCREDENTIALSTORE_H
