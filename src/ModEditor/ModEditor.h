#ifndef MODEDITOR_H
#define MODEDITOR_H

#include "ModCfgApp/ModCfgAppIf.h"
#include "ModClipboard/ModClipboardIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModFindReplace/ModFindReplaceIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"
#include "ModSources/ModSourcesIf.h"

#include <QObject>

namespace nsModEditor
{

class ModEditor : public QObject,
    public ModEditorHookIf,
    public ModPluginIf,
    public ModCfgAppPluginIf,
    public ModPrjPluginIf,
    public ModMsgPluginIf,
    public ModMsgPluginIfUrlHndlr,
    public ModSourcesPluginIf,
    public ModFindReplacePluginIf,
    public ModClipboardPluginIf,
    public ModScriptPluginIf
{
    Q_OBJECT

public:
    explicit ModEditor(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPlugin(ModEditorPluginIf* plugin) override;
    void unregisterPlugin(ModEditorPluginIf* plugin) override;
    void registerPlugin(ModEditorPluginIfInterMod* plugin) override;
    void unregisterPlugin(ModEditorPluginIfInterMod* plugin) override;
    void registerPlugin(ModEditorPluginIfSimulator* plugin) override;
    void unregisterPlugin(ModEditorPluginIfSimulator* plugin) override;
    void registerPlugin(ModEditorPluginIfAssembler* plugin) override;
    void unregisterPlugin(ModEditorPluginIfAssembler* plugin) override;
    void newFile(QString text) override { Q_UNUSED(text) }

    void rdAppCfg() override {}
    void wrAppCfg() override {}

    void prjOpen() override {}
    void prjOpened() override {}
    void prjSave() override {}
    void prjClose() override {}

    void handleUrl(QUrl url) override { Q_UNUSED(url) }

    void srcFileListChanged() override {}
    void srcFileContentChanged() override {}

    QString findInit() override { return QString(); }
    void findExit() override {}
    void findNext(bool changed) override { Q_UNUSED(changed) }
    void findPrev(bool changed) override { Q_UNUSED(changed) }
    void replace(bool changed) override { Q_UNUSED(changed) }
    void replaceAll(bool changed) override { Q_UNUSED(changed) }

    void clipboardAction(ModClipboardHookIf::eClipboardFeature_t feature) override { Q_UNUSED(feature) }

private:
    QList<ModEditorPluginIf*> editorPluginList;
    ModEditorPluginIfSimulator* editorPluginIfSimulator = nullptr;
    ModEditorPluginIfAssembler* editorPluginIfAssembler = nullptr;
};

} // namespace nsModEditor

#endif // MODEDITOR_H
