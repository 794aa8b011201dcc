// Binding of the processor's assembler back end.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmFeStatusBar.h"
#include "ModEditor/EditorSupportMenu.h"

#include <algorithm>

namespace nsModAsmFe
{

namespace
{

/// The names of a table in sorted order: hash order differs from run to run.
QStringList sortedNames(const QHash<QString, int>& table)
{
    QStringList names = table.keys();
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

void ModAsmFe::registerPlugin(ModAsmFePluginIfBackend* plugin)
{
    if (!plugin)
        return;
    plugin->hook = this;
    backend = plugin;
    applyBackendConfig();
}

void ModAsmFe::unregisterPlugin(ModAsmFePluginIfBackend* plugin)
{
    if (!plugin)
        return;
    plugin->hook = nullptr;
    backend = nullptr;
    regNameList.clear();
    regBankNameList.clear();
    // Without a processor the editor keeps no rules of the old one; none are added.
    if (ModEditorPluginIf::hook)
        ModEditorPluginIf::hook->clearHighlighter();
}

void ModAsmFe::applyBackendConfig()
{
    if (!backend)
        return;
    if (statusBar)
        statusBar->setProcessorName(backend->processorName());
    regNameList.clear();
    if (QHash<QString, int>* names = backend->regNames())
        regNameList = *names;
    regBankNameList.clear();
    if (QHash<QString, int>* names = backend->regBankNames())
        regBankNameList = *names;

    nsModEditor::EditorSupportMenu* menu = ModEditorPluginIf::hook ? ModEditorPluginIf::hook->supportMenu() : nullptr;
    if (menu) {
        menu->removeEntry(tr("Hardware"));
        for (const QString& name : sortedNames(regNameList))
            menu->setEntry(tr("Hardware/Register/%1").arg(name), name, nsModEditor::EditorSupportMenuNode::eTypeText);
        for (const QString& name : sortedNames(regBankNameList))
            menu->setEntry(tr("Hardware/Pages/%1").arg(name), name, nsModEditor::EditorSupportMenuNode::eTypeText);
    }
    setHighlighter();
}

} // namespace nsModAsmFe
