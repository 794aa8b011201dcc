#ifndef PROCSIMMSG_H
#define PROCSIMMSG_H

#include <QString>

namespace nsProc
{

/// What every simulator numbers alike: the numeric bases of the
/// "Simulator" menu and the simulator messages.
struct ProcSimTypes {
    enum eBase_t { eBaseOct = 0, eBaseDec = 1, eBaseHex = 2 };

    /// The simulator's messages; the enumerator is the message's type.
    enum eMsgType_t {
        errNoOpcodeToExec = 0,
        errNoOpcodeAtIntVect,
        errNoOpcodeAssembled,
        warnCallStackInvalidDueToReload,
        errCallStackOverflow,
        errCallStackEmpty,
        errCallStackInvalidRetAddr,
        errScrpdRd,
        errScrpdWr,
        warnIODevAddedToRd,
        errIODevRd, // 10
        errRegRd,
        errHwBuildRd,
        errProcSetChanged,
        errPcRestore,
        errPcNoPrjFile // 15
    };
};

/// A simulator message as it is shown.
struct sProcSimMsg_t {
    QString text;            ///< translated, its argument filled in
    QString id;              ///< the fragment of its help link
    bool warning = false;    ///< else an error
    bool sourceLink = false; ///< about the current instruction: links its source line
};

/// The message of `type` (a ProcSimTypes::eMsgType_t) with `text` (register
/// name, setting) or `number` (interrupt vector) filled in where it takes
/// one. False for an unknown type.
bool procSimMsg(int type, const QString& text, int number, sProcSimMsg_t* msg);

} // namespace nsProc

#endif // PROCSIMMSG_H
