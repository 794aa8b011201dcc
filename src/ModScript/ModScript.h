#ifndef MODSCRIPT_H
#define MODSCRIPT_H

#include "ModPluginIf.h"
#include "ModScript/ModScriptIf.h"

#include <QObject>

namespace nsModScript
{

class ModScript : public QObject, public ModScriptHookIf, public ModPluginIf
{
    Q_OBJECT

public:
    explicit ModScript(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerObject(QObject* object, QString name) override;
    bool executeScript(QString script) override;

private:
    QList<ModScriptPluginIf*> scriptPluginList;
};

} // namespace nsModScript

#endif // MODSCRIPT_H
