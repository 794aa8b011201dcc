/*
 * Turns message numbers of the external-program module into entries of the message view. A call
 * with a number looks up its row in a constant table, which supplies the severity, the text to
 * translate and the name of the help section. The result goes to the registered hook, and without
 * a hook each call returns silently. Numbers outside the known range end up as internal errors
 * instead.
 */
#include "ModSyscall/SyscallMsgHndlr.h"

namespace nsModSyscall
{

namespace
{
struct sMsg_t {
    const char* id;
    ModMsgHookIf::eMsgType_t kind;
    const char* text;
};

constexpr ModMsgHookIf::eMsgType_t I = ModMsgHookIf::eMsgTypeInfo;
constexpr ModMsgHookIf::eMsgType_t W = ModMsgHookIf::eMsgTypeWarning;
constexpr ModMsgHookIf::eMsgType_t E = ModMsgHookIf::eMsgTypeError;

// Indexed by SyscallMsgHndlr::eMsgType_t.
const sMsg_t msgTable[] = {
    {"infoNothingTodo", I, QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Nothing todo for event.")},
    {"infoWaiting", I, QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Waiting for program...")},
    {"infoExitWithSuccess", I, QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Program exited with success.")},
    {"errExeAlreadyRunning", E, QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Program is already running")},
    {"errCanNotStart", E, QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Can not start program.")},
    {"errExitWithoutSuccess", E,
     QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Program exited without success.")},
    {"warnNotStartedEnding", W,
     QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Program not started: Nublo is ending.")},
    {"warnNotStartedPrjClosing", W,
     QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Program not started: the project is being closed.")},
};
// Taken from the table, so the range check in signMsg follows when a row is added; a new enum
// value still needs its row at the same position.
const int msgCnt = int(sizeof(msgTable) / sizeof(msgTable[0]));
} // namespace

SyscallMsgHndlr::SyscallMsgHndlr()
    : hlpUrl(QStringLiteral("pageid://syscallMessages"))
{
}

void SyscallMsgHndlr::signMsgGroup(eMsgGrp_t group, QString arg1, QString arg2)
{
    if (!hook)
        return;
    // An unknown group is reported first and still opened, with an empty title and the help page
    // without a section.
    if (group != grpSyscall) {
        signInternalError(tr("Unsupported simulator message."));
        hook->openMessageGroup(QString(), hlpUrl);
        return;
    }
    // Works on a copy, so that hlpUrl itself stays without a fragment for the next call.
    QUrl url = hlpUrl;
    url.setFragment(QStringLiteral("grpSyscall"));
    hook->openMessageGroup(tr("Calling external program %1: %2").arg(arg1, arg2), url);
}

void SyscallMsgHndlr::signMsg(eMsgType_t type, QString arg1, QString arg2, QString arg3)
{
    Q_UNUSED(arg1)
    Q_UNUSED(arg2)
    Q_UNUSED(arg3)
    if (!hook)
        return;
    // Compared as int so that a negative value is caught too; with eight rows, 0 to 7 pass.
    if (int(type) < 0 || int(type) >= msgCnt) {
        signInternalError(tr("Unsupported simulator message."));
        return;
    }
    const sMsg_t& msg = msgTable[type];
    QUrl url = hlpUrl;
    url.setFragment(QString::fromLatin1(msg.id));
    const QString text = tr(msg.text);
    switch (msg.kind) {
    case ModMsgHookIf::eMsgTypeError:
        hook->showErrorMessage(text, url, nsModMsg::MsgUrl());
        break;
    case ModMsgHookIf::eMsgTypeWarning:
        hook->showWarningMessage(text, url, nsModMsg::MsgUrl());
        break;
    default:
        hook->showInfoMessage(text, url, nsModMsg::MsgUrl());
        break;
    }
}

void SyscallMsgHndlr::signInternalError(QString text)
{
    if (hook)
        hook->showErrorMessage(QStringLiteral("Internal error: ") + text, QUrl(), nsModMsg::MsgUrl());
}

} // namespace nsModSyscall
