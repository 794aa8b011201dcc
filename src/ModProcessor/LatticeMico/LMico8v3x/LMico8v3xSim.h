#ifndef LMICO8V3XSIM_H
#define LMICO8V3XSIM_H

#include "ModAsmFe/ModAsmFeIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfig.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimDecoded.h"
#include "ModProcessor/ProcCommon/ProcSimMsg.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <algorithm>
#include <vector>

namespace nsProc
{
class ProcSimCallStack;
class ProcSimIO;
class ProcSimRunPauses;
class ProcSimStatusBar;
} // namespace nsProc

namespace nsLMico8v3x
{

class LMico8v3xSimCore;

/// The Mico8 instruction-set simulator: its views, the IO devices, the
/// current instruction and the link to the editor. It works on its own copy
/// of the assembled instructions, taken at the start and at every reload, so
/// a new assembly run never leaves it holding records that are gone.
class LMico8v3xSim : public QObject,
    public ModMsgPluginIf,
    public ModGuiPluginIf,
    public ModAsmFePluginIfInterMod,
    public ModEditorPluginIfSimulator,
    public nsProc::ProcSimTypes
{
    Q_OBJECT

public:
    /// One operand of an instruction, copied from the assembly run.
    struct Operand
    {
        int type = 0;      ///< nsModAsmFe::Arg::eArgType_t
        int iValue = 0;    ///< number or register index
        QString dispName;  ///< as written; shown beside registers and ports
        QString name;      ///< register name or label, for messages and frames
        int target = -1;   ///< for a label: index of its instruction, -1 unresolved
    };

    /// One instruction of the simulated program, copied from the assembly run.
    struct Instr
    {
        int fileNo = -1;
        int lineNo = -1;
        int lineIndex = -1;
        int memRange = -1;   ///< 0 shared range, n page n-1
        int memAddr = -1;    ///< linear address
        int pageAddr = -1;   ///< in-page address
        int kind = 0;        ///< the front end's mnemonic kind
        unsigned int codeWord = 0;
        bool breakpoint = false;
        QString name;        ///< the mnemonic as written
        Operand arg0;
        Operand arg1;
    };

    LMico8v3xSim();
    ~LMico8v3xSim() override;

    LMico8v3xSim(const LMico8v3xSim&) = delete;
    LMico8v3xSim& operator=(const LMico8v3xSim&) = delete;

    bool simInit(LMico8v3xConfig* config);
    bool simReload(LMico8v3xConfig* config);
    void simExit();
    void simRst();
    /// The action "Next instruction": one step, then the new current line highlighted.
    void simNextInstruction();
    /// One step; false when it failed. Works on the state copy (loadState first).
    bool simOpcode();
    /// Toggles an interrupt request: enabled <-> requested.
    void simInt();
    /// The run modes: until a breakpoint, a failure or a stop request; over
    /// a CALL; until the running subroutine returned; to the cursor line.
    void simRun();
    void simNextLine();
    void simToEndOfCall();
    void simToCursor();
    void simStop()
    {
        syncViews();
        runFlag = 0;
    }
    /// Stops a run and drops the current instruction: the program is going.
    /// A page-choice dialog of the step in progress is closed.
    void simAbort();
    bool isRunning() const { return runFlag == 1; }
    bool setPcFromCursor();
    void setBase(eBase_t base);
    /// During a light pause of a run (the views still show an earlier state):
    /// writes the state back into the views now. Every command does this
    /// first, and so does the user's first input event of the pause.
    void syncViews();
    /// False after a reload refused the new program (failed assembly, changed
    /// settings): the old one is dropped and nothing is armed until a good reload.
    bool hasProgram() const { return refusedMsg < 0; }
    void setBreakpoints();
    void clearBreakpoints();
    /// Index of the instruction of the editor's cursor line; -1 after a message.
    bool getOpcodeOfCursor(int* index);
    /// Index of the start instruction, -1 for none.
    int simStartPointer() const;
    bool initIODevices();
    /// Makes the instruction current and shows it; false (after an internal
    /// error) for none or for one without page name.
    bool setProgramCounter(int index);
    /// Instruction at an in-page address of the current page (the page dialog
    /// decides for the shared range); -1 for none.
    bool getOpcodeOfAddr(int addr, int* index);
    /// Replaces the program and the page count (tests build records the
    /// assembler would refuse or layouts it needs a memory map for).
    void setProgram(const QVector<Instr>& program, int current, int pageCount);
    /// Off: every instruction executes through its handler, the reference
    /// the executor's own forms are compared with (tests).
    void setDecodedForms(bool on)
    {
        decodedForms = on;
        decoded = false;
    }

    // ModGuiPluginIf
    void removeWidgetRequest(QWidget*) override {}
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* plugin, QWidget* widget) override;

    void signMsg(eMsgType_t type, QString text, int value);
    void signInternalError(QString text);

    // State, for the plug-in's script access and the tests.
    LMico8v3xSimCore* core() const { return coreView; }
    nsProc::ProcSimCallStack* callStack() const { return callStackView; }
    nsProc::ProcSimIO* ioPanel() const { return ioView; }
    nsProc::ProcSimStatusBar* statusBar() const { return statusBarView; }
    const LMico8v3xConfig& config() const { return procConfig; }
    const QStringList& pageNames() const { return pages; }
    const QVector<Instr>& program() const { return instrs; }
    /// The current instruction, null for none.
    const Instr* current() const { return currentIndex >= 0 ? &instrs.at(currentIndex) : nullptr; }
    int currentLineIndex() const { return curLineIndex; }

private:
    /// The processor state as instructions see it during a command: copied
    /// from the views before, written back with the change marks after it.
    struct ExecState
    {
        bool loaded = false;
        /// Numbers the instructions executed. A write records its instruction
        /// (0: not written since the copy was taken), so that only the last
        /// instruction's writes are marked.
        quint64 step = 0;
        /// The instruction whose writes the views mark now.
        quint64 markedStep = 0;
        int reg[32] = {};
        /// The operand text of the last read or write; set: the register was
        /// read (or written) since the copy was taken.
        const QString* note[32] = {};
        quint64 regWritten[32] = {};
        bool carry = false;
        bool zero = false;
        quint64 carryWritten = 0;
        quint64 zeroWritten = 0;
        int intState = 1;
        bool intWritten = false;
        std::vector<int> scrpd;
        std::vector<char> scrpdWritten;
        int scrpdLast = -1;
        quint64 scrpdLastStep = 0;
        qint64 clkPending = 0;
        /// The instruction that was current before the last one executed
        /// through its handler: the program counter shows it when that one
        /// left no current instruction, as after single steps.
        int shownIndex = -1;
        // Port accesses go to the IO panel's device data; it shows them at storeState.
    };

    // LMico8v3xSimState.cpp: the state copy and the views.
    /// A port write into the IO panel's device data; the views show it at storeState.
    void portWrite(int port, const QString& symbol, int value);
    /// Registers, flags and scratch-pad cells written and registers read
    /// since the state was copied, into the views.
    void storeWrites();
    /// A message goes out after the views show the state it is about: their
    /// updates may bring a view to the front, which clears the messages.
    void showStateBeforeMessage();
    /// Without a program (see hasProgram): says why and returns true.
    bool refuseWithoutProgram();
    void syncFramesFromView();
    void syncCallStackView();

    enum eGoal_t { eGoalNone, eGoalDepthAtMost, eGoalDepthBelow, eGoalTarget };
    /// Executes until a stop test holds; pauses for events now and then.
    void runLoop(eGoal_t goal, int depth, int target);

    // LMico8v3xSimDecode.cpp: the program decoded into plain integers, with
    // the marks where a run stops.
    using Decoded = LMico8v3xSimDecoded;
    /// The decoded program is that of the program and pages now.
    bool decodedNow() const
    {
        return decoded && decodedEpoch == programEpoch && decodedBase == instrs.constData()
               && prog.size() == size_t(instrs.size());
    }
    void decodeProgram();
    Decoded decode(int index, const Decoded* base) const;
    void setStop(Decoded* d, bool stop) const;
    /// The breakpoint flags of the instructions, as marks.
    void syncBreakpointMarks();
    /// Marks the goal instruction; its index, -1 for none.
    int markGoal(eGoal_t goal, int target);
    void unmarkGoal(int index);

    // LMico8v3xSimFast.cpp: the executor (threaded code). The arithmetic,
    // logic, rotate, load, flag, jump, call, return, scratch-pad and port
    // forms run from their decoded integers; the others, and any operand a
    // check must report, through step().
    /// How an execution ended: count done, a stop test held after a
    /// successful instruction, or a failed step.
    enum eExecEnd_t { eExecCount, eExecStop, eExecFailed };
    /// At most `count` instructions, each followed by the stop tests:
    /// failure, breakpoint of the new current instruction, the goal.
    eExecEnd_t execute(eGoal_t goal, int depth, int target, int count);
    eExecEnd_t executeDecoded(eGoal_t goal, int depth, int target, int count);
    bool depthGoalReached(eGoal_t goal, int depth) const
    {
        return (goal == eGoalDepthAtMost && int(frames.size()) <= depth)
               || (goal == eGoalDepthBelow && int(frames.size()) < depth);
    }
    /// The program counter and the cycles after `executed` decoded
    /// instructions, the last one before `at`.
    void writePc(const Decoded* at, int executed);
    /// A CALL's frame, made without the program counter written.
    void pushDecodedCall(int index, const QString* label);
    /// One step on the state copy: simOpcode and the runs share it.
    bool step();
    void refreshBreakpoints();

    /// newCommand: the change marks of the last command are removed first.
    void loadState(bool newCommand = true);
    void storeState();
    /// Writes the state back for a pause of a run (lists that wait for the run's end keep waiting).
    void storeForPause();

    // LMico8v3xSimExec.cpp. Instructions run the inline fast paths (defined
    // there); whatever they do not take goes to the checked versions, which
    // report the fault.
    /// Makes the instruction current during execution; the PC display follows at storeState.
    bool advanceTo(int index);
    /// To the instruction `index` with its clock cycles: the step of every instruction.
    bool advance(int index);
    void addClocks();
    bool checkInterrupt();
    /// RETI: the interrupt enable is a bit of its own, which the entry leaves
    /// set: the routine in service ends, interrupts enabled, unless an INT in
    /// the routine set the state already.
    void endService();
    /// label: the called label, kept as a pointer into the program until
    /// the view shows the frame; text: a label of its own ("ISR").
    bool pushToCallstack(const QString* label, const QString& text, bool isr);
    bool pullFromCallstack(bool restoreFlags);

    int regLimit() const { return std::min(procConfig.regCount, 32); }
    bool getValueNum(const Operand& arg, int* value);
    bool getValueLabel(const Operand& arg, int* target);
    bool getValueLabelChecked(const Operand& arg, int* target);
    /// The register of a checked operand, marked as read with its operand text.
    void readReg(const Operand& arg, int* value);
    /// The register of a checked operand takes the value, marked as written with its operand text.
    void writeReg(const Operand& arg, int value);
    bool getValueReg(const Operand& arg, int* value);
    bool getValueRegChecked(const Operand& arg, int* value);
    bool getValueRegRef(const Operand& arg, int* value);
    bool getValueRegNum(const Operand& arg, int* value);
    bool getValueRegNumChecked(const Operand& arg, int* value);
    bool setValueReg(const Operand& arg, int value);
    bool setValueRegChecked(const Operand& arg, int value);
    bool checkReg(const Operand& arg);
    bool checkRegChecked(const Operand& arg);

    bool simOpcode_jump(bool call);
    bool simOpcode_alu(int kind);
    bool simOpcode_rot(int kind);
    bool simOpcode_ret(bool reti);
    bool simOpcode_rdMem();
    bool simOpcode_wrMem();
    bool simOpcode_rdPrt();
    bool simOpcode_wrPrt();
    bool simOpcode_load();
    bool simOpcode_unsupported();

    /// The program of the last assembly run, copied.
    void takeProgram();
    void buildPageNames();
    void highlightCurrentLine();
    /// First instruction at or after the line, going on into later files.
    int nextOfSrcRef(int fileNo, int lineNo) const;
    int nextOfLineIndex(int lineIndex) const;
    int ofMemAddr(int memAddr) const;
    nsModAsmFe::AsmFeFileHndlr* files() const;

    LMico8v3xSimCore* coreView = nullptr;
    nsProc::ProcSimCallStack* callStackView = nullptr;
    nsProc::ProcSimStatusBar* statusBarView = nullptr;
    nsProc::ProcSimIO* ioView = nullptr;
    LMico8v3xConfig procConfig;
    QStringList pages;
    int curLineIndex = -1;
    int currentIndex = -1;
    int runFlag = 0;
    bool pausing = false; ///< the state goes back for a pause of a run, not at its end
    nsProc::ProcSimRunPauses* runPauses = nullptr; ///< the pauses of the run under way
    QUrl helpUrl;
    int refusedMsg = -1;       ///< why the last reload refused the program; -1 none
    QString refusedText;
    /// Counts resets, reloads and aborts: a step waiting in the page dialog is void after one.
    quint64 commandEpoch = 0;
    bool stepAborted = false;
    QVector<Instr> instrs;
    /// The decoded program, one record per instruction of instrs; decoded
    /// from the instructions at decodedBase in the program of decodedEpoch.
    std::vector<Decoded> prog;
    bool decoded = false;
    quint64 decodedEpoch = 0;
    const Instr* decodedBase = nullptr;
    bool decodedForms = true;
    /// The executor's code of each form, set at its first call.
    const void* const* forms = nullptr;
    /// Counts the programs taken: a call-stack frame knows its calling
    /// instruction only within the program it was made in.
    quint64 programEpoch = 0;
    ExecState st;
    /// The call stack as execution sees it; the view shows it after each
    /// command and pause. isr: the frame of an interrupt entry.
    struct Frame
    {
        QString label;
        bool carry = false;
        bool zero = false;
        int pc = 0;
        int lineIndex = 0;
        bool isr = false;
        int caller = -1;    ///< the calling (interrupted) instruction, in the program of `epoch`
        quint64 epoch = 0;
        /// The label in the program, until the view shows the frame (then in
        /// `label`): a call copies no text while the program lives.
        const QString* labelRef = nullptr;
    };
    std::vector<Frame> frames;
    /// The leading frames the view shows as they are; rows beyond go at the next write-back.
    int framesShown = 0;
};

} // namespace nsLMico8v3x

#endif // LMICO8V3XSIM_H
