/*
 * Runs the simulator's life cycle around the instruction execution. simInit creates the views,
 * loads the devices and sets the start instruction; simReload keeps views and processor state and
 * finds its place in a new program by the saved source line; simExit takes the views down. Each of
 * them raises m_epoch, which voids a step still in progress. Messages pass through signMsg, which
 * first brings the views up to date and adds a link to the current source line where one applies.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIODevices.h"
#include "ModProcessor/ProcCommon/ProcSimRunPace.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/ProcCommon/ProcSimViews.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"

#include <QCoreApplication>

namespace nsXPBlze6
{

XPBlze6Sim::XPBlze6Sim()
    : QObject(nullptr)
    , m_hlpUrl(QStringLiteral("pageid://XPBlze6SimMessages"))
{
    setupDispatch();
}

XPBlze6Sim::~XPBlze6Sim()
{
    // Gone during a pause of its run: the pause must not write back any more.
    if (m_pauses)
        m_pauses->disarm();
}

nsModAsmFe::OpcodeList* XPBlze6Sim::opcodeList() const
{
    return asmHook() ? asmHook()->opcodeList() : nullptr;
}

// Without a config the previous settings stay. A failure after the views are created leaves them
// in place, so simExit must run before the next simInit, which simply overwrites the pointers.
bool XPBlze6Sim::simInit(XPBlze6Config* config)
{
    if (config)
        m_cfg = *config;
    m_runFlag = 0;
    ++m_epoch;
    ++m_listEpoch;
    m_refusedMsg = -1;
    if (!asmHook() || !asmHook()->isAssembled()) {
        signMsg(errNoOpcodeAssembled);
        return false;
    }

    m_core = createCore();
    m_callStackView = new nsProc::ProcSimCallStack(callStackDepth(), nullptr);
    m_io = new nsProc::ProcSimIO(nullptr);
    m_status = new nsProc::ProcSimStatusBar(m_cfg.clkFreq, nullptr);
    m_depth = 0;
    m_stackShown = 0;

    if (guiHook()) {
        guiHook()->addWidget(this, ModGuiHookIf::eLocationDockLeft, m_core, tr("Processor core"));
        guiHook()->addWidget(this, ModGuiHookIf::eLocationDockRight, m_io, tr("Processor ports"));
        guiHook()->addWidget(this, ModGuiHookIf::eLocationDockBottom, m_callStackView, tr("Processor callstack"));
        guiHook()->addWidget(this, ModGuiHookIf::eLocationStatusBar2, m_status, QString());
    }

    buildPageNames();
    // The devices need m_core and m_io, so the views come first.
    if (!initIODevices())
        return false;
    if (!setProgramCounter(simStartPointer()))
        return false;
    setBreakpoints();
    showCurrentLine();
    if (edtHook())
        edtHook()->simEn(true);
    return true;
}

XPBlze6SimCore* XPBlze6Sim::createCore()
{
    return new XPBlze6SimCore(m_cfg.scrpdSize, m_cfg.pageSize, nullptr);
}

// The views were built with these three values, so a change needs a new simInit. The other
// settings may change on a reload. Only the first difference is reported.
QString XPBlze6Sim::changedSetting(const XPBlze6Config& config) const
{
    if (config.scrpdSize != m_cfg.scrpdSize)
        return QStringLiteral("scrpdSize");
    if (config.pageSize != m_cfg.pageSize)
        return QStringLiteral("pageSize");
    if (config.clkFreq != m_cfg.clkFreq)
        return QStringLiteral("clkFreq");
    return QString();
}

QList<QWidget*> XPBlze6Sim::focusOrder(QWidget* current) const
{
    Q_UNUSED(current)
    return {m_core, m_callStackView, m_io, m_status};
}

// The position in the list is the memory range: 0 is the shared range and page n is at n + 1. Two
// pages give SHARED, PAGE0, PAGE1.
void XPBlze6Sim::buildPageNames()
{
    m_pageNames.clear();
    m_pageNames << QStringLiteral("SHARED");
    for (int i = 0; i < m_cfg.pageCount; ++i)
        m_pageNames << QStringLiteral("PAGE%1").arg(i);
}

void XPBlze6Sim::dropCurrent()
{
    // The list the record belongs to is gone or going; the saved line index stays.
    m_current = nullptr;
}

void XPBlze6Sim::simAbort()
{
    syncViews();
    m_runFlag = 0;
    ++m_epoch;
    dropCurrent();
    // The dialogs are closed last, when the epoch and the dropped record already mark the waiting
    // step as void.
    nsProc::procSimRejectDialogs(m_core);
}

// Repeats the reason that simReload stored, so a command refused later names the same cause.
bool XPBlze6Sim::refuseWithoutProgram()
{
    if (hasProgram())
        return false;
    signMsg(eMsgType_t(m_refusedMsg), m_refusedText);
    return true;
}

// Swaps the program under a living simulation. The checks run from assembly to settings to
// position, and each failure drops the current record, which belongs to the old list.
bool XPBlze6Sim::simReload(XPBlze6Config* config)
{
    syncViews();
    m_runFlag = 0;
    ++m_epoch;
    ++m_listEpoch;
    // A refused program and the one before it are both out: nothing runs
    // until a good reload, and reset and PC from cursor say why.
    m_refusedMsg = errNoOpcodeAssembled;
    m_refusedText.clear();
    if (!asmHook() || !asmHook()->isAssembled()) {
        dropCurrent();
        signMsg(errNoOpcodeAssembled);
        return false;
    }
    if (config) {
        const QString changed = changedSetting(*config);
        if (!changed.isEmpty()) {
            dropCurrent();
            m_refusedMsg = errProcSetChanged;
            m_refusedText = changed;
            signMsg(errProcSetChanged, changed);
            return false;
        }
        m_cfg = *config;
    }
    // From here on hasProgram() is true, even if the position below cannot be restored and no
    // instruction is current.
    m_refusedMsg = -1;
    buildPageNames();

    nsModAsmFe::OpcodeList* list = opcodeList();
    nsModAsmFe::Opcode* opcode = list ? list->nextOfLineIndex(m_savedLineIndex) : nullptr;
    if (!opcode) {
        dropCurrent();
        signMsg(errPcRestore);
        return false;
    }
    setProgramCounter(opcode);
    // The stack is kept although its entries were made by the old program, so the user is only
    // warned.
    if (m_depth > 0)
        signMsg(warnCallStackInvalidDueToReload);
    setBreakpoints();
    showCurrentLine();
    return true;
}

void XPBlze6Sim::simExit()
{
    m_runFlag = 0;
    ++m_epoch;
    if (edtHook()) {
        edtHook()->clearLineHighlited();
        edtHook()->simEn(false);
    }
    QWidget* views[] = {m_core, m_io, m_callStackView, m_status};
    // The members are cleared before the views are deleted, so a callback during the removal, such
    // as setFocus, finds null and skips them.
    m_core = nullptr;
    m_io = nullptr;
    m_callStackView = nullptr;
    m_status = nullptr;
    for (QWidget* view : views) {
        if (!view)
            continue;
        if (guiHook())
            guiHook()->removeWidget(view);
        delete view;
    }
    m_depth = 0;
    m_stackShown = 0;
    // The plain state is given up without being written back, as no view is left to take it.
    m_stateOut = false;
}

// No device list or no views counts as success; only an unsupported type or direction fails.
bool XPBlze6Sim::initIODevices()
{
    nsModAsmFe::IODevList* devices = asmHook() ? asmHook()->ioDevList() : nullptr;
    if (!devices || !m_io || !m_core)
        return true;
    for (nsModAsmFe::IODev* dev = devices->first(); dev; dev = dev->next) {
        if (!dev->simEn)
            continue;
        // The scratch-pad device is picked out by name before the port check: it fills the memory
        // in the core view and gets no place in the port panel.
        if (dev->devName == m_cfg.scrpdIODev) {
            m_core->initScrpd(dev->values(), dev->memSize);
            continue;
        }
        // A device that fails the port check is skipped and the others still load.
        if (!nsProc::ioDevInPortRange(*dev, msgHook()))
            continue;
        nsProc::ProcSimIO::eDevType_t kind = nsProc::ProcSimIO::eDevTypeReg8Bit;
        nsProc::ProcSimIOPluginIf::eDirection_t direction = nsProc::ProcSimIOPluginIf::eDirectionInOut;
        switch (nsProc::ioDevPanelKind(*dev, &kind, &direction)) {
        case nsProc::eIODevBadType:
            signInternalError(tr("Unsupported device type for IO Device!"));
            return false;
        case nsProc::eIODevBadDirection:
            signInternalError(tr("Unsupported direction for IODevice!"));
            return false;
        case nsProc::eIODevOk:
            break;
        }
        nsProc::addIODevToPanel(m_io, *dev, kind, direction);
    }
    return true;
}

void XPBlze6Sim::setBase(eBase_t base)
{
    syncViews();
    // A base other than octal or decimal shows as hexadecimal.
    const int radix = base == eBaseOct ? 8 : base == eBaseDec ? 10 : 16;
    if (m_core)
        m_core->setBase(radix);
    nsProc::procSimShowRadix(radix, m_io, m_callStackView, m_status);
}

void XPBlze6Sim::removeWidgetRequest(QWidget* widget)
{
    Q_UNUSED(widget)
}

void XPBlze6Sim::setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget)
{
    Q_UNUSED(location)
    // Bringing our views to the front makes the areas report focus again.
    if (owner != static_cast<ModGuiPluginIf*>(this) || m_inFocus)
        return;
    m_inFocus = true;
    if (guiHook()) {
        for (QWidget* view : focusOrder(widget))
            if (view)
                guiHook()->setCurrentWidget(view);
    }
    // Focus on our views clears the messages, which is why showStateBeforeMessage updates the
    // views before a message is shown.
    if (msgHook())
        msgHook()->clearMessages();
    m_inFocus = false;
}

// Storing writes the plain state to the views; loading takes it out again, so the command in
// progress can go on with it. With m_stateOut false the views already hold the state.
void XPBlze6Sim::showStateBeforeMessage()
{
    if (m_stateOut) {
        storeState();
        loadState();
    }
}

void XPBlze6Sim::signMsg(eMsgType_t type, QString text, int number)
{
    showStateBeforeMessage();
    nsProc::sProcSimMsg_t info;
    if (!nsProc::procSimMsg(type, text, number, &info)) {
        signInternalError(tr("Unsupported simulator message."));
        return;
    }
    m_hlpUrl.setFragment(info.id);

    nsModMsg::MsgUrl source;
    nsModAsmFe::AsmFeFileHndlr* files = asmHook() ? asmHook()->fileHndlr() : nullptr;
    // The link needs a message that asks for one, a current instruction and the file handler;
    // otherwise source stays empty.
    if (info.sourceLink && m_current && files) {
        const int file = m_current->srcRef.fileNo;
        const int line = m_current->srcRef.lineNo;
        source = nsModMsg::MsgUrl(QUrl::fromLocalFile(files->absSrcFilePath(file)));
        source.setScheme(QStringLiteral("file"));
        source.setFragment(line);
        source.setDisplayName(files->relSrcFilePath(file) + QStringLiteral("#") + QString::number(line + 1));
    }
    if (!msgHook())
        return;
    if (info.warning)
        msgHook()->showWarningMessage(info.text, m_hlpUrl, source);
    else
        msgHook()->showErrorMessage(info.text, m_hlpUrl, source);
}

// Goes to the message hook directly and not through signMsg, which itself calls this for an
// unknown message type.
void XPBlze6Sim::signInternalError(QString text)
{
    showStateBeforeMessage();
    if (msgHook())
        msgHook()->showErrorMessage(tr("Internal error: ") + text, QUrl(), nsModMsg::MsgUrl());
}

} // namespace nsXPBlze6
