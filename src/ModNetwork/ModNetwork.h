#ifndef MODNETWORK_H
#define MODNETWORK_H

#include "ModCfgApp/ModCfgAppIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModNetwork/ModNetworkIf.h"
#include "ModPluginIf.h"

#include <QObject>

namespace nsModNetwork
{

class ModNetwork : public QObject,
    public ModNetworkHookIf,
    public ModPluginIf,
    public ModCfgAppPluginIf,
    public ModMsgPluginIf
{
    Q_OBJECT

public:
    explicit ModNetwork(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    QNetworkProxy proxy() override { return QNetworkProxy(QNetworkProxy::NoProxy); }

    void rdAppCfg() override {}
    void wrAppCfg() override {}

private:
    QList<ModNetworkPluginIf*> networkPluginList;
};

} // namespace nsModNetwork

#endif // MODNETWORK_H
