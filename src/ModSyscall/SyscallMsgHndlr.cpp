#include "ModSyscall/SyscallMsgHndlr.h"

namespace nsModSyscall
{

namespace
{
struct sMsg_t {
    const char* id;
    bool error;
    const char* text;
};

const sMsg_t msgTable[] = {
    {"infoNothingTodo", false, QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Nothing todo for event.")},
    {"infoWaiting", false, QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Waiting for program...")},
    {"infoExitWithSuccess", false,
     QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Program exited with success.")},
    {"errExeAlreadyRunning", true,
     QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Program is already running")},
    {"errCanNotStart", true, QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Can not start program.")},
    {"errExitWithoutSuccess", true,
     QT_TRANSLATE_NOOP("nsModSyscall::SyscallMsgHndlr", "Program exited without success.")},
};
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
    if (group != grpSyscall) {
        signInternalError(tr("Unsupported simulator message."));
        hook->openMessageGroup(QString(), hlpUrl);
        return;
    }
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
    if (int(type) < 0 || int(type) >= msgCnt) {
        signInternalError(tr("Unsupported simulator message."));
        return;
    }
    const sMsg_t& msg = msgTable[type];
    QUrl url = hlpUrl;
    url.setFragment(QString::fromLatin1(msg.id));
    const QString text = tr(msg.text);
    if (msg.error)
        hook->showErrorMessage(text, url, nsModMsg::MsgUrl());
    else
        hook->showInfoMessage(text, url, nsModMsg::MsgUrl());
}

void SyscallMsgHndlr::signInternalError(QString text)
{
    if (hook)
        hook->showErrorMessage(QStringLiteral("Internal error: ") + text, QUrl(), nsModMsg::MsgUrl());
}

} // namespace nsModSyscall
