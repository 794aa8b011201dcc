/*
 * Collects navigation tags and shows them in a dockable panel; selecting one moves the editor to
 * its line. A run calls clearTagList(), then addTag() for its tags, then showTagList(), which
 * fills the panel in the current sort order. The panel's entries point at tags held by tagList, so
 * clearTagList() and prjClose() empty the panel before the tags. Settings come from the
 * application configuration, can be edited on a page made on demand, and reach the panel through
 * configureNaviWidget().
 */
#include "ModSrcNavi/ModSrcNavi.h"

#include "Common/PluginRegistry.h"
#include "ModSrcNavi/NaviTagList.h"
#include "ModSrcNavi/NaviWidget.h"
#include "ModSrcNavi/SrcNaviConfigPage.h"

namespace nsModSrcNavi
{

namespace
{
// Reading and writing share this prefix. If it changes, settings stored earlier are no longer
// found and the defaults come back.
const QString cfgPrefix = QStringLiteral("ModSrcNavi/");
} // namespace

ModSrcNavi::ModSrcNavi(QObject* parent)
    : QObject(parent), panel(new NaviWidget()), tagList(new NaviTagList())
{
    // Stays disabled until prjOpen(), and prjClose() disables it again.
    panel->setEnabled(false);
}

ModSrcNavi::~ModSrcNavi()
{
    // The dock may still hold the panel; it goes with the window then.
    if (panel && !panel->parent())
        delete panel.data();
    delete page.data();
    tagList->clear();
    delete tagList;
    tagList = nullptr;
}

// ================================================================ life cycle

void ModSrcNavi::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModSrcNaviPluginIf* pSrcNaviPluginIf = dynamic_cast<ModSrcNaviPluginIf*>(member))
            registerPlugin(pSrcNaviPluginIf);
    }
}

void ModSrcNavi::modInitIntermod()
{
    // The unique connection keeps a repeated call from connecting twice, which would run the
    // handler twice for one signal.
    connect(panel, &NaviWidget::sortModeChanged, this, &ModSrcNavi::sortModeChanged, Qt::UniqueConnection);
    connect(panel, &NaviWidget::selected, this, &ModSrcNavi::showSelectedTag, Qt::UniqueConnection);
    // Places the panel now if the GUI hook was not there when rdAppCfg() ran, since
    // placeNaviWidget() does nothing without it.
    configureNaviWidget();
}

// =================================================================== service

void ModSrcNavi::registerPlugin(ModSrcNaviPluginIf* plugin)
{
    nsPluginRegistry::add(srcNaviPluginList, plugin, static_cast<ModSrcNaviHookIf*>(this));
}

void ModSrcNavi::unregisterPlugin(ModSrcNaviPluginIf* plugin)
{
    if (nsPluginRegistry::remove(srcNaviPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

void ModSrcNavi::clearTagList()
{
    // The tree's entries point at the tags: they go first, so no click can
    // reach a deleted tag before the run shows its new ones.
    if (panel)
        panel->clearTagList();
    tagList->clear();
}

void ModSrcNavi::addTag(NaviTag* tag)
{
    // Keeps the pointer, not a copy, so the tag has to live until the list is cleared. The panel
    // shows it only after the next showTagList().
    if (tag)
        tagList->tags.append(tag);
}

void ModSrcNavi::showTagList()
{
    if (!panel)
        return;
    QList<NaviTag*> list;
    // Follows the mode chosen in the panel, which may differ from the configured tagListSortMode.
    // An unknown mode leaves the panel as it is.
    switch (currentTagListSortMode) {
    case eTagListSortModeDocument:
        list = tagList->tagListDocument();
        panel->showTagList(&list, false);
        break;
    case eTagListSortModeAsc:
        list = tagList->tagListAsc();
        panel->showTagList(&list, true);
        break;
    case eTagListSortModeDesc:
        list = tagList->tagListDesc();
        panel->showTagList(&list, true);
        break;
    default:
        break;
    }
}

// ================================================================== settings

void ModSrcNavi::rdAppCfg()
{
    const SrcNaviConfig defaults;
    // Without a configuration service the members keep their present values, and the panel is
    // still configured from them.
    if (ModCfgAppHookIf* cfg = cfgApp()) {
        naviWidgetLocation = cfg->value(cfgPrefix + QStringLiteral("naviWidgetLocation"), defaults.naviWidgetLocation);
        tagListSortMode = cfg->value(cfgPrefix + QStringLiteral("tagListSortMode"), defaults.tagListSortMode);
        // The configured mode is only the starting point. sortModeChanged() changes the current
        // mode alone, so a choice made in the panel is not what wrAppCfg() stores.
        currentTagListSortMode = tagListSortMode;
        bookmarkSymbolColor = cfg->value(cfgPrefix + QStringLiteral("bookmarkSymbolColor"), defaults.bookmarkSymbolColor);
        label = rdAppCfgFontFormat(QStringLiteral("label"), defaults.label);
        hw = rdAppCfgFontFormat(QStringLiteral("hw"), defaults.hw);
        constant = rdAppCfgFontFormat(QStringLiteral("const"), defaults.constant);
        sep = rdAppCfgFontFormat(QStringLiteral("sep"), defaults.sep);
        grpBegin = rdAppCfgFontFormat(QStringLiteral("grpBegin"), defaults.grpBegin);
    }
    configureNaviWidget();
}

void ModSrcNavi::wrAppCfg()
{
    ModCfgAppHookIf* cfg = cfgApp();
    if (!cfg)
        return;
    cfg->setValue(cfgPrefix + QStringLiteral("naviWidgetLocation"), naviWidgetLocation);
    cfg->setValue(cfgPrefix + QStringLiteral("tagListSortMode"), tagListSortMode);
    cfg->setValue(cfgPrefix + QStringLiteral("bookmarkSymbolColor"), bookmarkSymbolColor);
    wrAppCfgFontFormat(QStringLiteral("label"), label);
    wrAppCfgFontFormat(QStringLiteral("hw"), hw);
    wrAppCfgFontFormat(QStringLiteral("const"), constant);
    wrAppCfgFontFormat(QStringLiteral("sep"), sep);
    wrAppCfgFontFormat(QStringLiteral("grpBegin"), grpBegin);
}

QTextCharFormat ModSrcNavi::rdAppCfgFontFormat(QString keyWord, QTextCharFormat defaultFormat)
{
    const QString stem = cfgPrefix + QStringLiteral("font/") + keyWord;
    QTextCharFormat f;
    // A default format that sets no weight counts as normal, the same rule as in
    // wrAppCfgFontFormat().
    int weight = defaultFormat.hasProperty(QTextFormat::FontWeight) ? defaultFormat.fontWeight() : int(QFont::Normal);
    if (cfgApp())
        weight = cfgApp()->value(stem + QStringLiteral("/weight"), weight);
    // Qt's weights run from 0 to 99; a broken value must not make the text vanish.
    if (weight <= 0)
        weight = QFont::Normal;
    // Limits the upper end: a stored 75 stays, 400 becomes 99, and 0 or -5 has already become
    // QFont::Normal.
    f.setFontWeight(qMin(weight, 99));

    int italic = defaultFormat.fontItalic() ? 1 : 0;
    if (cfgApp())
        italic = cfgApp()->value(stem + QStringLiteral("/italic"), italic);
    // Written as 0 or 1, but any other nonzero number read also means italic.
    f.setFontItalic(italic != 0);

    QColor color = defaultFormat.foreground().color();
    if (cfgApp())
        color = cfgApp()->value(stem + QStringLiteral("/color"), color);
    f.setForeground(QBrush(color));
    return f;
}

void ModSrcNavi::wrAppCfgFontFormat(QString keyWord, QTextCharFormat format)
{
    if (!cfgApp())
        return;
    // Keys and value forms have to match rdAppCfgFontFormat(), so change both together.
    const QString stem = cfgPrefix + QStringLiteral("font/") + keyWord;
    const int weight = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : int(QFont::Normal);
    cfgApp()->setValue(stem + QStringLiteral("/weight"), weight);
    cfgApp()->setValue(stem + QStringLiteral("/italic"), format.fontItalic() ? 1 : 0);
    cfgApp()->setValue(stem + QStringLiteral("/color"), format.foreground().color());
}

nsModConfig::ModConfigPagePluginIf* ModSrcNavi::configPage(int index)
{
    Q_UNUSED(index)
    if (!page)
        page = new SrcNaviConfigPage();
    return page;
}

void ModSrcNavi::configPageSetConfig(nsModConfig::ModConfigPagePluginIf* configPagePluginIf)
{
    Q_UNUSED(configPagePluginIf)
    if (page)
        page->setConfig(this);
}

void ModSrcNavi::configPageClose(bool apply)
{
    if (!page)
        return;
    if (apply) {
        // The order counts: config() writes the members, configureNaviWidget() passes them to the
        // panel, and the tags are then shown again under the new settings. A cancelled dialog
        // skips all three.
        page->config(this);
        configureNaviWidget();
        showTagList();
    }
    // The pointer is not reset here. configPage() makes a new page next time only because a
    // guarded pointer such as QPointer turns null when its object is deleted.
    delete page.data();
}

// ======================================================================= panel

void ModSrcNavi::configureNaviWidget()
{
    if (!panel)
        return;
    // Done for every location, so the panel has the current settings even while it is disabled or
    // no GUI hook exists.
    panel->setConfig(this);
    switch (naviWidgetLocation) {
    case eNaviWidgetLocationLeft:
        placeNaviWidget(ModGuiHookIf::eLocationDockLeft);
        break;
    case eNaviWidgetLocationRight:
        placeNaviWidget(ModGuiHookIf::eLocationDockRight);
        break;
    case eNaviWidgetLocationDisabled:
        if (gui())
            gui()->removeWidget(panel);
        // Hidden even without a GUI hook; placeNaviWidget() makes it visible again.
        panel->setVisible(false);
        break;
    default:
        break;
    }
}

void ModSrcNavi::placeNaviWidget(ModGuiHookIf::eLocation_t location)
{
    // A panel already in the wanted dock is left alone, so applying other settings does not take
    // it out and insert it anew.
    if (!gui() || gui()->hasWidget(location, panel))
        return;
    // Frees the panel from the opposite dock when the side changes. It also runs on the first
    // placement, when no dock holds the panel yet.
    gui()->removeWidget(panel);
    gui()->addWidget(this, location, panel, tr("Source Navigator"));
    panel->setVisible(true);
}

void ModSrcNavi::prjOpen()
{
    if (panel)
        panel->setEnabled(true);
}

void ModSrcNavi::prjClose()
{
    if (panel) {
        // The entries go before their tags, for the same reason as in clearTagList().
        panel->clearTagList();
        panel->setEnabled(false);
    }
    tagList->clear();
}

void ModSrcNavi::sortModeChanged()
{
    if (!panel)
        return;
    currentTagListSortMode = panel->sortMode();
    showTagList();
}

void ModSrcNavi::showSelectedTag(NaviTag* tag)
{
    // The tag belongs to tagList and is valid only until the next clear, so it is used at once and
    // not stored.
    if (tag && editor())
        editor()->setCursorToLine(tag->file, tag->searchText, tag->line);
}

} // namespace nsModSrcNavi
