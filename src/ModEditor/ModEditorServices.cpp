// The editor services for the simulators, the navigator and the assembler.

#include "ModEditor/ModEditor.h"

#include <QFileInfo>

#include "ModEditor/EditorSyntaxHighlighterConfig.h"
#include "ModEditor/EditorWidget.h"

namespace nsModEditor
{

// ================================================= service: navigation

void ModEditor::setCursorToLine(QString path, QString text, int line)
{
    // The page is opened if needed, so the call can change which pages are open; a null result is
    // reported to the user and the cursor stays where it is.
    EditorWidget* page = openFileWidget(path);
    if (!page) {
        showError(tr("Can not select line!"));
        return;
    }
    page->setCursorToLine(text, line);
}

void ModEditor::setCursorToLine(QString path, int line)
{
    EditorWidget* page = openFileWidget(path);
    if (!page) {
        showError(tr("Can not select line!"));
        return;
    }
    page->setCursorToLine(line);
}

void ModEditor::setCursorToLine(QUrl url)
{
    bool ok = false;
    const int line = url.fragment().toInt(&ok);
    setCursorToLine(url.path(), ok ? line : 0);
}

// Either pointer may be null. The outputs are filled before the checks that follow them, so they
// can be written even when the result is false: a page without a file still delivers its line,
// along with an empty path. Callers must go by the return value.
bool ModEditor::cursorLine(QString* path, int* line)
{
    EditorWidget* page = currentEditorWidget();
    if (!page) {
        showError(tr("Please select a text file to get the cursor line!"));
        return false;
    }
    const int l = page->cursorLine();
    if (line)
        *line = l;
    if (l < 0) {
        showError(tr("The current text file has no cursor!"));
        return false;
    }
    if (path)
        *path = page->filePath();
    if (page->filePath().isEmpty()) {
        showError(tr("The current text file is not saved!"));
        return false;
    }
    return true;
}

void ModEditor::clearLineHighlited()
{
    for (EditorWidget* page : editorWidgetList)
        page->clearLineHighlighted();
}

void ModEditor::setLineHighlighted(QUrl url)
{
    bool ok = false;
    const int line = url.fragment().toInt(&ok);
    setLineHighlighted(url.path(), ok ? line : 0);
}

void ModEditor::setLineHighlighted(QString path, int line)
{
    EditorWidget* page = openFileWidget(path);
    if (!page) {
        showError(tr("Can not highlight line!"));
        return;
    }
    page->setLineHighlighted(line);
}

void ModEditor::handleUrl(QUrl url)
{
    setCursorToLine(url);
}

// ============================================ service: rules and marks

void ModEditor::clearHighlighter()
{
    // Only the rules go; the text formats stay in the members for configHighlighterAddRegExp to
    // use again.
    if (syntaxHighlighterConfig)
        syntaxHighlighterConfig->clear();
}

void ModEditor::configHighlighterAddRegExp(eHighlightRule_t kind, QRegExp pattern)
{
    // Stays null if the kind matches no case, for example a number cast to the enum; this is then
    // reported and no rule is added. A new kind therefore needs its own case here.
    const QTextCharFormat* format = nullptr;
    switch (kind) {
    case eHighlightRuleDirective: format = &directive; break;
    case eHighlightRuleCmd: format = &cmd; break;
    case eHighlightRuleHw: format = &hw; break;
    case eHighlightRuleHexNumber: format = &hexNumber; break;
    case eHighlightRuleDecNumber: format = &decNumber; break;
    case eHighlightRuleOctNumber: format = &octNumber; break;
    case eHighlightRuleBinNumber: format = &binNumber; break;
    case eHighlightRuleLabel: format = &label; break;
    case eHighlightRuleComment: format = &comment; break;
    case eHighlightRuleDoc: format = &doc; break;
    case eHighlightRuleSeparator: format = &separator; break;
    case eHighlightRuleNaviCmd: format = &naviCmd; break;
    case eHighlightRuleAttr: format = &attr; break;
    case eHighlightRuleString: format = &string; break;
    case eHighlightRuleKeyWords: format = &keyWords; break;
    }
    if (!format) {
        showError(tr("Internal error: Can not resolf TextCharFormat for HighlightingRule!"));
        return;
    }
    if (syntaxHighlighterConfig)
        syntaxHighlighterConfig->addRule(pattern, *format);
}

void ModEditor::setTabIndent(int width)
{
    // The order matters: the width is bounded first, then given to the pages, and only then is the
    // configuration module told of the change.
    tabIndent = boundTabIndent(width);
    configureEditorWidgets();
    if (ModConfigPluginIf::hook)
        ModConfigPluginIf::hook->configChanged(this);
}

void ModEditor::setMemPageAddrMap(EditorMemPageAddrMap* map)
{
    // Handing over the current map again must change nothing: without this return it would be
    // deleted below and then stored as a dangling pointer.
    if (map == addrMap)
        return;
    delete addrMap;
    addrMap = map;
    // The map set before is already freed, so every page must get the new pointer at once, before
    // anything else can use a page. A null map is passed on as well.
    for (EditorWidget* page : editorWidgetList)
        page->setMemPageAddrMap(addrMap);
}

QMap<QString, QList<int>> ModEditor::simBreakpoints()
{
    // A page never saved is reported with an empty path, which names no file of a run.
    QMap<QString, QList<int>> out;
    for (EditorWidget* page : editorWidgetList)
        out.insert(page->filePath(), page->simBreakpoints());
    return out;
}

// Sets a breakpoint to a wanted state in a page that is already open; no file is opened for it.
// The line counts from 1 here, unlike in the service interface. True means the state now holds,
// even if nothing had to change.
bool ModEditor::setBreakpoint(QString path, int line, bool on)
{
    if (path.isEmpty() || !scriptPath(&path))
        return false;
    // Both paths are compared in absolute form, so a relative spelling still finds its page.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (EditorWidget* page : editorWidgetList) {
        if (page->filePath().isEmpty() || QFileInfo(page->filePath()).absoluteFilePath() != wanted)
            continue;
        if (line < 1 || line > page->document()->blockCount())
            return false;
        if (page->simBreakpoints().contains(line - 1) != on)
            page->setSimBreakpoint(line - 1); // toggles and reports the change
        return true;
    }
    return false;
}

bool ModEditor::simBreakpointsChanged()
{
    // Set until a simulator has read it.
    const bool changed = simBreakpointsChangedFlag;
    // Reading resets the flag, so only the first caller after a change sees true.
    simBreakpointsChangedFlag = false;
    return changed;
}

// The first page in list order that has a start pointer decides. When none has one, both outputs
// stay untouched.
bool ModEditor::simStartPointer(QString* path, int* line)
{
    for (EditorWidget* page : editorWidgetList) {
        int l = 0;
        if (page->simStartPointer(&l)) {
            if (path)
                *path = page->filePath();
            if (line)
                *line = l;
            return true;
        }
    }
    return false;
}

void ModEditor::simEn(bool running)
{
    // The flag is stored first because configureEditorWidget reads it for mode 2 of memPageAddrEn.
    simEnFlag = running;
    configureEditorWidgets();
}

void ModEditor::setTextCompletionList(QStringList& words)
{
    // Sorting works on a copy, so the caller's list keeps its order although it is passed by
    // reference.
    QStringList sorted = words;
    sorted.sort();
    textCompletionModel.setStringList(sorted);
}

EditorSupportMenu* ModEditor::supportMenu()
{
    return editorSupportMenu;
}

void ModEditor::clearSimBreakpoints()
{
    for (EditorWidget* page : editorWidgetList)
        page->clearSimBreakpoints();
    // Raised even if no page had a breakpoint, so the next simBreakpointsChanged call returns
    // true.
    simBreakpointsChangedFlag = true;
}

void ModEditor::setSimBreakpointsChanged()
{
    simBreakpointsChangedFlag = true;
}

void ModEditor::clearAllSimStartPointer()
{
    // Covers every page, so simStartPointer cannot find a leftover mark in a page that is not
    // current.
    for (EditorWidget* page : editorWidgetList)
        page->clearSimStartPointer();
}

void ModEditor::clearAllBookmarks()
{
    for (EditorWidget* page : editorWidgetList)
        page->clearBookmarks();
}

} // namespace nsModEditor
