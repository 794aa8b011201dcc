#ifndef MODARGS_H
#define MODARGS_H

#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"

#include <QObject>

namespace nsModArgs
{

class ModArgs : public QObject,
    public ModPluginIf,
    public ModMsgPluginIf
{
    Q_OBJECT

public:
    explicit ModArgs(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}
};

} // namespace nsModArgs

#endif // MODARGS_H
