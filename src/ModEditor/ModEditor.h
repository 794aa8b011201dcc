#ifndef MODEDITOR_H
#define MODEDITOR_H

#include "Common/EventRuns.h"
#include "ModAction/ModActionIf.h"
#include "ModCfgApp/ModCfgAppIf.h"
#include "ModClipboard/ModClipboardIf.h"
#include "ModConfig/ModConfigIf.h"
#include "ModEditor/EditorActionsEdit.h"
#include "ModEditor/EditorActionsFile.h"
#include "ModEditor/EditorActionsSim.h"
#include "ModEditor/EditorConfig.h"
#include "ModEditor/EditorFindReplace.h"
#include "ModEditor/ModEditorIf.h"
#include "ModFindReplace/ModFindReplaceIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"
#include "ModSources/ModSourcesIf.h"

#include <QMessageBox>
#include <QObject>
#include <QSet>
#include <QStringListModel>

namespace nsModEditor
{

class EditorConfigPage;
class EditorStatusBar;
class EditorSupportMenu;
class EditorSyntaxHighlighterConfig;
class EditorWidget;

/// The editor module: the open pages of source files in the centre area, their
/// file operations and actions, and the editor service for the other modules.
class ModEditor : public QObject,
    public ModEditorHookIf,
    public ModPluginIf,
    public ModCfgAppPluginIf,
    public ModPrjPluginIf,
    public ModMsgPluginIf,
    public ModMsgPluginIfUrlHndlr,
    public ModGuiPluginIf,
    public ModActionPluginIf,
    public ModConfigPluginIfDflt,
    public ModSourcesPluginIf,
    public ModFindReplacePluginIf,
    public ModClipboardPluginIf,
    public ModScriptPluginIf,
    public EditorConfig
{
    Q_OBJECT
    // Script calls that begin work, refused once the program's end is due.
    Q_CLASSINFO("scriptWork", "newFile openFile reloadAllFiles reloadFile")

public:
    explicit ModEditor(QObject* parent);
    ~ModEditor() override;

    // ModPluginIf
    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override;
    void modInitIntermod() override;
    void modRun() override {}
    eExitAnswer_t modExitRequest() override;
    void modExitIntermod() override;
    void modExit() override;

    // ModEditorHookIf
    void registerPlugin(ModEditorPluginIf* plugin) override;
    void unregisterPlugin(ModEditorPluginIf* plugin) override;
    void registerPlugin(ModEditorPluginIfAssembler* plugin) override;
    void unregisterPlugin(ModEditorPluginIfAssembler* plugin) override;
    void registerPlugin(ModEditorPluginIfInterMod* plugin) override;
    void unregisterPlugin(ModEditorPluginIfInterMod* plugin) override;
    void registerPlugin(ModEditorPluginIfSimulator* plugin) override;
    void unregisterPlugin(ModEditorPluginIfSimulator* plugin) override;

    // The script object "editor" sees these.
    Q_INVOKABLE void newFile(QString text) override;
    Q_INVOKABLE void newFile();
    Q_INVOKABLE bool openFile(QString path) override;
    Q_INVOKABLE void reloadAllFiles() override;
    Q_INVOKABLE void reloadFile() override;
    Q_INVOKABLE bool selectFile(QString path) override;
    Q_INVOKABLE void saveAllFiles() override;
    Q_INVOKABLE bool saveFile() override;
    Q_INVOKABLE bool saveFileAs() override;
    Q_INVOKABLE bool saveFileAs(QString path) override;
    Q_INVOKABLE void closeAllFiles() override;
    Q_INVOKABLE void closeOtherFiles() override;
    Q_INVOKABLE void closeFile() override;
    Q_INVOKABLE void printFile() override;
    /// Scripts: sets or clears the simulator breakpoint on line `line` (counted
    /// from 1, as the margin shows it) of the open page of `path`; false when
    /// no page holds that file or the line lies outside it.
    Q_INVOKABLE bool setBreakpoint(QString path, int line, bool on);

    void setCursorToLine(QString path, QString text, int line) override;
    void setCursorToLine(QString path, int line) override;
    void setCursorToLine(QUrl url) override;
    bool cursorLine(QString* path, int* line) override;
    void clearLineHighlited() override;
    void setLineHighlighted(QUrl url) override;
    void setLineHighlighted(QString path, int line) override;
    void clearHighlighter() override;
    void configHighlighterAddRegExp(eHighlightRule_t kind, QRegExp pattern) override;
    void setTabIndent(int width) override;
    void setMemPageAddrMap(EditorMemPageAddrMap* map) override;
    QMap<QString, QList<int>> simBreakpoints() override;
    bool simBreakpointsChanged() override;
    bool simStartPointer(QString* path, int* line) override;
    void simEn(bool running) override;
    void setTextCompletionList(QStringList& words) override;
    EditorSupportMenu* supportMenu() override;

    // ModCfgAppPluginIf
    void rdAppCfg() override;
    void wrAppCfg() override;
    QTextCharFormat rdAppCfgFontFormat(QString context, QTextCharFormat defaultFormat);
    void wrAppCfgFontFormat(QString context, QTextCharFormat format);
    /// A colour setting under "ModEditor/"; missing or unparsable gives the default.
    QColor rdAppCfgColor(QString name, QColor defaultColor);
    void configureEditorWidget(EditorWidget* page);
    void configureEditorWidgets();

    // ModConfigPluginIf: the page "Editor"
    nsModConfig::ModConfigPagePluginIf* configPage(int index) override;
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) override;
    void configPageClose(bool apply) override;
    void configPageUpdate(nsModConfig::ModConfigPagePluginIf* page) override;

    // ModPrjPluginIf
    void prjOpen() override;
    void prjOpened() override {}
    void prjSave() override;
    void prjClose() override;

    // ModMsgPluginIfUrlHndlr
    void handleUrl(QUrl url) override;

    // ModGuiPluginIf
    void removeWidgetRequest(QWidget* widget) override;
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override;

    // ModActionPluginIf
    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    // ModSourcesPluginIf
    void srcFileListChanged() override {}
    void srcFileContentChanged() override {}

    // ModFindReplacePluginIf: searching in the current page
    QString findInit() override { return editorFindReplace.findInit(); }
    void findExit() override { editorFindReplace.findExit(); }
    void findNext(bool changed) override { editorFindReplace.findNext(changed); }
    void findPrev(bool changed) override { editorFindReplace.findPrev(changed); }
    void replace(bool changed) override { editorFindReplace.replace(changed); }
    void replaceAll(bool changed) override { editorFindReplace.replaceAll(changed); }
    const EditorFindReplace& findReplaceHandler() const { return editorFindReplace; }

    // ModClipboardPluginIf
    void clipboardAction(ModClipboardHookIf::eClipboardFeature_t feature) override;

    /// Enabling of the editor's actions for the given page (or none).
    void setActionState(EditorWidget* page);
    /// The open pages in creation order.
    QList<EditorWidget*> editorWidgets() const { return editorWidgetList; }
    EditorWidget* currentEditorWidget() const;
    /// Says on standard error that the text of every page not saved is lost,
    /// when the last chance to save it has passed (a close agreed, the end),
    /// each page once, in page order, named as the question to save it names
    /// it (its file relative to the project folder, "Untitled" without one).
    /// A page closed once the end is due was named when it was closed.
    void reportLostPages();
    EditorActionsFile* actionsFile() const { return editorActionsFile; }
    EditorActionsEdit* actionsEdit() const { return editorActionsEdit; }
    EditorActionsSim* actionsSim() const { return editorActionsSim; }
    EditorStatusBar* statusBar() const { return editorStatusBar; }

    /// A source file as read: its text, whether it is kept one byte per
    /// character, and the digest of its bytes.
    struct sFileText {
        QString text;
        bool latin1 = false;
        QByteArray stamp;
    };
    /// Reads a source file as UTF-8 (a file that is not valid UTF-8 one byte per
    /// character, with a warning); reports why it failed.
    bool readFile(QString path, sFileText* content);
    /// Writes atomically; reports why it failed. `stamp`, when given, receives
    /// the digest of the bytes written.
    bool writeFile(QString path, QString text, bool latin1 = false, QByteArray* stamp = nullptr);
    /// The digest by which a file's bytes are recognised again.
    static QByteArray fileStamp(const QByteArray& data);
    /// The page's file holds other bytes than the page last read or saved
    /// (another program wrote it). A file that is gone or unreadable is no change.
    bool changedOnDisk(EditorWidget* page) const;

private slots:
    void handleActions(nsModEditor::EditorActionsFile::eAction_t action);
    void handleActions(nsModEditor::EditorActionsEdit::eAction_t action);
    void handleActions(nsModEditor::EditorActionsSim::eAction_t action);
    void insertText(QString text);
    void setActionStateEditorWidget(nsModEditor::EditorWidget* page);
    void setModifiedState(nsModEditor::EditorWidget* page);
    void clearSimBreakpoints();
    void setSimBreakpointsChanged();
    void clearAllSimStartPointer();
    void clearAllBookmarks();

private:
    ModGuiHookIf* gui() const { return ModGuiPluginIf::hook; }
    ModPrjHookIf* prj() const { return ModPrjPluginIf::hook; }
    ModSourcesHookIf* sources() const { return ModSourcesPluginIf::hook; }
    ModMsgHookIf* msg() const { return ModMsgPluginIf::hook; }
    ModClipboardHookIf* clipboard() const { return ModClipboardPluginIf::hook; }
    ModFindReplaceHookIf* findReplace() const { return ModFindReplacePluginIf::hook; }
    ModCfgAppHookIf* cfgApp() const { return ModCfgAppPluginIf::hook; }
    ModScriptHookIf* script() const { return ModScriptPluginIf::hook; }
    bool prjIsOpen() const;
    /// A name given to a script call, as the project service takes it:
    /// relative to the project folder; false for one that names no file.
    bool scriptPath(QString* path);
    QString relPath(const QString& path) const;
    /// A page as messages name it: its file path, "Untitled" without one.
    static QString pageName(const EditorWidget* page);
    void showError(const QString& text);
    void showWarning(const QString& text);
    /// While one lives, the editor's file messages wait; they are shown when it
    /// ends. A save starts an assembly run that empties the message view, so
    /// the reasons a save failed are shown after that run.
    class HeldMessages
    {
    public:
        explicit HeldMessages(ModEditor* module);
        ~HeldMessages();
        HeldMessages(const HeldMessages&) = delete;
        HeldMessages& operator=(const HeldMessages&) = delete;

    private:
        ModEditor* editor;
        bool outer;
    };

    EditorWidget* newEditorWidget(QString path);
    EditorWidget* openFileWidget(QString path);
    void openFile();
    /// Once the program's end is due a dialog opens no more: nobody may be
    /// there to answer it, and waiting for an answer would hold the end up.
    /// True then, after saying that `call` (a script's call or a menu entry,
    /// as it names itself) was not done. `call` empty: the dialog comes with
    /// a question to save a page that was answered (the close's offer of its
    /// pages, a page's close), and opens, as someone is there.
    bool dialogRefused(const QString& call) const;
    // The saves and the print of the current page, for a script's call or a
    // menu entry named `call`.
    bool saveCurrent(const QString& call);
    bool saveCurrentAs(const QString& call);
    void saveAll(const QString& call);
    void printFile(EditorWidget* page, const QString& call);
    /// `call`: who asked for the save, as for dialogRefused(); a page without
    /// a file is saved through the file dialog.
    bool saveFile(EditorWidget* page, const QString& call);
    bool saveFileAs(EditorWidget* page, const QString& call);
    /// Saves the page under `path`; on failure it keeps its former path.
    bool saveFileTo(EditorWidget* page, const QString& path, const QString& call);
    /// Puts a file's text into the page: no undo history, not modified.
    void setPageText(EditorWidget* page, const sFileText& content);
    /// The question about a change another program made to the file at `path`:
    /// what happened, what the user may do, the buttons with their captions
    /// and the one that changes nothing. Returns the button chosen.
    int askOutsideChange(const QString& path, const QString& what, const QString& question,
                         const QList<QPair<QMessageBox::StandardButton, QString>>& buttons,
                         QMessageBox::StandardButton safe);
    /// Save of a page whose file changed outside: true to overwrite; on reload
    /// the page takes the file's text; cancel keeps both.
    bool resolveOutsideChange(EditorWidget* page);
    /// The page's file, read or saved before, is gone (deleted or moved by another program).
    bool goneFromDisk(EditorWidget* page) const;
    /// A page whose file is gone, at Save all: true when the user has it written
    /// again; otherwise the page is kept (as modified) or closed.
    bool resolveFileGone(EditorWidget* page);
    /// `route`: how the user asked for it (the script's call, a menu entry),
    /// named in a refusal once the program's end is due.
    void reloadEditorWidget(EditorWidget* page, const QString& route);
    void reloadAll(const QString& route);
    /// Closes a page, offering to save it first; a page whose save failed
    /// stays. Once the program's end is due nothing is offered: the page goes
    /// and is named as lost.
    bool closeEditorWidget(EditorWidget* page);
    /// Closes a page without offering to save it, when a call on the stack
    /// no longer stands on it.
    void dropEditorWidget(EditorWidget* page);
    /// The wait of an operation that takes `page` away (nsEventRuns::Operation):
    /// made again later, `operation` acts on the page if it is still open.
    /// `onceEnding` and `route` as for nsEventRuns::Operation: a close is made
    /// also once the end is due, a reload is refused under `route`.
    nsEventRuns::Operation takingPage(EditorWidget* page, nsEventRuns::eOnceEnding_t onceEnding,
                                      const QString& route,
                                      const std::function<void(EditorWidget*)>& operation);
    void removeEditorWidget(EditorWidget* page);
    /// Names a page as lost on standard error, unless it was named already.
    void reportLost(EditorWidget* page);
    bool askForSave(QString path);
    bool askForReload(QString path);
    /// `unattended`: the answer taken where no window can ask (DialogProvider).
    bool askModified(const QString& text, QMessageBox::StandardButton unattended);

    QList<ModEditorPluginIf*> editorPluginList;
    ModEditorPluginIfAssembler* assemblerPlugin = nullptr;
    ModEditorPluginIfSimulator* simulatorPlugin = nullptr;
    EditorActionsFile* editorActionsFile = nullptr;
    EditorActionsEdit* editorActionsEdit = nullptr;
    EditorActionsSim* editorActionsSim = nullptr;
    EditorSyntaxHighlighterConfig* syntaxHighlighterConfig = nullptr;
    EditorStatusBar* editorStatusBar = nullptr;
    QStringListModel textCompletionModel;
    EditorSupportMenu* editorSupportMenu = nullptr;
    QList<EditorWidget*> editorWidgetList;
    QString saveDir;
    bool simBreakpointsChangedFlag = false;
    bool simEnFlag = false;
    EditorMemPageAddrMap* addrMap = nullptr;
    EditorConfigPage* configPageWidget = nullptr;
    bool holdMessages = false;
    QList<QPair<bool, QString>> heldMessages; ///< error (true) or warning, and its text
    bool exitRefused = false;   ///< the last exit request was refused for a failed save
    bool exitConfirmed = false; ///< every module agreed to exit; pages were offered for saving
    QSet<const EditorWidget*> namedLost; ///< pages named as lost, not saved since
    EditorFindReplace editorFindReplace{this};
};

} // namespace nsModEditor

#endif // MODEDITOR_H
