#ifndef LMICO8V3XSIM_H
#define LMICO8V3XSIM_H

#include "ModAsmFe/ModAsmFeIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfig.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVector>

namespace nsProc
{
class ProcSimCallStack;
class ProcSimIO;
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
    public ModEditorPluginIfSimulator
{
    Q_OBJECT

public:
    enum eBase_t { eBaseOct = 0, eBaseDec = 1, eBaseHex = 2 };

    /// The simulator's messages; the enumerator is the message's type.
    enum eMsgType_t {
        errNoOpcodeToExec = 0,
        errNoOpcodeAtIntVect,
        errNoOpcodeAssembled,
        warnCallStackInvalidDueToReload,
        errCallStackOverflow,
        errCallStackEmpty,
        errCallStackInvalidRetAddr,
        errScrpdRd,
        errScrpdWr,
        warnIODevAddedToRd,
        errIODevRd, // 10
        errRegRd,
        errHwBuildRd,
        errProcSetChanged,
        errPcRestore,
        errPcNoPrjFile // 15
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
    };

    LMico8v3xSim();
    ~LMico8v3xSim() override;

    LMico8v3xSim(const LMico8v3xSim&) = delete;
    LMico8v3xSim& operator=(const LMico8v3xSim&) = delete;

    bool simInit(LMico8v3xConfig* config);
    bool simReload(LMico8v3xConfig* config);
    void simExit();
    void simRst();
    void simStop() { runFlag = 0; }
    bool isRunning() const { return runFlag == 1; }
    bool setPcFromCursor();
    void setBase(eBase_t base);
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
    QUrl helpUrl;
    QVector<Instr> instrs;
};

} // namespace nsLMico8v3x

#endif // LMICO8V3XSIM_H
