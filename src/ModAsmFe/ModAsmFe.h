#ifndef MODASMFE_H
#define MODASMFE_H

#include "ModAction/ModActionIf.h"
#include "ModAsmFe/AsmFeActions.h"
#include "ModAsmFe/AsmFeConfig.h"
#include "ModAsmFe/AsmFeLineHndlr.h"
#include "ModAsmFe/ModAsmFeIf.h"
#include "ModConfig/ModConfigIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModSources/ModSourcesIf.h"
#include "ModSrcNavi/ModSrcNaviIf.h"
#include "ModSyscall/ModSyscallIf.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QTextCodec;

namespace nsModAsmFe
{

class AsmFeConfigPage;
class AsmFeStatusBar;
class MemRangeList;
class MetaTags;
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
    public AsmFeConfig,
    public AsmFeLineHndlr
{
    Q_OBJECT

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
    bool modExitRequest() override { return true; }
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

    /// One assembly run for the event.
    void assemble(eAssembleEvent_t event);

    /// The fixed part of the editor's "Insert..." menu: directives, instructions,
    /// navigator commands and attributes (ModAsmFeSupportMenu.cpp).
    void setupSupportMenuBasic();
    /// One case-insensitive whole-word highlighting rule of the kind per word.
    void setKeyWordsToHighlighter(ModEditorHookIf::eHighlightRule_t kind, QStringList words);

private slots:
    void handleActions(AsmFeActions::eAction_t action);
    void showSrcReference(SrcReference* srcRef);

private:
    void setupKeywordLists();
    void setHighlighter();
    void applyBackendConfig();
    void clearAll();
    bool parseFiles();
    void readTargets(ModPrjHookIf* prj);
    void writeTargets(ModPrjHookIf* prj);

    ModAsmFePluginIfBackend* backend = nullptr;
    QList<ModAsmFePluginIf*> asmFePluginList;
    AsmFeActions* actions = nullptr;
    QPointer<AsmFeConfigPage> page;
    QStringList instructionKeyWords; ///< the mnemonics of the language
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
    EquList* equs = nullptr;
    SetList* sets = nullptr;
    OrgList* orgs = nullptr;
    OpcodeList* opcodes = nullptr;
    int pageSize = 0;
    int pageCount = 0;
    bool sharedHigh = false;
    MemRangeList* memRanges = nullptr;
    QPointer<AsmFeStatusBar> statusBar; ///< placed in the GUI, which may reparent it
    MetaTags* metaTags = nullptr;
    IODevList* ioDevs = nullptr;
};

} // namespace nsModAsmFe

#endif // MODASMFE_H
