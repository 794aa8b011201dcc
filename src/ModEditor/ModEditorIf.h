#ifndef MODEDITORIF_H
#define MODEDITORIF_H

#include "ModEditor/EditorMemPageAddrMap.h"

#include <QList>
#include <QMap>
#include <QRegExp>
#include <QString>
#include <QStringList>
#include <QUrl>

class ModEditorPluginIf;
class ModEditorPluginIfAssembler;
class ModEditorPluginIfInterMod;
class ModEditorPluginIfSimulator;

namespace nsModEditor
{
class EditorSupportMenu;
}

/// The editor service: pages of source files, their marks for the simulators,
/// the highlighting rules and the instruction-address map of the last assembly.
/// Lines are 0-based text-block numbers everywhere.
class ModEditorHookIf
{
public:
    /// Kinds of highlighting rules; each selects one text format of the editor settings.
    enum eHighlightRule_t {
        eHighlightRuleDirective = 0,
        eHighlightRuleCmd = 1,
        eHighlightRuleHw = 2,
        eHighlightRuleHexNumber = 3,
        eHighlightRuleDecNumber = 4,
        eHighlightRuleOctNumber = 5,
        eHighlightRuleBinNumber = 6,
        eHighlightRuleLabel = 7,
        eHighlightRuleComment = 8,
        eHighlightRuleDoc = 9,
        eHighlightRuleSeparator = 10,
        eHighlightRuleNaviCmd = 11,
        eHighlightRuleAttr = 12,
        eHighlightRuleString = 13,
        eHighlightRuleKeyWords = 14
    };

    virtual ~ModEditorHookIf() {}

    virtual void registerPlugin(ModEditorPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModEditorPluginIf* plugin) = 0;
    virtual void registerPlugin(ModEditorPluginIfAssembler* plugin) = 0;
    virtual void unregisterPlugin(ModEditorPluginIfAssembler* plugin) = 0;
    virtual void registerPlugin(ModEditorPluginIfInterMod* plugin) = 0;
    virtual void unregisterPlugin(ModEditorPluginIfInterMod* plugin) = 0;
    virtual void registerPlugin(ModEditorPluginIfSimulator* plugin) = 0;
    virtual void unregisterPlugin(ModEditorPluginIfSimulator* plugin) = 0;

    /// Opens a new current page "Untitled" holding the text, not modified.
    virtual void newFile(QString text) = 0;
    /// Makes the page of the file current, reading the file into a new page
    /// when needed; false when it cannot be read.
    virtual bool openFile(QString path) = 0;
    virtual void reloadAllFiles() = 0;
    virtual void reloadFile() = 0;
    /// Makes the open page of the file current; false when it is not open.
    virtual bool selectFile(QString path) = 0;
    /// Saving reports changed sources afterwards, which starts an assembly run.
    virtual void saveAllFiles() = 0;
    virtual bool saveFile() = 0;
    virtual bool saveFileAs() = 0;
    virtual bool saveFileAs(QString path) = 0;
    virtual void closeAllFiles() = 0;
    virtual void closeOtherFiles() = 0;
    virtual void closeFile() = 0;
    virtual void printFile() = 0;

    /// Opens or selects the file and places the cursor by the search text and the line (navigator).
    virtual void setCursorToLine(QString path, QString text, int line) = 0;
    virtual void setCursorToLine(QString path, int line) = 0;
    /// The file as URL path, the line as decimal fragment (source links).
    virtual void setCursorToLine(QUrl url) = 0;
    /// File and cursor line of the current page; false (with a message) when there is none.
    virtual bool cursorLine(QString* path, int* line) = 0;
    virtual void clearLineHighlited() = 0;
    virtual void setLineHighlighted(QUrl url) = 0;
    virtual void setLineHighlighted(QString path, int line) = 0;

    /// Empties the highlighting rules shared by all pages.
    virtual void clearHighlighter() = 0;
    /// Appends a rule with the text format of the kind; no rehighlight.
    virtual void configHighlighterAddRegExp(eHighlightRule_t kind, QRegExp pattern) = 0;
    /// Tab width in characters (1..100); reconfigures every page.
    virtual void setTabIndent(int width) = 0;
    /// Hands over the address map of the last assembly; the editor owns it from now on.
    virtual void setMemPageAddrMap(nsModEditor::EditorMemPageAddrMap* map) = 0;

    /// Breakpoints of all pages with a file: absolute path to lines.
    virtual QMap<QString, QList<int>> simBreakpoints() = 0;
    virtual bool simBreakpointsChanged() = 0;
    /// File and line of the simulator start pointer; false when none is set.
    virtual bool simStartPointer(QString* path, int* line) = 0;
    /// Whether a simulation runs; every page is reconfigured.
    virtual void simEn(bool running) = 0;

    /// Replaces the shared completion word list, sorted.
    virtual void setTextCompletionList(QStringList& words) = 0;
    /// The shared "Insert..." menu, for adding entries; owned by the editor.
    virtual nsModEditor::EditorSupportMenu* supportMenu() = 0;
};

/// A module that uses the editor service.
class ModEditorPluginIf
{
public:
    virtual ~ModEditorPluginIf() {}
    ModEditorHookIf* hook = nullptr;
};

/// The assembler back end's view of the editor (the last registered one is kept).
class ModEditorPluginIfAssembler
{
public:
    virtual ~ModEditorPluginIfAssembler() {}
    ModEditorHookIf* hook = nullptr;
};

/// An object that is not a module: only receives the service pointer.
class ModEditorPluginIfInterMod
{
public:
    virtual ~ModEditorPluginIfInterMod() {}
    ModEditorHookIf* hook = nullptr;
};

/// A processor's simulator; registers while it is enabled.
class ModEditorPluginIfSimulator
{
public:
    virtual ~ModEditorPluginIfSimulator() {}
    ModEditorHookIf* hook = nullptr;
};

#endif // MODEDITORIF_H
