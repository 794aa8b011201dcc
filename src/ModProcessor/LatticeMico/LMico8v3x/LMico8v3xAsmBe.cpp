// The Mico8 back end's stages: processor directives, dispatch of the
// instruction records, address checks and the scratch-pad device.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xAsmBe.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfig.h"

namespace nsLMico8v3x
{

namespace
{

// Compared with the upper-case namespace of each directive, so it must itself stay in upper case
// or no directive would match.
const char* const procDefine = "PROC::LMICO8V3X";

} // namespace

LMico8v3xAsmBe::LMico8v3xAsmBe() : QObject(nullptr), helpUrl(QStringLiteral("pageid://LMico8v3xAsmBeMessages"))
{
    // All names from r0 to r31 are entered, even if only 16 registers are configured, because the
    // count is not known yet when this object is built.
    for (int i = 0; i < 32; ++i)
        regTable.insert(QStringLiteral("r%1").arg(i), i);
}

QString LMico8v3xAsmBe::processorDefine() const
{
    return QString::fromLatin1(procDefine);
}

// Gives null while the front end's hook is not set, so callers test the result before they sign a
// message.
nsModAsmFe::AsmFeMsgHndlr* LMico8v3xAsmBe::feMsg() const
{
    return ModAsmFePluginIfInterMod::hook ? ModAsmFePluginIfInterMod::hook->msgHndlr() : nullptr;
}

// The directives run first because they may change the record that the later steps work on. The
// config pointer is kept for assembleStage2, so the record must outlive this call. A missing hook
// or record fails without a message.
bool LMico8v3xAsmBe::assembleStage1(LMico8v3xConfig* config)
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (!fe || !config)
        return false;
    opcodeList = fe->opcodeList();
    procConfig = config;
    // The device is named by this run's directives only; a name from an
    // earlier run or project must not reach the simulator.
    procConfig->scrpdIODev.clear();
    // Highest valid scratch-pad address, taken from the stored size for now; a size directive sets
    // it anew.
    maxScrpdAddr = procConfig->scrpdSize - 1;

    if (!setConfigFromDirectives())
        return false;
    // A size from the project file; one from a directive was checked above.
    if (procConfig->scrpdSize < scrpdSizeMin || procConfig->scrpdSize > scrpdSizeMax) {
        signMsg(errIvldScrpdSize, nullptr, QString(), procConfig->scrpdSize);
        return false;
    }

    // Every record is encoded, so one run reports every faulty instruction.
    bool ok = true;
    // A missing list skips the loop and leaves ok true; checkAddresses then fails on it.
    for (nsModAsmFe::Opcode* op = opcodeList ? opcodeList->first() : nullptr; op; op = op->next) {
        if (!assembleOpcode(op))
            ok = false;
    }
    if (!ok)
        return false;
    return checkAddresses();
}

// Compares the size of the named device with the scratch-pad size, using the record kept by
// assembleStage1. With no device named, or none found under the name, there is nothing to compare
// and the stage passes. A device of 64 against a scratch pad of 32 fails.
bool LMico8v3xAsmBe::assembleStage2()
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (!fe || !procConfig || procConfig->scrpdIODev.isEmpty() || !fe->ioDevList())
        return true;
    nsModAsmFe::IODev* dev = fe->ioDevList()->find(procConfig->scrpdIODev);
    if (dev && dev->memSize != procConfig->scrpdSize) {
        signMsg(errScrpdIODevSizeMismatch, nullptr, QString(), 0);
        return false;
    }
    return true;
}

bool LMico8v3xAsmBe::setConfigFromDirectives()
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (!fe || !procConfig || !fe->setList())
        return false;
    const bool overwriteError = fe->setOverwriteBehaviorError();
    const bool overwriteWarning = fe->setOverwriteBehaviorWarning();
    const QString ns = processorDefine();
    // Directives apply in list order, so a later one for the same parameter replaces the earlier
    // value. The first refused one ends the walk and with it the first stage.
    for (nsModAsmFe::Set* set = fe->setList()->first(); set; set = set->next) {
        if (set->nameSpaceUpper != ns)
            continue;
        if (!applyDirective(set, overwriteError, overwriteWarning))
            return false;
    }
    return true;
}

bool LMico8v3xAsmBe::applyDirective(nsModAsmFe::Set* set, bool overwriteError, bool overwriteWarning)
{
    // The enumerators are indexes into params: REGCOUNT stands at index 2, the value of
    // paramRegCount. A new parameter needs the same position in both, and the loop bound of 5 must
    // grow with them.
    enum eParam_t { paramScrpdSize, paramScrpdIODev, paramRegCount, paramClkFreq, paramInstClkCycleCount };
    static const char* const params[] = {"INTSCRPDSIZE", "INTSCRPDIODEV", "REGCOUNT", "CLKFREQ", "INSTCLKCYCLECOUNT"};
    int param = -1;
    for (int i = 0; i < 5 && param < 0; ++i) {
        if (set->nameUpper == QLatin1String(params[i]))
            param = i;
    }
    // Unknown parameters stay unused; the front end warns about them.
    if (param < 0)
        return true;
    // Set before the checks, so a directive with a refused value still counts as a known one.
    set->used = true;

    nsModAsmFe::AsmFeMsgHndlr* fe = feMsg();
    const bool wantString = param == paramScrpdIODev;
    const nsModAsmFe::Set::eValueType_t wanted = wantString ? nsModAsmFe::Set::valueString
                                                            : nsModAsmFe::Set::valueNumeric;
    // Only the device name is a string; the other four parameters must be numeric. The directive
    // is refused even when there is no handler to report it.
    if (set->valueType != wanted) {
        if (fe)
            fe->signMsg(wantString ? nsModAsmFe::AsmFeMsgHndlr::errExpectString
                                   : nsModAsmFe::AsmFeMsgHndlr::errExpectNumeric,
                        &set->srcRef, set->value);
        return false;
    }

    // Every check comes before the value is applied: a refused value never
    // reaches the record and so is never saved with the project.
    const int v = set->numValue;
    switch (param) {
    case paramScrpdSize:
        // Under this setting the directive is refused even if its value equals the stored size.
        // The overwrite behaviour is consulted for this parameter only.
        if (overwriteError) {
            if (fe)
                fe->signMsg(nsModAsmFe::AsmFeMsgHndlr::errSetOverwriteGuiSettings, &set->srcRef);
            return false;
        }
        if (v < scrpdSizeMin || v > scrpdSizeMax) {
            signMsg(errIvldScrpdSize, &set->srcRef, QString(), v);
            return false;
        }
        // Has to precede the assignment, since it compares with the old size: 64 over a stored 32
        // warns, 64 over 64 stays silent.
        if (overwriteWarning && v != procConfig->scrpdSize && fe)
            fe->signMsg(nsModAsmFe::AsmFeMsgHndlr::warnSetOverwriteGuiSettings, &set->srcRef,
                        QStringLiteral("scrpdSize"));
        procConfig->scrpdSize = v;
        // Moves together with the size: 64 gives a highest address of 63.
        maxScrpdAddr = v - 1;
        return true;
    case paramScrpdIODev: {
        ModAsmFeHookIf* hook = ModAsmFePluginIfInterMod::hook;
        // Searches the whole list from its start, so the device may be defined after this
        // directive. The prefix is tested on the upper-case namespace, but the value must equal
        // nameSpace exactly, letter case included. The size is left to assembleStage2, which looks
        // the device up by this name.
        for (nsModAsmFe::Set* dev = hook->setList()->first(); dev; dev = dev->next) {
            if (dev->nameSpaceUpper.startsWith(QLatin1String("IODEV::")) && dev->nameSpace == set->value) {
                procConfig->scrpdIODev = set->value;
                return true;
            }
        }
        signMsg(errScrpdIODevNotDefined, &set->srcRef, QString(), 0);
        return false;
    }
    case paramRegCount:
        if (v != 16 && v != 32) {
            signMsg(errIvldRegCnt, &set->srcRef, set->value, 0);
            return false;
        }
        procConfig->regCount = v;
        return true;
    case paramClkFreq:
        // Zero is accepted here, unlike for the clock cycles per instruction, which must be at
        // least 1.
        if (v < 0) {
            signMsg(errIvldClkFreq, &set->srcRef, set->value, 0);
            return false;
        }
        procConfig->clkFreq = v;
        return true;
    // Stands for paramInstClkCycleCount, the one enumerator without its own case; a new parameter
    // without a case would end up here too.
    default:
        if (v < 1) {
            signMsg(errIvldInstClkCycleCnt, &set->srcRef, set->value, 0);
            return false;
        }
        procConfig->instrClkCnt = v;
        return true;
    }
}

bool LMico8v3xAsmBe::assembleOpcode(nsModAsmFe::Opcode* op)
{
    using O = nsModAsmFe::Opcode;
    switch (op->opcode) {
    case O::ADD:
        return assembleOpcode_add(op);
    case O::ADDC:
        return assembleOpcode_addC(op);
    case O::AND:
        return assembleOpcode_and(op);
    case O::CALL:
        return assembleOpcode_call(op);
    case O::CLR:
        return assembleOpcode_clr(op);
    case O::COMP:
        return assembleOpcode_comp(op);
    case O::INT:
        return assembleOpcode_int(op);
    case O::JUMP:
        return assembleOpcode_jump(op);
    case O::LOAD:
        return assembleOpcode_load(op);
    case O::NOP:
        return assembleOpcode_nop(op);
    case O::OR:
        return assembleOpcode_or(op);
    case O::RDMEM:
        return assembleOpcode_rdMem(op);
    case O::RDPRT:
        return assembleOpcode_rdPrt(op);
    case O::RET:
        return assembleOpcode_ret(op);
    case O::RETI:
        return assembleOpcode_retI(op);
    case O::ROL:
        return assembleOpcode_rol(op);
    case O::ROLC:
        return assembleOpcode_rolc(op);
    case O::ROR:
        return assembleOpcode_ror(op);
    case O::RORC:
        return assembleOpcode_rorc(op);
    case O::SET:
        return assembleOpcode_set(op);
    case O::WRMEM:
        return assembleOpcode_wrMem(op);
    case O::WRPRT:
        return assembleOpcode_wrPrt(op);
    case O::SUB:
        return assembleOpcode_sub(op);
    case O::SUBC:
        return assembleOpcode_subC(op);
    case O::TEST:
        return assembleOpcode_test(op);
    case O::XOR:
        return assembleOpcode_xor(op);
    default:
        break;
    }
    // Reached by opcodes the switch does not name. The record counts as faulty whether or not a
    // handler is there to report it.
    if (nsModAsmFe::AsmFeMsgHndlr* fe = feMsg())
        fe->signMsg(nsModAsmFe::AsmFeMsgHndlr::errOcUnsupported, &op->srcRef, op->name);
    return false;
}

// Runs after all records are encoded. It requires an instruction at the start address, then one at
// the interrupt vector, either in the shared range or in every page.
bool LMico8v3xAsmBe::checkAddresses()
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (!fe || !opcodeList || !procConfig)
        return false;
    // A Mico8 program starts at address 1, whatever the interrupt-vector behaviour.
    if (!opcodeList->opcodeOfMemAddr(1)) {
        signMsg(errMissingInstrAtStartAddr, 0, 0);
        return false;
    }

    const int behavior = fe->asmBehaviorChkIntVector();
    // 2 skips the vector check, 1 turns its errors into warnings, and other values make a missing
    // instruction fail the stage.
    if (behavior == 2)
        return true;
    const bool warnOnly = behavior == 1;
    const int addr = procConfig->intVectorAddr;
    nsModAsmFe::Opcode* op = opcodeList->opcodeOfAddr(addr);
    if (!op) {
        signMsg(warnOnly ? warnMissingInstrAtIntVectorAddr : errMissingInstrAtIntVectorAddr, addr, 0);
        // True after a warning, so assembling goes on; false after an error.
        return warnOnly;
    }
    // The shared range is part of every page.
    if (op->memRange == 0)
        return true;
    // Pages are ranges counted from 1, while messages count them from 0. With a pageCount of 2,
    // ranges 1 and 2 are checked, and a gap in range 2 is reported as page 1. The first gap ends
    // the check, so at most one page is reported.
    for (int range = 1; range <= procConfig->pageCount; ++range) {
        if (!opcodeList->opcodeOfAddr(addr, range)) {
            signMsg(warnOnly ? warnMissingInstrAtIntVectorAddrAndPage : errMissingInstrAtIntVectorAddrAndPage, addr,
                    range - 1);
            return warnOnly;
        }
    }
    return true;
}

} // namespace nsLMico8v3x
