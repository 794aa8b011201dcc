#ifndef MODMSG_H
#define MODMSG_H

#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModScript/ModScriptIf.h"

#include <QObject>

class QWidget;

namespace nsModMsg
{

class ModMsg : public QObject,
    public ModMsgHookIf,
    public ModPluginIf,
    public ModScriptPluginIf
{
    Q_OBJECT

public:
    explicit ModMsg(QWidget* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPlugin(ModMsgPluginIf* plugin) override;
    void unregisterPlugin(ModMsgPluginIf* plugin) override;
    void registerPlugin(ModMsgPluginIfInterMod* plugin) override;
    void unregisterPlugin(ModMsgPluginIfInterMod* plugin) override;
    void registerPluginUrlHndlr(eUrlHndlr_t kind, ModMsgPluginIfUrlHndlr* handler) override { Q_UNUSED(kind) Q_UNUSED(handler) }
    void unregisterPluginUrlHndlr(eUrlHndlr_t kind, ModMsgPluginIfUrlHndlr* handler) override { Q_UNUSED(kind) Q_UNUSED(handler) }
    void clearMessages() override {}
    void openMessageGroup(QString text, QUrl hlpUrl) override { Q_UNUSED(text) Q_UNUSED(hlpUrl) }
    void closeMessageGroup(bool success) override { Q_UNUSED(success) }
    void showMessage(eMsgType_t type, QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override { Q_UNUSED(type) Q_UNUSED(text) Q_UNUSED(hlpUrl) Q_UNUSED(srcUrl) }
    void showInfoMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override { Q_UNUSED(text) Q_UNUSED(hlpUrl) Q_UNUSED(srcUrl) }
    void showWarningMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override { Q_UNUSED(text) Q_UNUSED(hlpUrl) Q_UNUSED(srcUrl) }
    void showErrorMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override { Q_UNUSED(text) Q_UNUSED(hlpUrl) Q_UNUSED(srcUrl) }

private:
    QList<ModMsgPluginIf*> msgPluginList;
};

} // namespace nsModMsg

#endif // MODMSG_H
