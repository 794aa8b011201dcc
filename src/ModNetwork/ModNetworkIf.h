#ifndef MODNETWORKIF_H
#define MODNETWORKIF_H

#include <QNetworkProxy>

/// The network service: the proxy every network user sets on its client.
class ModNetworkHookIf
{
public:
    virtual ~ModNetworkHookIf() {}
    virtual QNetworkProxy proxy() = 0;
};

class ModNetworkPluginIf
{
public:
    virtual ~ModNetworkPluginIf() {}
    ModNetworkHookIf* hook = nullptr;
};

#endif // MODNETWORKIF_H
