/*
 * Routes a triggered Cut, Copy or Paste to the plug-in registered for the widget that is current
 * in the centre. Plug-ins register their widgets and switch features on and off; a focus change to
 * an unregistered centre widget switches all of them off. The actions live from modInit to
 * modExit, and calls outside that span do nothing or return empty lists.
 */
#include "ModClipboard/ModClipboard.h"

#include "Common/PluginRegistry.h"

#include <QMainWindow>

namespace nsModClipboard
{

namespace
{
const int allFeatures = ModClipboardHookIf::eClipboardFeatureCut | ModClipboardHookIf::eClipboardFeatureCopy
                        | ModClipboardHookIf::eClipboardFeaturePaste;
}

ModClipboard::ModClipboard(QMainWindow* parent)
    : QObject(parent)
{
}

ModClipboard::~ModClipboard()
{
    // The group is created without a parent, so it must be deleted here if modExit did not run.
    // After modExit the pointer is null and the delete has no effect.
    delete actions;
}

void ModClipboard::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        // The cast yields null for a module without a clipboard part, which is then skipped.
        if (ModClipboardPluginIf* pClipboardPluginIf = dynamic_cast<ModClipboardPluginIf*>(member))
            nsPluginRegistry::add(clipboardPluginList, pClipboardPluginIf, static_cast<ModClipboardHookIf*>(this));
    }
}

void ModClipboard::modInit()
{
    actions = new ClipboardActions(nullptr);
    // Everything starts disabled until a plug-in enables what its widget can do.
    actions->setEnabled(false);
    connect(actions, &ClipboardActions::triggered, this, &ModClipboard::handleAction);
}

void ModClipboard::modExit()
{
    delete actions;
    actions = nullptr;
}

void ModClipboard::setFeatureEnable(eClipboardFeature_t features, bool enable)
{
    // A call that comes too early or too late is dropped, not remembered.
    if (!actions)
        return;
    // Each bit is tested on its own, and actions not named keep their state: features 5 (1 | 4)
    // changes Cut and Paste and leaves Copy alone.
    if (features & eClipboardFeatureCut)
        actions->setEnabled(ClipboardActions::eActionCut, enable);
    if (features & eClipboardFeatureCopy)
        actions->setEnabled(ClipboardActions::eActionCopy, enable);
    if (features & eClipboardFeaturePaste)
        actions->setEnabled(ClipboardActions::eActionPaste, enable);
}

void ModClipboard::registerPluginWidget(ModClipboardPluginIf* plugin, QWidget* widget)
{
    // The first registration of a widget stays.
    if (!plugin || !widget || widgetTable.contains(widget))
        return;
    widgetTable.insert(widget, plugin);
}

void ModClipboard::unregisterPluginWidget(QWidget* widget)
{
    // Call this before the widget is destroyed: the table compares addresses only, so a later
    // widget at the same address would be taken for the old one.
    widgetTable.remove(widget);
}

QList<QAction*> ModClipboard::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassEdit && actions)
        return actions->menuActions();
    return QList<QAction*>();
}

QList<QAction*> ModClipboard::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassEdit && actions)
        return actions->toolBarActions();
    return QList<QAction*>();
}

void ModClipboard::removeWidgetRequest(QWidget* widget)
{
    // This module adds no widget of its own to the GUI, so there is nothing to close.
    Q_UNUSED(widget)
}

void ModClipboard::setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget)
{
    Q_UNUSED(owner)
    if (location != ModGuiHookIf::eLocationCenter)
        return;
    // A registered widget's own plug-in sets the features when it is told, after us.
    if (widgetTable.contains(widget))
        return;
    // A null widget ends up here too, since registerPluginWidget never puts one in the table.
    setFeatureEnable(eClipboardFeature_t(allFeatures), false);
}

void ModClipboard::handleAction(ClipboardActions::eAction_t action)
{
    ModGuiHookIf* gui = ModGuiPluginIf::hook;
    if (!gui)
        return;
    // The target is looked up at the moment of the trigger, so it follows the current widget; an
    // unregistered one gives null and the command is ignored.
    ModClipboardPluginIf* plugin = widgetTable.value(gui->currentWidget(ModGuiHookIf::eLocationCenter), nullptr);
    if (!plugin)
        return;
    // Action ids and feature bits are different numbers and must not be cast: eActionPaste is 2,
    // which as a feature would mean Copy, while Paste is 4.
    switch (action) {
    case ClipboardActions::eActionCut: plugin->clipboardAction(eClipboardFeatureCut); break;
    case ClipboardActions::eActionCopy: plugin->clipboardAction(eClipboardFeatureCopy); break;
    case ClipboardActions::eActionPaste: plugin->clipboardAction(eClipboardFeaturePaste); break;
    }
}

} // namespace nsModClipboard
