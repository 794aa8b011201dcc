/*
 * Keeps the list of open editor pages and carries out what menus, scripts, the window and the
 * project ask of them: opening, saving, reloading, closing and printing. newEditorWidget puts a
 * page into editorWidgetList and removeEditorWidget takes it out and deletes it; being in that
 * list is what makes a page count as open. Text comes in through readFile and goes out through
 * writeFile, and a hash of the file's bytes stays with the page, so a save can notice a change
 * from outside. Closes and reloads first ask nsEventRuns whether they must wait. modInit has to
 * run before a page is made, and modExit comes last.
 */
#include "ModEditor/ModEditor.h"

#include "Common/Console.h"
#include "Common/DialogProvider.h"
#include "Common/EventRuns.h"
#include "Common/PluginRegistry.h"
#include "Common/SafeFile.h"
#include "Common/SourceText.h"
#include "ModEditor/EditorConfigPage.h"
#include "ModEditor/EditorStatusBar.h"
#include "ModEditor/EditorSupportMenu.h"
#include "ModEditor/EditorSyntaxHighlighterConfig.h"
#include "ModEditor/EditorWidget.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>

namespace nsModEditor
{

namespace
{
const QString modifiedIcon = QStringLiteral(":/ModEditor/img/extras/fileSaveSmall.png");
// The first pattern names the same suffix that saveFileAs adds to a file name without one.
const QString fileFilter = QStringLiteral("Assembler files(*.psm);;Any files(*)");
} // namespace

ModEditor::ModEditor(QObject* parent)
    : QObject(parent)
{
}

ModEditor::~ModEditor()
{
    delete configPageWidget;
    // prjClose also deletes addrMap and sets it to nullptr, so after a closed project this delete
    // does nothing.
    delete addrMap;
    addrMap = nullptr;
}

// ================================================================ life cycle

void ModEditor::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    // The casts are tried in this order and the first that fits ends the search: a member with two
    // of these interfaces is registered for the earlier one only. A member with none of them is
    // passed over.
    for (ModPluginIf* member : modList) {
        if (!member)
            continue;
        if (ModEditorPluginIf* plugin = dynamic_cast<ModEditorPluginIf*>(member))
            registerPlugin(plugin);
        else if (ModEditorPluginIfInterMod* interMod = dynamic_cast<ModEditorPluginIfInterMod*>(member))
            registerPlugin(interMod);
        else if (ModEditorPluginIfSimulator* simulator = dynamic_cast<ModEditorPluginIfSimulator*>(member))
            registerPlugin(simulator);
    }
}

// Makes the parts all pages share, with every action disabled; setActionState enables them once a
// project is open. newEditorWidget hands the highlighter configuration and the support menu to
// each page, so both must exist before the first page does.
void ModEditor::modInit()
{
    editorStatusBar = new EditorStatusBar();
    syntaxHighlighterConfig = new EditorSyntaxHighlighterConfig();
    editorSupportMenu = new EditorSupportMenu(this);
    connect(editorSupportMenu, &EditorSupportMenu::insertText, this, &ModEditor::insertText);

    editorActionsFile = new EditorActionsFile();
    editorActionsFile->setEnabled(false);
    // handleActions has one overload for each kind of action, so the connection must name the one
    // it means.
    connect(editorActionsFile, &EditorActionsFile::triggered, this,
            QOverload<EditorActionsFile::eAction_t>::of(&ModEditor::handleActions));
    editorActionsEdit = new EditorActionsEdit();
    editorActionsEdit->setEnabled(false);
    connect(editorActionsEdit, &EditorActionsEdit::triggered, this,
            QOverload<EditorActionsEdit::eAction_t>::of(&ModEditor::handleActions));
    editorActionsSim = new EditorActionsSim();
    editorActionsSim->setEnabled(false);
    connect(editorActionsSim, &EditorActionsSim::triggered, this,
            QOverload<EditorActionsSim::eAction_t>::of(&ModEditor::handleActions));
    editorSupportMenu->setEnabled(false);
}

// Each service is used only when its hook is there, so a program without script, message or window
// module passes through here too.
void ModEditor::modInitIntermod()
{
    if (script())
        script()->registerObject(this, QStringLiteral("editor"));
    if (msg())
        msg()->registerPluginUrlHndlr(ModMsgHookIf::eUrlHndlrSource, this);
    if (editorStatusBar && gui())
        gui()->addWidget(this, ModGuiHookIf::eLocationStatusBar1, editorStatusBar, QString());
}

// Offers each modified page for saving and goes on after a failed save, so one bad file does not
// keep the others from being offered. A page the user does not want saved is no failure. The
// answer depends on exitRefused, which outlives the call.
ModPluginIf::eExitAnswer_t ModEditor::modExitRequest()
{
    // Nothing typed is lost: modified pages are offered for saving here, where
    // the exit can still be refused once when a save fails.
    exitConfirmed = false;
    QString failedPath;
    bool failed = false;
    const QList<EditorWidget*> pages = editorWidgetList;
    for (EditorWidget* page : pages) {
        if (!page->isModified())
            continue;
        if (gui())
            gui()->setCurrentWidget(page);
        if (!askForSave(page->filePath()))
            continue;
        if (!saveFile(page, QString())) {
            // Only the first failed page is named in the message, however many fail.
            if (!failed)
                failedPath = pageName(page);
            failed = true;
        }
    }
    // With a file that can not be written, the first request finds exitRefused false, sets it and
    // refuses. If the save fails again at the second request, the flag is already set: the exit is
    // agreed and the flag cleared, so a program that stays open after all would refuse once again.
    if (failed && !exitRefused) {
        exitRefused = true;
        showError(tr("The program stays open because a file could not be saved: ") + failedPath);
        return eExitAnswer_t::eRefused;
    }
    exitRefused = false;
    return eExitAnswer_t::eAgreed;
}

void ModEditor::reportLostPages()
{
    for (EditorWidget* page : qAsConst(editorWidgetList))
        if (page->isModified())
            reportLost(page);
}

// Writes the warning once for a page: namedLost remembers which pages were named. saveFile takes a
// page out again, since changes typed after a save can be lost anew, and so does
// removeEditorWidget.
void ModEditor::reportLost(EditorWidget* page)
{
    if (namedLost.contains(page))
        return;
    namedLost.insert(page);
    // Named as the question to save it names it; also with a window, as the
    // message view goes with the program.
    const QString name = page->filePath().isEmpty() ? tr("Untitled") : relPath(page->filePath());
    nsConsole::writeError(tr("warning: The program ends without saving \"%1\"; its changes are lost.").arg(name));
}

QString ModEditor::pageName(const EditorWidget* page)
{
    return page->filePath().isEmpty() ? tr("Untitled") : page->filePath();
}

void ModEditor::modExitIntermod()
{
    // From here on prjClose removes the pages without asking; modExitRequest sets the flag back
    // when an exit is asked for.
    exitConfirmed = true;
    // The status bar must leave the window before modExit deletes it.
    if (editorStatusBar && gui())
        gui()->removeWidget(editorStatusBar);
    if (msg())
        msg()->unregisterPluginUrlHndlr(ModMsgHookIf::eUrlHndlrSource, this);
}

void ModEditor::modExit()
{
    // Pages still open belong to the window; they must not reach what is deleted here.
    for (EditorWidget* page : editorWidgetList) {
        page->setSyntaxHighlighterConfig(nullptr);
        page->setSupportMenu(nullptr);
        page->setTextCompletionList(nullptr);
    }
    // Each pointer is set to nullptr after its delete, because setActionState,
    // setActionStateEditorWidget, menuActions and toolBarActions test these pointers before they
    // use them and may still be called.
    delete syntaxHighlighterConfig;
    syntaxHighlighterConfig = nullptr;
    delete editorSupportMenu;
    editorSupportMenu = nullptr;
    delete editorActionsFile;
    editorActionsFile = nullptr;
    delete editorActionsEdit;
    editorActionsEdit = nullptr;
    delete editorActionsSim;
    editorActionsSim = nullptr;
    delete editorStatusBar;
    editorStatusBar = nullptr;
}

// ============================================================ registration

void ModEditor::registerPlugin(ModEditorPluginIf* plugin)
{
    nsPluginRegistry::add(editorPluginList, plugin, static_cast<ModEditorHookIf*>(this));
}

// The plugin is released only when remove reports that it was taken from the list, so a second
// call for the same plugin does not release it twice.
void ModEditor::unregisterPlugin(ModEditorPluginIf* plugin)
{
    if (nsPluginRegistry::remove(editorPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

// One assembler plugin is remembered: a second one registered takes the place of the first in
// assemblerPlugin, though both are attached. The simulator plugin is handled the same way.
void ModEditor::registerPlugin(ModEditorPluginIfAssembler* plugin)
{
    if (plugin)
        assemblerPlugin = plugin;
    nsPluginRegistry::attach(plugin, static_cast<ModEditorHookIf*>(this));
}

void ModEditor::unregisterPlugin(ModEditorPluginIfAssembler* plugin)
{
    if (plugin)
        assemblerPlugin = nullptr;
    nsPluginRegistry::release(plugin);
}

void ModEditor::registerPlugin(ModEditorPluginIfInterMod* plugin)
{
    nsPluginRegistry::attach(plugin, static_cast<ModEditorHookIf*>(this));
}

void ModEditor::unregisterPlugin(ModEditorPluginIfInterMod* plugin)
{
    nsPluginRegistry::release(plugin);
}

void ModEditor::registerPlugin(ModEditorPluginIfSimulator* plugin)
{
    if (plugin)
        simulatorPlugin = plugin;
    nsPluginRegistry::attach(plugin, static_cast<ModEditorHookIf*>(this));
}

void ModEditor::unregisterPlugin(ModEditorPluginIfSimulator* plugin)
{
    if (plugin)
        simulatorPlugin = nullptr;
    nsPluginRegistry::release(plugin);
}

// ================================================================= helpers

bool ModEditor::prjIsOpen() const
{
    return prj() && prj()->isValid();
}

// Without a project module there is nothing to be relative to, and the path comes back unchanged.
QString ModEditor::relPath(const QString& path) const
{
    return prj() ? prj()->convToRelPath(path) : path;
}

// Shows an error, or puts it off while a HeldMessages object lives. The first value of the held
// pair tells the kinds apart: true for an error here, false for a warning in showWarning. Without
// a message module the text is dropped.
void ModEditor::showError(const QString& text)
{
    if (holdMessages)
        heldMessages.append(qMakePair(true, text));
    else if (msg())
        msg()->showErrorMessage(text, QUrl(), nsModMsg::MsgUrl());
}

void ModEditor::showWarning(const QString& text)
{
    if (holdMessages)
        heldMessages.append(qMakePair(false, text));
    else if (msg())
        msg()->showWarningMessage(text, QUrl(), nsModMsg::MsgUrl());
}

// Holds back errors and warnings for as long as the object lives. It remembers whether they were
// held already, so such objects can be nested: the outer one stores false, an inner one true, and
// only the end of the outer one shows what both gathered.
ModEditor::HeldMessages::HeldMessages(ModEditor* module)
    : editor(module)
    , outer(module->holdMessages)
{
    editor->holdMessages = true;
}

ModEditor::HeldMessages::~HeldMessages()
{
    // The flag must be set back before the messages are passed on, or showError and showWarning
    // would put them into heldMessages again.
    editor->holdMessages = outer;
    if (outer)
        return;
    // Copied and emptied before the first message is shown, so a HeldMessages object made while
    // showing them starts with an empty list and can not show the same messages again.
    const QList<QPair<bool, QString>> messages = editor->heldMessages;
    editor->heldMessages.clear();
    for (const QPair<bool, QString>& m : messages) {
        if (m.first)
            editor->showError(m.second);
        else
            editor->showWarning(m.second);
    }
}

// The centre of the window may also hold widgets of other modules. For those the cast gives
// nullptr or the list does not contain them, so callers get either an open page of this editor or
// nullptr.
EditorWidget* ModEditor::currentEditorWidget() const
{
    if (!gui())
        return nullptr;
    EditorWidget* page = qobject_cast<EditorWidget*>(gui()->currentWidget(ModGuiHookIf::eLocationCenter));
    return editorWidgetList.contains(page) ? page : nullptr;
}

// ============================================================== file access

QByteArray ModEditor::fileStamp(const QByteArray& data)
{
    // Even an empty file gives a hash of 32 bytes. An empty stamp can therefore mean that a page
    // has none, which changedOnDisk and goneFromDisk rely on.
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

// Compares contents, not times: a file written again with the same bytes counts as unchanged.
// Where nothing can be compared (no path, no stamp, a file that can not be opened or read) the
// answer is false. A deleted file is thus no change here; goneFromDisk looks for that.
bool ModEditor::changedOnDisk(EditorWidget* page) const
{
    if (!page || page->filePath().isEmpty() || page->fileStamp().isEmpty())
        return false;
    QFile file(page->filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    return fileStamp(data) != page->fileStamp();
}

// Reads a file into content, which is filled only when everything worked, so a caller's page keeps
// its text after a failure. Each failure is reported here, and callers need not report it again.
bool ModEditor::readFile(QString path, sFileText* content)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        showError(tr("File does not exist: ") + path);
        return false;
    }
    if (!info.isReadable()) {
        showError(tr("No read access for file: ") + path);
        return false;
    }
    // Only a warning, as the file can still be read and shown. A later save is where the
    // protection counts: writeFile refuses such a file.
    if (!info.isWritable())
        showWarning(tr("File is not writable: ") + path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showError(tr("Can not open file: ") + path);
        return false;
    }
    QByteArray data = file.readAll();
    // readAll gives back what it got before an error, so the error must be tested, or half a file
    // would pass for the whole. It is tested before close, because closing can clear it.
    const bool readFailed = file.error() != QFileDevice::NoError;
    file.close();
    if (readFailed) {
        showError(tr("Can not open file: ") + path);
        return false;
    }
    // The stamp is taken from the bytes as they lie on the disk, before the line ends are joined.
    // changedOnDisk hashes the raw file too; a stamp of the joined text would differ wherever
    // joining changed something, and the file would seem changed from outside.
    const QByteArray stamp = fileStamp(data);
    data = nsSourceText::joinLineEnds(data);

    bool bytes = false;
    const QString decoded = nsSourceText::decode(data, &bytes);
    // Kept one byte per character, so a later save gives back the same bytes.
    if (bytes)
        showWarning(tr("File is not valid UTF-8: ") + path);
    if (content) {
        content->text = decoded;
        content->latin1 = bytes;
        content->stamp = stamp;
    }
    return true;
}

// The way back of readFile: characters to bytes, line ends to their stored form, then the file.
// latin1 must be the value readFile gave for this text, or characters above 0x7F would be stored
// as other bytes than those read.
bool ModEditor::writeFile(QString path, QString text, bool latin1, QByteArray* stamp)
{
    QByteArray data;
    if (latin1) {
        for (const QChar ch : text) {
            // toLatin1 would put a substitute for a character it can not hold. So U+00E9, which is
            // 233, passes, while the euro sign U+20AC is above 0xFF and stops the save before
            // anything is written.
            if (ch.unicode() > 0xFF) {
                showError(tr("Text can not be stored one byte per character in file: ") + path);
                return false;
            }
        }
        data = text.toLatin1();
    } else {
        data = nsSourceText::encodeUtf8(text);
    }
    data = nsSourceText::storeLineEnds(data);
    // An atomic save would replace a write-protected file; respect the protection.
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable()) {
        showError(tr("Can not open file: ") + path);
        return false;
    }
    // Atomic where the folder allows it; a folder that refuses the temporary
    // file still lets the user save a file he may write.
    switch (nsSafeFile::replaceFile(path, data, QIODevice::NotOpen, true)) {
    case nsSafeFile::eResultOk:
        // Hashed from the bytes handed over for writing, after storeLineEnds, so the next
        // changedOnDisk finds the same value as long as nobody else writes the file.
        if (stamp)
            *stamp = fileStamp(data);
        return true;
    case nsSafeFile::eResultOpenFailed: showError(tr("Can not open file: ") + path); return false;
    case nsSafeFile::eResultWriteFailed: break;
    }
    showError(tr("Can not write data to file: ") + path);
    return false;
}

// ================================================================== pages

EditorWidget* ModEditor::newEditorWidget(QString path)
{
    EditorWidget* page = new EditorWidget();
    connect(page, &EditorWidget::actionChanged, this, &ModEditor::setActionStateEditorWidget);
    connect(page, &EditorWidget::modifiedChanged, this, &ModEditor::setModifiedState);
    connect(page, &EditorWidget::simBreakpointChanged, this, &ModEditor::setSimBreakpointsChanged);
    connect(page, &EditorWidget::clearAllBreakpoints, this, &ModEditor::clearSimBreakpoints);
    connect(page, &EditorWidget::clearAllSimStartPointer, this, &ModEditor::clearAllSimStartPointer);
    connect(page, &EditorWidget::clearAllBookmarks, this, &ModEditor::clearAllBookmarks);
    // The page is listed before the other modules get to know it, since currentEditorWidget and
    // setActionState accept listed pages only.
    editorWidgetList.append(page);
    page->setSyntaxHighlighterConfig(syntaxHighlighterConfig);
    page->setSupportMenu(editorSupportMenu);
    page->setTextCompletionList(&textCompletionModel);
    configureEditorWidget(page);
    if (clipboard())
        clipboard()->registerPluginWidget(this, page);
    if (findReplace())
        findReplace()->registerPluginWidget(this, page, 3);
    // Only the path is set here; the text, its encoding and its stamp come from openFileWidget
    // through setPageText.
    if (!path.isEmpty())
        page->setFilePath(path);
    if (gui())
        gui()->addWidget(this, ModGuiHookIf::eLocationCenter, page, path.isEmpty() ? tr("Untitled") : relPath(path));
    return page;
}

// Gives the page of a file, making one only when none shows it yet, so a file has one page. Paths
// are compared as text: a page is found only under the spelling it was opened with.
EditorWidget* ModEditor::openFileWidget(QString path)
{
    // An empty path names no file, not the "Untitled" pages.
    if (path.isEmpty()) {
        showError(tr("File does not exist: ") + path);
        return nullptr;
    }
    for (EditorWidget* page : editorWidgetList) {
        if (page->filePath() == path) {
            if (gui())
                gui()->setCurrentWidget(page);
            return page;
        }
    }
    // Read before the page is made, so a file that can not be read leaves no empty page behind.
    sFileText content;
    if (!readFile(path, &content))
        return nullptr;
    EditorWidget* page = newEditorWidget(path);
    setPageText(page, content);
    if (sources())
        sources()->chkProjectMembership(path);
    return page;
}

// Takes a page out of everything that knows it and deletes it, asking nothing. Questions about
// unsaved text belong to closeEditorWidget.
void ModEditor::removeEditorWidget(EditorWidget* page)
{
    // The lookup compares addresses without touching the page, so a second call for a page already
    // gone does nothing.
    if (!editorWidgetList.contains(page))
        return;
    editorWidgetList.removeOne(page);
    // A new page may get the address of a deleted one. Left in the set, that address would keep
    // the new page's loss from being named.
    namedLost.remove(page);
    if (gui())
        gui()->removeWidget(page);
    if (clipboard())
        clipboard()->unregisterPluginWidget(page);
    if (findReplace())
        findReplace()->unregisterPluginWidget(page);
    // Deleted at once, not later from the event loop, so no function of the page may still be
    // running. This is why closes go through takingPage first.
    delete page;
}

// Describes an operation that takes a page, or its text, away, so that it can be put off. The type
// of the callable is part of it: each lambda has a type of its own, so those of dropEditorWidget,
// closeEditorWidget and reloadEditorWidget differ even for the same page. They are captured by
// value, as they may run after the caller has returned.
nsEventRuns::Operation ModEditor::takingPage(EditorWidget* page, nsEventRuns::eOnceEnding_t onceEnding,
                                             const QString& route,
                                             const std::function<void(EditorWidget*)>& operation)
{
    // Made later, it acts only on a page still open. A close and a reload
    // of the same page are told apart by the caller's callable.
    return nsEventRuns::Operation(nsEventRuns::pageTakeAway, onceEnding, page, route, operation.target_type(),
                                  [this, page, operation] {
                                      if (editorWidgetList.contains(page))
                                          operation(page);
                                  });
}

void ModEditor::dropEditorWidget(EditorWidget* page)
{
    // Closed without a question (its text is lost, as the user chose), but
    // waiting as every close does.
    const nsEventRuns::Operation taking = takingPage(page, nsEventRuns::eMade, QString(),
                                                     [this](EditorWidget* open) { dropEditorWidget(open); });
    // When putOff gives true, nothing more may be done here: the lambda calls this function again
    // later. The same holds for the close and the reload.
    if (!taking.putOff())
        removeEditorWidget(page);
}

// Gives false only when the user wanted the text saved and the save did not succeed. True does not
// mean that the page is gone already, since a close that was put off gives true as well. The page
// must not be null.
bool ModEditor::closeEditorWidget(EditorWidget* page)
{
    // A call on the stack may stand on the page (its save, its reload, a
    // simulator showing its line, settings applied to it): the close waits
    // until that has returned, whoever asks for it.
    const nsEventRuns::Operation taking = takingPage(page, nsEventRuns::eMade, QString(),
                                                     [this](EditorWidget* open) { closeEditorWidget(open); });
    if (taking.putOff())
        return true;
    if (page->isModified()) {
        // Once the program's end is due nothing is offered for saving any
        // more, as the end itself offers nothing: the page goes without a
        // question, and its text is named as lost.
        if (nsEventRuns::endDue()) {
            reportLost(page);
        } else {
            // The question's loop runs events: the page may go meanwhile.
            const QPointer<EditorWidget> asked(page);
            const bool save = askForSave(page->filePath());
            // QPointer turns null when the page is deleted. It was then closed while the question
            // stood open, and touching it or removing it again must be avoided.
            if (!asked)
                return true;
            if (save && !saveFile(page, QString()))
                return false; // the save failed or was cancelled: keep what was typed
        }
    }
    removeEditorWidget(page);
    return true;
}

// ============================================================== questions

bool ModEditor::askModified(const QString& text, QMessageBox::StandardButton unattended)
{
    // The default button and the unattended answer are separate: Enter chooses No, while the
    // caller decides what happens where nobody can answer. Only Yes gives true; each other way out
    // of the box counts as No.
    QMessageBox box(QMessageBox::Warning, tr("File was modified"), text, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::RichText);
    DialogProvider::setUnattendedAnswer(&box, unattended);
    return DialogProvider::instance()->execMessageBox(&box) == QMessageBox::Yes;
}

bool ModEditor::askForSave(QString path)
{
    QString text = QStringLiteral("<p>") + tr("The file was changed.") + QStringLiteral("</p>");
    // The path is escaped because askModified shows rich text: in a name such as a<b>.psm the
    // middle would be read as a tag. A page without a path is asked about without a name.
    if (!path.isEmpty())
        text += QStringLiteral("<p><b>") + relPath(path).toHtmlEscaped() + QStringLiteral("</b><p>");
    text += QStringLiteral("<p>") + tr("Do you want to save the file before closing?") + QStringLiteral("</p>");
    // No would drop the page's text: where nobody can answer, it is saved
    // (a page without a file gets the file dialog, and stays when that is cancelled).
    return askModified(text, QMessageBox::Yes);
}

// Asks before typed changes are thrown away. Where nobody can answer, the answer is No, so the
// page keeps its text; in askForSave the answer that keeps the text is Yes.
bool ModEditor::askForReload(QString path)
{
    QString text = QStringLiteral("<p>") + tr("The file was changed:") + QStringLiteral("</p>");
    if (!path.isEmpty())
        text += QStringLiteral("<p><b>") + relPath(path).toHtmlEscaped() + QStringLiteral("</b><p>");
    text += QStringLiteral("<p>") + tr("If you continue to reload all changes will be lost.") + QStringLiteral("</p>")
        + QStringLiteral("<p>") + tr("Do you want to continue?") + QStringLiteral("</p>");
    return askModified(text, QMessageBox::No);
}

// Asks what to do about a file that changed or went away, and gives back the code of the button
// pressed. The value of safe must be among buttons, as it becomes the answer for both Enter and
// Escape. The path is escaped here; what and question go in as they are and may hold markup.
int ModEditor::askOutsideChange(const QString& path, const QString& what, const QString& question,
                                const QList<QPair<QMessageBox::StandardButton, QString>>& buttons,
                                QMessageBox::StandardButton safe)
{
    const QString text = QStringLiteral("<p>") + what + QStringLiteral("</p>") + QStringLiteral("<p><b>")
        + relPath(path).toHtmlEscaped() + QStringLiteral("</b></p>") + QStringLiteral("<p>") + question
        + QStringLiteral("</p>");
    // Starts without buttons; each pair then adds a standard button under a label of its own. The
    // answer is told by the button's code, so QMessageBox::Reset can read Reload and be translated
    // freely.
    QMessageBox box(QMessageBox::Warning, tr("File changed on disk"), text, QMessageBox::NoButton);
    for (const auto& button : buttons)
        box.addButton(button.first)->setText(button.second);
    box.setDefaultButton(safe);
    box.setEscapeButton(safe);
    box.setTextFormat(Qt::RichText);
    return DialogProvider::instance()->execMessageBox(&box);
}

// Gives true only when the save is to go on and overwrite the file. Cancel changes nothing.
bool ModEditor::resolveOutsideChange(EditorWidget* page)
{
    const QString path = page->filePath();
    const int answer = askOutsideChange(
        path, tr("The file was changed outside the editor:"),
        tr("Overwrite it with the text of the page, reload the page from the file (the changes of the page are "
           "lost) or cancel the save?"),
        {{QMessageBox::Save, tr("Overwrite")}, {QMessageBox::Reset, tr("Reload")}, {QMessageBox::Cancel, tr("Cancel")}},
        QMessageBox::Cancel);
    if (answer == QMessageBox::Save)
        return true;
    // After a reload the page shows the file, so there is nothing left to save and the answer is
    // false. When the read fails, the page keeps its text.
    if (answer == QMessageBox::Reset) {
        sFileText content;
        if (readFile(path, &content))
            setPageText(page, content);
    }
    return false;
}

// Only a page with a stamp can have lost its file: a page with no file yet, or one just given
// another path by saveFileTo, has none and is left out.
bool ModEditor::goneFromDisk(EditorWidget* page) const
{
    return page && !page->filePath().isEmpty() && !page->fileStamp().isEmpty() && !QFileInfo::exists(page->filePath());
}

// Gives true when the text is to be written again. After false the caller must not touch the page
// any more, since the user may have closed it.
bool ModEditor::resolveFileGone(EditorWidget* page)
{
    if (gui())
        gui()->setCurrentWidget(page);
    const int answer = askOutsideChange(
        page->filePath(), tr("The file was deleted or moved outside the editor:"),
        tr("Write the text of the page to the file again, keep the page (its text is then in no file until it is "
           "saved) or close it (its text is lost)?"),
        {{QMessageBox::Save, tr("Write again")}, {QMessageBox::Ignore, tr("Keep")}, {QMessageBox::Close, tr("Close")}},
        QMessageBox::Ignore);
    if (answer == QMessageBox::Save)
        return true;
    if (answer == QMessageBox::Close) {
        dropEditorWidget(page);
        return false;
    }
    // Its text is in no file now: like typed text, it is offered for saving on close.
    page->markModified();
    return false;
}

// ======================================================= service: files

bool ModEditor::scriptPath(QString* path)
{
    // The path is changed in place, so callers must go on with the changed one. Without a project
    // module each path is accepted as it is.
    return !prj() || prj()->convScriptPath(path);
}

void ModEditor::newFile(QString text)
{
    EditorWidget* page = newEditorWidget(QString());
    page->setText(text);
    // Text that exists nowhere else must not be dropped without the save question.
    if (!text.isEmpty())
        page->markModified();
}

void ModEditor::newFile()
{
    newFile(QString());
}

bool ModEditor::openFile(QString path)
{
    if (!scriptPath(&path))
        return false;
    return openFileWidget(path) != nullptr;
}

void ModEditor::openFile()
{
    const QString dir = prj() ? prj()->prjDir().absolutePath() : QString();
    // A cancelled dialog gives an empty list, and the loop then opens nothing.
    const QStringList paths = DialogProvider::instance()->getOpenFileNames(nullptr, tr("Open file"), dir, fileFilter);
    for (const QString& path : paths)
        openFile(path);
}

// Brings the page of a file to the front but, unlike openFile, never opens one: false means that
// no page shows this file.
bool ModEditor::selectFile(QString path)
{
    if (path.isEmpty() || !scriptPath(&path))
        return false;
    for (EditorWidget* page : editorWidgetList) {
        if (page->filePath() == path) {
            if (gui())
                gui()->setCurrentWidget(page);
            return true;
        }
    }
    return false;
}

// Refuses a dialog once the program's end is due, and reports what was not done under the name in
// call. An empty call stands for a save that answers the question to save a page, as in
// modExitRequest and closeEditorWidget; such a save may still show its dialog.
bool ModEditor::dialogRefused(const QString& call) const
{
    if (call.isEmpty() || !nsEventRuns::endDue())
        return false;
    nsEventRuns::reportNotDone(call);
    return true;
}

// Saves a page to its own file. False means that nothing was written: no page, a cancelled or
// refused dialog, a reload chosen instead of overwriting, or a failed write. In these cases the
// page stays modified, unless it was reloaded.
bool ModEditor::saveFile(EditorWidget* page, const QString& call)
{
    if (!page)
        return false;
    // This does not go round in circles: saveFileTo sets a path that is not empty before it calls
    // saveFile again, and that call goes on to the write.
    if (page->filePath().isEmpty())
        return saveFileAs(page, call);
    if (changedOnDisk(page) && !resolveOutsideChange(page))
        return false;
    QByteArray stamp;
    if (!writeFile(page->filePath(), page->rawText(), page->isLatin1File(), &stamp))
        return false;
    // Without the new stamp the editor's own save would look like a change from outside at the
    // next one.
    page->setFileStamp(stamp);
    page->clearModified();
    // Saved: changes made from now on are lost anew.
    namedLost.remove(page);
    setActionStateEditorWidget(page);
    return true;
}

bool ModEditor::saveFileAs(EditorWidget* page, const QString& call)
{
    if (!page || dialogRefused(call))
        return false;
    QString path = DialogProvider::instance()->getSaveFileName(nullptr, tr("Save file"), saveDir, fileFilter);
    if (path.isEmpty())
        return false;
    // A name without a suffix gets one: prog becomes prog.psm, while prog.txt stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".psm");
    // The next save dialog starts in this folder, until prjOpen sets it to the folder of the
    // project opened.
    saveDir = QFileInfo(path).absolutePath();
    return saveFileTo(page, path, call);
}

// Saves a page under another path. saveFile writes to the page's own path, so the new one is set
// first, and the old path and stamp are kept to be put back. The path must not be empty.
bool ModEditor::saveFileTo(EditorWidget* page, const QString& path, const QString& call)
{
    const QString previous = page->filePath();
    const QByteArray previousStamp = page->fileStamp();
    page->setFilePath(path);
    // Another file: whatever it holds is overwritten, as asked for. The same
    // file keeps its stamp, so a change from outside is still noticed.
    if (path != previous)
        page->setFileStamp(QByteArray());
    // After a failure the page belongs to its former file again, with the stamp that goes with it;
    // otherwise the next save would go to the new path.
    if (!saveFile(page, call)) {
        page->setFilePath(previous);
        page->setFileStamp(previousStamp);
        return false;
    }
    // Only a file that exists now joins the project. Once the end is due
    // nobody is asked whether it does (no source is added then), unless this
    // save answers a question to save the page.
    if (sources()) {
        // The order of the tests matters: dialogRefused also reports a refusal, so it is asked
        // last, only for a file that is not in the project and a save that answers no question. A
        // file already in the project is checked even when the end is due.
        const bool member = sources()->files().contains(path);
        if (member || call.isEmpty() || !dialogRefused(tr("Add file to project")))
            sources()->chkProjectMembership(path);
    }
    if (gui())
        gui()->setWidgetName(page, relPath(path));
    return true;
}

bool ModEditor::saveFile()
{
    return saveCurrent(QStringLiteral("editor.saveFile"));
}

bool ModEditor::saveCurrent(const QString& call)
{
    // Lives until the function returns, so what the save reports is shown only after the sources
    // have heard of the change.
    HeldMessages held(this);
    const bool ok = saveFile(currentEditorWidget(), call);
    if (sources())
        sources()->setFileContentChanged();
    return ok;
}

void ModEditor::saveAllFiles()
{
    saveAll(QStringLiteral("editor.saveAllFiles"));
}

void ModEditor::saveAll(const QString& call)
{
    HeldMessages held(this);
    // A copy, because closing a page in resolveFileGone takes it out of editorWidgetList while the
    // loop runs.
    const QList<EditorWidget*> pages = editorWidgetList;
    for (EditorWidget* page : pages) {
        // An unmodified page holds nothing of the user's; writing it would only
        // undo what another program wrote into its file. It shows that file
        // instead, which is what the assembler reads.
        if (!page->isModified() && changedOnDisk(page)) {
            // The page is unmodified, so this reload asks nothing about lost changes.
            reloadEditorWidget(page, call);
            continue;
        }
        // Nor is a file written back, edited or not, when another program
        // deleted or moved it: that may have been meant. The user decides.
        if (goneFromDisk(page) && !resolveFileGone(page))
            continue;
        // Pages that get here are modified, or their file is unchanged, or it is to be written
        // again. For a modified page whose file also changed on disk, saveFile asks whether to
        // overwrite it.
        saveFile(page, call);
    }
    if (sources())
        sources()->setFileContentChanged();
}

bool ModEditor::saveFileAs()
{
    return saveCurrentAs(QStringLiteral("editor.saveFileAs"));
}

bool ModEditor::saveCurrentAs(const QString& call)
{
    HeldMessages held(this);
    const bool ok = saveFileAs(currentEditorWidget(), call);
    if (sources())
        sources()->setFileContentChanged();
    return ok;
}

// Saves the current page under a given path, without a file dialog; the path is used as it is,
// with no suffix added. The name passed on serves only to report that adding the file to the
// project was refused.
bool ModEditor::saveFileAs(QString path)
{
    if (path.isEmpty() || !scriptPath(&path))
        return false;
    EditorWidget* page = currentEditorWidget();
    if (!page)
        return false;
    HeldMessages held(this);
    if (!saveFileTo(page, path, QStringLiteral("editor.saveFileAs")))
        return false;
    if (sources())
        sources()->setFileContentChanged();
    return true;
}

// Puts the text of the file into the page again. It does nothing for a page without a file.
void ModEditor::reloadEditorWidget(EditorWidget* page, const QString& route)
{
    if (!page || page->filePath().isEmpty())
        return;
    // The text goes from under what a call on the stack may work on, as in
    // a close; but a reload begins work, which the program's end refuses.
    const nsEventRuns::Operation taking = takingPage(
        page, nsEventRuns::eRefused, route, [this, route](EditorWidget* open) { reloadEditorWidget(open, route); });
    if (taking.putOff())
        return;
    // Only a modified page is asked about, and No leaves it as it is.
    if (page->isModified() && !askForReload(page->filePath()))
        return;
    sFileText content;
    if (readFile(page->filePath(), &content))
        setPageText(page, content);
}

// Puts text, encoding and stamp of one read into the page together: the text of one file with the
// encoding of another would be saved as other bytes. The text comes last, so whatever setText sets
// off finds the values that belong to it.
void ModEditor::setPageText(EditorWidget* page, const sFileText& content)
{
    page->setLatin1File(content.latin1);
    page->setFileStamp(content.stamp);
    page->setText(content.text);
}

void ModEditor::reloadFile()
{
    reloadEditorWidget(currentEditorWidget(), QStringLiteral("editor.reloadFile"));
}

void ModEditor::reloadAllFiles()
{
    reloadAll(QStringLiteral("editor.reloadAllFiles"));
}

void ModEditor::reloadAll(const QString& route)
{
    const QList<EditorWidget*> pages = editorWidgetList;
    // Each modified page is asked about on its own, so one No does not keep the others from being
    // reloaded.
    for (EditorWidget* page : pages)
        reloadEditorWidget(page, route);
}

void ModEditor::closeFile()
{
    if (EditorWidget* page = currentEditorWidget())
        closeEditorWidget(page);
}

// Closes all pages but the current one. When the current widget is no page of this editor, there
// is none to keep and all are closed.
void ModEditor::closeOtherFiles()
{
    EditorWidget* current = currentEditorWidget();
    if (!current) {
        closeAllFiles();
        return;
    }
    const QList<EditorWidget*> pages = editorWidgetList;
    // Closing a page may ask a question, and events run meanwhile, so another page of the copied
    // list may be gone by now. It is looked up again before it is used.
    for (EditorWidget* page : pages)
        if (page != current && editorWidgetList.contains(page))
            closeEditorWidget(page);
}

void ModEditor::closeAllFiles()
{
    const QList<EditorWidget*> pages = editorWidgetList;
    for (EditorWidget* page : pages)
        if (editorWidgetList.contains(page))
            closeEditorWidget(page);
}

void ModEditor::printFile()
{
    printFile(currentEditorWidget(), QStringLiteral("editor.printFile"));
}

void ModEditor::printFile(EditorWidget* page, const QString& call)
{
    if (!page || dialogRefused(call))
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, page);
    dialog.setWindowTitle(tr("Print Document"));
    // The dialog offers to print the selection only when there is one.
    if (page->textCursor().hasSelection())
        dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    if (DialogProvider::instance()->execPrintDialog(&dialog) == QDialog::Accepted) {
        // Printing copies the lines' formats: every line needs them, shown or not.
        page->formatAllLines();
        page->print(&printer);
    }
}

// ================================================================ project

void ModEditor::prjOpen()
{
    ModPrjHookIf* p = prj();
    if (!p)
        return;
    saveDir = p->prjDir().absolutePath();
    // The indent in use serves as the default, so a project that stores none keeps it. The value
    // goes through boundTabIndent, as a project file may hold any number.
    tabIndent = boundTabIndent(p->value(QStringLiteral("ModEditor/tabIndent"), tabIndent));
    // The page of a settings dialog left open shows this project's indent,
    // or an apply would give it the one of the project before.
    if (configPageWidget)
        configPageWidget->setTabIndent(tabIndent);
    const QStringList files = p->value(QStringLiteral("ModEditor/openFiles"), QStringList());
    for (const QString& file : files)
        openFile(p->convToAbsPath(file));
    configureEditorWidgets();
    setActionState(nullptr);
    const QString lastFile = p->value(QStringLiteral("ModEditor/lastFile"), QString());
    if (!lastFile.isEmpty()) {
        // A last file that was among openFiles has its page already, which is found by its path
        // and brought to the front. One that was not is opened now. The cursor is set only when
        // there is a page.
        EditorWidget* page = openFileWidget(p->convToAbsPath(lastFile));
        const int pos = p->value(QStringLiteral("ModEditor/lastCursorPos"), 0);
        if (page)
            page->setCursorPos(pos);
    }
    // The actions fit the page that is current now, not only after the next tab change.
    setActionState(currentEditorWidget());
}

void ModEditor::prjSave()
{
    ModPrjHookIf* p = prj();
    if (!p)
        return;
    p->setValue(QStringLiteral("ModEditor/tabIndent"), tabIndent);
    QStringList files;
    if (gui()) {
        // The list follows the window's order of widgets, not the order in which the pages were
        // opened, so prjOpen opens them in that order again. Widgets of other modules and pages
        // without a file are left out.
        for (QWidget* w : gui()->centerWidgetList()) {
            EditorWidget* page = qobject_cast<EditorWidget*>(w);
            if (page && editorWidgetList.contains(page) && !page->filePath().isEmpty())
                files << p->convToRelPath(page->filePath());
        }
    }
    p->setValue(QStringLiteral("ModEditor/openFiles"), files);
    EditorWidget* current = currentEditorWidget();
    // Without a current page an empty name and position 0 are stored, and prjOpen then looks for
    // no last file.
    p->setValue(QStringLiteral("ModEditor/lastFile"), current ? p->convToRelPath(current->filePath()) : QString());
    p->setValue(QStringLiteral("ModEditor/lastCursorPos"), current ? current->cursorPos() : 0);
}

void ModEditor::prjClose()
{
    if (exitConfirmed) {
        // At exit every modified page was already offered for saving.
        const QList<EditorWidget*> pages = editorWidgetList;
        // Walks over a copy, as removeEditorWidget takes each page out of editorWidgetList.
        for (EditorWidget* page : pages)
            removeEditorWidget(page);
    } else {
        closeAllFiles();
    }
    setActionState(nullptr);
    // Pages can still be open here, after a save that failed or a close that was put off. They
    // must let go of the address map before it is deleted.
    for (EditorWidget* page : editorWidgetList)
        page->setMemPageAddrMap(nullptr);
    delete addrMap;
    addrMap = nullptr;
}

// ================================================================ actions

void ModEditor::setActionState(EditorWidget* page)
{
    // The actions exist only between modInit and modExit, and this may be called outside that
    // time.
    if (!editorActionsFile || !editorActionsEdit || !editorActionsSim)
        return;
    if (!prjIsOpen()) {
        editorActionsFile->setEnabled(false);
        editorActionsEdit->setEnabled(false);
        editorActionsSim->setEnabled(false);
        if (editorSupportMenu)
            editorSupportMenu->setEnabled(false);
        return;
    }
    // All page actions go off first and come back in steps: New and Open with a project, the
    // actions for all pages with at least one page open, the rest with a current page. Each early
    // return leaves the later steps disabled.
    editorActionsFile->setEnabled(false);
    editorActionsEdit->setEnabled(false);
    if (editorSupportMenu)
        editorSupportMenu->setEnabled(false);
    // Clearing breakpoints and start pointers needs no current page, so these actions depend on
    // the project alone.
    editorActionsSim->setEnabled(true);
    editorActionsFile->setEnabled(EditorActionsFile::eActionNew, true);
    editorActionsFile->setEnabled(EditorActionsFile::eActionOpen, true);
    if (editorWidgetList.isEmpty())
        return;
    editorActionsFile->setEnabled(EditorActionsFile::eActionSaveAll, true);
    editorActionsFile->setEnabled(EditorActionsFile::eActionReloadAll, true);
    editorActionsFile->setEnabled(EditorActionsFile::eActionCloseAll, true);
    if (!page || !editorWidgetList.contains(page))
        return;
    editorActionsFile->setEnabled(EditorActionsFile::eActionSave, true);
    editorActionsFile->setEnabled(EditorActionsFile::eActionSaveAs, true);
    editorActionsFile->setEnabled(EditorActionsFile::eActionReload, true);
    editorActionsFile->setEnabled(EditorActionsFile::eActionPrint, true);
    editorActionsFile->setEnabled(EditorActionsFile::eActionClose, true);
    editorActionsFile->setEnabled(EditorActionsFile::eActionCloseOthers, editorWidgetList.size() > 1);
    // The loop needs the values from eActionIndent to eActionMoveLineDown to follow each other in
    // the enum; an action put between them is enabled here as well.
    for (int a = EditorActionsEdit::eActionIndent; a <= EditorActionsEdit::eActionMoveLineDown; ++a)
        editorActionsEdit->setEnabled(EditorActionsEdit::eAction_t(a), true);
    if (editorSupportMenu)
        editorSupportMenu->setEnabled(true);
    if (clipboard())
        clipboard()->setFeatureEnable(ModClipboardHookIf::eClipboardFeaturePaste, true);
    // Comes last, as it sets undo, redo, cut and copy by the state of the page itself.
    setActionStateEditorWidget(page);
}

// Brings undo, redo, cut, copy and the status bar in line with a page. Pages also call it through
// actionChanged while they are not in front; those calls are ignored, or the menu would show the
// state of a page out of sight.
void ModEditor::setActionStateEditorWidget(EditorWidget* page)
{
    if (!page || !gui() || gui()->currentWidget(ModGuiHookIf::eLocationCenter) != page)
        return;
    if (editorActionsEdit && prjIsOpen()) {
        editorActionsEdit->setEnabled(EditorActionsEdit::eActionUndo, page->isUndoAvailable());
        editorActionsEdit->setEnabled(EditorActionsEdit::eActionRedo, page->isRedoAvailable());
    }
    if (clipboard()) {
        clipboard()->setFeatureEnable(ModClipboardHookIf::eClipboardFeatureCut, page->hasSelection());
        clipboard()->setFeatureEnable(ModClipboardHookIf::eClipboardFeatureCopy, page->hasSelection());
    }
    if (editorStatusBar) {
        editorStatusBar->setFontSize(page->fontSize());
        editorStatusBar->setOverwrite(page->overwriteMode());
    }
}

// The icon is set for each page that reports a change, also one in the background; the actions
// follow only when it is the current page.
void ModEditor::setModifiedState(EditorWidget* page)
{
    if (!page)
        return;
    if (gui())
        gui()->setWidgetIcon(page, page->isModified() ? QIcon(modifiedIcon) : QIcon());
    setActionStateEditorWidget(page);
}

void ModEditor::handleActions(EditorActionsFile::eAction_t action)
{
    switch (action) {
    case EditorActionsFile::eActionNew: newFile(QString()); break;
    case EditorActionsFile::eActionOpen: openFile(); break;
    // Named as the menu names them where the program's end refuses a dialog.
    case EditorActionsFile::eActionSaveAll: saveAll(tr("Save all")); break;
    case EditorActionsFile::eActionSave: saveCurrent(tr("Save")); break;
    case EditorActionsFile::eActionSaveAs: saveCurrentAs(tr("Save as")); break;
    case EditorActionsFile::eActionReloadAll: reloadAll(tr("Reload all")); break;
    case EditorActionsFile::eActionReload: reloadEditorWidget(currentEditorWidget(), tr("Reload")); break;
    case EditorActionsFile::eActionPrint: printFile(currentEditorWidget(), tr("Print")); break;
    // The closes take no name: they are made even when the program's end is due, so there is no
    // refusal to report.
    case EditorActionsFile::eActionClose: closeFile(); break;
    case EditorActionsFile::eActionCloseAll: closeAllFiles(); break;
    case EditorActionsFile::eActionCloseOthers: closeOtherFiles(); break;
    }
}

void ModEditor::handleActions(EditorActionsEdit::eAction_t action)
{
    EditorWidget* page = currentEditorWidget();
    if (!page)
        return;
    switch (action) {
    case EditorActionsEdit::eActionUndo: page->undo(); break;
    case EditorActionsEdit::eActionRedo: page->redo(); break;
    case EditorActionsEdit::eActionIndent: page->indent(); break;
    case EditorActionsEdit::eActionDeindent: page->deindent(); break;
    case EditorActionsEdit::eActionCommentOut: page->commentOut(); break;
    case EditorActionsEdit::eActionCommentIn: page->commentIn(); break;
    case EditorActionsEdit::eActionDuplicateLine: page->duplicateLine(); break;
    case EditorActionsEdit::eActionMoveLineUp: page->moveLineUp(); break;
    case EditorActionsEdit::eActionMoveLineDown: page->moveLineDown(); break;
    }
}

void ModEditor::handleActions(EditorActionsSim::eAction_t action)
{
    if (action == EditorActionsSim::eActionClearBreakpoints)
        clearSimBreakpoints();
    else if (action == EditorActionsSim::eActionClearStartPointer)
        clearAllSimStartPointer();
}

void ModEditor::insertText(QString text)
{
    if (EditorWidget* page = currentEditorWidget())
        page->insertText(text);
}

// ===================================================== roles for others

void ModEditor::removeWidgetRequest(QWidget* widget)
{
    // The window may ask this for a widget that is no open page; such a request is ignored. For a
    // page it goes the way of each close, with the question about unsaved text.
    EditorWidget* page = qobject_cast<EditorWidget*>(widget);
    if (page && editorWidgetList.contains(page))
        closeEditorWidget(page);
}

// Sets the actions when another widget of the centre gets the focus. A widget of another module
// gives nullptr, which turns the page actions off; a focus outside the centre leaves them as they
// are.
void ModEditor::setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf*, QWidget* widget)
{
    if (!prjIsOpen() || location != ModGuiHookIf::eLocationCenter)
        return;
    setActionState(qobject_cast<EditorWidget*>(widget));
}

// Gives the actions for one class of menu, and an empty list for classes this module does not
// serve or while the actions do not exist. The edit class also gets the support menu as a submenu.
QList<QAction*> ModEditor::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    switch (actionClass) {
    case ModActionHookIf::eActionClassFile:
        return editorActionsFile ? editorActionsFile->menuActions() : QList<QAction*>();
    case ModActionHookIf::eActionClassEdit: {
        QList<QAction*> out = editorActionsEdit ? editorActionsEdit->menuActions() : QList<QAction*>();
        if (editorSupportMenu && editorSupportMenu->menu)
            out << editorSupportMenu->menu->menuAction();
        return out;
    }
    case ModActionHookIf::eActionClassSimulator:
        return editorActionsSim ? editorActionsSim->menuActions() : QList<QAction*>();
    default:
        return QList<QAction*>();
    }
}

QList<QAction*> ModEditor::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    switch (actionClass) {
    case ModActionHookIf::eActionClassFile:
        return editorActionsFile ? editorActionsFile->toolBarActions() : QList<QAction*>();
    case ModActionHookIf::eActionClassEdit:
        return editorActionsEdit ? editorActionsEdit->toolBarActions() : QList<QAction*>();
    default:
        return QList<QAction*>();
    }
}

void ModEditor::clipboardAction(ModClipboardHookIf::eClipboardFeature_t feature)
{
    EditorWidget* page = currentEditorWidget();
    if (!page)
        return;
    switch (feature) {
    case ModClipboardHookIf::eClipboardFeatureCut: page->cut(); break;
    case ModClipboardHookIf::eClipboardFeatureCopy: page->copy(); break;
    case ModClipboardHookIf::eClipboardFeaturePaste: page->paste(); break;
    }
}

} // namespace nsModEditor
