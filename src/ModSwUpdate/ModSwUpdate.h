#ifndef MODSWUPDATE_H
#define MODSWUPDATE_H

#include "ModCfgApp/ModCfgAppIf.h"
#include "ModNetwork/ModNetworkIf.h"
#include "ModPluginIf.h"

#include <QObject>

namespace nsModSwUpdate
{

class ModSwUpdate : public QObject,
    public ModPluginIf,
    public ModCfgAppPluginIf,
    public ModNetworkPluginIf
{
    Q_OBJECT

public:
    explicit ModSwUpdate(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void rdAppCfg() override {}
    void wrAppCfg() override {}
};

} // namespace nsModSwUpdate

#endif // MODSWUPDATE_H
