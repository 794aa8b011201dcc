/*
 * Carries out find and replace requests on the editor's current page, with search settings copied
 * from the find bar's hook. Both directions run through one search routine, which keeps the wrap
 * state between calls: a first miss only reports the file end, and the following call goes round.
 * Callers pass changed when the settings differ, which reloads them and drops a pending wrap.
 * Without an open page, requests do nothing.
 */
#include "ModEditor/EditorFindReplace.h"

#include "ModEditor/EditorWidget.h"
#include "ModEditor/ModEditor.h"

#include <QCoreApplication>

namespace nsModEditor
{

namespace
{
// The messages belong to the editor module's translation context.
QString trEditor(const char* text)
{
    return QCoreApplication::translate("nsModEditor::ModEditor", text);
}
} // namespace

EditorFindReplace::EditorFindReplace(ModEditor* editor)
    : module(editor)
{
}

QString EditorFindReplace::findInit()
{
    EditorWidget* page = module->currentEditorWidget();
    return page ? page->textCursor().selectedText() : QString();
}

void EditorFindReplace::findExit()
{
    clearStatusText();
}

void EditorFindReplace::setFindParameter()
{
    // Without a hook the previous strings and options stay in force, but a pending wrap is still
    // dropped.
    ModFindReplaceHookIf* service = module->ModFindReplacePluginIf::hook;
    if (service) {
        param.findString = service->findString();
        param.replaceString = service->replaceString();
        param.caseSensitive = service->isCaseSensitive();
        param.wholeWords = service->isWholeWords();
    }
    param.wrapPending = false;
}

void EditorFindReplace::findNext(bool changed)
{
    search(changed, false);
}

void EditorFindReplace::findPrev(bool changed)
{
    search(changed, true);
}

void EditorFindReplace::search(bool changed, bool backward)
{
    if (changed)
        setFindParameter();
    EditorWidget* page = module->currentEditorWidget();
    if (!page)
        return;

    // With one match above the cursor, the first findNext misses and sets wrapPending; the second
    // finds it from the start of the page.
    if (!param.wrapPending) {
        if (page->find(param.findString, param.caseSensitive, param.wholeWords, backward,
                       EditorWidget::eFindOriginCursor))
            return;
        param.wrapPending = true;
        setStatusText(backward ? trEditor("Begin of file reached, continuing from the end...")
                               : trEditor("End of file reached, continuing from the begin..."));
        return;
    }

    param.wrapPending = false;
    // The search from the other end moves the cursor there first; a miss must
    // leave the user's cursor and selection as they were.
    const QTextCursor before = page->textCursor();
    // The cursor may have moved, or the direction turned, since the miss, so the search from the
    // cursor is tried again before jumping to the other end.
    bool found = page->find(param.findString, param.caseSensitive, param.wholeWords, backward,
                            EditorWidget::eFindOriginCursor);
    if (!found)
        found = page->find(param.findString, param.caseSensitive, param.wholeWords, backward,
                           backward ? EditorWidget::eFindOriginEnd : EditorWidget::eFindOriginStart);
    if (found) {
        clearStatusText();
    } else {
        page->setTextCursor(before);
        setStatusText(trEditor("String not found."));
    }
}

void EditorFindReplace::replace(bool changed)
{
    if (changed)
        setFindParameter();
    EditorWidget* page = module->currentEditorWidget();
    if (!page)
        return;
    ModFindReplaceHookIf* service = module->ModFindReplacePluginIf::hook;
    // The replacement text is read from the hook on each call, so it is current even when changed
    // is false; the stored one serves only without a hook.
    page->replace(service ? service->replaceString() : param.replaceString);
    // Moves on to the next match, with the same two-step wrap as a plain search.
    findNext(changed);
}

void EditorFindReplace::replaceAll(bool changed)
{
    if (changed)
        setFindParameter();
    EditorWidget* page = module->currentEditorWidget();
    if (!page)
        return;
    page->replaceAll(param.findString, param.replaceString, param.caseSensitive, param.wholeWords);
}

void EditorFindReplace::setStatusText(const QString& text)
{
    if (ModGuiHookIf* gui = module->ModGuiPluginIf::hook)
        gui->setStatusBarText(text);
}

void EditorFindReplace::clearStatusText()
{
    if (ModGuiHookIf* gui = module->ModGuiPluginIf::hook)
        gui->clearStatusBarText();
}

} // namespace nsModEditor
