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

void ModAsmFe::setupSupportMenuDynamics()
{
    ModEditorHookIf* editor = ModEditorPluginIf::hook;
    nsModEditor::EditorSupportMenu* menu = editor ? editor->supportMenu() : nullptr;
    if (!menu)
        return;
    const auto text = nsModEditor::EditorSupportMenuNode::eTypeText;

    menu->removeEntry(tr("Label"));
    const QString labelPath = tr("Label/%1");
    for (const QString& name : labels->nameList())
        menu->setEntry(labelPath.arg(name), name, text);

    menu->removeEntry(tr("Defines"));
    const QString definePath = tr("Defines/%1");
    for (const QString& name : equs->nameList())
        menu->setEntry(definePath.arg(name), name, text);

    if (backend) {
        const QString define = backend->processorDefine();
        menu->setEntry(tr("Directives/Controlling code generation/%1").arg(define), define, text);
    }
}

} // namespace nsModAsmFe
