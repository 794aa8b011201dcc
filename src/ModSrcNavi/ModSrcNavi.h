#ifndef MODSRCNAVI_H
#define MODSRCNAVI_H

#include "ModCfgApp/ModCfgAppIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModSources/ModSourcesIf.h"
#include "ModSrcNavi/ModSrcNaviIf.h"

#include <QObject>

namespace nsModSrcNavi
{

class ModSrcNavi : public QObject,
    public ModSrcNaviHookIf,
    public ModPluginIf,
    public ModCfgAppPluginIf,
    public ModPrjPluginIf,
    public ModSourcesPluginIf,
    public ModEditorPluginIf
{
    Q_OBJECT

public:
    explicit ModSrcNavi(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPlugin(ModSrcNaviPluginIf* plugin) override;
    void unregisterPlugin(ModSrcNaviPluginIf* plugin) override;
    void clearTagList() override {}
    // Tags are not kept until the tag list exists; the navigator owns them.
    void addTag(nsModSrcNavi::NaviTag* tag) override { delete tag; }
    void showTagList() override {}

    void rdAppCfg() override {}
    void wrAppCfg() override {}

    void prjOpen() override {}
    void prjOpened() override {}
    void prjSave() override {}
    void prjClose() override {}

    void srcFileListChanged() override {}
    void srcFileContentChanged() override {}

private:
    QList<ModSrcNaviPluginIf*> srcNaviPluginList;
};

} // namespace nsModSrcNavi

#endif // MODSRCNAVI_H
