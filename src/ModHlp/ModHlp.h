#ifndef MODHLP_H
#define MODHLP_H

#include "ModCfgApp/ModCfgAppIf.h"
#include "ModClipboard/ModClipboardIf.h"
#include "ModFindReplace/ModFindReplaceIf.h"
#include "ModHlp/ModHlpIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModNetwork/ModNetworkIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"

#include <QObject>

namespace nsModHlp
{

class ModHlp : public QObject,
    public ModHlpHookIf,
    public ModPluginIf,
    public ModCfgAppPluginIf,
    public ModPrjPluginIf,
    public ModMsgPluginIfUrlHndlr,
    public ModClipboardPluginIf,
    public ModFindReplacePluginIf,
    public ModNetworkPluginIf,
    public ModScriptPluginIf
{
    Q_OBJECT

public:
    explicit ModHlp(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void showDialogHlpRef(QWidget* owner, QString hlpRef) override { Q_UNUSED(owner) Q_UNUSED(hlpRef) }
    void closeDialogHlp(QWidget* owner) override { Q_UNUSED(owner) }

    void rdAppCfg() override {}
    void wrAppCfg() override {}

    void prjOpen() override {}
    void prjOpened() override {}
    void prjSave() override {}
    void prjClose() override {}

    void handleUrl(QUrl url) override { Q_UNUSED(url) }

    void clipboardAction(ModClipboardHookIf::eClipboardFeature_t feature) override { Q_UNUSED(feature) }

    QString findInit() override { return QString(); }
    void findExit() override {}
    void findNext(bool changed) override { Q_UNUSED(changed) }
    void findPrev(bool changed) override { Q_UNUSED(changed) }
    void replace(bool changed) override { Q_UNUSED(changed) }
    void replaceAll(bool changed) override { Q_UNUSED(changed) }

private:
    QList<ModHlpPluginIf*> hlpPluginList;
};

} // namespace nsModHlp

#endif // MODHLP_H
