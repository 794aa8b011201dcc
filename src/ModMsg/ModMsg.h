#ifndef MODMSG_H
#define MODMSG_H

#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModMsg/MsgViewer.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace nsModMsg
{

/// The message module: every module reports to the user through its service,
/// shown in the message view in the bottom dock and offered to scripts as "msg".
/// The project service only names the file of a source link (convScriptPath).
class ModMsg : public QObject,
    public ModMsgHookIf,
    public ModPluginIf,
    public ModGuiPluginIf,
    public ModScriptPluginIf,
    public ModPrjPluginIfInterMod
{
    Q_OBJECT

public:
    explicit ModMsg(QWidget* parent);
    ~ModMsg() override;

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override;
    void modInitIntermod() override;
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPlugin(ModMsgPluginIfInterMod* plugin) override;
    void unregisterPlugin(ModMsgPluginIfInterMod* plugin) override;
    void registerPlugin(ModMsgPluginIf* plugin) override;
    void unregisterPlugin(ModMsgPluginIf* plugin) override;
    void registerPluginUrlHndlr(eUrlHndlr_t kind, ModMsgPluginIfUrlHndlr* handler) override;
    void unregisterPluginUrlHndlr(eUrlHndlr_t kind, ModMsgPluginIfUrlHndlr* handler) override;
    void showMessage(eMsgType_t type, QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override;

    // The script interface of "msg": the service operations plus shorter forms.
    Q_INVOKABLE void clearMessages() override;
    Q_INVOKABLE void openMessageGroup(QString text, QUrl hlpUrl) override;
    Q_INVOKABLE void openMessageGroup(QString text);
    Q_INVOKABLE void closeMessageGroup(bool success) override;
    Q_INVOKABLE void showInfoMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override;
    Q_INVOKABLE void showInfoMessage(QString text, QUrl hlpUrl);
    Q_INVOKABLE void showInfoMessage(QString text);
    Q_INVOKABLE void showWarningMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override;
    Q_INVOKABLE void showWarningMessage(QString text, QUrl hlpUrl);
    Q_INVOKABLE void showWarningMessage(QString text);
    Q_INVOKABLE void showErrorMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override;
    Q_INVOKABLE void showErrorMessage(QString text, QUrl hlpUrl);
    Q_INVOKABLE void showErrorMessage(QString text);

    void removeWidgetRequest(QWidget* widget) override { Q_UNUSED(widget) }
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override
    {
        Q_UNUSED(location) Q_UNUSED(owner) Q_UNUSED(widget)
    }

    /// The message view; null before modInit.
    MsgViewer* viewer() const { return msgViewer; }

private slots:
    void showHlpUrl(QUrl url);
    void showSrcUrl(QUrl url);

private:
    /// Where no window can be seen, every row also goes to standard error.
    void toTerminal(eMsgType_t type, const QString& text, const MsgUrl& srcUrl);
    /// The source link with its file named as every file given to a script
    /// call is (ModPrjHookIf::convScriptPath), its line and display name as
    /// they were; a link to no local file stays as it is. A name that can name
    /// no file is reported, and the message goes without a link.
    MsgUrl linkToFile(const MsgUrl& srcUrl);

    const bool toConsole;
    QList<ModMsgPluginIf*> msgPluginList;
    QList<ModMsgPluginIfUrlHndlr*> hlpUrlHndlrList;
    QList<ModMsgPluginIfUrlHndlr*> srcUrlHndlrList;
    QPointer<MsgViewer> msgViewer;
};

} // namespace nsModMsg

#endif // MODMSG_H
