#ifndef MODIMPORT_H
#define MODIMPORT_H

#include "ModEditor/ModEditorIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"

#include <QObject>

namespace nsModImport
{

class ModImport : public QObject,
    public ModPluginIf,
    public ModPrjPluginIf,
    public ModEditorPluginIf,
    public ModScriptPluginIf
{
    Q_OBJECT

public:
    explicit ModImport(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void prjOpen() override {}
    void prjOpened() override {}
    void prjSave() override {}
    void prjClose() override {}
};

} // namespace nsModImport

#endif // MODIMPORT_H
