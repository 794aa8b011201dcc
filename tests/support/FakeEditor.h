/*
 * Stands in for the editor service in tests: some requests are written to public fields that a
 * test reads back, and the others do nothing or answer false, null or empty. Registering points a
 * plug-in's hook at this object, so what the plug-in asks of its hook arrives here until
 * unregistering sets the hook to null. The highlighter methods fill two parallel lists that have
 * to stay the same length.
 */
#ifndef FAKEEDITOR_H
#define FAKEEDITOR_H

#include "ModEditor/ModEditorIf.h"

/// An editor service that opens nothing and remembers the texts handed to newFile.
class FakeEditor : public ModEditorHookIf
{
public:
    // The fake keeps no list of plug-ins and clears no hooks when it is destroyed, so a plug-in
    // that outlives it has to be unregistered first.
    void registerPlugin(ModEditorPluginIf* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModEditorPluginIf* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModEditorPluginIfAssembler* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModEditorPluginIfAssembler* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModEditorPluginIfInterMod* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModEditorPluginIfInterMod* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModEditorPluginIfSimulator* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModEditorPluginIfSimulator* p) override { if (p) p->hook = nullptr; }

    void newFile(QString text) override { newFiles << text; }
    bool openFile(QString path) override
    {
        // The path is recorded unchecked and the answer is true even for a file that does not
        // exist.
        openedFiles << path;
        return true;
    }
    void reloadAllFiles() override {}
    void reloadFile() override {}
    bool selectFile(QString) override { return false; }
    void saveAllFiles() override {}
    bool saveFile() override { return false; }
    bool saveFileAs() override { return false; }
    bool saveFileAs(QString) override { return false; }
    void closeAllFiles() override {}
    void closeOtherFiles() override {}
    void closeFile() override {}
    void printFile() override {}
    void setCursorToLine(QString, QString, int) override {}
    void setCursorToLine(QString, int) override {}
    void setCursorToLine(QUrl) override {}
    bool cursorLine(QString*, int*) override { return false; }
    void clearLineHighlited() override {}
    void setLineHighlighted(QUrl) override {}
    void setLineHighlighted(QString, int) override {}
    void clearHighlighter() override
    {
        // Both lists are emptied together; clearing one alone would pair later rules with the
        // wrong case sensitivity.
        highlightRules.clear();
        highlightCases.clear();
    }
    void configHighlighterAddRegExp(eHighlightRule_t kind, QRegExp pattern) override
    {
        // Only the pattern text and, in the second list, its case sensitivity are kept; the
        // pattern syntax and minimal matching of the QRegExp are dropped. After two calls, index 1
        // in both lists describes the second rule.
        highlightRules << qMakePair(kind, pattern.pattern());
        highlightCases << pattern.caseSensitivity();
    }
    void setTabIndent(int width) override { tabIndent = width; }
    // Takes ownership and frees the map at once, so the caller must neither use nor delete it
    // afterwards. Deleting null does nothing.
    void setMemPageAddrMap(nsModEditor::EditorMemPageAddrMap* map) override { delete map; }
    QMap<QString, QList<int>> simBreakpoints() override { return {}; }
    bool simBreakpointsChanged() override { return false; }
    bool simStartPointer(QString*, int*) override { return false; }
    void simEn(bool) override {}
    // Each call replaces the earlier list instead of adding to it.
    void setTextCompletionList(QStringList& words) override { completionWords = words; }
    nsModEditor::EditorSupportMenu* supportMenu() override { return nullptr; }

    QStringList newFiles;
    QStringList openedFiles;
    QList<QPair<eHighlightRule_t, QString>> highlightRules;
    QList<Qt::CaseSensitivity> highlightCases; ///< one per rule
    QStringList completionWords;
    int tabIndent = 0;
};

#endif // FAKEEDITOR_H
