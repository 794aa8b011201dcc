// What a run gives the editor besides its rules: the completion words and the
// insertion-menu entries of labels, EQU constants and the processor define.

#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/Equ/EquList.h"
#include "ModAsmFe/AsmElements/LabelList.h"
#include "ModEditor/EditorSupportMenu.h"

namespace nsModAsmFe
{

void ModAsmFe::setupTextCompleter()
{
    ModEditorHookIf* editor = ModEditorPluginIf::hook;
    if (!editor)
        return;
    QStringList words = charsetKeyWords;
    words << QStringLiteral("\\navConst \"\"") << QStringLiteral("\\navSep \"\"")
          << QStringLiteral("\\navGrpBegin \"\"") << QStringLiteral("\\navGrpEnd")
          << QStringLiteral("\\navHw \"\"");
    words << labels->nameList() << equs->nameList();
    editor->setTextCompletionList(words);
}

namespace
{

using nsModEditor::EditorSupportMenuNode;

/// Whether the sub-menu holds exactly one entry per name, in this order, each
/// inserting its name, and nothing else: what filling a new sub-menu makes.
bool holdsEntries(const EditorSupportMenuNode* level, const QStringList& names)
{
    if (!level->menu || level->action || !level->sortEn || level->type != EditorSupportMenuNode::eTypeNone
        || !level->text.isEmpty() || level->children.size() != names.size())
        return false;
    for (int i = 0; i < names.size(); ++i) {
        const EditorSupportMenuNode* entry = level->children.at(i);
        const QString& name = names.at(i);
        if (entry->name != name || entry->text != name || entry->type != EditorSupportMenuNode::eTypeText
            || !entry->action || entry->menu || !entry->children.isEmpty() || !entry->sortEn
            || name.isEmpty() || name.contains(QLatin1Char('/')))
            return false;
    }
    return true;
}

/// One sub-menu the run fills: its title and its entries' names.
struct sFilledMenu_t {
    QString title;
    QStringList names;
};

/// Whether removing the sub-menus and filling them again in this order would
/// leave the menu exactly as it is: each non-empty one among the last entries
/// of the top level, in order and holding its names, an empty one absent.
bool menuUpToDate(const EditorSupportMenuNode* root, const QList<sFilledMenu_t>& filled)
{
    QList<const sFilledMenu_t*> shown;
    for (const sFilledMenu_t& f : filled) {
        if (f.title.isEmpty() || f.title.contains(QLatin1Char('/')))
            return false;
        if (!f.names.isEmpty())
            shown << &f;
    }
    const int start = root->children.size() - shown.size();
    if (start < 0)
        return false;
    for (int i = 0; i < start; ++i)
        for (const sFilledMenu_t& f : filled)
            if (root->children.at(i)->name == f.title)
                return false;
    for (int k = 0; k < shown.size(); ++k) {
        const EditorSupportMenuNode* level = root->children.at(start + k);
        if (level->name != shown.at(k)->title || !holdsEntries(level, shown.at(k)->names))
            return false;
    }
    return true;
}

} // namespace

void ModAsmFe::setupSupportMenuDynamics()
{
    ModEditorHookIf* editor = ModEditorPluginIf::hook;
    nsModEditor::EditorSupportMenu* menu = editor ? editor->supportMenu() : nullptr;
    if (!menu)
        return;
    const auto text = nsModEditor::EditorSupportMenuNode::eTypeText;

    // A run that names the same labels and constants as the menu already offers
    // (the usual case while editing) leaves the sub-menus as they are instead of
    // making every entry again.
    const QList<sFilledMenu_t> filled{{tr("Label"), labels->nameList()}, {tr("Defines"), equs->nameList()}};
    const QStringList patterns{tr("Label/%1"), tr("Defines/%1")};
    bool upToDate = menuUpToDate(menu, filled);
    for (int i = 0; i < filled.size(); ++i)
        upToDate = upToDate && patterns.at(i) == filled.at(i).title + QStringLiteral("/%1");
    if (!upToDate) {
        for (int i = 0; i < filled.size(); ++i) {
            menu->removeEntry(filled.at(i).title);
            for (const QString& name : filled.at(i).names)
                menu->setEntry(patterns.at(i).arg(name), name, text);
        }
    }

    if (backend) {
        const QString define = backend->processorDefine();
        menu->setEntry(tr("Directives/Controlling code generation/%1").arg(define), define, text);
    }
}

} // namespace nsModAsmFe
