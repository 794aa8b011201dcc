#ifndef MODASMFE_H
#define MODASMFE_H

#include "ModAction/ModActionIf.h"
#include "ModAsmFe/AsmFeActions.h"
#include "ModAsmFe/AsmFeConfig.h"
#include "ModAsmFe/AsmFeLineHndlr.h"
#include "ModAsmFe/IODevViewer/IODevViewerList.h"
#include "ModAsmFe/ModAsmFeIf.h"
#include "ModConfig/ModConfigIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"
#include "ModSources/ModSourcesIf.h"
#include "ModSrcNavi/ModSrcNaviIf.h"
#include "ModSyscall/ModSyscallIf.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

class QTextCodec;

namespace nsModAsmFe
{

class Arg;
class ArgExt;
class AsmFeConfigPage;
class AsmFeStatusBar;
class Equ;
class IODev;
class MemRangeList;
class MetaTags;
class Opcode;
class Set;
class SrcReference;

/// The assembler front end: its service for the processors, its actions, its
/// project settings and settings page, and the assembly run.
class ModAsmFe : public QObject,
    public ModAsmFeHookIf,
    public ModPluginIf,
    public ModMsgPluginIf,
    public ModPrjPluginIf,
    public ModConfigPluginIfDflt,
    public ModGuiPluginIf,
    public ModSourcesPluginIf,
    public ModEditorPluginIf,
    public ModSrcNaviPluginIf,
    public ModActionPluginIf,
    public ModSyscallPluginIf,
    public ModScriptPluginIf,
    public AsmFeConfig,
    public AsmFeLineHndlr
{
    Q_OBJECT
    // Script calls that begin work, refused once the program's end is due.
    Q_CLASSINFO("scriptWork", "run")

public:
    /// What started a run, and so which output files and external programs follow it.
    enum eAssembleEvent_t {
        eAssembleEventNone = 0, ///< the source list changed: no output
        eAssembleEventBut1 = 1, ///< "Write output files button 1"
        eAssembleEventBut2 = 2, ///< "Write output files button 2"
        eAssembleEventSave = 3  ///< "Run assembler" or a saved source file
    };

    explicit ModAsmFe(QObject* parent = nullptr);
    ~ModAsmFe() override;

    // ModPluginIf
    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override;
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override;
    void modExit() override {}

    // ModAsmFeHookIf
    void registerPlugin(ModAsmFePluginIfInterMod* plugin) override;
    void unregisterPlugin(ModAsmFePluginIfInterMod* plugin) override;
    void registerPlugin(ModAsmFePluginIf* plugin) override;
    void unregisterPlugin(ModAsmFePluginIf* plugin) override;
    void registerPlugin(ModAsmFePluginIfBackend* plugin) override;
    void unregisterPlugin(ModAsmFePluginIfBackend* plugin) override;
    LabelList* labelList() override { return labels; }
    EquList* equList() override { return equs; }
    OrgList* orgList() override { return orgs; }
    SetList* setList() override { return sets; }
    OpcodeList* opcodeList() override { return opcodes; }
    IODevList* ioDevList() override { return ioDevs; }
    bool setOverwriteBehaviorError() override { return behaviorSet == 0; }
    bool setOverwriteBehaviorWarning() override { return behaviorSet == 1; }
    bool isAssembled() override { return assembled; }
    bool instMemConfig(int* pageSizeOut, int* pageCountOut, bool* sharedHighOut) override;
    AsmFeFileHndlr* fileHndlr() override { return fileHandler; }
    AsmFeMsgHndlr* msgHndlr() override { return msgHandler; }
    AsmFeParseArg* parseArg() override { return numParser; }
    int asmBehaviorChkIntVector() override { return behaviorChkIntVector; }

    // ModPrjPluginIf
    void prjOpen() override;
    void prjOpened() override {}
    void prjSave() override;
    void prjClose() override;

    // ModConfigPluginIf (one page)
    nsModConfig::ModConfigPagePluginIf* configPage(int index) override;
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) override;
    void configPageClose(bool apply) override;
    void configPagesClosed(bool apply) override;

    // ModGuiPluginIf: the assembler keeps its widgets and ignores focus changes.
    void removeWidgetRequest(QWidget*) override {}
    void setFocus(ModGuiHookIf::eLocation_t, ModGuiPluginIf*, QWidget*) override {}

    // ModSourcesPluginIf
    void srcFileListChanged() override;
    void srcFileContentChanged() override;

    // ModActionPluginIf
    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    /// Makes the named codec the default for string literals without charset
    /// attribute and says so; with an unknown name there is none afterwards.
    void setupDefaultCodec(QString charset);
    /// Drops the default codec.
    void clearBaseConfig();
    /// The default codec for string literals; null when none is set.
    QTextCodec* defaultTextCodec() const { return defaultCodec; }

    /// One assembly run for the event. A trigger that arrives while a run is
    /// in progress (a save during an external-program wait) is queued and run
    /// when the current one has returned; so is one that arrives during a
    /// simulator command, which is stopped first. `route`: how the user asked
    /// for it, named when a run that waited is refused once the program's end
    /// is due; by default the Assembler menu's entry for the event.
    void assemble(eAssembleEvent_t event, const QString& route = QString());
    /// Script object "assembler": one run for the event (0 to 3, as
    /// eAssembleEvent_t), output files and external programs included.
    /// Returns whether the whole run succeeded; false for another number.
    /// A run that has to wait (see assemble) gives the outcome of the last.
    Q_INVOKABLE bool run(int event);

    /// The fixed part of the editor's "Insert..." menu: directives, instructions,
    /// navigator commands and attributes (ModAsmFeSupportMenu.cpp).
    void setupSupportMenuBasic();
    /// One case-insensitive whole-word highlighting rule of the kind per word.
    void setKeyWordsToHighlighter(ModEditorHookIf::eHighlightRule_t kind, QStringList words);
    /// One case-sensitive whole-word rule of the kind per name of the table.
    void setKeyWordsToHighlighter(ModEditorHookIf::eHighlightRule_t kind, QHash<QString, int> table);
    /// The one pattern that marks every navigator command with its title.
    static QString naviCmdHighlightPattern();

    /// The memory-map view shown in the bottom dock while a project is open.
    IODevViewerList* ioDevViewer() const { return ioDevViewerList; }
    /// The defines of the run: the processor define, then the #DEFINE names.
    QStringList defines() const { return defineList; }

    // Stages of a run; each reports inside its own message group, which the
    // run opens and closes. True when the stage succeeded.
    bool parseFiles();
    bool syntacticsCheckSet();
    bool syntacticsCheckLabel();
    bool mapOpcodeToMemCheckOrgDirectives();
    bool syntacticsCheckEquNames();
    bool syntacticsCheckEquArguments();
    bool mapOpcodeToMem();
    void setupMemAddrMap();
    bool syntacticsCheckOpcode();
    void setupMetaTags();
    bool setupIODevs();
    void usageCheck();
    void setupTextCompleter();
    void setupSupportMenuDynamics();
    bool mapIODevToFile(eAssembleEvent_t event);
    bool execSysCall(eAssembleEvent_t event);

    // Instruction-memory configuration and address assignment (steps of mapOpcodeToMem).
    bool mapOpcodeToMemSetConfig();
    bool mapOpcodeToMemSetRanges();
    bool mapOpcodeToMemSetAddresses();
    bool mapOpcodeToMemSetAddressesUpwards(int memRange, int start, int* limit);
    bool mapOpcodeToMemSetAddressesDownwards(int memRange, int* low, int end);
    void mapOpcodeToMemSignErrorOutOfMemoryRange(SrcReference* ref, int memRange, int addr);
    bool mapOpcodeToMemCheckForUnmappedOpcode();
    /// A CALL or JUMP on one page to a label on another page; every one is
    /// reported. Reports only once the instruction check has classified the
    /// operands, so it runs at the end of that check as well.
    bool mapOpcodeToMemCheckForInterPageReferencing();
    /// The memory ranges of the last run.
    MemRangeList* memRangeList() const { return memRanges; }
    /// The project data of the last run that got past the back end's first stage.
    MetaTags* runMetaTags() const { return metaTags; }

    // IO devices from the IODEV SET directives and their values.
    bool setupIODev(IODev* dev);
    bool setupIODevAttrSize(IODev* dev);
    bool setupIODevAttrInitValue(IODev* dev);
    bool setupIODevAttrSimAccessMode(IODev* dev);
    bool setupIODevAttrSimEn(IODev* dev);
    bool setupIODevAttrType(IODev* dev);
    bool setupIODevAttrTargetVhdl(IODev* dev);
    bool setupIODevAttrTargetVerilog(IODev* dev);
    bool setupIODevAttrTargetHex(IODev* dev);
    bool setupIODevAttrTargetMem(IODev* dev);
    bool setupIODevSetNumeric(Set* set, int* value);
    bool setupIODevSetBoolean(Set* set, bool* value);
    bool setupIODevSetString(Set* set, QString* value);
    bool setupIODevDefault();
    bool setupIODevChkInstMemMapped();
    void setupIODevViewer();
    bool setupIODevAttrValues(IODev* dev);
    bool setupIODevAttrValue(IODev* dev, Set* set);
    // Device addresses are 64-bit here: an address prefix near the top of the
    // 32-bit range plus the items behind it must not wrap.
    bool setupIODevAttrValueNumeric(IODev* dev, Set* set, QString item, qint64 addr);
    bool setupIODevAttrValueInstMem(IODev* dev, Set* set, QString item, qint64* addr);

    // Output files of a write event, one pass per format.
    bool mapIODevToFileVhdl();
    bool mapIODevToFileVerilog();
    bool mapIODevToFileHex();
    bool mapIODevToFileMem();

    // Parsing of one file and one line.
    bool parseFile(SrcReference* ref, QString path);
    bool parseLine(SrcReference* ref, QString text);
    /// The text by which the editor finds a navigator command of the line:
    /// the line up to the command's quoted or first-word title, else the whole line.
    QString parseLineNaviTagLineRef(QString* line, QString word);

    // Expressions of numbers and EQU names.
    bool isFormula(const QString& text) const;
    bool formula(SrcReference* src, QString& nameSpace, QString& text, unsigned int* result);

    // Argument checks.
    bool syntacticsCheckArgNumeric(SrcReference* src, Arg* arg, ArgExt* argExt);
    bool syntacticsCheckArgReg(SrcReference* src, Arg* arg, ArgExt* argExt);
    bool syntacticsCheckArgBankName(SrcReference* src, Arg* arg, ArgExt* argExt);
    bool syntacticsCheckArgType(SrcReference* src, Arg* arg, ArgExt* argExt, int kind);
    bool syntacticsCheckArgString(SrcReference* src, Arg* arg, ArgExt* argExt, bool keepString);
    void syntacticsSetArgParentheses(Arg* arg, ArgExt* argExt);
    /// Parentheses and a written namespace taken off a value that is no
    /// expression; returns the namespace its name is looked up in, else `nameSpace`.
    QString syntacticsPrepareArgName(Arg* arg, ArgExt* argExt, const QString& nameSpace);
    static bool isValidName(const QString& text);
    static bool isString(const QString& text);
    static QString toString(QString text);

    // Directive checks and the instruction check.
    bool syntacticsCheckEquArgument(Equ* equ);
    bool syntacticsCheckOpcodeArgument(Opcode* opcode, Arg* arg, ArgExt* argExt);
    bool syntacticsCheckOpcodeArgumentRegRef(Opcode* opcode);
    /// The mnemonic kind of an upper-case word; 0 for none.
    static int opcodeType(const QString& word);

private slots:
    void handleActions(AsmFeActions::eAction_t action);
    void showSrcReference(SrcReference* srcRef);

public:
    /// One element of an expression and the element list of one evaluation.
    struct sFormularElement_t;
    struct sFormula_t;

    /// An EQU on the chain being resolved. Its resolution stops where it
    /// names an EQU not resolved yet, which goes on the chain above it, and
    /// later goes on from there: no recursion, however long the chain.
    struct sEquStep_t {
        Equ* equ = nullptr;
        bool started = false;  ///< its value text has been prepared
        Equ* named = nullptr;  ///< the EQU its value names
        std::shared_ptr<sFormula_t> formula; ///< its expression, evaluated up to the operand that waits
    };

private:
    void setupKeywordLists();
    void setHighlighter();
    void applyBackendConfig();
    void clearAll();
    void runAssembly(eAssembleEvent_t event);
    /// Opens the stage's group, runs it while the run is still good, closes the group.
    bool runStage(int group, bool (ModAsmFe::*stage)(), const QString& arg = QString());
    void readTargets(ModPrjHookIf* prj);
    void writeTargets(ModPrjHookIf* prj);

    // Line handlers.
    void parseLineNaviTag(SrcReference* ref);
    bool parseLineDirectiveIf(SrcReference* ref);
    bool parseLineDirectiveElseIf(SrcReference* ref);
    bool parseLineDirectiveElse(SrcReference* ref);
    bool parseLineDirectiveEndIf(SrcReference* ref);
    bool parseLineDirectiveDef(SrcReference* ref);
    bool parseLineDirectiveLabel(SrcReference* ref);
    bool parseLineOpcode(SrcReference* ref, QString& mnemonic);
    bool parseLineDirectiveEqu(SrcReference* ref);
    bool parseLineDirectiveSet(SrcReference* ref);
    bool parseLineDirectiveOrg(SrcReference* ref);
    bool parseLineDirectiveNs(SrcReference* ref);
    bool parseLineDirectiveEndNs(SrcReference* ref);
    bool parseIfNames(SrcReference* ref);
    void splitFromArgAttr(SrcReference* ref, QString* arg, QString* attr);
    void splitFromArgRange(SrcReference* ref, QString* arg, QString* range);

    // Check helpers.
    bool syntacticsCheckName(const QString& name, SrcReference* src, bool isLabel);
    bool checkResolvedArg(SrcReference* src, Arg* arg, ArgExt* argExt, bool keepString);
    /// Resolves the EQU and every EQU it needs, along an explicit chain.
    bool syntacticsResolveEquChain(Equ* equ);
    /// One step of the EQU on top of the chain; false with `equAwaited` set
    /// when it needs that EQU first.
    bool syntacticsResolveEqu(sEquStep_t& step);
    /// Whether an EQU that a value or an expression names can be used: false
    /// when it failed, closes a loop or, with `equAwaited` set, is yet to be resolved.
    bool equUsable(Equ* equ);

    // Expression steps.
    /// formula() on an evaluation that may stop at an operand naming an EQU
    /// not resolved yet (`equAwaited`); called again, it goes on from there.
    bool formulaGoOn(std::shared_ptr<sFormula_t>& f, SrcReference* src, QString& nameSpace, const QString& text,
                     unsigned int* result);
    bool formulaSplit(sFormula_t& f, const QString& text);
    bool formulaParseElement(sFormula_t& f, SrcReference* src, sFormularElement_t* element, QString& nameSpace);
    bool formulaChk(sFormula_t& f, SrcReference* src);
    bool formulaClc(sFormula_t& f, SrcReference* src, unsigned int* result);
    /// Reduces the segment between a "(" and its ")" into the "(".
    bool formulaClcSegment(sFormula_t& f, SrcReference* src, sFormularElement_t* open, sFormularElement_t* close);
    bool formulaClcPasses(sFormula_t& f, SrcReference* src, sFormularElement_t* open, sFormularElement_t* close);
    bool formulaClcExprInv(sFormula_t& f, SrcReference* src, sFormularElement_t* open, sFormularElement_t* close);
    bool formulaClcBinary(sFormula_t& f, SrcReference* src, sFormularElement_t* open, sFormularElement_t* close,
                          int typeA, int typeB);

    ModAsmFePluginIfBackend* backend = nullptr;
    bool running = false;                     ///< a run is in progress
    /// A trigger that came during a run, and how it was asked for.
    struct sPendingRun_t {
        eAssembleEvent_t event;
        QString asked;
    };
    QList<sPendingRun_t> pendingRuns;
    QList<ModAsmFePluginIf*> asmFePluginList;
    AsmFeActions* actions = nullptr;
    QPointer<AsmFeConfigPage> page;
    QStringList instructionKeyWords; ///< the mnemonics of the language
    QSet<QString> instructionKeyWordsUpper; ///< the same upper-cased, for the name checks
    QStringList operandKeyWords;     ///< ENABLE, DISABLE and the conditions
    QStringList charsetKeyWords;     ///< never emptied once built
    QHash<QString, int> regNameList;
    QHash<QString, int> regBankNameList;
    AsmFeFileHndlr* fileHandler = nullptr;
    AsmFeMsgHndlr* msgHandler = nullptr;
    AsmFeParseArg* numParser = nullptr;
    bool assembled = false;
    QTextCodec* defaultCodec = nullptr; ///< not owned: Qt keeps its codecs
    LabelList* labels = nullptr;
    QStringList defineList;
    QString currentNameSpace;
    int ifBlockOpen = 0;       ///< 1 while a #IFDEF block is open
    bool ifBranchTaken = false;
    bool ifSkipping = false;
    std::vector<sEquStep_t> equChain; ///< the EQUs being resolved, outermost first: "in progress"
    QHash<Equ*, int> equOnChain;      ///< the place of each EQU of the chain
    QSet<Equ*> equFailed;             ///< EQUs of the run whose resolution failed
    Equ* equAwaited = nullptr;        ///< the EQU the step on top of the chain needs first
    EquList* equs = nullptr;
    SetList* sets = nullptr;
    OrgList* orgs = nullptr;
    OpcodeList* opcodes = nullptr;
    int pageSize = 0;
    int pageCount = 0;
    bool sharedHigh = false;
    bool instMemMapped = false; ///< a device took instruction memory through VALUE INSTMEM
    qint64 ioDevSizeTotal = 0; ///< words the declared devices of the run asked for, bounded
    MemRangeList* memRanges = nullptr;
    QPointer<AsmFeStatusBar> statusBar; ///< placed in the GUI, which may reparent it
    MetaTags* metaTags = nullptr;
    IODevList* ioDevs = nullptr;
    QPointer<IODevViewerList> ioDevViewerList; ///< placed in the GUI, which may reparent it
};

} // namespace nsModAsmFe

#endif // MODASMFE_H
