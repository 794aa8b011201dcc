#ifndef XPBLZE6SIM_H
#define XPBLZE6SIM_H

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/ModAsmFeIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimMsg.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Config.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimDecoded.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimState.h"

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <array>
#include <vector>

namespace nsModAsmFe
{
class Arg;
class Opcode;
class OpcodeList;
} // namespace nsModAsmFe

namespace nsProc
{
class ProcSimIO;
class ProcSimRunPauses;
class ProcSimStatusBar;
} // namespace nsProc

namespace nsXPBlze6
{

class XPBlze6SimCore;
class XPBlze6SimSlots;

/// The PicoBlaze 6 instruction-set simulator. It executes the instruction
/// records of the last assembly: its program counter is the record of the
/// current instruction. The processor state lives in the views; commands
/// work on a plain copy of it (XPBlze6SimState), which a run writes back at
/// its end, every ~100 ms and whenever the views are looked at.
class XPBlze6Sim : public QObject,
                   public ModMsgPluginIf,
                   public ModGuiPluginIf,
                   public ModAsmFePluginIfInterMod,
                   public ModEditorPluginIfSimulator,
                   public nsProc::ProcSimTypes
{
public:
    /// The most return addresses a PicoBlaze call stack holds (the PicoBlaze 3's).
    static const int maxCallStackDepth = 31;
    /// The return addresses this processor's call stack holds.
    int callStackDepth() const { return m_callStackDepth; }

    /// Texts of the simulator, translated in its own context.
    static QString tr(const char* text) { return QCoreApplication::translate("XPBlze6Sim", text); }
    static const int opcodeKindCnt = 39;

    XPBlze6Sim();
    ~XPBlze6Sim() override;

    // Life cycle, called by the plug-in.
    bool simInit(XPBlze6Config* config);
    bool simReload(XPBlze6Config* config);
    void simExit();

    // Commands.
    void simRun();
    void simNextLine();
    void simNextInstruction();
    void simToEndOfCall();
    void simToCursor();
    void simStop()
    {
        syncViews();
        m_runFlag = 0;
    }
    /// Stops a run and drops the current instruction at once (its list is
    /// going); a page-choice dialog of the step in progress is closed.
    void simAbort();
    bool isRunning() const { return m_runFlag == 1; }
    void simRst();
    void simInt();
    bool setPcFromCursor();
    void setBase(eBase_t base);
    /// During a light pause of a run (the views still show an earlier state):
    /// writes the state back into the views now. Every command does this
    /// first, and so does the user's first input event of the pause.
    void syncViews();
    /// False after a reload refused the new program (failed assembly, changed
    /// settings): nothing is armed until a good reload.
    bool hasProgram() const { return m_refusedMsg < 0; }

    // ModGuiPluginIf
    void removeWidgetRequest(QWidget* widget) override;
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override;

    // Used by the instruction handlers.
    bool setProgramCounter(nsModAsmFe::Opcode* opcode);
    bool getOpcodeOfAddr(int address, nsModAsmFe::Opcode** found);
    bool pullFromCallstack(bool restoreFlags);
    void signMsg(eMsgType_t type, QString text = QString(), int number = 0);
    void signInternalError(QString text);

    /// One step: the interrupt entry when one is requested, then the current instruction.
    bool simOpcode();

    // Looking at the simulator (views, tests).
    nsModAsmFe::Opcode* currentOpcode() const { return m_current; }
    int savedLineIndex() const { return m_savedLineIndex; }
    QStringList pageNames() const { return m_pageNames; }
    const XPBlze6Config& config() const { return m_cfg; }
    XPBlze6SimCore* coreView() const { return m_core; }
    nsProc::ProcSimCallStack* callStackView() const { return m_callStackView; }
    nsProc::ProcSimIO* portView() const { return m_io; }
    nsProc::ProcSimStatusBar* statusBar() const { return m_status; }
    /// How often the state went back to the views (ends of commands and pauses).
    int stateWriteCount() const { return m_stateWrites; }
    /// Off: every instruction executes through its record's handler, the
    /// reference the decoded forms are compared with (tests).
    void setDecodedForms(bool on);
    /// Programs of at least this many instructions (and at most slotCount)
    /// run in slots (XPBlze6SimSlots.cpp); tests set 0 to have every program run so.
    void setSlotsFrom(int records);
    /// The most instructions a program in slots may have.
    static const int slotCount = 4096;

protected:
    typedef bool (XPBlze6Sim::*OpcodeHandler_t)();

private:

    /// A call-stack entry with the calling record kept while its list lives
    /// (and its index in the decoded program of generation progGen). A call
    /// of the executor writes only what its return needs, the fields up to
    /// `pending`; the rest comes from the decoded program's tables when
    /// something looks at the entry (settleFrame).
    struct sStackEntry_t {
        int callerIndex = -1;
        quint64 progGen = 0;
        /// Where a return goes on in the decoded program: behind the caller; null through the handler.
        const XPBlze6SimDecoded* behind = nullptr;
        nsProc::ProcSimCallStack::sCallStackItem_t item; ///< carry, zero and bank written by every call
        /// item's pc and lineIndex, caller, listEpoch and label still to be
        /// taken from the tables of generation progGen.
        bool pending = false;
        nsModAsmFe::Opcode* caller = nullptr;
        quint64 listEpoch = 0;
        /// The label in the calling record, until the view shows the entry
        /// (then in item.label): a call copies no text while the list lives.
        const QString* label = nullptr;
        /// A call through two registers: label and label2 name them, value
        /// and value2 hold what they held.
        const QString* label2 = nullptr;
        int value = 0;
        int value2 = 0;
    };
    /// How an execution burst ended: its count done, a stop mark or goal
    /// reached after a successful instruction, or a failed step.
    enum eExecEnd_t { eExecCount, eExecStop, eExecFailed };
    friend class XPBlze6SimSlots;
    /// A record's code in the slots: it executes the instruction at `d`
    /// (number `step`) and says how to go on (XPBlze6SimSlots::eGoOn_t).
    typedef int (*SlotFn_t)(XPBlze6Sim& sim, const XPBlze6SimDecoded* d, unsigned step);
    /// How the slots end at a record: the count done (the record begun), a
    /// stop before it (begun), the record left to the executor's own code
    /// (begun), the depth goal reached before it (not begun).
    enum eSlotsEnd_t { eSlotsCount, eSlotsStop, eSlotsLeave, eSlotsGoal };
    /// Where the slots stopped: at the record `at`, with `left` instructions
    /// left to begin, `how` an eSlotsEnd_t.
    struct sSlotsEnd_t {
        int at;
        int how;
        int left;
    };
    enum eGoal_t { eGoalNone, eGoalDepthAtMost, eGoalDepthBelow, eGoalTarget };

    ModMsgHookIf* msgHook() const { return ModMsgPluginIf::hook; }
    ModGuiHookIf* guiHook() const { return ModGuiPluginIf::hook; }
    ModAsmFeHookIf* asmHook() const { return ModAsmFePluginIfInterMod::hook; }
    ModEditorHookIf* edtHook() const { return ModEditorPluginIfSimulator::hook; }
    nsModAsmFe::OpcodeList* opcodeList() const;

    // XPBlze6Sim.cpp: life cycle, devices, base, focus, messages.
    void buildPageNames();
    bool initIODevices();
    void dropCurrent();
    /// Without a program (see hasProgram): says why and returns true.
    bool refuseWithoutProgram();
    /// A message goes out after the views show the state it is about: their
    /// updates may bring a view to the front, which clears the messages.
    void showStateBeforeMessage();

    // XPBlze6SimRun.cpp: commands and the run loop.
    bool beginCommand();
    void stepOnce();
    void runLoop(eGoal_t goal, int depth, nsModAsmFe::Opcode* target);
    void showCurrentLine();
    void refreshBreakpoints();
    void setBreakpoints();
    nsModAsmFe::Opcode* simStartPointer();
    bool getOpcodeOfCursor(nsModAsmFe::Opcode** found);

    // XPBlze6SimDecode.cpp: the records decoded once per list.
    void decodeProgram();
    /// The record at `index` decoded, its successors pointing into the program at `base`.
    XPBlze6SimDecoded decode(int index, const XPBlze6SimDecoded* base) const;
    /// A run's stop before the record set or taken away.
    static void setStop(XPBlze6SimDecoded* d, bool stop);
    /// The same for a record of the program, whose predecessor and branches
    /// to it take its new code.
    void setStop(int index, bool stop);
    /// Every record's copies of its next record's and target's codes.
    void linkCodes();
    /// The executor's code for what `d` stands for in a run; in slots,
    /// where the executor's forms go back to them (its code past the forms).
    const void* codeOf(const XPBlze6SimDecoded* d) const
    {
        return m_forms ? m_forms[m_slots ? int(XPBlze6SimDecoded::eOpCount) : d->run] : nullptr;
    }
    /// The decoded record at an address of a range with a page name, else in
    /// the shared range; -1 for none (or the shared range itself). One read:
    /// a jump or call through two registers looks up its target every time.
    int indexOfAddr(int range, int address) const
    {
        if (unsigned(address) >= m_addrSpan || unsigned(range) >= m_addrRanges)
            return -1;
        return m_addrIndex[size_t(range) * m_addrSpan + unsigned(address)];
    }
    /// The breakpoint flags of the records into the decoded program.
    void syncBreakpointMarks();

    // XPBlze6SimSlots.cpp: the slots of a large program.
    /// From the record `at` on, as the executor does from there (its count
    /// not yet taken); up to where the executor's own code must go on.
    sSlotsEnd_t runSlots(int at, int left, unsigned bias, bool depthGoal);
    /// The slot code of what a record stands for in a run (its `run`).
    static SlotFn_t slotFnOf(int run);
    /// The slot code of the record `index` after its mark changed.
    void refreshSlot(size_t index);

    // XPBlze6SimExec.cpp: the executor.
    /// Executes up to `count` instructions from the current one on the plain
    /// state; ends early after a failed step, on a breakpoint or at the goal.
    eExecEnd_t execute(int count);
    /// The target of the run in progress marked as a stop in the decoded
    /// program (its index, -1 for none); unmarkGoal takes the mark away.
    int markGoal();
    void unmarkGoal(int index);
    /// The program counter at `at` and the cycles of the `executed`
    /// instructions the executor did, as setProgramCounter and advance would have left them.
    void writePc(const XPBlze6SimDecoded* at, int executed);
    /// The frame on top when its calling record is one of the decoded program, else null.
    const sStackEntry_t* decodedTopFrame() const;
    void popDecodedFrame();
    int stackDepth() const { return m_depth; }
    /// The fields of an entry an executor's call left pending, from the decoded program's tables.
    void settleFrame(sStackEntry_t& entry);
    /// Back behind the calling record of the decoded program: the record
    /// there, the frame gone; null and nothing changed for anything unusual,
    /// which the handler reports.
    const XPBlze6SimDecoded* returnBehindCaller();
    /// The target of a jump or call through two registers (a call pushes its
    /// frame); -1 and nothing changed when the handler must do it.
    int branchRefTarget(const XPBlze6SimDecoded* d, bool isCall);
    /// A frame for the call of the decoded record `d`.
    sStackEntry_t& pushDecodedCall(const XPBlze6SimDecoded* d);
    /// One instruction through its record: the interrupt entry when one is
    /// requested, then the record's handler.
    bool stepRecord();
    bool depthGoalReached() const;

    // XPBlze6SimState.cpp: the plain state and the views.
    void loadState();
    void storeState();
    /// Writes the state back for a pause of a run (lists that wait for the run's end keep waiting).
    void storeForPause();
    void syncCallStackView();
    bool callStackPush(nsProc::ProcSimCallStack::sCallStackItem_t item, nsModAsmFe::Opcode* caller);
    bool callStackPop(nsProc::ProcSimCallStack::sCallStackItem_t* item, nsModAsmFe::Opcode** caller);
    void callStackClear();

protected:
    // Hooks of a processor variant sharing this simulator (the PicoBlaze 3).
    /// The core view of a new simulator.
    virtual XPBlze6SimCore* createCore();
    /// The settings a reload refuses to change: the first changed one's key, else empty.
    virtual QString changedSetting(const XPBlze6Config& config) const;
    /// The views brought forward by setFocus, in this order.
    virtual QList<QWidget*> focusOrder(QWidget* current) const;
    void setHelpUrl(const QString& url) { m_hlpUrl = QUrl(url); }
    /// Highlights show only what the last instruction wrote; commands and reset leave them to the step.
    bool m_lastStepHighlight = false;
    /// ADDC and SUBC AND their Zero with the Zero from before.
    bool m_chainZero = true;
    /// JUMP and CALL take a label or a flag and a label only.
    bool m_labelBranchesOnly = false;
    /// OUTPUT takes a register first only.
    bool m_regFirstOutput = false;
    /// The PicoBlaze 6 holds 30 return addresses.
    int m_callStackDepth = 30;
    /// REGBANK selects a register bank, also the one of an interrupt routine
    /// entered right before it.
    bool m_banks = true;
    OpcodeHandler_t m_dispatch[opcodeKindCnt];

    // XPBlze6SimOpcode.cpp: the step, operand access and program flow.
    // The remaining instruction kinds slot into the dispatch table in setupDispatch().
    void setupDispatch();
    /// To the next record, 2 cycles. The common case inline: instructions run it every time.
    bool advance()
    {
        nsModAsmFe::Opcode* next = m_current->next;
        if (Q_LIKELY(next && m_stateOut && unsigned(next->memRange) < unsigned(m_pageNames.size()))) {
            m_current = next;
            m_pcShownAddr = next->pageAddr;
            m_pcShownRange = next->memRange;
            m_savedLineIndex = next->srcRef.lineIndex;
            m_st.clkPending += 2;
            return true;
        }
        return advanceSlow();
    }
    bool advanceSlow();
    void addClkCntr(int cycles) { m_st.clkPending += cycles; }
    void setCarry(bool value)
    {
        m_st.carry = value;
        m_st.carryStep = m_st.step;
    }
    void setZero(bool value)
    {
        m_st.zero = value;
        m_st.zeroStep = m_st.step;
    }
    void setInterruptState(int state);

    bool getValueNum(nsModAsmFe::Arg* arg, int* value);
    bool getValueLabel(nsModAsmFe::Arg* arg, nsModAsmFe::Opcode** target, QString* name);
    bool getValueReg(nsModAsmFe::Arg* arg, int* value)
    {
        if (Q_LIKELY(arg->type == nsModAsmFe::Arg::reg && unsigned(arg->iValue) <= 15u)) {
            const int bank = m_st.bank;
            *value = m_st.regs[bank].value[arg->iValue];
            m_st.regs[bank].note[arg->iValue] = &arg->dispName;
            return true;
        }
        return getValueRegSlow(arg, value);
    }
    bool getValueRegSlow(nsModAsmFe::Arg* arg, int* value);
    bool getValueRegRef(nsModAsmFe::Arg* arg, int* value);
    bool getValueRegNum(nsModAsmFe::Arg* arg, int* value);
    /// The second operand: register, register in parentheses or number.
    bool getValueOp(nsModAsmFe::Arg* arg, int* value);
    bool getValueDoubleRefReg(nsModAsmFe::Opcode* opcode, nsModAsmFe::Opcode** target, QString* text);
    /// The label of a call through two registers: their names and values.
    static QString doubleRefText(const QString& x, int sx, const QString& y, int sy);
    bool setValueReg(nsModAsmFe::Arg* arg, int value)
    {
        if (Q_LIKELY(arg->type == nsModAsmFe::Arg::reg && unsigned(arg->iValue) <= 15u)) {
            const int bank = m_st.bank;
            m_st.regs[bank].value[arg->iValue] = value & 0xFF;
            m_st.regs[bank].step[arg->iValue] = m_st.step;
            m_st.regs[bank].note[arg->iValue] = &arg->dispName;
            return true;
        }
        return setValueRegSlow(arg, value);
    }
    bool setValueRegSlow(nsModAsmFe::Arg* arg, int value);
    /// JUMP and CALL operands: whether the branch is taken, its target and name.
    bool branchTarget(nsModAsmFe::Opcode* opcode, bool* taken, nsModAsmFe::Opcode** target, QString* name);
    bool returnFromCall();

    bool simOpcode_unsupported();
    bool simOpcode_nop();
    bool simOpcode_load();
    bool simOpcode_int();
    bool simOpcode_jump();
    bool simOpcode_call();
    bool simOpcode_ret();
    bool simOpcode_retI();

    // XPBlze6SimAlu.cpp: arithmetic, logic, compare, test, shift and rotate.
    bool simOpcode_add();
    bool simOpcode_addC();
    bool simOpcode_sub();
    bool simOpcode_subC();
    bool simOpcode_and();
    bool simOpcode_or();
    bool simOpcode_xor();
    bool simOpcode_comp();
    bool simOpcode_compC();
    bool simOpcode_test();
    bool simOpcode_testC();
    bool simOpcode_sr();
    /// The arithmetic, logic, compare and test kinds.
    bool simOpcode_alu(int kind);
    /// sX and op of a two-operand instruction (sX read through its register).
    bool getAluOperands(int* a, int* b);

    // XPBlze6SimData.cpp: hardware build, banks, scratch pad, ports, LOADRET.
    bool simOpcode_hwbld();
    bool simOpcode_star();
    bool simOpcode_regBank();
    bool simOpcode_rdMem();
    bool simOpcode_wrMem();
    bool simOpcode_rdPrt();
    bool simOpcode_wrPrt();
    bool simOpcode_loadRet();
    /// A port write into the IO panel's device data; the views show it when the state goes back.
    void portWrite(int port, const QString& symbol, int value);

    XPBlze6SimState m_st;

private:
    XPBlze6SimCore* m_core = nullptr;
    nsProc::ProcSimCallStack* m_callStackView = nullptr;
    nsProc::ProcSimStatusBar* m_status = nullptr;
    nsProc::ProcSimIO* m_io = nullptr;
    XPBlze6Config m_cfg;
    QStringList m_pageNames;
    int m_savedLineIndex = 0;
    nsModAsmFe::Opcode* m_current = nullptr;
    int m_runFlag = 0;
    QUrl m_hlpUrl;
    int m_refusedMsg = -1;          ///< why the last reload refused the program; -1 none
    QString m_refusedText;

    bool m_stateOut = false;        ///< the plain state holds the processor state now
    bool m_pausing = false;         ///< the state goes back for a pause of a run, not at its end
    nsProc::ProcSimRunPauses* m_pauses = nullptr; ///< the pauses of the run under way
    quint64 m_epoch = 0;            ///< counts resets, reloads, exits: a step in progress is void
    quint64 m_listEpoch = 0;        ///< counts instruction lists handed to the simulator
    bool m_stepAborted = false;     ///< the simulator was reset or reloaded inside the step
    bool m_inFocus = false;
    int m_stateWrites = 0;
    int m_pcShownAddr = 0;          ///< the program counter to show when the state goes back
    int m_pcShownRange = -1;        ///< its memory range; -1 when it stays as shown
    /// The call stack, its first m_depth entries; the view shows it. A call
    /// never allocates, a return destroys nothing.
    std::array<sStackEntry_t, maxCallStackDepth> m_stack;
    int m_depth = 0;
    int m_stackShown = 0;           ///< leading entries that the view shows as they are

    /// The handlers that the decoded forms stand for: a kind whose entry a
    /// variant replaced executes through its record.
    OpcodeHandler_t m_baseDispatch[opcodeKindCnt];
    std::vector<XPBlze6SimDecoded> m_prog;   ///< the records of m_progList, decoded, in list order
    std::vector<nsModAsmFe::Opcode*> m_records;
    /// Per record: its address and line, as a call's frame takes them, and
    /// the label of a call (two for a call through two registers).
    struct sCallSite_t {
        int pc = 0;
        int lineIndex = 0;
        const QString* label = nullptr;
        const QString* label2 = nullptr;
    };
    static sCallSite_t callSite(const nsModAsmFe::Opcode* oc);
    std::vector<sCallSite_t> m_callSites;
    /// The records that branch or call to each record: those of record i
    /// are m_branchesTo[m_branchesFrom[i]] up to m_branchesTo[m_branchesFrom[i + 1]].
    std::vector<int> m_branchesFrom;
    std::vector<int> m_branchesTo;
    /// Per range with a page name, per address below m_addrSpan: what
    /// indexOfAddr finds there (the page's first record, else the shared
    /// range's), -1 for none; the shared range's own row holds -1.
    std::vector<int> m_addrIndex;
    unsigned m_addrRanges = 0;
    unsigned m_addrSpan = 0;
    bool m_decodedForms = true;
    /// A large program's dispatches, each an indirect jump from its form's
    /// code, overflow what the processor predicts of them, and nearly each
    /// costs a misprediction. In slots every instruction has a call of its
    /// own, whose target the processor keeps: from this size on a program
    /// runs in slots (when it has no more than slotCount instructions). A
    /// small program's jumps are predicted: its forms' code is faster there.
    int m_slotsFrom = 1536;
    bool m_slots = false;
    std::vector<SlotFn_t> m_slotFns; ///< per record, then up to slotCount the code that leaves them
    int m_slotTo = 0;                ///< the record a slot code goes on to
    const void* const* m_forms = nullptr;    ///< the executor's code of each form
    QHash<const nsModAsmFe::Opcode*, int> m_recordIndex;
    const nsModAsmFe::OpcodeList* m_progList = nullptr;
    quint64 m_progListEpoch = ~quint64(0);
    quint64 m_progGen = 0;                   ///< counts decodings
    eGoal_t m_goal = eGoalNone;              ///< what ends the run in progress
    int m_goalDepth = 0;
    nsModAsmFe::Opcode* m_goalTarget = nullptr;
};

} // namespace nsXPBlze6

#endif // XPBLZE6SIM_H
