/*
 * Connects one find bar to the plug-in that registered the central widget. widgetTable maps each
 * registered widget to its plug-in and options. The Find and Replace actions go through
 * initWidget, which makes that plug-in current and fills the bar; setActionsEn then matches
 * actions and bar to the central widget whenever focus or settings change. Searching and replacing
 * are passed to the plug-in along with paramChanged, which says whether texts or options changed
 * since the last such call. modInit must run before modInitIntermod, which places the bar, and
 * modExitIntermod must take it out before modExit deletes it.
 */
#include "ModFindReplace/ModFindReplace.h"

#include "Common/PluginRegistry.h"

namespace nsModFindReplace
{

ModFindReplace::ModFindReplace(QObject* parent)
    : QObject(parent)
{
}

ModFindReplace::~ModFindReplace()
{
    // Normally gone in modExit; a module that never ran its life cycle cleans up here.
    delete bar.data();
    // modExit leaves the pointer null, so this does nothing after a full life cycle.
    delete actions;
}

// ================================================================ life cycle

void ModFindReplace::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        // The cast goes sideways from one interface to another; a module that does not implement
        // the find interface gives null and is passed over.
        if (ModFindReplacePluginIf* pFindReplacePluginIf = dynamic_cast<ModFindReplacePluginIf*>(member))
            nsPluginRegistry::add(pluginList, pFindReplacePluginIf, static_cast<ModFindReplaceHookIf*>(this));
    }
}

void ModFindReplace::modInit()
{
    actions = new FindReplaceActions();
    // Nothing can be searched yet; setFocus enables the commands once a registered widget is in
    // the centre.
    actions->setEnabled(false);
    connect(actions, &FindReplaceActions::triggered, this, &ModFindReplace::handleAction);

    bar = new FindReplaceWidget();
    connect(bar, &FindReplaceWidget::configChanged, this, &ModFindReplace::setConfigChanged);
    connect(bar, &FindReplaceWidget::closeRequest, this, &ModFindReplace::closeWidget);
    connect(bar, &FindReplaceWidget::findNext, this, &ModFindReplace::findNext);
    connect(bar, &FindReplaceWidget::findPrev, this, &ModFindReplace::findPrev);
    connect(bar, &FindReplaceWidget::replace, this, &ModFindReplace::replace);
    connect(bar, &FindReplaceWidget::replaceAll, this, &ModFindReplace::replaceAll);
}

void ModFindReplace::modInitIntermod()
{
    if (!gui() || !bar)
        return;
    gui()->addWidget(this, ModGuiHookIf::eLocationBottom, bar, QString());
    // The bar stays out of sight until initWidget starts a search.
    gui()->setWidgetVisible(ModGuiHookIf::eLocationBottom, false);
}

void ModFindReplace::modExitIntermod()
{
    if (gui() && bar)
        gui()->removeWidget(bar);
}

void ModFindReplace::modExit()
{
    // The QPointer clears itself when the bar is deleted, but actions is a plain pointer and must
    // be reset, or the destructor would delete it a second time.
    delete bar.data();
    delete actions;
    actions = nullptr;
}

// =================================================================== service

void ModFindReplace::registerPluginWidget(ModFindReplacePluginIf* plugin, QWidget* widget, int flags)
{
    // The first registration wins: to change a widget's flags it has to be unregistered first.
    if (!widget || widgetTable.contains(widget))
        return;
    // Bit 0 allows replacing and bit 1 allows the whole words option, so flags 3 gives both and
    // flags 2 gives whole words without replace.
    widgetTable.insert(widget, {plugin, (flags & 1) != 0, (flags & 2) != 0});
}

void ModFindReplace::unregisterPluginWidget(QWidget* widget)
{
    widgetTable.remove(widget);
}

QString ModFindReplace::findString()
{
    // The GUI may have deleted the bar with its window, hence the empty answer instead of a call
    // through null.
    return bar ? bar->findString() : QString();
}

QString ModFindReplace::replaceString()
{
    return bar ? bar->replaceString() : QString();
}

bool ModFindReplace::isCaseSensitive()
{
    return bar && bar->isCaseSensitive();
}

bool ModFindReplace::isWholeWords()
{
    return bar && bar->isWholeWords();
}

// =================================================================== actions

QList<QAction*> ModFindReplace::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassEdit && actions)
        return actions->menuActions();
    return {};
}

QList<QAction*> ModFindReplace::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    Q_UNUSED(actionClass)
    return {};
}

// A dock widget that gains focus fits neither branch, so a running search stays tied to the centre
// page while the user works in a dock.
void ModFindReplace::setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget)
{
    Q_UNUSED(owner)
    if (location == ModGuiHookIf::eLocationCenter)
        setActionsEn(widget);
    else if (!widget)
        // An area lost its last widget; when that was the centre, no page is
        // left to search and the bar must go.
        setActionsEn(centerWidget());
}

void ModFindReplace::handleAction(FindReplaceActions::eAction_t action)
{
    switch (action) {
    case FindReplaceActions::eActionFind:
        initWidget(FindReplaceWidget::eModeFind);
        break;
    case FindReplaceActions::eActionReplace:
        initWidget(FindReplaceWidget::eModeFindReplace);
        break;
    case FindReplaceActions::eActionFindNext:
        findNext();
        break;
    case FindReplaceActions::eActionFindPrev:
        findPrev();
        break;
    }
}

// ==================================================================== the bar

QWidget* ModFindReplace::centerWidget() const
{
    return gui() ? gui()->currentWidget(ModGuiHookIf::eLocationCenter) : nullptr;
}

ModFindReplacePluginIf* ModFindReplace::centerPlugin() const
{
    QWidget* w = centerWidget();
    return w && widgetTable.contains(w) ? widgetTable.value(w).plugin : nullptr;
}

void ModFindReplace::setActionsEn(QWidget* widget)
{
    if (!actions || !bar)
        return;
    // Everything is switched off first, so each path below has to enable just what applies, and
    // the early return leaves all commands disabled.
    actions->setEnabled(false);
    if (!widget || !widgetTable.contains(widget)) {
        if (gui())
            gui()->setWidgetVisible(ModGuiHookIf::eLocationBottom, false);
        return;
    }
    const sWidgetParameter_t entry = widgetTable.value(widget);
    actions->setEnabled(FindReplaceActions::eActionFind, true);
    actions->setEnabled(FindReplaceActions::eActionReplace, entry.replaceEn);
    // The bar shows while the central widget belongs to the plug-in whose search was started. Two
    // pages of the same plug-in therefore share the open bar, while a page of another plug-in
    // hides it until Find is used there.
    if (currentPlugin && currentPlugin == entry.plugin) {
        actions->setEnabled(FindReplaceActions::eActionFindNext, bar->isFindEnabled());
        actions->setEnabled(FindReplaceActions::eActionFindPrev, bar->isFindEnabled());
        if (gui()) {
            gui()->setWidgetVisible(ModGuiHookIf::eLocationBottom, true);
            gui()->setCurrentWidget(bar);
        }
    } else if (gui()) {
        gui()->setWidgetVisible(ModGuiHookIf::eLocationBottom, false);
    }
}

// Ends the previous search, then starts one for the central widget. The order matters, because the
// bar's signals call back into this class while it runs.
void ModFindReplace::initWidget(FindReplaceWidget::eMode_t mode)
{
    if (!bar)
        return;
    if (currentPlugin)
        currentPlugin->findExit();
    // With no current plug-in, setActionsEn hides the bar, so an unregistered centre page leaves
    // it closed.
    currentPlugin = nullptr;
    setActionsEn(centerWidget());

    QWidget* w = centerWidget();
    if (!w || !widgetTable.contains(w))
        return;
    const sWidgetParameter_t entry = widgetTable.value(w);
    currentPlugin = entry.plugin;
    bar->setReplaceEnable(entry.replaceEn);
    bar->setWholeWordsEnable(entry.wholeWordsEn);
    const QString text = currentPlugin ? currentPlugin->findInit() : QString();
    // Comes last because it sends configChanged at once: setConfigChanged then finds currentPlugin
    // set, shows the bar through setActionsEn and marks the parameters as changed for the first
    // search.
    bar->setInitString(text, mode);
}

void ModFindReplace::setConfigChanged()
{
    QWidget* w = centerWidget();
    if (!w || !widgetTable.contains(w))
        return;
    // Also refreshes Find next and Find previous, which depend on whether the find field has text.
    setActionsEn(w);
    paramChanged = true;
}

void ModFindReplace::closeWidget()
{
    if (currentPlugin)
        currentPlugin->findExit();
    // Cleared before setActionsEn, which would otherwise keep the bar open.
    currentPlugin = nullptr;
    setActionsEn(centerWidget());
}

void ModFindReplace::findNext()
{
    if (ModFindReplacePluginIf* plugin = centerPlugin()) {
        // The target is looked up at each call from the central widget. The flag is reset after
        // use: after an edit, two calls of Next pass true and then false.
        plugin->findNext(paramChanged);
        paramChanged = false;
    }
}

void ModFindReplace::findPrev()
{
    if (ModFindReplacePluginIf* plugin = centerPlugin()) {
        plugin->findPrev(paramChanged);
        paramChanged = false;
    }
}

void ModFindReplace::replace()
{
    if (ModFindReplacePluginIf* plugin = centerPlugin()) {
        plugin->replace(paramChanged);
        paramChanged = false;
    }
}

void ModFindReplace::replaceAll()
{
    if (ModFindReplacePluginIf* plugin = centerPlugin()) {
        plugin->replaceAll(paramChanged);
        paramChanged = false;
    }
}

} // namespace nsModFindReplace
