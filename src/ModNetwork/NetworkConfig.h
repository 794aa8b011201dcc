#ifndef NETWORKCONFIG_H
#define NETWORKCONFIG_H

#include <QString>

namespace nsModNetwork
{

/// The proxy settings; the default constructor gives the defaults.
class NetworkConfig
{
public:
    /// In the order of the page's selection box; stored as int.
    enum eProxyType_t {
        eProxyTypeNoProxy = 0,
        eProxyTypeDefaultProxy = 1,
        eProxyTypeSocks5Proxy = 2,
        eProxyTypeHttpProxy = 3,
        eProxyTypeHttpCachingProxy = 4,
        eProxyTypeFtpCachingProxy = 5
    };

    /// Kept as int: a settings file may hold a value outside the enumeration.
    int proxyType = eProxyTypeNoProxy;
    int port = 8080;
    QString hostName;
    QString userName;
    QString password;
};

} // namespace nsModNetwork

#endif // NETWORKCONFIG_H
