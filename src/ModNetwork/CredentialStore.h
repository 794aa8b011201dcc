#ifndef CREDENTIALSTORE_H
#define CREDENTIALSTORE_H

#include <QString>

namespace nsModNetwork
{

/// Where secrets live instead of the settings file: the desktop's credential
/// store in the program, an in-memory one in tests.
class CredentialStore
{
public:
    enum eResult_t {
        eResultOk = 0,
        eResultNotFound = 1,    ///< the store answered: there is no such entry
        eResultUnavailable = 2  ///< the store could not be reached or refused
    };

    virtual ~CredentialStore() {}

    /// Ok with the secret, NotFound, or Unavailable with a reason in `error`.
    virtual eResult_t readPassword(const QString& key, QString* password, QString* error) = 0;
    /// Ok or Unavailable with a reason in `error`.
    virtual eResult_t writePassword(const QString& key, const QString& password, QString* error) = 0;
    /// Ok (also when there was no entry) or Unavailable with a reason in `error`.
    virtual eResult_t deletePassword(const QString& key, QString* error) = 0;
};

} // namespace nsModNetwork

#endif // CREDENTIALSTORE_H
