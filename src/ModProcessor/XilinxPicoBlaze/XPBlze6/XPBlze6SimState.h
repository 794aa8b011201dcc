#ifndef XPBLZE6SIMSTATE_H
#define XPBLZE6SIMSTATE_H

#include <QString>

#include <vector>

namespace nsXPBlze6
{

/// The processor state as the instructions see it while a command executes.
/// Commands copy it out of the views, execute on it and write it back (with
/// the highlights of everything written) at their end and before every pause
/// for events; after a pause they copy it anew, so user edits count.
struct XPBlze6SimState {
    int bank = 0; ///< 0 bank A, 1 bank B
    /// One bank's registers with their notes and write marks, together, so
    /// the executor reaches all three through one pointer.
    struct sRegBank_t {
        int value[16] = {};
        /// The note of every row: the last operand text that named it, null
        /// when no instruction named it since the state was copied. Points at an
        /// operand of the current instruction list: valid only until the next pause.
        const QString* note[16] = {};
        /// The number of the instruction that wrote it last; 0 none.
        unsigned step[16] = {};
    };
    sRegBank_t regs[2];
    /// Numbers the instructions executed since the state was copied (from
    /// 2; 0 marks "not written"); a write records the number of its
    /// instruction, so the highlight can be kept to the last one.
    unsigned step = 1;
    unsigned carryStep = 0;
    unsigned zeroStep = 0;
    unsigned scrpdStep = 0;
    /// An instruction began since the copy. Under the last-instruction rule
    /// only then do the earlier marks go: a write-back in the middle of one
    /// (before its message, around a dialog) keeps what it marked.
    bool executedSinceCopy() const { return step > 1; }

    bool carry = false;
    bool zero = false;
    bool bankWritten = false;

    int interrupt = 1; ///< nsProc::ProcSimEdtInterrupt::eInt_t
    bool intWritten = false;

    bool hasHwbld = false;
    int hwbld = 0;

    std::vector<int> scrpd;
    std::vector<char> scrpdWritten;
    int scrpdLastWritten = -1; ///< the one cell that stays highlighted

    qint64 clkPending = 0; ///< cycles not yet in the status bar
    // Port accesses go to the IO panel's device data; it shows them when the state goes back.
};

} // namespace nsXPBlze6

#endif // XPBLZE6SIMSTATE_H
