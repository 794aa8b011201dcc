// The IO devices of a run, built from the IODEV SET directives; without a
// device that takes the instruction memory, the default device holds it.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/AsmFeSetValue.h"
#include "ModAsmFe/IODevViewer/IODevViewerList.h"
#include "ModAsmFe/TargetHexConfig.h"
#include "ModAsmFe/TargetMemConfig.h"
#include "ModAsmFe/TargetVerilogConfig.h"
#include "ModAsmFe/TargetVhdlConfig.h"

#include <QDebug>
#include <QLoggingCategory>

// The developer dumps of the SET and device lists cost time on every run of a
// large program; they are written only with QT_LOGGING_RULES="nublo.asmfe.dump.debug=true".
Q_LOGGING_CATEGORY(lcAsmFeDump, "nublo.asmfe.dump", QtWarningMsg)

namespace nsModAsmFe
{

namespace
{

/// The largest device image a SIZE may ask for, in words.
constexpr int maxDevSize = 1048576;
/// The most words the declared devices of one run may ask for together: many
/// times any memory of these processors, yet a source cannot exhaust memory.
constexpr qint64 maxDevSizeTotal = 8 * qint64(maxDevSize);

/// The settings of one output format of a declared device.
struct sTarget_t {
    const char* enable;
    const char* entityName;   ///< null: the format has none
    const char* templateFile; ///< null: the format has none
    const char* targetFile;
    QString word;             ///< the format in messages
    // This and the three pointers after it lead into the device being set up, so the struct must
    // not outlive it. entity and tmpl may be null only where their names are null.
    bool* en;
    QString* entity;
    QString* tmpl;
    QString* target;
};

} // namespace

// Builds one device for each true EN directive in an IODEV:: namespace. A device that fails does
// not stop the loop, so errors in later devices are reported in the same run before false is
// returned. After that the instruction memory is either checked for unmapped code, if a VALUE list
// used it, or given the default device.
bool ModAsmFe::setupIODevs()
{
    const bool dump = lcAsmFeDump().isDebugEnabled();
    if (dump)
        sets->print();
    bool ok = true;
    // The size budget applies per run, so it starts again from zero here.
    ioDevSizeTotal = 0;
    for (Set* set = sets->first(); set; set = set->next) {
        qCDebug(lcAsmFeDump) << set->nameSpaceUpper << set->nameUpper;
        // The type test stands last, so only EN directives are classed here. An EN that is not
        // true is passed over without a message.
        if (!set->nameSpaceUpper.startsWith(QLatin1String("IODEV::")) || set->nameUpper != QLatin1String("EN")
            || setValueType(set, numParser) != Set::valueTrue)
            continue;
        set->used = true;
        auto* dev = new IODev;
        dev->en = true;
        dev->devName = set->nameSpace;
        dev->devNameUpper = set->nameSpaceUpper;
        if (!setupIODev(dev)) {
            // setupIODev appends the device only as its last step, so a failed one is not in
            // ioDevs and must be deleted here.
            delete dev;
            ok = false;
        }
    }
    if (!ok)
        return false;
    if (dump)
        ioDevs->print();
    return instMemMapped ? setupIODevChkInstMemMapped() : setupIODevDefault();
}

// SIZE comes first because every device needs it and the image depends on it. On success ioDevs
// holds the device; on failure the caller still has to delete it.
bool ModAsmFe::setupIODev(IODev* dev)
{
    if (!setupIODevAttrSize(dev))
        return false;
    if (Set* set = sets->find(dev->devName, QStringLiteral("BASEADDR"))) {
        if (!setupIODevSetNumeric(set, &dev->baseAddr))
            return false;
    }
    // The order matters: setupIODevAttrValues calls initDevice, so the size and initial value must
    // be in place by then. The chain stops at the first setting that fails.
    if (!setupIODevAttrInitValue(dev) || !setupIODevAttrSimAccessMode(dev) || !setupIODevAttrSimEn(dev)
        || !setupIODevAttrType(dev) || !setupIODevAttrValues(dev) || !setupIODevAttrTargetVhdl(dev)
        || !setupIODevAttrTargetVerilog(dev) || !setupIODevAttrTargetHex(dev) || !setupIODevAttrTargetMem(dev))
        return false;
    ioDevs->append(dev);
    return true;
}

bool ModAsmFe::setupIODevAttrSize(IODev* dev)
{
    Set* set = sets->find(dev->devName, QStringLiteral("SIZE"));
    if (!set) {
        // There is no directive to point to, so the message carries the full name instead of a
        // source reference.
        msgHandler->signMsg(AsmFeMsgHndlr::errSetMissingDirective, dev->devName + QStringLiteral("::size"));
        return false;
    }
    int size = 0;
    if (!setupIODevSetNumeric(set, &size))
        return false;
    if (size < 0 || size > maxDevSize) {
        // Never allocate an image from a size no memory has.
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &set->srcRef, set->value);
        return false;
    }
    // Counted before the image is made, so the refused device allocates nothing.
    if (ioDevSizeTotal + size > maxDevSizeTotal) {
        msgHandler->signMsg(AsmFeMsgHndlr::errIODevSizeTotalExceeded, &set->srcRef, dev->devName,
                            QString::number(maxDevSizeTotal));
        return false;
    }
    // Stays counted even if a later setting of the device fails. Eight devices of 1048576 words
    // reach the limit of 8388608 exactly and pass; one more word is refused.
    ioDevSizeTotal += size;
    dev->memSize = size;
    return true;
}

bool ModAsmFe::setupIODevAttrInitValue(IODev* dev)
{
    Set* set = sets->find(dev->devName, QStringLiteral("INITVALUE"));
    if (!set) {
        dev->setInitValue(0, nullptr);
        return true;
    }
    int value = 0;
    if (!setupIODevSetNumeric(set, &value))
        return false;
    dev->setInitValue(value, &set->srcRef);
    return true;
}

bool ModAsmFe::setupIODevAttrSimAccessMode(IODev* dev)
{
    Set* set = sets->find(dev->devName, QStringLiteral("SIMACCESSMODE"));
    if (!set)
        return true;
    set->used = true;
    // Letter case does not matter, but the text is compared as it stands, so a value with quotes
    // around it matches none of the modes.
    const QString mode = set->value.toUpper();
    if (mode == QLatin1String("RD"))
        dev->simAccessMode = IODev::simAccessRd;
    else if (mode == QLatin1String("WR"))
        dev->simAccessMode = IODev::simAccessWr;
    else if (mode == QLatin1String("RDWR"))
        dev->simAccessMode = IODev::simAccessRdWr;
    else {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &set->srcRef, set->name);
        return false;
    }
    return true;
}

bool ModAsmFe::setupIODevAttrSimEn(IODev* dev)
{
    Set* set = sets->find(dev->devName, QStringLiteral("SIMEN"));
    // An absent directive counts as success and leaves simEn as it was.
    return !set || setupIODevSetBoolean(set, &dev->simEn);
}

bool ModAsmFe::setupIODevAttrType(IODev* dev)
{
    // Set ahead of the lookup so that a device without TYPE is a memory.
    dev->devType = IODev::devTypeMem;
    Set* set = sets->find(dev->devName, QStringLiteral("TYPE"));
    if (!set)
        return true;
    set->used = true;
    const QString type = set->value.toUpper();
    if (type == QLatin1String("MEM"))
        dev->devType = IODev::devTypeMem;
    else if (type == QLatin1String("FIFO"))
        dev->devType = IODev::devTypeFifo;
    else if (type == QLatin1String("REG"))
        dev->devType = IODev::devTypeReg;
    else {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &set->srcRef, set->name);
        return false;
    }
    return true;
}

namespace
{

/// Reads the settings of one output format: the enable flag, then each text
/// when present; a missing text of an enabled format is an error.
bool readTarget(ModAsmFe* owner, const QString& devName, const sTarget_t& t, SetList* sets, AsmFeMsgHndlr* msg,
                ModPrjHookIf* prj)
{
    // Has to come before the texts, since *t.en decides whether an absent one is an error. Without
    // an enable directive the flag keeps the value it already had.
    if (Set* set = sets->find(devName, QLatin1String(t.enable))) {
        if (!owner->setupIODevSetBoolean(set, t.en))
            return false;
    }
    // A text that is present is read even for a disabled format, so it must still be a string and
    // is marked used. Only the absence of a text depends on the flag.
    const auto text = [&](const char* param, QString* field, AsmFeMsgHndlr::eMsgType_t missing, bool path) {
        Set* set = sets->find(devName, QLatin1String(param));
        if (!set) {
            if (*t.en) {
                msg->signMsg(missing, t.word, devName);
                return false;
            }
            return true;
        }
        if (!owner->setupIODevSetString(set, field))
            return false;
        // Entity names stay as written. File names go through the project's path conversion, or
        // stay as given when there is no project hook.
        if (path && prj)
            *field = prj->convToAbsPath(*field);
        return true;
    };
    // HEX and MEM pass null names and skip both this step and the next, so their null entity and
    // tmpl pointers are not written through.
    if (t.entityName && !text(t.entityName, t.entity, AsmFeMsgHndlr::errIODevMissingEntityName, false))
        return false;
    if (t.templateFile && !text(t.templateFile, t.tmpl, AsmFeMsgHndlr::errIODevMissingTemplateFile, true))
        return false;
    return text(t.targetFile, t.target, AsmFeMsgHndlr::errIODevMissingTargetFile, true);
}

} // namespace

bool ModAsmFe::setupIODevAttrTargetVhdl(IODev* dev)
{
    const sTarget_t t{"VHDLEN", "VHDLENTITYNAME", "VHDLTMPLFILE", "VHDLTARGETFILE", QStringLiteral("VHDL"),
                      &dev->vhdlEn, &dev->vhdlEntityName, &dev->vhdlTemplateFile, &dev->vhdlTargetFile};
    return readTarget(this, dev->devName, t, sets, msgHandler, ModPrjPluginIf::hook);
}

bool ModAsmFe::setupIODevAttrTargetVerilog(IODev* dev)
{
    const sTarget_t t{"VERILOGEN", "VERILOGENTITYNAME", "VERILOGTMPLFILE", "VERILOGTARGETFILE",
                      QStringLiteral("Verilog"), &dev->verilogEn, &dev->verilogEntityName,
                      &dev->verilogTemplateFile, &dev->verilogTargetFile};
    return readTarget(this, dev->devName, t, sets, msgHandler, ModPrjPluginIf::hook);
}

bool ModAsmFe::setupIODevAttrTargetHex(IODev* dev)
{
    const sTarget_t t{"HEXEN", nullptr, nullptr, "HEXTARGETFILE", QStringLiteral("HEX"),
                      &dev->hexEn, nullptr, nullptr, &dev->hexTargetFile};
    return readTarget(this, dev->devName, t, sets, msgHandler, ModPrjPluginIf::hook);
}

bool ModAsmFe::setupIODevAttrTargetMem(IODev* dev)
{
    const sTarget_t t{"MEMEN", nullptr, nullptr, "MEMTARGETFILE", QStringLiteral("MEM"),
                      &dev->memEn, nullptr, nullptr, &dev->memTargetFile};
    if (!readTarget(this, dev->devName, t, sets, msgHandler, ModPrjPluginIf::hook))
        return false;
    // A declared device lists only the set words unless it asks for stuffing.
    dev->memGapStuffingEn = false;
    // Read whether or not MEM output is enabled.
    Set* set = sets->find(dev->devName, QStringLiteral("MEMGAPSTUFFING"));
    return !set || setupIODevSetBoolean(set, &dev->memGapStuffingEn);
}

// On failure neither *value nor the used flag is written here, so a default set by the caller
// survives. numValue is read only once setValueType has classed the directive as numeric.
bool ModAsmFe::setupIODevSetNumeric(Set* set, int* value)
{
    if (setValueType(set, numParser) != Set::valueNumeric) {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &set->srcRef, set->name);
        return false;
    }
    set->used = true;
    *value = set->numValue;
    return true;
}

bool ModAsmFe::setupIODevSetBoolean(Set* set, bool* value)
{
    const Set::eValueType_t type = setValueType(set, numParser);
    if (type != Set::valueTrue && type != Set::valueFalse) {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &set->srcRef, set->value);
        return false;
    }
    set->used = true;
    *value = type == Set::valueTrue;
    return true;
}

bool ModAsmFe::setupIODevSetString(Set* set, QString* value)
{
    if (setValueType(set, numParser) != Set::valueString) {
        msgHandler->signMsg(AsmFeMsgHndlr::errExpectString, &set->srcRef, set->name);
        return false;
    }
    set->used = true;
    // Works on a copy, so the directive keeps its quotes. At most one quote is taken from each
    // end: "out.hex" becomes out.hex, and a pair of quotes alone becomes an empty string.
    QString text = set->value;
    if (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    *value = text;
    return true;
}

// Holds the whole instruction memory when no VALUE list asked for it. Output settings are copied
// from the target configuration objects rather than read from SET directives, so the checks in
// readTarget do not apply to them.
bool ModAsmFe::setupIODevDefault()
{
    auto* dev = new IODev;
    dev->en = true;
    dev->devName = QStringLiteral("IODev::defaultInstMem");
    dev->devNameUpper = dev->devName.toUpper();
    dev->devType = IODev::devTypeMem;
    dev->baseAddr = 0;
    // The configuration step bounds the product, so the image is of a sane size.
    dev->memSize = pageSize * pageCount;
    dev->vhdlEn = targetVhdl->en;
    dev->vhdlEntityName = targetVhdl->entityName;
    dev->vhdlTemplateFile = targetVhdl->templateFile;
    dev->vhdlTargetFile = targetVhdl->outputFile;
    dev->verilogEn = targetVerilog->en;
    dev->verilogEntityName = targetVerilog->entityName;
    dev->verilogTemplateFile = targetVerilog->templateFile;
    dev->verilogTargetFile = targetVerilog->outputFile;
    dev->hexEn = targetHex->en;
    dev->hexTargetFile = targetHex->outputFile;
    dev->memEn = targetMem->en;
    dev->memTargetFile = targetMem->outputFile;
    dev->memGapStuffingEn = targetMem->gapStuffingEn;
    // Same order as for a declared device: size, initial value, initDevice, and only then the
    // words.
    dev->setInitValue(0, nullptr);
    dev->initDevice();

    for (Opcode* oc = opcodes->first(); oc; oc = oc->next) {
        oc->ioDevMapped = true;
        const bool shared = oc->memRange == 0;
        // Shared code stands in every page, at its address in the page.
        qint64 addr = oc->memAddr;
        // The body runs before the test, so an address beyond the device still reaches setValue,
        // whose refusal is reported. With 4 pages of 1024 words, shared code at 5 is written to 5,
        // 1029, 2053 and 3077; 4101 ends the loop.
        do {
            if (!dev->setValue(int(addr), oc->codeWord, &oc->srcRef, shared)) {
                msgHandler->signMsg(AsmFeMsgHndlr::errIODevAddrExceedsDevSize, QString::number(addr),
                                    QString::number(dev->memSize));
                // The device is not yet in ioDevs, so it has to be freed here.
                delete dev;
                return false;
            }
            addr += pageSize;
        } while (shared && addr < dev->memSize);
    }
    ioDevs->append(dev);
    return true;
}

// Gathers unmapped opcodes that follow each other in the list into one message: if those at 10 to
// 14 stand between mapped ones, a single message names 10 and 14. One such group is enough to make
// the result false, which setupIODevs passes on.
bool ModAsmFe::setupIODevChkInstMemMapped()
{
    bool ok = true;
    Opcode* first = nullptr;
    Opcode* last = nullptr;
    const auto report = [&]() {
        if (!first)
            return;
        msgHandler->signMsg(AsmFeMsgHndlr::warnIODevUnmappedInstructions, QString::number(first->memAddr),
                            QString::number(last->memAddr));
        ok = false;
        // Clearing both pointers makes a further call do nothing until another unmapped opcode is
        // found.
        first = last = nullptr;
    };
    for (Opcode* oc = opcodes->first(); oc; oc = oc->next) {
        if (oc->ioDevMapped) {
            report();
            continue;
        }
        if (!first)
            first = oc;
        last = oc;
    }
    // Reports a group that reaches the end of the list, where no mapped opcode follows to close
    // it.
    report();
    return ok;
}

void ModAsmFe::setupIODevViewer()
{
    // Without a viewer list the call does nothing, so a run needs no viewer.
    if (ioDevViewerList)
        ioDevViewerList->setupView(ioDevs);
}

} // namespace nsModAsmFe
