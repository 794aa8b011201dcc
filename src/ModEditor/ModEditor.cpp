#include "ModEditor/ModEditor.h"

#include "Common/PluginRegistry.h"

namespace nsModEditor
{

ModEditor::ModEditor(QObject* parent)
    : QObject(parent)
{
}

void ModEditor::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModEditorPluginIf* pEditorPluginIf = dynamic_cast<ModEditorPluginIf*>(member)) {
            registerPlugin(pEditorPluginIf);
        } else if (ModEditorPluginIfInterMod* pEditorPluginIfInterMod = dynamic_cast<ModEditorPluginIfInterMod*>(member)) {
            registerPlugin(pEditorPluginIfInterMod);
        } else if (ModEditorPluginIfSimulator* pEditorPluginIfSimulator = dynamic_cast<ModEditorPluginIfSimulator*>(member)) {
            registerPlugin(pEditorPluginIfSimulator);
        }
    }
}

void ModEditor::registerPlugin(ModEditorPluginIf* plugin)
{
    nsPluginRegistry::add(editorPluginList, plugin, static_cast<ModEditorHookIf*>(this));
}

void ModEditor::unregisterPlugin(ModEditorPluginIf* plugin)
{
    if (nsPluginRegistry::remove(editorPluginList, plugin))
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
    if (!plugin)
        return;
    editorPluginIfSimulator = plugin;
    plugin->hook = this;
}

void ModEditor::unregisterPlugin(ModEditorPluginIfSimulator* plugin)
{
    if (!plugin)
        return;
    editorPluginIfSimulator = nullptr;
    plugin->hook = nullptr;
}

void ModEditor::registerPlugin(ModEditorPluginIfAssembler* plugin)
{
    if (!plugin)
        return;
    editorPluginIfAssembler = plugin;
    plugin->hook = this;
}

void ModEditor::unregisterPlugin(ModEditorPluginIfAssembler* plugin)
{
    if (!plugin)
        return;
    editorPluginIfAssembler = nullptr;
    plugin->hook = nullptr;
}

} // namespace nsModEditor
