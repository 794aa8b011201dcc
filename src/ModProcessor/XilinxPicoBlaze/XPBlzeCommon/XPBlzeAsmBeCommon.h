#ifndef XPBLZEASMBECOMMON_H
#define XPBLZEASMBECOMMON_H

// What the PicoBlaze assembler back ends share: their message table (the
// first fifteen types are numbered alike in every PicoBlaze back end), how a
// message reaches the message view, the scratch-pad device look-up of the
// SCRPDIODEV directive, the clock of the CLKFREQ directive and the
// start-address and interrupt-vector check.

#include <QHash>
#include <QString>
#include <QUrl>

class ModAsmFeHookIf;
class ModMsgHookIf;

namespace nsModAsmFe
{
class OpcodeList;
class Set;
class SetList;
class SrcReference;
} // namespace nsModAsmFe

namespace nsXPBlze
{

/// The largest clock the project key holds, in Hz: whole Hz in a signed
/// 32-bit integer, rounded down to the 10 kHz the settings widget shows.
constexpr double maxClkFreqHz = 2147480000.0;
/// The same in MHz, the settings widget's upper bound.
constexpr double maxClkFreqMHz = 2147.48;

/// The clock as the project key stores it: whole Hz, truncated, within 0 and maxClkFreqHz.
int clkFreqKeyValue(double clkFreq);

/// The message types every PicoBlaze back end numbers alike.
enum eAsmBeMsg_t {
    errExceededMaxNumeric = 0,
    errExceededScrpdSize,
    errExceededMaxPort,
    errUnenclosedRegister,
    errUnenclosedRegisters,
    errIntVectorOutOfMem,
    errIvldScrpdSize,
    errIvldClkFreq,
    errScrpdIODevNotDefined,
    errScrpdIODevSizeMismatch,
    errMissingInstrAtStartAddr, // 10
    warnMissingInstrAtIntVectorAddr,
    errMissingInstrAtIntVectorAddr,
    warnMissingInstrAtIntVectorAddrAndPage,
    errMissingInstrAtIntVectorAddrAndPage,
    asmBeMsgCommonCount
};

/// Where a placeholder of a message takes its value from.
enum eMsgFill_t { fillNone, fillText, fillValue, fillMaxConst, fillMaxScrpdAddr };

/// One row of a back end's message table.
struct sAsmBeMsg_t {
    const char* id;
    bool warning;
    eMsgFill_t p1;
    eMsgFill_t p2;
    const char* text;
};

/// The shared row of a type below asmBeMsgCommonCount; null otherwise.
const sAsmBeMsg_t* asmBeMsgRow(int type);
/// The row of a jump or call target beyond the instruction's address field
/// ("%1" the operand, "%2" the largest address).
const sAsmBeMsg_t* asmBeMsgRowExceededMaxAddr();

/// The values a message may show besides its text and value arguments.
struct sMsgLimits_t {
    int maxConst;
    int maxScrpdAddr;
};

/// Shows one back-end message: the text with its placeholders filled, the
/// help link `hlpUrl` with the row's id as fragment (the URL keeps it) and,
/// when `src` is given, a link to that source line. Nothing without `msg`.
void showAsmBeMsg(ModMsgHookIf* msg, ModAsmFeHookIf* fe, QUrl* hlpUrl, const sAsmBeMsg_t& row,
                  nsModAsmFe::SrcReference* src, const QString& text, int value, const sMsgLimits_t& limits);

/// The sixteen register names "s0" to "sF" with their numbers.
void addRegNames(QHash<QString, int>* table);

/// Stage 2: whether the scratch-pad IO device `devName` of the run (none:
/// nothing to check) has `size` cells. A device the run did not set up fits.
bool scrpdIODevFits(ModAsmFeHookIf* fe, const QString& devName, int size);

/// SCRPDIODEV: whether an IO device is declared whose SET namespace, as
/// written, is `name` exactly.
bool ioDevDeclared(nsModAsmFe::SetList* sets, const QString& name);

/// CLKFREQ: the SET's value as a clock in Hz; false for a negative value,
/// which leaves `clkFreq` as it was.
bool takeClkFreq(const nsModAsmFe::Set* set, double* clkFreq);

/// Reports one finding of the address check: the shared message type and
/// its two numbers (vector address, page).
class AddrCheckSink
{
public:
    virtual ~AddrCheckSink() {}
    virtual void addrCheckMsg(eAsmBeMsg_t type, int value1, int value2) = 0;
};

/// Instruction at memory address 0, then at the interrupt vector following
/// `behavior` (0 error, 1 warning, 2 no check): in the SHARED range once,
/// else on every page. Only the first finding is reported.
bool checkAddresses(nsModAsmFe::OpcodeList* opcodes, int behavior, int intVectorAddr, int pageCount,
                    AddrCheckSink* sink);

} // namespace nsXPBlze

#endif // XPBLZEASMBECOMMON_H
