#ifndef MODMSGIF_H
#define MODMSGIF_H

#include "ModMsg/MsgUrl.h"

#include <QString>
#include <QUrl>

class ModMsgPluginIf;
class ModMsgPluginIfInterMod;
class ModMsgPluginIfUrlHndlr;

/// The message service: messages in nested groups with help and source links.
class ModMsgHookIf
{
public:
    // Fixed to int: a value from outside (a script, an old caller) that names no
    // type is still a value the range checks can refuse.
    enum eMsgType_t : int { eMsgTypeInfo = 0, eMsgTypeWarning = 1, eMsgTypeError = 2 };
    enum eUrlHndlr_t : int { eUrlHndlrHelp = 0, eUrlHndlrSource = 1 };

    virtual ~ModMsgHookIf() {}

    virtual void registerPlugin(ModMsgPluginIfInterMod* plugin) = 0;
    virtual void unregisterPlugin(ModMsgPluginIfInterMod* plugin) = 0;
    virtual void registerPlugin(ModMsgPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModMsgPluginIf* plugin) = 0;
    virtual void registerPluginUrlHndlr(eUrlHndlr_t kind, ModMsgPluginIfUrlHndlr* handler) = 0;
    virtual void unregisterPluginUrlHndlr(eUrlHndlr_t kind, ModMsgPluginIfUrlHndlr* handler) = 0;
    virtual void clearMessages() = 0;
    virtual void openMessageGroup(QString text, QUrl hlpUrl) = 0;
    virtual void closeMessageGroup(bool success) = 0;
    virtual void showMessage(eMsgType_t type, QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) = 0;
    virtual void showInfoMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) = 0;
    virtual void showWarningMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) = 0;
    virtual void showErrorMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) = 0;
};

class ModMsgPluginIf
{
public:
    virtual ~ModMsgPluginIf() {}
    ModMsgHookIf* hook = nullptr;
};

class ModMsgPluginIfInterMod
{
public:
    virtual ~ModMsgPluginIfInterMod() {}
    ModMsgHookIf* hook = nullptr;
};

/// Receives clicked help or source links.
class ModMsgPluginIfUrlHndlr
{
public:
    virtual ~ModMsgPluginIfUrlHndlr() {}
    virtual void handleUrl(QUrl url) = 0;
};

#endif // MODMSGIF_H
