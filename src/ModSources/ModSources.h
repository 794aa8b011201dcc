#ifndef MODSOURCES_H
#define MODSOURCES_H

#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"
#include "ModSources/ModSourcesIf.h"

#include <QObject>

namespace nsModSources
{

class ModSources : public QObject,
    public ModSourcesHookIf,
    public ModPluginIf,
    public ModPrjPluginIf,
    public ModMsgPluginIf,
    public ModScriptPluginIf
{
    Q_OBJECT

public:
    explicit ModSources(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPlugin(ModSourcesPluginIf* plugin) override;
    void unregisterPlugin(ModSourcesPluginIf* plugin) override;
    bool chkProjectMembership(QString path) override { return files().contains(path); }
    QStringList files() override { return QStringList(); }
    void setFileContentChanged() override { for (ModSourcesPluginIf* p : srcPluginList) p->srcFileContentChanged(); }

    void prjOpen() override {}
    void prjOpened() override {}
    void prjSave() override {}
    void prjClose() override {}

private:
    QList<ModSourcesPluginIf*> srcPluginList;
};

} // namespace nsModSources

#endif // MODSOURCES_H
