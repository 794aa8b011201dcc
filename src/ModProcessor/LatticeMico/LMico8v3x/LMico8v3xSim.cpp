// The Mico8 simulator's life cycle: start with views and IO devices, reload
// after a new assembly run, reset, exit, the start instruction, breakpoints,
// the instruction of the cursor, the number base and the focus of its views.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimRunPace.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIODevices.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/ProcCommon/ProcSimViews.h"

#include <QHash>

namespace nsLMico8v3x
{

LMico8v3xSim::LMico8v3xSim() : QObject(nullptr), helpUrl(QStringLiteral("pageid://LMico8v3xSimMessages"))
{
    // Room for 32 frames is taken up front, so pushing frames up to that depth does not reallocate
    // the vector in the middle of a run.
    frames.reserve(32);
}

LMico8v3xSim::~LMico8v3xSim()
{
    // Gone during a pause of its run: the pause must not write back any more.
    if (runPauses)
        runPauses->disarm();
    // Normally gone after simExit; a simulator deleted without it leaves no views behind.
    delete coreView;
    delete ioView;
    delete callStackView;
    delete statusBarView;
}

// Null while no assembler front end is hooked in, so callers test the result before they turn
// paths into file numbers or back.
nsModAsmFe::AsmFeFileHndlr* LMico8v3xSim::files() const
{
    return ModAsmFePluginIfInterMod::hook ? ModAsmFePluginIfInterMod::hook->fileHndlr() : nullptr;
}

// Copies the front end's linked list into instrs. Clearing decoded and raising programEpoch comes
// first, so even when there is no list the old decoded program no longer counts as current, and
// frames made in the old program can be told from new ones by their epoch.
void LMico8v3xSim::takeProgram()
{
    instrs.clear();
    decoded = false;
    ++programEpoch;
    currentIndex = -1;
    nsModAsmFe::OpcodeList* list = ModAsmFePluginIfInterMod::hook ? ModAsmFePluginIfInterMod::hook->opcodeList()
                                                                   : nullptr;
    if (!list)
        return;
    // A first pass numbers the opcodes because a label may point forward: a jump at index 2 to an
    // opcode at index 7 needs that 7 before the copying loop gets there. The pointers serve as
    // lookup keys here and are not kept in the copy.
    QHash<const nsModAsmFe::Opcode*, int> indexOf;
    int n = 0;
    for (nsModAsmFe::Opcode* op = list->first(); op; op = op->next)
        indexOf.insert(op, n++);
    auto operand = [&indexOf](const nsModAsmFe::Arg* arg, Operand* out) {
        if (!arg)
            return;
        out->type = int(arg->type);
        out->iValue = arg->iValue;
        out->dispName = arg->dispName;
        out->name = arg->name;
        // A label whose opcode is not in the list gets -1, the same as an operand without any
        // label.
        out->target = arg->labelOpcode ? indexOf.value(arg->labelOpcode, -1) : -1;
    };
    for (nsModAsmFe::Opcode* op = list->first(); op; op = op->next) {
        Instr in;
        in.fileNo = op->srcRef.fileNo;
        in.lineNo = op->srcRef.lineNo;
        in.lineIndex = op->srcRef.lineIndex;
        in.memRange = op->memRange;
        in.memAddr = op->memAddr;
        in.pageAddr = op->pageAddr;
        in.kind = int(op->opcode);
        in.codeWord = op->codeWord;
        in.name = op->name;
        operand(op->arg0, &in.arg0);
        operand(op->arg1, &in.arg1);
        instrs.append(in);
    }
}

// The position in pages must match Instr::memRange, with the shared range at 0 and page n at n +
// 1. With pageCount 2 the list is SHARED, PAGE0, PAGE1, so memRange 2 shows PAGE1. The decoded
// program depends on the pages too, hence the reset of decoded.
void LMico8v3xSim::buildPageNames()
{
    decoded = false;
    pages.clear();
    pages << QStringLiteral("SHARED");
    for (int n = 0; n < procConfig.pageCount; ++n)
        pages << QStringLiteral("PAGE%1").arg(n);
}

int LMico8v3xSim::nextOfSrcRef(int fileNo, int lineNo) const
{
    for (int i = 0; i < instrs.size(); ++i) {
        const Instr& in = instrs.at(i);
        if (in.fileNo == fileNo && in.lineNo >= lineNo)
            return i;
        // An instruction with a negative line number has no source line to show, so it is passed
        // over when the search goes on into a later file.
        if (in.fileNo > fileNo && in.lineNo >= 0)
            return i;
    }
    return -1;
}

int LMico8v3xSim::nextOfLineIndex(int lineIndex) const
{
    for (int i = 0; i < instrs.size(); ++i) {
        if (instrs.at(i).lineIndex >= lineIndex)
            return i;
    }
    return -1;
}

int LMico8v3xSim::ofMemAddr(int memAddr) const
{
    for (int i = 0; i < instrs.size(); ++i) {
        if (instrs.at(i).memAddr == memAddr)
            return i;
    }
    return -1;
}

// A null config keeps the settings held so far. Without an assembled program it returns before any
// view is created. If a later step fails, the views already exist, and simExit or the destructor
// removes them.
bool LMico8v3xSim::simInit(LMico8v3xConfig* config)
{
    if (config)
        procConfig = *config;
    runFlag = 0;
    ++commandEpoch;
    refusedMsg = -1;
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (!fe || !fe->isAssembled()) {
        signMsg(errNoOpcodeAssembled, QString(), 0);
        return false;
    }
    takeProgram();

    coreView = new LMico8v3xSimCore(procConfig.regCount, procConfig.scrpdSize, procConfig.pageSize, nullptr);
    callStackView = new nsProc::ProcSimCallStack(31, nullptr);
    ioView = new nsProc::ProcSimIO(nullptr);
    statusBarView = new nsProc::ProcSimStatusBar(procConfig.clkFreq, nullptr);
    if (ModGuiHookIf* gui = ModGuiPluginIf::hook) {
        // The class has several bases, so the plug-in is handed over as its ModGuiPluginIf part.
        // setFocus compares against this same pointer.
        ModGuiPluginIf* self = this;
        gui->addWidget(self, ModGuiHookIf::eLocationDockLeft, coreView, tr("Processor core"));
        gui->addWidget(self, ModGuiHookIf::eLocationDockRight, ioView, tr("Processor ports"));
        gui->addWidget(self, ModGuiHookIf::eLocationDockBottom, callStackView, tr("Processor callstack"));
        gui->addWidget(self, ModGuiHookIf::eLocationStatusBar2, statusBarView, QString());
    }

    // The page names must exist before setProgramCounter looks one up, and the core view and IO
    // panel before initIODevices fills them. Breakpoints and the highlight follow once there is a
    // current instruction.
    buildPageNames();
    if (!initIODevices())
        return false;
    if (!setProgramCounter(simStartPointer()))
        return false;
    setBreakpoints();
    highlightCurrentLine();
    if (ModEditorPluginIfSimulator::hook)
        ModEditorPluginIfSimulator::hook->simEn(true);
    return true;
}

// The editor's start mark wins if its file belongs to the project. A mark behind the last
// instruction then gives -1; there is no falling back to address 1 in that case.
int LMico8v3xSim::simStartPointer() const
{
    QString path;
    int line = 0;
    nsModAsmFe::AsmFeFileHndlr* fh = files();
    ModEditorHookIf* editor = ModEditorPluginIfSimulator::hook;
    if (editor && fh && editor->simStartPointer(&path, &line)) {
        const int fileNo = fh->fileNo(path);
        if (fileNo >= 0)
            return nextOfSrcRef(fileNo, line);
    }
    // The Mico8 program starts at linear address 1.
    return ofMemAddr(1);
}

// No device list or no IO panel counts as success, since there is nothing to set up. An
// unsupported type or direction ends the start, while a device that fails the port range check is
// left out and the loop goes on.
bool LMico8v3xSim::initIODevices()
{
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    nsModAsmFe::IODevList* devs = fe ? fe->ioDevList() : nullptr;
    if (!devs || !ioView)
        return true;
    for (nsModAsmFe::IODev* dev = devs->first(); dev; dev = dev->next) {
        if (!dev->simEn)
            continue;
        // The device named in the settings as scratch pad supplies the initial memory contents of
        // the core view and gets no panel of its own.
        if (dev->devName == procConfig.scrpdIODev) {
            if (coreView && dev->values())
                coreView->initScrpd(dev->values(), dev->memSize);
            continue;
        }
        nsProc::ProcSimIO::eDevType_t kind = nsProc::ProcSimIO::eDevTypeReg8Bit;
        nsProc::ProcSimIOPluginIf::eDirection_t direction = nsProc::ProcSimIOPluginIf::eDirectionInOut;
        switch (nsProc::ioDevPanelKind(*dev, &kind, &direction)) {
        case nsProc::eIODevBadType:
            signInternalError(QStringLiteral("Unsupported device type for IO Device!"));
            return false;
        case nsProc::eIODevBadDirection:
            signInternalError(QStringLiteral("Unsupported direction for IO Device!"));
            return false;
        case nsProc::eIODevOk:
            break;
        }
        if (nsProc::ioDevInPortRange(*dev, ModMsgPluginIf::hook))
            nsProc::addIODevToPanel(ioView, *dev, kind, direction);
    }
    return true;
}

bool LMico8v3xSim::setProgramCounter(int index)
{
    if (index < 0 || index >= instrs.size()) {
        signInternalError(QStringLiteral("Zero program pointer!"));
        return false;
    }
    currentIndex = index;
    const Instr& in = instrs.at(index);
    // The line index outlives currentIndex: a reload or abort sets currentIndex to -1, and
    // simReload uses this value to find the place again in the new program.
    curLineIndex = in.lineIndex;
    if (in.memRange < 0 || in.memRange >= pages.size()) {
        signInternalError(QStringLiteral("Can not resolve page name!"));
        return false;
    }
    if (coreView)
        coreView->setPc(in.pageAddr, pages.at(in.memRange));
    return true;
}

void LMico8v3xSim::highlightCurrentLine()
{
    const Instr* in = current();
    nsModAsmFe::AsmFeFileHndlr* fh = files();
    if (!in || !fh || !ModEditorPluginIfSimulator::hook)
        return;
    ModEditorPluginIfSimulator::hook->setLineHighlighted(fh->absSrcFilePath(in->fileNo), in->lineNo);
}

void LMico8v3xSim::setBreakpoints()
{
    for (Instr& in : instrs)
        in.breakpoint = false;
    ModEditorHookIf* editor = ModEditorPluginIfSimulator::hook;
    nsModAsmFe::AsmFeFileHndlr* fh = files();
    if (!editor || !fh) {
        syncBreakpointMarks();
        return;
    }
    const QMap<QString, QList<int>> marks = editor->simBreakpoints();
    for (auto it = marks.constBegin(); it != marks.constEnd(); ++it) {
        const int fileNo = fh->fileNo(it.key());
        if (fileNo < 0)
            continue;
        for (int line : it.value()) {
            const int i = nextOfSrcRef(fileNo, line);
            if (i >= 0)
                instrs[i].breakpoint = true;
        }
    }
    syncBreakpointMarks();
}

void LMico8v3xSim::clearBreakpoints()
{
    for (Instr& in : instrs)
        in.breakpoint = false;
    syncBreakpointMarks();
}

// Sets the index to -1 at once, so a caller sees no stale value after a failure. A missing editor
// or cursor fails without a message; a file outside the project or a line with no instruction
// after it is reported.
bool LMico8v3xSim::getOpcodeOfCursor(int* index)
{
    if (index)
        *index = -1;
    QString path;
    int line = 0;
    ModEditorHookIf* editor = ModEditorPluginIfSimulator::hook;
    nsModAsmFe::AsmFeFileHndlr* fh = files();
    if (!editor || !editor->cursorLine(&path, &line))
        return false;
    const int fileNo = fh ? fh->fileNo(path) : -1;
    if (fileNo < 0) {
        signMsg(errPcNoPrjFile, QString(), 0);
        return false;
    }
    const int found = nextOfSrcRef(fileNo, line);
    if (found < 0) {
        signMsg(errNoOpcodeToExec, QString(), 0);
        return false;
    }
    if (index)
        *index = found;
    return true;
}

bool LMico8v3xSim::setPcFromCursor()
{
    syncViews();
    int index = -1;
    // The refusal is tested first, so a dropped program is reported with its own reason and not as
    // a cursor line without an instruction.
    if (refuseWithoutProgram() || !getOpcodeOfCursor(&index))
        return false;
    ++commandEpoch;
    setProgramCounter(index);
    highlightCurrentLine();
    return true;
}

// Swaps in the new program while registers, scratch pad and call stack stay. The current place is
// found again by line index, so if that line has lost its code, the next instruction after it
// becomes current.
bool LMico8v3xSim::simReload(LMico8v3xConfig* config)
{
    syncViews();
    runFlag = 0;
    ++commandEpoch;
    // Whatever happens below, the old records are gone: nothing may use them.
    currentIndex = -1;
    // Refused, the new program is not taken and the old one is dropped:
    // nothing runs until a good reload, and reset and PC from cursor say why.
    auto refuse = [this](eMsgType_t type, const QString& text) {
        refusedMsg = type;
        refusedText = text;
        instrs.clear();
        ++programEpoch;
        signMsg(type, text, 0);
        return false;
    };
    ModAsmFeHookIf* fe = ModAsmFePluginIfInterMod::hook;
    if (!fe || !fe->isAssembled() || !config)
        return refuse(errNoOpcodeAssembled, QString());
    // The views were built at simInit from most of these settings, so a change needs a new start.
    // The first difference found is the one named in the message. The page count is not compared,
    // since buildPageNames simply rebuilds the names.
    const char* changed = nullptr;
    if (config->scrpdSize != procConfig.scrpdSize)
        changed = "scrpdSize";
    else if (config->pageSize != procConfig.pageSize)
        changed = "pageSize";
    else if (config->clkFreq != procConfig.clkFreq)
        changed = "clkFreq";
    else if (config->instrClkCnt != procConfig.instrClkCnt)
        changed = "instrClkCnt";
    else if (config->regCount != procConfig.regCount)
        changed = "regCount";
    if (changed)
        return refuse(errProcSetChanged, QString::fromLatin1(changed));
    refusedMsg = -1;
    procConfig = *config;
    takeProgram();
    buildPageNames();

    const int found = nextOfLineIndex(curLineIndex);
    // Nothing is left at or after the old line. The new program is kept and hasProgram stays true,
    // so a reset or setPcFromCursor can still choose an instruction.
    if (found < 0) {
        signMsg(errPcRestore, QString(), 0);
        return false;
    }
    setProgramCounter(found);
    if (callStackView && callStackView->count() > 0)
        signMsg(warnCallStackInvalidDueToReload, QString(), 0);
    setBreakpoints();
    highlightCurrentLine();
    return true;
}

void LMico8v3xSim::simAbort()
{
    syncViews();
    runFlag = 0;
    ++commandEpoch;
    currentIndex = -1;
    // The dialogs are closed last, so a step waiting in one finds the raised commandEpoch when it
    // resumes.
    nsProc::procSimRejectDialogs(coreView);
}

bool LMico8v3xSim::refuseWithoutProgram()
{
    if (hasProgram())
        return false;
    signMsg(eMsgType_t(refusedMsg), refusedText, 0);
    return true;
}

void LMico8v3xSim::simRst()
{
    syncViews();
    runFlag = 0;
    ++commandEpoch;
    if (refuseWithoutProgram())
        return;
    if (coreView)
        coreView->clear();
    if (callStackView)
        callStackView->clear();
    // The frames and the count of those shown must go together with the rows of the view, or the
    // next write-back would take cleared rows for shown ones.
    frames.clear();
    framesShown = 0;
    if (ioView)
        ioView->clear();
    const int start = simStartPointer();
    if (start < 0) {
        currentIndex = -1;
        signInternalError(QStringLiteral("Zero program pointer!"));
        return;
    }
    currentIndex = start;
    const Instr& in = instrs.at(start);
    if (in.memRange < 0 || in.memRange >= pages.size()) {
        signInternalError(QStringLiteral("Can not resolve page name!"));
        return;
    }
    if (coreView)
        coreView->setPc(in.pageAddr, pages.at(in.memRange));
    curLineIndex = in.lineIndex;
    highlightCurrentLine();
}

void LMico8v3xSim::simExit()
{
    runFlag = 0;
    ++commandEpoch;
    if (ModEditorHookIf* editor = ModEditorPluginIfSimulator::hook) {
        editor->clearLineHighlited();
        editor->simEn(false);
    }
    ModGuiHookIf* gui = ModGuiPluginIf::hook;
    QWidget* views[] = {coreView, ioView, callStackView, statusBarView};
    for (QWidget* view : views) {
        // Each view leaves the main window before it is deleted. The members are then set to null,
        // so the destructor's deletes do nothing and later commands skip the views.
        if (view && gui)
            gui->removeWidget(view);
        delete view;
    }
    coreView = nullptr;
    ioView = nullptr;
    callStackView = nullptr;
    statusBarView = nullptr;
}

void LMico8v3xSim::setBase(eBase_t base)
{
    syncViews();
    const int radix = base == eBaseOct ? 8 : base == eBaseDec ? 10 : 16;
    if (coreView)
        coreView->setBase(radix);
    nsProc::procSimShowRadix(radix, ioView, callStackView, statusBarView);
}

void LMico8v3xSim::setFocus(ModGuiHookIf::eLocation_t, ModGuiPluginIf* plugin, QWidget*)
{
    ModGuiHookIf* gui = ModGuiPluginIf::hook;
    if (plugin != static_cast<ModGuiPluginIf*>(this) || !gui)
        return;
    QWidget* views[] = {coreView, callStackView, ioView, statusBarView};
    for (QWidget* view : views) {
        if (view)
            gui->setCurrentWidget(view);
    }
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->clearMessages();
}

} // namespace nsLMico8v3x
