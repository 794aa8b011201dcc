#include "ModNetwork/ModNetwork.h"

#include "Common/PluginRegistry.h"

namespace nsModNetwork
{

ModNetwork::ModNetwork(QObject* parent)
    : QObject(parent)
{
}

void ModNetwork::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModNetworkPluginIf* pNetworkPluginIf = dynamic_cast<ModNetworkPluginIf*>(member)) {
            nsPluginRegistry::add(networkPluginList, pNetworkPluginIf, static_cast<ModNetworkHookIf*>(this));
        }
    }
}

} // namespace nsModNetwork
