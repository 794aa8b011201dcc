// The PicoBlaze 6 back end: SET directives, settings and address checks, messages.
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6AsmBe.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Config.h"

#include <QCoreApplication>
#include <climits>
#include <iterator>

namespace nsXPBlze6
{

namespace
{

using nsModAsmFe::AsmFeMsgHndlr;
using nsModAsmFe::Set;

const char* const trContext = "QObject";

/// What fills a placeholder.
enum eFill_t { fillNone, fillText, fillValue, fillMaxConst, fillMaxScrpdAddr };

struct sMsg_t {
    const char* id;
    bool warning;
    eFill_t p1;
    eFill_t p2;
    const char* text;
};

// Indexed by XPBlze6AsmBe::eMsgType_t. The texts are those users and the help
// pages know, missing blanks included.
const sMsg_t msgTable[] = {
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
    {"errIvldPageSize", false, fillValue, fillNone,
     QT_TRANSLATE_NOOP("QObject", "Instruction memory page size must not exceed 4096: %1")},
    {"errExceededMaxAddr", false, fillText, fillValue,
     QT_TRANSLATE_NOOP("QObject", "Target address of \"%1\"exceeds maximum of \"%2\"!")},
};

bool validScrpdSize(int size)
{
    return size == 64 || size == 128 || size == 256;
}

} // namespace

XPBlze6AsmBe::XPBlze6AsmBe()
    : QObject(nullptr)
    , hlpUrl(QStringLiteral("pageid://XPBlze6AsmBeMessages"))
{
    static const char* const regs[16] = {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7",
                                         "s8", "s9", "sA", "sB", "sC", "sD", "sE", "sF"};
    for (int i = 0; i < 16; ++i)
        regNameTable.insert(QString::fromLatin1(regs[i]), i);
    regBankNameTable.insert(QStringLiteral("A"), 0);
    regBankNameTable.insert(QStringLiteral("B"), 1);
}

XPBlze6AsmBe::~XPBlze6AsmBe() {}

bool XPBlze6AsmBe::assembleStage1(XPBlze6Config* cfg)
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (!fe || !cfg)
        return false;
    opcodeList = fe->opcodeList();
    config = cfg;
    maxScrpdAddr = config->scrpdSize - 1;
    // The scratch-pad device lives only as long as its directive does.
    config->scrpdIODev.clear();

    if (!setConfigFromDirectives())
        return false;
    if (config->pageSize > maxPageSize) {
        signMsg(errIvldPageSize, nullptr, QString(), config->pageSize);
        return false;
    }
    if (config->intVectorAddr < 0 || config->intVectorAddr >= config->pageSize) {
        signMsg(errIntVectorOutOfMem, nullptr, QString(), config->intVectorAddr);
        return false;
    }
    if (!checkConfigScrpdSize(nullptr))
        return false;

    bool ok = true;
    for (nsModAsmFe::Opcode* oc = opcodeList ? opcodeList->first() : nullptr; oc; oc = oc->next)
        ok = assembleOpcode(oc) && ok;
    if (!ok)
        return false;
    return checkAddresses();
}

bool XPBlze6AsmBe::assembleStage2()
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (!fe || !config)
        return false;
    if (config->scrpdIODev.isEmpty())
        return true;
    nsModAsmFe::IODevList* devs = fe->ioDevList();
    nsModAsmFe::IODev* dev = devs ? devs->find(config->scrpdIODev) : nullptr;
    if (dev && dev->memSize != config->scrpdSize) {
        signMsg(errScrpdIODevSizeMismatch, nullptr, QString(), 0);
        return false;
    }
    return true;
}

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

        set->used = true;
        if (param == pScrpdIODev) {
            if (set->valueType != Set::valueString) {
                if (feMsg)
                    feMsg->signMsg(AsmFeMsgHndlr::errExpectString, &set->srcRef, set->value);
                return false;
            }
            bool found = false;
            for (Set* dev = sets->first(); dev && !found; dev = dev->next)
                found = dev->nameSpaceUpper.startsWith(QLatin1String("IODEV::")) && dev->nameSpace == set->value;
            if (!found) {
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

        if (param == pIntVector || param == pScrpdSize) {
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
            maxScrpdAddr = value - 1;
            config->scrpdSize = value;
            break;
        case pClkFreq:
            if (value < 0) {
                signMsg(errIvldClkFreq, &set->srcRef, set->value, 0);
                return false;
            }
            config->clkFreq = static_cast<double>(value);
            break;
        case pScrpdIODev:
            break;
        }
    }
    return true;
}

bool XPBlze6AsmBe::checkConfigScrpdSize(nsModAsmFe::SrcReference* src)
{
    if (validScrpdSize(config->scrpdSize))
        return true;
    signMsg(errIvldScrpdSize, src, QString(), config->scrpdSize);
    return false;
}

bool XPBlze6AsmBe::checkAddresses()
{
    if (!opcodeList || !opcodeList->opcodeOfMemAddr(0)) {
        signMsg(errMissingInstrAtStartAddr, nullptr, QString(), 0);
        return false;
    }
    const int behavior = ModAsmFePluginIfInterMod::hook->asmBehaviorChkIntVector();
    if (behavior == 2)
        return true;
    const int vector = config->intVectorAddr;
    const nsModAsmFe::Opcode* at = opcodeList->opcodeOfAddr(vector);
    if (!at) {
        if (behavior == 1) {
            signMsg(warnMissingInstrAtIntVectorAddr, vector, 0);
            return true;
        }
        signMsg(errMissingInstrAtIntVectorAddr, vector, 0);
        return false;
    }
    if (at->memRange == 0)
        return true;
    for (int range = 1; range <= config->pageCount; ++range) {
        if (opcodeList->opcodeOfAddr(vector, range))
            continue;
        if (behavior == 1) {
            signMsg(warnMissingInstrAtIntVectorAddrAndPage, vector, range - 1);
            return true;
        }
        signMsg(errMissingInstrAtIntVectorAddrAndPage, vector, range - 1);
        return false;
    }
    return true;
}

void XPBlze6AsmBe::signMsg(eMsgType_t type, nsModAsmFe::SrcReference* src, QString text, int value)
{
    if (type < 0 || type >= static_cast<int>(std::size(msgTable)))
        return;
    ModMsgHookIf* msg = ModMsgPluginIf::hook;
    if (!msg)
        return;

    nsModMsg::MsgUrl source;
    nsModAsmFe::AsmFeFileHndlr* files = ModAsmFePluginIfInterMod::hook ? ModAsmFePluginIfInterMod::hook->fileHndlr()
                                                                      : nullptr;
    if (src && files) {
        source.setScheme(QStringLiteral("file"));
        source.setPath(files->absSrcFilePath(src->fileNo));
        source.setFragment(src->lineNo);
        source.setDisplayName(files->relSrcFilePath(src->fileNo) + QLatin1Char('#') + QString::number(src->lineNo + 1));
    }

    const sMsg_t& entry = msgTable[type];
    const auto fill = [&](eFill_t f) {
        switch (f) {
        case fillText:
            return text;
        case fillValue:
            return QString::number(value);
        case fillMaxConst:
            return QString::number(maxConst);
        case fillMaxScrpdAddr:
            return QString::number(maxScrpdAddr);
        case fillNone:
            break;
        }
        return QString();
    };
    QString shown = QCoreApplication::translate(trContext, entry.text);
    // Both placeholders in one pass, so a "%2" inside the operand stays as written.
    if (entry.p2 != fillNone)
        shown = shown.arg(fill(entry.p1), fill(entry.p2));
    else if (entry.p1 != fillNone)
        shown = shown.arg(fill(entry.p1));

    hlpUrl.setFragment(QString::fromLatin1(entry.id));
    if (entry.warning)
        msg->showWarningMessage(shown, hlpUrl, source);
    else
        msg->showErrorMessage(shown, hlpUrl, source);
}

void XPBlze6AsmBe::signMsg(eMsgType_t type, int value1, int value2)
{
    signMsg(type, nullptr, QString::number(value1), value2);
}

} // namespace nsXPBlze6
