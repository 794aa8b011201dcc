/*
 * Joins the navigator to the rest of the program: one object offers the navigator's own service
 * and implements the plugin interfaces of the GUI, settings, project, message, source and editor
 * modules. A feeding module calls clearTagList(), then addTag() for each entry, then
 * showTagList(), because only the last call rebuilds the visible tree. The tags live in a
 * NaviTagList, while a NaviWidget displays them and reports clicks. As the class also derives from
 * SrcNaviConfig, the object is itself the live settings and can be passed wherever a SrcNaviConfig
 * pointer is wanted.
 */
#ifndef MODSRCNAVI_H
#define MODSRCNAVI_H

#include "ModCfgApp/ModCfgAppIf.h"
#include "ModConfig/ModConfigIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModSources/ModSourcesIf.h"
#include "ModSrcNavi/ModSrcNaviIf.h"
#include "ModSrcNavi/NaviWidget.h"
#include "ModSrcNavi/SrcNaviConfig.h"
#include "ModSrcNavi/SrcNaviConfigPage.h"

#include <QObject>
#include <QPointer>
#include <QTextCharFormat>

namespace nsModSrcNavi
{

class NaviTagList;

/// The source navigator: an outline of labels and navigation comments of the
/// last assembly run in a side panel; a double click goes to the line.
class ModSrcNavi : public QObject,
    public ModSrcNaviHookIf,
    public ModPluginIf,
    public ModCfgAppPluginIf,
    public ModPrjPluginIf,
    public ModMsgPluginIf,
    public ModGuiPluginIf,
    public ModConfigPluginIfDflt,
    public ModSourcesPluginIf,
    public ModEditorPluginIf,
    public SrcNaviConfig
{
    Q_OBJECT

public:
    explicit ModSrcNavi(QObject* parent);
    ~ModSrcNavi() override;

    // ModPluginIf
    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override;
    void modRun() override {}
    // Agrees at once, so the navigator never holds up the program's exit.
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override {}

    // ModSrcNaviHookIf
    void registerPlugin(ModSrcNaviPluginIf* plugin) override;
    void unregisterPlugin(ModSrcNaviPluginIf* plugin) override;
    void clearTagList() override;
    void addTag(nsModSrcNavi::NaviTag* tag) override;
    void showTagList() override;

    // ModCfgAppPluginIf
    void rdAppCfg() override;
    void wrAppCfg() override;
    QTextCharFormat rdAppCfgFontFormat(QString keyWord, QTextCharFormat defaultFormat);
    void wrAppCfgFontFormat(QString keyWord, QTextCharFormat format);

    // ModPrjPluginIf
    void prjOpen() override;
    void prjOpened() override {}
    void prjSave() override {}
    void prjClose() override;

    // ModGuiPluginIf
    void removeWidgetRequest(QWidget* widget) override { Q_UNUSED(widget) }
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override
    {
        Q_UNUSED(location) Q_UNUSED(owner) Q_UNUSED(widget)
    }

    // ModConfigPluginIf
    nsModConfig::ModConfigPagePluginIf* configPage(int index) override;
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) override;
    void configPageClose(bool apply) override;

    // ModSourcesPluginIf
    void srcFileListChanged() override {}
    void srcFileContentChanged() override {}

    /// Places the panel where the settings say.
    void configureNaviWidget();

    // Null before the panel is made and again after a dock has deleted it, so callers must check.
    NaviWidget* naviWidget() const { return panel; }
    NaviTagList* naviTagList() const { return tagList; }
    SrcNaviConfigPage* configPageWidget() const { return page; }
    // Returns a copy; changing it does not alter the registrations.
    QList<ModSrcNaviPluginIf*> plugins() const { return srcNaviPluginList; }

private slots:
    void sortModeChanged();
    void showSelectedTag(nsModSrcNavi::NaviTag* tag);

private:
    // Several base classes bring their own member named hook, so the bare name would be ambiguous.
    // These accessors pick the base explicitly.
    ModGuiHookIf* gui() const { return ModGuiPluginIf::hook; }
    ModCfgAppHookIf* cfgApp() const { return ModCfgAppPluginIf::hook; }
    ModEditorHookIf* editor() const { return ModEditorPluginIf::hook; }
    void placeNaviWidget(ModGuiHookIf::eLocation_t location);

    QList<ModSrcNaviPluginIf*> srcNaviPluginList;
    // Turns null by itself when the page is deleted, so test it before use.
    QPointer<SrcNaviConfigPage> page;
    QPointer<NaviWidget> panel;  ///< a dock may delete it with the window
    // A plain pointer, unlike the two above: it does not reset itself when the list is deleted.
    NaviTagList* tagList = nullptr;
};

} // namespace nsModSrcNavi

#endif // MODSRCNAVI_H
