// The PicoBlaze 3 back end: SET directives, vector and address checks, messages.
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3AsmBe.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Config.h"

namespace nsXPBlze3
{

namespace
{

/// The PicoBlaze 3 scratch pad: 64 bytes, whatever the settings say.
constexpr int scrpdLastAddr = 63;

} // namespace

// The encoder base receives the address of the register table before the table itself is
// constructed, so the names can be added only in the body.
XPBlze3AsmBe::XPBlze3AsmBe()
    : QObject(nullptr)
    , nsXPBlze::AsmBeEncoder(this, &regNameTable)
    , hlpUrl(QStringLiteral("pageid://XPBlze3AsmBeMessages"))
{
    nsXPBlze::addRegNames(&regNameTable);
}

XPBlze3AsmBe::~XPBlze3AsmBe() {}

// The order matters: the directives complete the settings record, the vector is checked against
// the page size, and the address checks run only after every instruction was encoded. The first
// step that fails ends the run.
bool XPBlze3AsmBe::assembleStage1(XPBlze3Config* cfg)
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (!fe || !cfg)
        return false;
    opcodeList = fe->opcodeList();
    config = cfg;
    maxScrpdAddr = scrpdLastAddr;
    // The scratch-pad device lives only as long as its directive does.
    config->scrpdIODev.clear();

    if (!setConfigFromDirectives())
        return false;
    // Addresses count from 0, so with a page size of 1024 the vector 1023 passes and 1024 is
    // refused.
    if (config->intVectorAddr >= config->pageSize) {
        signMsg(errIntVectorOutOfMem, nullptr, QString(), config->intVectorAddr);
        return false;
    }

    if (!encodeAll(opcodeList))
        return false;
    return checkAddresses();
}

bool XPBlze3AsmBe::assembleStage2()
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    // The record is the one stage 1 stored, so this stage fails if stage 1 never got that far.
    if (!fe || !config)
        return false;
    if (!nsXPBlze::scrpdIODevFits(fe, config->scrpdIODev, config->scrpdSize)) {
        signMsg(errScrpdIODevSizeMismatch, nullptr, QString(), 0);
        return false;
    }
    return true;
}

bool XPBlze3AsmBe::setConfigFromDirectives()
{
    using nsModAsmFe::AsmFeMsgHndlr;
    using nsModAsmFe::Set;

    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    nsModAsmFe::SetList* sets = fe->setList();
    AsmFeMsgHndlr* feMsg = fe->msgHndlr();
    const QString nameSpace = processorDefine();

    // Only the scratch-pad device and the clock: the PicoBlaze 3 has a fixed
    // interrupt vector and scratch pad, so no directive overrides a setting
    // and the project's overwrite behaviour plays no part.
    for (Set* set = sets ? sets->first() : nullptr; set; set = set->next) {
        // Directives of other name spaces, and other names within this one, are passed over
        // without being marked as used.
        if (set->nameSpaceUpper != nameSpace)
            continue;
        const bool ioDev = set->nameUpper == QLatin1String("SCRPDIODEV");
        if (!ioDev && set->nameUpper != QLatin1String("CLKFREQ"))
            continue;

        // Marked before the value is checked, so a directive refused below counts as used as well.
        set->used = true;
        if (ioDev) {
            if (set->valueType != Set::valueString) {
                // Wrong value types are reported through the front end's handler, not this class's
                // own table; without a handler the run still fails, but silently.
                if (feMsg)
                    feMsg->signMsg(AsmFeMsgHndlr::errExpectString, &set->srcRef, set->value);
                return false;
            }
            if (!nsXPBlze::ioDevDeclared(sets, set->value)) {
                signMsg(errScrpdIODevNotDefined, &set->srcRef, QString(), 0);
                return false;
            }
            // A later directive replaces an earlier one, so the last device named is the one stage
            // 2 checks.
            config->scrpdIODev = set->value;
            continue;
        }

        if (set->valueType != Set::valueNumeric) {
            if (feMsg)
                feMsg->signMsg(AsmFeMsgHndlr::errExpectNumeric, &set->srcRef, set->value);
            return false;
        }
        // A refused clock never reaches the settings record.
        if (!nsXPBlze::takeClkFreq(set, &config->clkFreq)) {
            signMsg(errIvldClkFreq, &set->srcRef, set->value, 0);
            return false;
        }
    }
    return true;
}

bool XPBlze3AsmBe::checkAddresses()
{
    // Passing this object as the sink brings the findings back through addrCheckMsg().
    return nsXPBlze::checkAddresses(opcodeList, ModAsmFePluginIfInterMod::hook->asmBehaviorChkIntVector(),
                                    config->intVectorAddr, config->pageCount, this);
}

void XPBlze3AsmBe::addrCheckMsg(nsXPBlze::eAsmBeMsg_t type, int value1, int value2)
{
    // The cast keeps the number: each shared message type has the same value in both enumerations.
    signMsg(eMsgType_t(type), value1, value2);
}

void XPBlze3AsmBe::encodeMsg(nsXPBlze::eAsmBeMsg_t type, nsModAsmFe::SrcReference* src, const QString& text,
                             int value)
{
    signMsg(eMsgType_t(type), src, text, value);
}

void XPBlze3AsmBe::signMsg(eMsgType_t type, nsModAsmFe::SrcReference* src, QString text, int value)
{
    // The address message is not one of the shared types, so its row comes from a function of its
    // own. A type without a row shows nothing.
    const nsXPBlze::sAsmBeMsg_t* row =
        type == errExceededMaxAddr ? nsXPBlze::asmBeMsgRowExceededMaxAddr() : nsXPBlze::asmBeMsgRow(type);
    if (!row)
        return;
    nsXPBlze::showAsmBeMsg(ModMsgPluginIf::hook, ModAsmFePluginIfInterMod::hook, &hlpUrl, *row, src, text, value,
                           {maxConst, maxScrpdAddr});
}

void XPBlze3AsmBe::signMsg(eMsgType_t type, int value1, int value2)
{
    // The first value travels as text and the second as a number, so 1023 arrives as the text
    // "1023".
    signMsg(type, nullptr, QString::number(value1), value2);
}

} // namespace nsXPBlze3
