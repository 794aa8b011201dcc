/*
 * Ties the help engine, the help views and the host's plugin interfaces together in one object.
 * modInit first sets up the engine on its collection, then builds the index panel and the network
 * manager on top of it. After that, links from the panel, messages, menu actions and project files
 * end in openFile, which reuses a page from hlpWidgetList or makes one. Views for dialogs are kept
 * apart, keyed by their owner widget. The settings are inherited from HlpConfig, so reading the
 * configuration changes this object directly. Other modules are reached through hook pointers,
 * which are tested for null before use.
 */
#ifndef MODHLP_H
#define MODHLP_H

#include "ModAction/ModActionIf.h"
#include "ModCfgApp/ModCfgAppIf.h"
#include "ModClipboard/ModClipboardIf.h"
#include "ModConfig/ModConfigIf.h"
#include "ModFindReplace/ModFindReplaceIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModHlp/HlpActionsHelp.h"
#include "ModHlp/HlpActionsNavi.h"
#include "ModHlp/HlpConfig.h"
#include "ModHlp/HlpIndexWidget.h"
#include "ModHlp/ModHlpIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModNetwork/ModNetworkIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QHelpEngine;
class QWebView;

namespace nsModHlp
{

class HlpConfigPage;

class HlpNetworkAccessManager;
class HlpWidget;

/// The help browser: help pages among the central tabs, the help views of
/// dialogs, the content and index panel, and the help links of messages.
class ModHlp : public QObject,
    public ModHlpHookIf,
    public ModPluginIf,
    public ModCfgAppPluginIf,
    public ModPrjPluginIf,
    public ModMsgPluginIf,
    public ModMsgPluginIfUrlHndlr,
    public ModGuiPluginIf,
    public ModConfigPluginIfDflt,
    public ModActionPluginIf,
    public ModNetworkPluginIf,
    public ModFindReplacePluginIf,
    public ModClipboardPluginIf,
    public ModScriptPluginIf,
    public HlpConfig
{
    Q_OBJECT

public:
    // The search settings last fetched from the find dialog's module. A repeated search with
    // changed false uses them again without asking.
    struct sFindParameter_t {
        bool caseSensitive = false;
        bool wholeWords = false;
        QString findString;
        QString replaceString;
    };

    explicit ModHlp(QObject* parent);
    ~ModHlp() override;

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override;
    void modInitIntermod() override;
    void modRun() override;
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override;
    void modExit() override {}

    void rdAppCfg() override;
    void wrAppCfg() override;

    void prjOpen() override;
    void prjOpened() override {}
    void prjSave() override;
    void prjClose() override;

    // The page can still exist when this returns, because closeFile may put the close off.
    void removeWidgetRequest(QWidget* widget) override;
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override;

    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    void handleUrl(QUrl url) override;

    QString findInit() override;
    void findExit() override;
    void findNext(bool changed) override;
    void findPrev(bool changed) override;
    void replace(bool changed) override { Q_UNUSED(changed) }
    void replaceAll(bool changed) override { Q_UNUSED(changed) }

    void clipboardAction(ModClipboardHookIf::eClipboardFeature_t feature) override;

    void showDialogHlpRef(QWidget* owner, QString hlpRef) override;
    void closeDialogHlp(QWidget* owner) override;
    void showHlp(QUrl url) override;

    // Creates the page on the first call and returns the same one, whatever the index, until
    // configPageClose deletes it.
    nsModConfig::ModConfigPagePluginIf* configPage(int index) override;
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) override;
    void configPageClose(bool apply) override;
    // Passes the proxy on only while main pages are open; with none open nothing is lost, since
    // newHelpPage fetches the proxy itself.
    void configPagesClosed(bool apply) override;
    void configPageUpdate(nsModConfig::ModConfigPagePluginIf* page) override;

    // For tests and the frame: what the module holds.
    const QList<HlpWidget*>& helpPages() const { return hlpWidgetList; }
    HlpWidget* dialogHelpView(QWidget* owner) const { return dialogHlpWidgets.value(owner); }
    HlpIndexWidget* indexWidget() const { return hlpIndexWidget.data(); }
    HlpConfigPage* helpConfigPage() const { return hlpConfigPage; }
    HlpActionsNavi* actionsNavi() const { return hlpActionsNavi; }
    HlpActionsHelp* actionsHelp() const { return hlpActionsHelp; }
    HlpNetworkAccessManager* networkAccessManager() const { return hlpNetworkAccessManager; }
    QHelpEngine* helpEngine() const { return hlpEngine; }
    QString collectionFile() const { return hlpCollectionFile; }

    /// The collection next to the program: the first of the usual places that
    /// exists, else the last of them.
    static QString findCollectionFile(const QString& programFile);

public slots:
    // Answers a page's request for a new window: the signal has no return value, so the new page
    // goes back through `view`.
    void openFile(QWebView** view);
    void openFile(QUrl url);
    void closeAllFiles();
    void closeFile();
    void closeFile(QWidget* widget);

private slots:
    void handleActionsNavi(nsModHlp::HlpActionsNavi::eAction_t action);
    void handleActionsHelp(nsModHlp::HlpActionsHelp::eAction_t action);
    void enableActions(nsModHlp::HlpWidget* page);
    void callScript(QString script);
    void setFileName(QWidget* widget, QString title);
    void openPsmFile(QUrl url);

private:
    /// Sets the engine up on the collection, registering the program's own
    /// document again when the collection lost it; false when the help
    /// cannot be shown.
    bool setupHelpData();
    /// The registered document of `hlpNamespace` opens as that help file and
    /// delivers a page.
    bool documentHasPages(const QString& hlpNamespace) const;
    void showHlpIndexWidget();
    void showDialogHlp(QWidget* owner, QUrl url);
    HlpWidget* newHelpPage();
    HlpWidget* frontHelpPage();
    void find(bool changed, bool backward);
    void showError(const QString& text);

    QList<ModHlpPluginIf*> hlpPlugins;
    sFindParameter_t findParameter;
    // One view for each owner. The owner serves only as a key, and the entry stays until
    // closeDialogHlp is called for it.
    QHash<QWidget*, HlpWidget*> dialogHlpWidgets;
    HlpConfigPage* hlpConfigPage;
    // The dock that holds the panel may delete it; the QPointer then turns null, so the destructor
    // does not delete it a second time.
    QPointer<HlpIndexWidget> hlpIndexWidget;
    HlpActionsNavi* hlpActionsNavi;
    HlpActionsHelp* hlpActionsHelp;
    HlpNetworkAccessManager* hlpNetworkAccessManager;
    // Null until modInit; made without a parent, so the destructor deletes it.
    QHelpEngine* hlpEngine;
    // The main pages in order of creation, without the dialog views. The first is the one that
    // stays in one-page mode.
    QList<HlpWidget*> hlpWidgetList;
    QString hlpCollectionFile;
    // Result of the setup in modInit, kept so that modInitIntermod can report a failure.
    bool hlpDataReady = false;
};

} // namespace nsModHlp

#endif // MODHLP_H
