/*
 * Creates a menu and a tool bar for each action class and fills them with the actions that the
 * registered plug-ins hand out. modInit() makes the empty menus and bars, and modRun() switches
 * refreshing on and fills them for the first time. From then until modExitIntermod(), a change in
 * the plug-ins rebuilds everything through refreshActions(), which asks each listed plug-in again
 * for its actions.
 */
#include "ModAction/ModAction.h"

#include "Common/PluginRegistry.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace nsModAction
{

ModAction::ModAction(QMainWindow* parent)
    : QObject(parent), mainWindow(parent)
{
}

void ModAction::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        // A module that implements both interfaces is registered only as the first, the one that
        // supplies actions.
        if (ModActionPluginIf* pActionPluginIf = dynamic_cast<ModActionPluginIf*>(member)) {
            registerPlugin(pActionPluginIf);
        } else if (ModActionPluginIfInterMod* pActionPluginIfInterMod = dynamic_cast<ModActionPluginIfInterMod*>(member)) {
            registerPlugin(pActionPluginIfInterMod);
        }
    }
}

void ModAction::modInit()
{
    setupActionClasses();
}

void ModAction::modRun()
{
    // Until this is set, refreshActions() returns at once, so registrations during start-up cause
    // no filling of their own. It must come before the call below.
    refreshEnabled = true;
    refreshActions();
}

void ModAction::modExitIntermod()
{
    // Plug-ins that unregister after this no longer make the remaining ones hand out actions while
    // the program shuts down.
    refreshEnabled = false;
}

void ModAction::registerPlugin(ModActionPluginIf* plugin)
{
    if (nsPluginRegistry::add(actionPluginList, plugin, static_cast<ModActionHookIf*>(this)))
        refreshActions();
}

void ModAction::unregisterPlugin(ModActionPluginIf* plugin)
{
    // The plug-in leaves the list before the refill, which therefore does not ask it for actions
    // any more.
    if (nsPluginRegistry::remove(actionPluginList, plugin)) {
        nsPluginRegistry::release(plugin);
        refreshActions();
    }
}

void ModAction::registerPlugin(ModActionPluginIfInterMod* plugin)
{
    if (!plugin)
        return;
    // This kind of plug-in is only given the hook and does not enter actionPluginList, as it has
    // no actions to collect.
    nsPluginRegistry::attach(plugin, static_cast<ModActionHookIf*>(this));
    refreshActions();
}

void ModAction::unregisterPlugin(ModActionPluginIfInterMod* plugin)
{
    if (!plugin)
        return;
    nsPluginRegistry::release(plugin);
    refreshActions();
}

void ModAction::refreshActions()
{
    if (!refreshEnabled)
        return;
    // The separators of the last filling go; each filling makes its own.
    const QList<QAction*> oldSeparators = separators;
    // Emptied before the refill, because collectActions() appends the new separators to this same
    // list. The old ones are kept in the copy and deleted last.
    separators.clear();
    for (auto it = menus.constBegin(); it != menus.constEnd(); ++it)
        refreshMenu(it.key(), it.value());
    for (auto it = toolBars.constBegin(); it != toolBars.constEnd(); ++it)
        refreshToolBar(it.key(), it.value());
    qDeleteAll(oldSeparators);
}

void ModAction::setupActionClasses()
{
    // The order of these calls is the order on the menu bar, independent of the enum's numbers:
    // Assembler comes before Simulator here although its value is higher.
    setupActionClass(tr("Configuration"), eActionClassConfiguration);
    setupActionClass(tr("File"), eActionClassFile);
    setupActionClass(tr("Edit"), eActionClassEdit);
    setupActionClass(tr("Navigation"), eActionClassNavigation);
    setupActionClass(tr("Assembler"), eActionClassAssembler);
    setupActionClass(tr("Simulator"), eActionClassSimulator);
    setupActionClass(tr("Tools"), eActionClassTools);
    setupActionClass(tr("Help"), eActionClassHelp);
}

void ModAction::setupActionClass(QString title, eActionClass_t actionClass)
{
    menus.insert(actionClass, mainWindow->menuBar()->addMenu(title));
    toolBars.insert(actionClass, mainWindow->addToolBar(title));
}

QList<QAction*> ModAction::collectActions(eActionClass_t actionClass, bool forMenu)
{
    QList<QAction*> collected;
    // A copy: a plug-in asked for its actions must not change the walk.
    const QList<ModActionPluginIf*> plugins = actionPluginList;
    for (ModActionPluginIf* plugin : plugins) {
        const QList<QAction*> pluginActions =
            forMenu ? plugin->menuActions(actionClass) : plugin->toolBarActions(actionClass);
        if (pluginActions.isEmpty())
            continue;
        // One separator between two plug-ins' lists, none beside one a list brings itself.
        if (!collected.isEmpty() && !collected.last()->isSeparator() && !pluginActions.first()->isSeparator()) {
            // Owned by this object and not by the menu, so QMenu::clear() only takes it out and
            // refreshActions() can delete it afterwards. With lists [a, b], [] and [c] the result
            // is a, b, separator, c.
            QAction* separator = new QAction(this);
            separator->setSeparator(true);
            separators << separator;
            collected << separator;
        }
        collected << pluginActions;
    }
    return collected;
}

void ModAction::refreshMenu(eActionClass_t actionClass, QMenu* pQMenu)
{
    // clear() also deletes actions that the menu itself owns and no other widget shows, so a
    // plug-in must not make the menu the parent of the actions it hands out.
    pQMenu->clear();
    const QList<QAction*> collected = collectActions(actionClass, true);
    if (collected.isEmpty()) {
        // An empty menu stays in its place, greyed out, while an empty tool bar is hidden.
        pQMenu->setEnabled(false);
        return;
    }
    pQMenu->setEnabled(true);
    pQMenu->addActions(collected);
}

void ModAction::refreshToolBar(eActionClass_t actionClass, QToolBar* pQToolBar)
{
    pQToolBar->clear();
    pQToolBar->setIconSize(QSize(26, 26));
    const QList<QAction*> collected = collectActions(actionClass, false);
    if (collected.isEmpty()) {
        pQToolBar->hide();
        return;
    }
    pQToolBar->show();
    pQToolBar->addActions(collected);
}

} // namespace nsModAction
