/*
 * Collects the messages of the other modules and passes them to the viewer and, in a headless run,
 * to the console as well. The shorter overloads fill in empty links and end in the three-argument
 * ones, which first turn the source link into a file link. Clicked links come back as signals of
 * the viewer and go to the handlers registered for help or source. The viewer exists from
 * modInit() on; messages before that can reach only the console.
 */
#include "ModMsg/ModMsg.h"

#include "Common/Console.h"
#include "Common/PluginRegistry.h"
#include "ModMsg/MsgConsole.h"
#include "ModMsg/MsgViewer.h"

#include <QWidget>

namespace nsModMsg
{

namespace
{
// Taken by value: a handler may unregister itself while it handles the link.
void passUrl(const QList<ModMsgPluginIfUrlHndlr*> handlers, const QUrl& url)
{
    if (url.isEmpty())
        return;
    for (ModMsgPluginIfUrlHndlr* handler : handlers)
        handler->handleUrl(url);
}
} // namespace

ModMsg::ModMsg(QWidget* parent)
    : QObject(parent),
      toConsole(nsConsole::headless())
{
}

ModMsg::~ModMsg()
{
    // Once placed, the view belongs to its dock; a view nobody took is ours.
    if (msgViewer && !msgViewer->parent())
        delete msgViewer;
}

// A module with both interfaces is registered once, through ModMsgPluginIf, as that cast is tried
// first. Modules with neither are passed over.
void ModMsg::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModMsgPluginIf* pMsgPluginIf = dynamic_cast<ModMsgPluginIf*>(member)) {
            registerPlugin(pMsgPluginIf);
        } else if (ModMsgPluginIfInterMod* pMsgPluginIfInterMod = dynamic_cast<ModMsgPluginIfInterMod*>(member)) {
            registerPlugin(pMsgPluginIfInterMod);
        }
    }
}

void ModMsg::modInit()
{
    // A repeated call keeps the viewer and its messages, and avoids connecting the link signals
    // twice.
    if (msgViewer)
        return;
    msgViewer = new MsgViewer;
    connect(msgViewer, &MsgViewer::srcUrlClicked, this, &ModMsg::showSrcUrl);
    connect(msgViewer, &MsgViewer::hlpUrlClicked, this, &ModMsg::showHlpUrl);
}

void ModMsg::modInitIntermod()
{
    if (ModGuiHookIf* gui = ModGuiPluginIf::hook)
        gui->addWidget(this, ModGuiHookIf::eLocationDockBottom, msgViewer, tr("Messages"));
    if (ModScriptHookIf* script = ModScriptPluginIf::hook)
        script->registerObject(this, QStringLiteral("msg"));
}

void ModMsg::registerPlugin(ModMsgPluginIf* plugin)
{
    nsPluginRegistry::add(msgPluginList, plugin, static_cast<ModMsgHookIf*>(this));
}

void ModMsg::unregisterPlugin(ModMsgPluginIf* plugin)
{
    // Only a plug-in that was in the list is released; one that is unknown or already removed is
    // left alone.
    if (nsPluginRegistry::remove(msgPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

// These plug-ins are only attached and not listed, so their removal has no list to check and
// releases directly.
void ModMsg::registerPlugin(ModMsgPluginIfInterMod* plugin)
{
    nsPluginRegistry::attach(plugin, static_cast<ModMsgHookIf*>(this));
}

void ModMsg::unregisterPlugin(ModMsgPluginIfInterMod* plugin)
{
    nsPluginRegistry::release(plugin);
}

void ModMsg::registerPluginUrlHndlr(eUrlHndlr_t kind, ModMsgPluginIfUrlHndlr* handler)
{
    // Stays null for a kind that is neither help nor source, and the request is then ignored.
    QList<ModMsgPluginIfUrlHndlr*>* list = nullptr;
    if (kind == eUrlHndlrHelp)
        list = &hlpUrlHndlrList;
    else if (kind == eUrlHndlrSource)
        list = &srcUrlHndlrList;
    // A handler is listed once per kind; a second entry would make it handle each clicked link
    // twice.
    if (list && handler && !list->contains(handler))
        list->append(handler);
}

void ModMsg::unregisterPluginUrlHndlr(eUrlHndlr_t kind, ModMsgPluginIfUrlHndlr* handler)
{
    if (!handler)
        return;
    if (kind == eUrlHndlrHelp)
        hlpUrlHndlrList.removeAll(handler);
    else if (kind == eUrlHndlrSource)
        srcUrlHndlrList.removeAll(handler);
}

void ModMsg::clearMessages()
{
    if (msgViewer)
        msgViewer->clearMsgList();
}

void ModMsg::openMessageGroup(QString text, QUrl hlpUrl)
{
    // The console gets the group's title as a plain info line without a link; the help link goes
    // to the viewer alone.
    toTerminal(eMsgTypeInfo, text, MsgUrl());
    if (msgViewer)
        msgViewer->openMessageGroup(text, hlpUrl);
}

void ModMsg::openMessageGroup(QString text)
{
    openMessageGroup(text, QUrl());
}

void ModMsg::closeMessageGroup(bool success)
{
    // Not translated: the closing words are the same in every language.
    if (success)
        showMessage(eMsgTypeInfo, QStringLiteral("Done"), QUrl(), MsgUrl());
    else
        showMessage(eMsgTypeError, QStringLiteral("Failure"), QUrl(), MsgUrl());
    // Closed after the closing word was shown, so that the word still arrives while the group is
    // open.
    if (msgViewer)
        msgViewer->closeMessageGroup();
}

void ModMsg::showMessage(eMsgType_t type, QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl)
{
    switch (type) {
    case eMsgTypeInfo:
        showInfoMessage(text, hlpUrl, srcUrl);
        break;
    case eMsgTypeWarning:
        showWarningMessage(text, hlpUrl, srcUrl);
        break;
    case eMsgTypeError:
        showErrorMessage(text, hlpUrl, srcUrl);
        break;
    }
}

void ModMsg::showInfoMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl)
{
    // Resolved before both outputs, so the console line and the viewer's entry carry the same
    // link.
    srcUrl = linkToFile(srcUrl);
    toTerminal(eMsgTypeInfo, text, srcUrl);
    if (msgViewer)
        msgViewer->showInfoMessage(text, hlpUrl, srcUrl);
}

void ModMsg::showInfoMessage(QString text, QUrl hlpUrl)
{
    showInfoMessage(text, hlpUrl, MsgUrl());
}

void ModMsg::showInfoMessage(QString text)
{
    showInfoMessage(text, QUrl(), MsgUrl());
}

void ModMsg::showWarningMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl)
{
    srcUrl = linkToFile(srcUrl);
    toTerminal(eMsgTypeWarning, text, srcUrl);
    if (msgViewer)
        msgViewer->showWarningMessage(text, hlpUrl, srcUrl);
}

void ModMsg::showWarningMessage(QString text, QUrl hlpUrl)
{
    showWarningMessage(text, hlpUrl, MsgUrl());
}

void ModMsg::showWarningMessage(QString text)
{
    showWarningMessage(text, QUrl(), MsgUrl());
}

void ModMsg::showErrorMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl)
{
    srcUrl = linkToFile(srcUrl);
    toTerminal(eMsgTypeError, text, srcUrl);
    if (msgViewer)
        msgViewer->showErrorMessage(text, hlpUrl, srcUrl);
}

void ModMsg::showErrorMessage(QString text, QUrl hlpUrl)
{
    showErrorMessage(text, hlpUrl, MsgUrl());
}

void ModMsg::showErrorMessage(QString text)
{
    showErrorMessage(text, QUrl(), MsgUrl());
}

// Makes a link without a scheme, or a local file link, point to the path the project module
// resolves. Links with another scheme, such as "http", links without a path, and links seen while
// no project hook is set come back unchanged.
MsgUrl ModMsg::linkToFile(const MsgUrl& srcUrl)
{
    ModPrjHookIf* prj = ModPrjPluginIfInterMod::hook;
    if (!prj || !(srcUrl.scheme().isEmpty() || srcUrl.isLocalFile()))
        return srcUrl;
    QString path = srcUrl.path(QUrl::FullyDecoded);
    if (path.isEmpty())
        return srcUrl;
    // A path the project module does not accept costs the message its link, not its text: the
    // caller goes on with an empty one.
    if (!prj->convScriptPath(&path))
        return MsgUrl();
    // Starting from a copy keeps the other parts of the link; only scheme and path are replaced.
    MsgUrl link(srcUrl);
    link.setScheme(QStringLiteral("file"));
    // The path was read fully decoded, so it must be set as decoded text. "50%25.asm" in the link
    // is the file "50%.asm", and its percent sign must not be taken for the start of an escape.
    link.setPath(path, QUrl::DecodedMode);
    return link;
}

void ModMsg::toTerminal(eMsgType_t type, const QString& text, const MsgUrl& srcUrl)
{
    // Infos and warnings take the same way out through writeError() as errors do; the type only
    // shapes the line.
    if (toConsole)
        nsConsole::writeError(consoleLine(type, text, srcUrl));
}

void ModMsg::showHlpUrl(QUrl url)
{
    passUrl(hlpUrlHndlrList, url);
}

// With no source handler registered, or with an empty link, a click does nothing.
void ModMsg::showSrcUrl(QUrl url)
{
    passUrl(srcUrlHndlrList, url);
}

} // namespace nsModMsg
