// The PicoBlaze 6 back end: SET directives, settings and address checks, messages.
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6AsmBe.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Config.h"

namespace nsXPBlze6
{

namespace
{

using nsModAsmFe::AsmFeMsgHndlr;
using nsModAsmFe::Set;

// The one message of this back end beside the shared PicoBlaze table.
const nsXPBlze::sAsmBeMsg_t ivldPageSize = {"errIvldPageSize", false, nsXPBlze::fillValue, nsXPBlze::fillNone,
                                            QT_TRANSLATE_NOOP("QObject", "Instruction memory page size must not exceed 4096: %1")};

bool validScrpdSize(int size)
{
    return size == 64 || size == 128 || size == 256;
}

} // namespace

// Bases are constructed before members, so the encoder receives the address of a table that does
// not exist yet. It may keep the pointer but must not use it before the body below fills the
// table.
XPBlze6AsmBe::XPBlze6AsmBe()
    : QObject(nullptr)
    , nsXPBlze::AsmBeEncoder(this, &regNameTable)
    , hlpUrl(QStringLiteral("pageid://XPBlze6AsmBeMessages"))
{
    nsXPBlze::addRegNames(&regNameTable);
    regBankNameTable.insert(QStringLiteral("A"), 0);
    regBankNameTable.insert(QStringLiteral("B"), 1);
}

XPBlze6AsmBe::~XPBlze6AsmBe() {}

// Settings are brought to their final state first, then checked, then used for encoding, and the
// addresses are checked last. Any failing step ends the run, but changes already made to the
// caller's record remain.
bool XPBlze6AsmBe::assembleStage1(XPBlze6Config* cfg)
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (!fe || !cfg)
        return false;
    opcodeList = fe->opcodeList();
    config = cfg;
    // Starts from the configured size; a scratch-pad size directive replaces both values together
    // later.
    maxScrpdAddr = config->scrpdSize - 1;
    // The scratch-pad device lives only as long as its directive does.
    config->scrpdIODev.clear();

    if (!setConfigFromDirectives())
        return false;
    if (config->pageSize > maxPageSize) {
        signMsg(errIvldPageSize, nullptr, QString(), config->pageSize);
        return false;
    }
    // Directive values were checked on the way in; this also catches a vector that came from the
    // stored settings and does not fit the page size. With 1024 words per page, 1023 is the last
    // valid vector.
    if (config->intVectorAddr < 0 || config->intVectorAddr >= config->pageSize) {
        signMsg(errIntVectorOutOfMem, nullptr, QString(), config->intVectorAddr);
        return false;
    }
    if (!checkConfigScrpdSize(nullptr))
        return false;

    // Encoding has to wait until the directives are applied, because maxScrpdAddr may have
    // changed.
    if (!encodeAll(opcodeList))
        return false;
    return checkAddresses();
}

// Needs an earlier assembleStage1 that got as far as storing the record; until then config is null
// and the stage fails.
bool XPBlze6AsmBe::assembleStage2()
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (!fe || !config)
        return false;
    if (!nsXPBlze::scrpdIODevFits(fe, config->scrpdIODev, config->scrpdSize)) {
        signMsg(errScrpdIODevSizeMismatch, nullptr, QString(), 0);
        return false;
    }
    return true;
}

// Walks the SET list in order and applies the directives of this processor's namespace, so a later
// directive for the same setting wins. The first refused one stops the walk, leaving earlier ones
// applied. The front-end hook is not tested here, as assembleStage1 has done so.
bool XPBlze6AsmBe::setConfigFromDirectives()
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    const bool overwriteError = fe->setOverwriteBehaviorError();
    const bool overwriteWarning = fe->setOverwriteBehaviorWarning();
    nsModAsmFe::SetList* sets = fe->setList();
    AsmFeMsgHndlr* feMsg = fe->msgHndlr();
    const QString nameSpace = processorDefine();

    enum eParam_t { pIntVector, pScrpdSize, pScrpdIODev, pClkFreq };
    for (Set* set = sets ? sets->first() : nullptr; set; set = set->next) {
        if (set->nameSpaceUpper != nameSpace)
            continue;
        eParam_t param;
        if (set->nameUpper == QLatin1String("INTVECTOR"))
            param = pIntVector;
        else if (set->nameUpper == QLatin1String("SCRPDSIZE"))
            param = pScrpdSize;
        else if (set->nameUpper == QLatin1String("SCRPDIODEV"))
            param = pScrpdIODev;
        else if (set->nameUpper == QLatin1String("CLKFREQ"))
            param = pClkFreq;
        else
            continue;

        // Marked before the value is checked, so a refused directive counts as used as well;
        // unknown names were skipped above and stay unmarked.
        set->used = true;
        if (param == pScrpdIODev) {
            if (set->valueType != Set::valueString) {
                if (feMsg)
                    feMsg->signMsg(AsmFeMsgHndlr::errExpectString, &set->srcRef, set->value);
                return false;
            }
            // The name must be declared by the SET list itself; the device's size is compared only
            // in assembleStage2.
            if (!nsXPBlze::ioDevDeclared(sets, set->value)) {
                signMsg(errScrpdIODevNotDefined, &set->srcRef, QString(), 0);
                return false;
            }
            config->scrpdIODev = set->value;
            continue;
        }

        if (set->valueType != Set::valueNumeric) {
            if (feMsg)
                feMsg->signMsg(AsmFeMsgHndlr::errExpectNumeric, &set->srcRef, set->value);
            return false;
        }
        const int value = set->numValue;

        // Only the vector and the scratch-pad size fall under the overwrite policy; the clock and
        // the IO device may be set in any mode.
        if (param == pIntVector || param == pScrpdSize) {
            // The error mode refuses the directive even if it repeats the current value, whereas
            // the warning below appears only when the value differs.
            if (overwriteError) {
                if (feMsg)
                    feMsg->signMsg(AsmFeMsgHndlr::errSetOverwriteGuiSettings, &set->srcRef);
                return false;
            }
            const int current = param == pIntVector ? config->intVectorAddr : config->scrpdSize;
            if (overwriteWarning && value != current && feMsg)
                feMsg->signMsg(AsmFeMsgHndlr::warnSetOverwriteGuiSettings, &set->srcRef,
                               param == pIntVector ? QStringLiteral("intVectorAddr") : QStringLiteral("scrpdSize"));
        }

        // A refused value never reaches the settings record.
        switch (param) {
        case pIntVector:
            if (value < 0 || value >= config->pageSize) {
                signMsg(errIntVectorOutOfMem, &set->srcRef, QString(), value);
                return false;
            }
            config->intVectorAddr = value;
            break;
        case pScrpdSize:
            if (!validScrpdSize(value)) {
                signMsg(errIvldScrpdSize, &set->srcRef, QString(), value);
                return false;
            }
            // The address limit must follow the size: 128 bytes give a highest address of 127.
            // Changing one alone would make the encoder accept or refuse the wrong addresses.
            maxScrpdAddr = value - 1;
            config->scrpdSize = value;
            break;
        case pClkFreq:
            if (!nsXPBlze::takeClkFreq(set, &config->clkFreq)) {
                signMsg(errIvldClkFreq, &set->srcRef, set->value, 0);
                return false;
            }
            break;
        // Handled before the numeric check above, so this case is never reached with work to do.
        case pScrpdIODev:
            break;
        }
    }
    return true;
}

// A null src reports the error without a source position, as assembleStage1 does for the settings
// check.
bool XPBlze6AsmBe::checkConfigScrpdSize(nsModAsmFe::SrcReference* src)
{
    if (validScrpdSize(config->scrpdSize))
        return true;
    signMsg(errIvldScrpdSize, src, QString(), config->scrpdSize);
    return false;
}

bool XPBlze6AsmBe::checkAddresses()
{
    return nsXPBlze::checkAddresses(opcodeList, ModAsmFePluginIfInterMod::hook->asmBehaviorChkIntVector(),
                                    config->intVectorAddr, config->pageCount, this);
}

// The cast works because eMsgType_t takes its shared enumerators directly from the common
// enumeration; encodeMsg relies on the same match.
void XPBlze6AsmBe::addrCheckMsg(nsXPBlze::eAsmBeMsg_t type, int value1, int value2)
{
    signMsg(eMsgType_t(type), value1, value2);
}

void XPBlze6AsmBe::encodeMsg(nsXPBlze::eAsmBeMsg_t type, nsModAsmFe::SrcReference* src, const QString& text,
                             int value)
{
    signMsg(eMsgType_t(type), src, text, value);
}

// The page-size row is local and the address-limit row has its own accessor; other types are
// looked up in the shared table. A type without a row shows nothing. The scratch-pad limit is read
// at the time of the call, so it reflects a size directive already applied.
void XPBlze6AsmBe::signMsg(eMsgType_t type, nsModAsmFe::SrcReference* src, QString text, int value)
{
    const nsXPBlze::sAsmBeMsg_t* row = type == errIvldPageSize      ? &ivldPageSize
                                       : type == errExceededMaxAddr ? nsXPBlze::asmBeMsgRowExceededMaxAddr()
                                                                    : nsXPBlze::asmBeMsgRow(type);
    if (!row)
        return;
    nsXPBlze::showAsmBeMsg(ModMsgPluginIf::hook, ModAsmFePluginIfInterMod::hook, &hlpUrl, *row, src, text, value,
                           {maxConst, maxScrpdAddr});
}

void XPBlze6AsmBe::signMsg(eMsgType_t type, int value1, int value2)
{
    signMsg(type, nullptr, QString::number(value1), value2);
}

} // namespace nsXPBlze6
