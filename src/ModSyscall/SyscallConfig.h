#ifndef SYSCALLCONFIG_H
#define SYSCALLCONFIG_H

#include <QString>

namespace nsModSyscall
{

/// One external program of a project: what it runs, when, and what counts as success.
struct sSyscall_t {
    bool execEventBut1 = false;
    bool execEventBut2 = false;
    bool execEventSave = false;
    bool en = false;
    bool blockingModeEn = true;
    bool abortIfNoSuccess = false;
    bool storeRelToPrj = true;
    int retValOfSuccess = 0;
    QString exe;
    QString arg;
    QString comment;
};

/// The three external programs of a project; the first one starts enabled.
class SyscallConfig
{
public:
    enum { eSyscallCnt = 3 };

    SyscallConfig() { syscall[0].en = true; }

    sSyscall_t syscall[eSyscallCnt];
};

} // namespace nsModSyscall

#endif // SYSCALLCONFIG_H
