#ifndef SYSCALLMSGHNDLR_H
#define SYSCALLMSGHNDLR_H

#include "ModMsg/ModMsgIf.h"

#include <QObject>
#include <QUrl>

namespace nsModSyscall
{

/// The external programs' message table: one group per program run and eight
/// messages, each linked to its help section. Shows nothing until registered.
class SyscallMsgHndlr : public QObject, public ModMsgPluginIf
{
    Q_OBJECT

public:
    enum eMsgGrp_t { grpSyscall = 0 };
    enum eMsgType_t {
        infoNothingTodo = 0,
        infoWaiting = 1,
        infoExitWithSuccess = 2,
        errExeAlreadyRunning = 3,
        errCanNotStart = 4,
        errExitWithoutSuccess = 5,
        warnNotStartedEnding = 6,
        warnNotStartedPrjClosing = 7
    };

    SyscallMsgHndlr();

    void signMsgGroup(eMsgGrp_t group, QString arg1, QString arg2);
    /// The three strings are not used by any message of the table.
    void signMsg(eMsgType_t type, QString arg1 = QString(), QString arg2 = QString(), QString arg3 = QString());
    void signInternalError(QString text);

private:
    QUrl hlpUrl;
};

} // namespace nsModSyscall

#endif // SYSCALLMSGHNDLR_H
