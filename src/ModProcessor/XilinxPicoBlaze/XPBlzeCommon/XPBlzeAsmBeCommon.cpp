/*
 * Holds the messages and checks shared by the PicoBlaze assembler back ends. A message type
 * selects a row of msgTable, and showAsmBeMsg translates that row, fills its placeholders and
 * reports it as a warning or an error with links to the help and the source line. The address
 * check reports through a sink instead, passing a message type and two numbers. The remaining
 * helpers work on clock frequencies, register names and IO device declarations.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzeAsmBeCommon.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmElements/SrcReference.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/ModAsmFeIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModMsg/MsgUrl.h"

#include <QCoreApplication>
#include <cmath>
#include <iterator>

namespace nsXPBlze
{

namespace
{

// Must equal the context named in the QT_TRANSLATE_NOOP entries, or the lookup finds no
// translation and the English text appears.
const char* const trContext = "QObject";

// Indexed by eAsmBeMsg_t. The texts are those users and the help pages know,
// missing blanks included.
const sAsmBeMsg_t msgTable[] = {
    {"errExceededMaxNumeric", false, fillText, fillMaxConst,
     QT_TRANSLATE_NOOP("QObject", "Value \"%1\"exceeds maximum of \"%2\"!")},
    {"errExceededScrpdSize", false, fillText, fillMaxScrpdAddr,
     QT_TRANSLATE_NOOP("QObject", "Address \"%1\"exceeds scratchpad size of \"%2\"!")},
    {"errExceededMaxPort", false, fillText, fillValue,
     QT_TRANSLATE_NOOP("QObject", "Address \"%1\"exceeds port range of \"%2\"!")},
    {"errUnenclosedRegister", false, fillText, fillNone,
     QT_TRANSLATE_NOOP("QObject", "The register needs to be enclosed with parentheses: \"%1\"")},
    {"errUnenclosedRegisters", false, fillNone, fillNone,
     QT_TRANSLATE_NOOP("QObject", "The registers needs to be enclosed with parentheses!")},
    {"errIntVectorOutOfMem", false, fillValue, fillNone,
     QT_TRANSLATE_NOOP("QObject", "Interrupt vector address is located out of memory: %1")},
    {"errIvldScrpdSize", false, fillValue, fillNone,
     QT_TRANSLATE_NOOP("QObject", "Scratchpad size must be 64, 128 or 256: %1")},
    {"errIvldClkFreq", false, fillText, fillNone, QT_TRANSLATE_NOOP("QObject", "Invalid clock frequency of %1!")},
    {"errScrpdIODevNotDefined", false, fillNone, fillNone,
     QT_TRANSLATE_NOOP("QObject", "Scratchpad IO device is not defined.")},
    {"errScrpdIODevSizeMismatch", false, fillNone, fillNone,
     QT_TRANSLATE_NOOP("QObject", "Scratchpad IO device size does not match scratch pad size.")},
    {"errMissingInstrAtStartAddr", false, fillNone, fillNone,
     QT_TRANSLATE_NOOP("QObject", "Missing instruction at start address.")},
    {"warnMissingInstrAtIntVectorAddr", true, fillText, fillNone,
     QT_TRANSLATE_NOOP("QObject", "Missing instruction at interrupt vector address %1.")},
    {"errMissingInstrAtIntVectorAddr", false, fillText, fillNone,
     QT_TRANSLATE_NOOP("QObject", "Missing instruction at interrupt vector address %1.")},
    {"warnMissingInstrAtIntVectorAddrAndPage", true, fillText, fillValue,
     QT_TRANSLATE_NOOP("QObject", "Missing instruction at interrupt vector address %1 on page %2.")},
    {"errMissingInstrAtIntVectorAddrAndPage", false, fillText, fillValue,
     QT_TRANSLATE_NOOP("QObject", "Missing instruction at interrupt vector address %1 on page %2.")},
};

// asmBeMsgRow checks its index against asmBeMsgCommonCount, so a missing row would let it read
// past the table. The order of the rows is not covered by this check and has to follow the enum by
// hand.
static_assert(std::size(msgTable) == asmBeMsgCommonCount, "one table row per shared message type");

// Kept out of msgTable because it has no index among the shared types; callers get it through its
// own function.
const sAsmBeMsg_t exceededMaxAddr = {"errExceededMaxAddr", false, fillText, fillValue,
                                     QT_TRANSLATE_NOOP("QObject", "Target address of \"%1\"exceeds maximum of \"%2\"!")};

} // namespace

// Drops the fraction and limits the result to 0 through maxClkFreqHz: 1234.9 gives 1234 and -5
// gives 0.
int clkFreqKeyValue(double clkFreq)
{
    double hz = std::trunc(clkFreq);
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up as
    // 0. The limits must be applied before the cast, because converting a double outside the int
    // range is undefined.
    if (!(hz >= 0.0))
        hz = 0.0;
    else if (hz > maxClkFreqHz)
        hz = maxClkFreqHz;
    return static_cast<int>(hz);
}

// Returns null for a type outside the shared table, so callers have to test the result.
const sAsmBeMsg_t* asmBeMsgRow(int type)
{
    if (type < 0 || type >= asmBeMsgCommonCount)
        return nullptr;
    return &msgTable[type];
}

const sAsmBeMsg_t* asmBeMsgRowExceededMaxAddr()
{
    return &exceededMaxAddr;
}

// Does nothing without a message hook or help URL. Both fe and src may be null; the message then
// appears with an empty source link.
void showAsmBeMsg(ModMsgHookIf* msg, ModAsmFeHookIf* fe, QUrl* hlpUrl, const sAsmBeMsg_t& row,
                  nsModAsmFe::SrcReference* src, const QString& text, int value, const sMsgLimits_t& limits)
{
    if (!msg || !hlpUrl)
        return;

    nsModMsg::MsgUrl source;
    nsModAsmFe::AsmFeFileHndlr* files = fe ? fe->fileHndlr() : nullptr;
    if (src && files) {
        source.setScheme(QStringLiteral("file"));
        source.setPath(files->absSrcFilePath(src->fileNo));
        // The link carries lineNo unchanged while the displayed name counts from one, so lineNo 11
        // is shown as "#12".
        source.setFragment(src->lineNo);
        source.setDisplayName(files->relSrcFilePath(src->fileNo) + QLatin1Char('#') + QString::number(src->lineNo + 1));
    }

    const auto fill = [&](eMsgFill_t f) {
        switch (f) {
        case fillText:
            return text;
        case fillValue:
            return QString::number(value);
        case fillMaxConst:
            return QString::number(limits.maxConst);
        case fillMaxScrpdAddr:
            return QString::number(limits.maxScrpdAddr);
        case fillNone:
            break;
        }
        return QString();
    };
    // Translation comes before filling, since the lookup key is the text with its placeholders
    // still in it. A row that sets p2 needs both %1 and %2 in its text.
    QString shown = QCoreApplication::translate(trContext, row.text);
    // Both placeholders in one pass, so a "%2" inside the operand stays as written.
    if (row.p2 != fillNone)
        shown = shown.arg(fill(row.p1), fill(row.p2));
    else if (row.p1 != fillNone)
        shown = shown.arg(fill(row.p1));

    // The row's id selects the help section. It replaces the fragment in the caller's own URL
    // object and stays there after the call.
    hlpUrl->setFragment(QString::fromLatin1(row.id));
    if (row.warning)
        msg->showWarningMessage(shown, *hlpUrl, source);
    else
        msg->showErrorMessage(shown, *hlpUrl, source);
}

// Maps s0 to sF onto 0 to 15. The hex digits are upper case, so "sA" gives 10 while "sa" is not
// added. An existing entry of the same name is overwritten.
void addRegNames(QHash<QString, int>* table)
{
    static const char* const regs[16] = {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7",
                                         "s8", "s9", "sA", "sB", "sC", "sD", "sE", "sF"};
    for (int i = 0; i < 16; ++i)
        table->insert(QString::fromLatin1(regs[i]), i);
}

// Fails only when the device is found and its size differs. An empty name or an unknown device
// passes, and fe must not be null unless the name is empty.
bool scrpdIODevFits(ModAsmFeHookIf* fe, const QString& devName, int size)
{
    if (devName.isEmpty())
        return true;
    nsModAsmFe::IODevList* devs = fe->ioDevList();
    nsModAsmFe::IODev* dev = devs ? devs->find(devName) : nullptr;
    return !dev || dev->memSize == size;
}

bool ioDevDeclared(nsModAsmFe::SetList* sets, const QString& name)
{
    for (nsModAsmFe::Set* set = sets ? sets->first() : nullptr; set; set = set->next) {
        // The prefix is tested on the upper-case form, so its spelling does not matter. The name
        // is compared exactly with the whole name space and therefore has to include the prefix.
        if (set->nameSpaceUpper.startsWith(QLatin1String("IODEV::")) && set->nameSpace == name)
            return true;
    }
    return false;
}

// On false, *clkFreq keeps its previous value, so a default set beforehand survives. Zero is
// accepted; a negative number is not.
bool takeClkFreq(const nsModAsmFe::Set* set, double* clkFreq)
{
    if (!set || set->numValue < 0)
        return false;
    *clkFreq = static_cast<double>(set->numValue);
    return true;
}

// Reports at most one message and stops there. A missing instruction at address 0 fails whatever
// the behavior; for the interrupt vector, 2 skips the check, 1 warns and still passes, and other
// values make it an error.
bool checkAddresses(nsModAsmFe::OpcodeList* opcodes, int behavior, int intVectorAddr, int pageCount,
                    AddrCheckSink* sink)
{
    if (!opcodes || !opcodes->opcodeOfMemAddr(0)) {
        sink->addrCheckMsg(errMissingInstrAtStartAddr, 0, 0);
        return false;
    }
    if (behavior == 2)
        return true;
    const nsModAsmFe::Opcode* at = opcodes->opcodeOfAddr(intVectorAddr);
    if (!at) {
        if (behavior == 1) {
            sink->addrCheckMsg(warnMissingInstrAtIntVectorAddr, intVectorAddr, 0);
            return true;
        }
        sink->addrCheckMsg(errMissingInstrAtIntVectorAddr, intVectorAddr, 0);
        return false;
    }
    // The SHARED range stands in every page.
    if (at->memRange == 0)
        return true;
    // Ranges count from 1 because 0 is the shared one, but the message numbers pages from 0: a gap
    // in range 3 is reported as page 2.
    for (int range = 1; range <= pageCount; ++range) {
        if (opcodes->opcodeOfAddr(intVectorAddr, range))
            continue;
        if (behavior == 1) {
            sink->addrCheckMsg(warnMissingInstrAtIntVectorAddrAndPage, intVectorAddr, range - 1);
            return true;
        }
        sink->addrCheckMsg(errMissingInstrAtIntVectorAddrAndPage, intVectorAddr, range - 1);
        return false;
    }
    return true;
}

} // namespace nsXPBlze
