/*
 * Collects messages and message groups in lists instead of showing them. The info, warning and
 * error calls all go through showMessage, which appends to entries, and texts() with its three
 * shorthands filters that one list by type. Groups are kept apart from the messages, so the record
 * does not tell which group a message came in.
 */
#ifndef FAKEMSG_H
#define FAKEMSG_H

#include "ModMsg/ModMsgIf.h"

#include <QStringList>

/// A message service that records what it is told, for tests of modules
/// that report through the message view.
class FakeMsg : public ModMsgHookIf
{
public:
    struct Entry {
        eMsgType_t type;
        QString text;
        QUrl hlpUrl;
        nsModMsg::MsgUrl srcUrl;
    };

    void registerPlugin(ModMsgPluginIfInterMod* plugin) override { if (plugin) plugin->hook = this; }
    void unregisterPlugin(ModMsgPluginIfInterMod* plugin) override { if (plugin) plugin->hook = nullptr; }
    void registerPlugin(ModMsgPluginIf* plugin) override { if (plugin) plugin->hook = this; }
    void unregisterPlugin(ModMsgPluginIf* plugin) override { if (plugin) plugin->hook = nullptr; }
    // Unlike the other registrations, the URL handler ones leave the plug-in untouched and set no
    // hook.
    void registerPluginUrlHndlr(eUrlHndlr_t, ModMsgPluginIfUrlHndlr*) override {}
    void unregisterPluginUrlHndlr(eUrlHndlr_t, ModMsgPluginIfUrlHndlr*) override {}
    // Empties the messages alone: the group titles and results stay, so a test that wants a fresh
    // start calls forget() instead.
    void clearMessages() override { entries.clear(); }
    void openMessageGroup(QString text, QUrl) override { groups << text; }
    // Results are listed in the order of closing. If group A is opened, then B inside it, and B is
    // closed first, groups holds A, B while groupResults holds the result of B, then that of A.
    void closeMessageGroup(bool success) override { groupResults << success; }
    void showMessage(eMsgType_t type, QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override
    {
        entries.append({type, text, hlpUrl, srcUrl});
    }
    void showInfoMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override
    {
        showMessage(eMsgTypeInfo, text, hlpUrl, srcUrl);
    }
    void showWarningMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override
    {
        showMessage(eMsgTypeWarning, text, hlpUrl, srcUrl);
    }
    void showErrorMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override
    {
        showMessage(eMsgTypeError, text, hlpUrl, srcUrl);
    }

    // Keeps the order of arrival and repeated texts. With entries error "a", warning "b", error
    // "a", asking for errors gives "a", "a".
    QStringList texts(eMsgType_t type) const
    {
        QStringList out;
        for (const Entry& e : entries)
            if (e.type == type)
                out << e.text;
        return out;
    }
    /// Forgets everything recorded.
    void forget()
    {
        entries.clear();
        groups.clear();
        groupResults.clear();
    }
    QStringList errors() const { return texts(eMsgTypeError); }
    QStringList warnings() const { return texts(eMsgTypeWarning); }
    QStringList infos() const { return texts(eMsgTypeInfo); }

    QList<Entry> entries;
    QStringList groups;
    QList<bool> groupResults;
};

#endif // FAKEMSG_H
