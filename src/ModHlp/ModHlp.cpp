#include "ModHlp/ModHlp.h"

#include "Common/PluginRegistry.h"
#include "ModHlp/HlpCollectionDescription.h"
#include "ModHlp/HlpConfigPage.h"
#include "ModHlp/HlpIndexWidget.h"
#include "ModHlp/HlpNetworkAccessManager.h"
#include "ModHlp/HlpWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngine>

namespace nsModHlp
{

namespace
{
const char keyIndexLocation[] = "ModHlp/hlpIndexSideRight";
const char keyGettingStarted[] = "ModHlp/showGettingStarted";
const char keyOnlyOnePage[] = "ModHlp/showOnlyOneHelpPage";
const char keyOpenFiles[] = "ModHlp/openFiles";
const char keyCurrentFile[] = "ModHlp/currentFile";

/// Only pages of the help collection come back from a project file: a
/// project can never make a help page load foreign content or a script link.
bool restorableUrl(const QString& text)
{
    return text.startsWith(QLatin1String("pageid://")) || text.startsWith(QLatin1String("qthelp://"));
}
} // namespace

ModHlp::ModHlp(QObject* parent)
    : QObject(parent),
      HlpConfig(),
      hlpConfigPage(nullptr),
      hlpActionsNavi(new HlpActionsNavi(this)),
      hlpActionsHelp(new HlpActionsHelp(this)),
      hlpNetworkAccessManager(nullptr),
      hlpEngine(nullptr)
{
    connect(hlpActionsNavi, &HlpActionsNavi::triggered, this, &ModHlp::handleActionsNavi);
    connect(hlpActionsHelp, &HlpActionsHelp::triggered, this, &ModHlp::handleActionsHelp);
}

ModHlp::~ModHlp()
{
    // The GUI outlives this module and keeps the help views until it goes;
    // it must not call back into a module that is gone. (Removing the views
    // here would make the GUI tell modules destroyed before this one.)
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->unregisterPlugin(static_cast<ModGuiPluginIf*>(this));
    delete hlpActionsNavi;
    // A page the settings dialog still shows goes with the dialog.
    if (hlpConfigPage && !hlpConfigPage->parent())
        delete hlpConfigPage;
    // The content/index panel goes with its dock; one no dock holds is ours.
    if (hlpIndexWidget && !hlpIndexWidget->parent())
        delete hlpIndexWidget;
    delete hlpEngine;
}

void ModHlp::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModHlpPluginIf* pHlpPluginIf = dynamic_cast<ModHlpPluginIf*>(member))
            nsPluginRegistry::add(hlpPlugins, pHlpPluginIf, static_cast<ModHlpHookIf*>(this));
    }
}

QString ModHlp::findCollectionFile(const QString& programFile)
{
    QString path = QFileInfo(programFile).absoluteFilePath();
    // Follow symbolic links to the real program; a bounded walk, so a loop of links ends.
    for (int i = 0; i < 64; ++i) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            break;
        path = QFileInfo(info.absolutePath(), info.symLinkTarget()).absoluteFilePath();
    }
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList candidates = {folder + QStringLiteral("/../hlp/hlpCollection.qhc"),
                                    folder + QStringLiteral("/../../hlp/hlpCollection.qhc"),
                                    folder + QStringLiteral("/../../Common/hlp/hlpCollection.qhc")};
    for (const QString& c : candidates)
        if (QFileInfo::exists(c))
            return c;
    return candidates.last();
}

void ModHlp::modInit()
{
    hlpCollectionFile = findCollectionFile(QCoreApplication::applicationFilePath());
    hlpEngine = new QHelpEngine(QString(), nullptr);
    hlpEngine->setCollectionFile(hlpCollectionFile);
    // Before the first page is read: reading sets the engine up.
    hlpDataReady = setupHelpData();

    hlpIndexWidget = new HlpIndexWidget(hlpEngine, nullptr);
    connect(hlpIndexWidget, &HlpIndexWidget::linkActivated, this,
            static_cast<void (ModHlp::*)(QUrl)>(&ModHlp::openFile));

    hlpNetworkAccessManager = new HlpNetworkAccessManager(this);
    hlpNetworkAccessManager->setupHelpEngine(hlpEngine);
    connect(hlpNetworkAccessManager, &HlpNetworkAccessManager::callScript, this, &ModHlp::callScript);
}

bool ModHlp::setupHelpData()
{
    // The engine only reads the collection while it sets itself up. Left to
    // write, it would drop a document whose file is away for a moment (an
    // update, a copy made while the program runs) for good, and re-index one
    // whose file date changed, e.g. in every copied install: several
    // instances starting side by side on one collection then write over each
    // other, and a write-protected install would lose its help.
    hlpEngine->setProperty("_q_readonly", true);
    if (!hlpEngine->setupData())
        return false;
    const HlpCollectionDescription description;
    if (!hlpEngine->registeredDocumentations().contains(description.hlpNamespace)) {
        // Lost from the collection by an earlier start: register our own
        // document again from beside the collection. Nothing else changes.
        const QString document =
            QFileInfo(hlpCollectionFile).absoluteDir().filePath(description.hlpDocumentFile);
        if (QFileInfo::exists(document) && QHelpEngineCore::namespaceName(document) == description.hlpNamespace)
            hlpEngine->registerDocumentation(document);
        if (!hlpEngine->setupData() || !hlpEngine->registeredDocumentations().contains(description.hlpNamespace))
            return false;
    }
    return documentHasPages(description.hlpNamespace);
}

bool ModHlp::documentHasPages(const QString& hlpNamespace) const
{
    // The collection keeps its own list of the document's pages; only the
    // document itself tells whether it can be read. An empty or cut file, a
    // folder or a file we may not read opens as no help file of ours.
    const QString document = hlpEngine->documentationFileName(hlpNamespace);
    if (!QFileInfo(document).isFile() || QHelpEngineCore::namespaceName(document) != hlpNamespace)
        return false;
    // One page that comes from it is enough; a sound document delivers its first.
    const QList<QUrl> pages = hlpEngine->files(hlpNamespace, QString(), QStringLiteral("html"));
    for (const QUrl& page : pages) {
        if (!hlpEngine->fileData(page).isEmpty())
            return true;
    }
    return false;
}

void ModHlp::modInitIntermod()
{
    // Set up once, in modInit, before the first page was read.
    if (hlpEngine && !hlpDataReady)
        showError(tr("Cannot setup help data!"));
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->registerPluginUrlHndlr(ModMsgHookIf::eUrlHndlrHelp, this);
    showHlpIndexWidget();
}

void ModHlp::modRun()
{
    if (showGettingStarted)
        openFile(QUrl(QStringLiteral("pageId://gettingStarted")));
}

void ModHlp::modExitIntermod()
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->unregisterPluginUrlHndlr(ModMsgHookIf::eUrlHndlrHelp, this);
}

void ModHlp::showError(const QString& text)
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showErrorMessage(text, QUrl(), nsModMsg::MsgUrl());
}

void ModHlp::showHlpIndexWidget()
{
    ModGuiHookIf* gui = ModGuiPluginIf::hook;
    if (!gui || !hlpIndexWidget)
        return;
    ModGuiHookIf::eLocation_t location;
    switch (hlpIndexLocation) {
    case eHlpIndexLocationLeft:
        location = ModGuiHookIf::eLocationDockLeft;
        break;
    case eHlpIndexLocationRight:
        location = ModGuiHookIf::eLocationDockRight;
        break;
    case eHlpIndexLocationDisabled:
        gui->removeWidget(hlpIndexWidget);
        hlpIndexWidget->hide();
        return;
    default:
        return;
    }
    if (gui->hasWidget(location, hlpIndexWidget))
        return;
    gui->removeWidget(hlpIndexWidget);
    gui->addWidget(this, location, hlpIndexWidget, tr("Help"));
    hlpIndexWidget->setVisible(true);
}

// Application settings

void ModHlp::rdAppCfg()
{
    if (ModCfgAppPluginIf::hook) {
        const HlpConfig defaults;
        ModCfgAppHookIf* cfg = ModCfgAppPluginIf::hook;
        hlpIndexLocation = eHlpIndexLocation_t(cfg->value(QLatin1String(keyIndexLocation),
                                                          int(defaults.hlpIndexLocation)));
        showGettingStarted = cfg->value(QLatin1String(keyGettingStarted), int(defaults.showGettingStarted)) != 0;
        showOnlyOneHelpPage = cfg->value(QLatin1String(keyOnlyOnePage), int(defaults.showOnlyOneHelpPage)) != 0;
    }
    showHlpIndexWidget();
}

void ModHlp::wrAppCfg()
{
    if (!ModCfgAppPluginIf::hook)
        return;
    ModCfgAppHookIf* cfg = ModCfgAppPluginIf::hook;
    cfg->setValue(QLatin1String(keyIndexLocation), int(hlpIndexLocation));
    cfg->setValue(QLatin1String(keyGettingStarted), showGettingStarted ? 1 : 0);
    cfg->setValue(QLatin1String(keyOnlyOnePage), showOnlyOneHelpPage ? 1 : 0);
}

// Project settings

void ModHlp::prjOpen()
{
    if (!ModPrjPluginIf::hook)
        return;
    const QStringList files = ModPrjPluginIf::hook->value(QLatin1String(keyOpenFiles), QStringList());
    for (const QString& f : files)
        if (restorableUrl(f))
            openFile(QUrl(f));
    const QString current = ModPrjPluginIf::hook->value(QLatin1String(keyCurrentFile), QString());
    if (restorableUrl(current))
        openFile(QUrl(current));
}

void ModHlp::prjSave()
{
    if (!ModPrjPluginIf::hook)
        return;
    QStringList files;
    if (ModGuiPluginIf::hook) {
        for (QWidget* w : ModGuiPluginIf::hook->centerWidgetList()) {
            HlpWidget* page = qobject_cast<HlpWidget*>(w);
            if (!page || !hlpWidgetList.contains(page))
                continue;
            const QString text = page->currentUrl().toString();
            if (!text.isEmpty())
                files << text;
        }
    }
    ModPrjPluginIf::hook->setValue(QLatin1String(keyOpenFiles), files);
    HlpWidget* front = frontHelpPage();
    ModPrjPluginIf::hook->setValue(QLatin1String(keyCurrentFile), front ? front->currentUrl().toString() : QString());
}

void ModHlp::prjClose()
{
    closeAllFiles();
}

// Settings dialog

nsModConfig::ModConfigPagePluginIf* ModHlp::configPage(int index)
{
    Q_UNUSED(index)
    if (!hlpConfigPage) {
        hlpConfigPage = new HlpConfigPage(nullptr);
        hlpConfigPage->setConfig(this);
    }
    return hlpConfigPage;
}

void ModHlp::configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page)
{
    Q_UNUSED(page)
    if (hlpConfigPage)
        hlpConfigPage->setConfig(this);
}

void ModHlp::configPageClose(bool apply)
{
    if (!hlpConfigPage)
        return;
    if (apply) {
        hlpConfigPage->config(this);
        if (showOnlyOneHelpPage) {
            const QList<HlpWidget*> others = hlpWidgetList.mid(1);
            for (HlpWidget* page : others)
                closeFile(page);
        }
        showHlpIndexWidget();
    }
    delete hlpConfigPage;
    hlpConfigPage = nullptr;
}

void ModHlp::configPageUpdate(nsModConfig::ModConfigPagePluginIf* page)
{
    Q_UNUSED(page)
    if (hlpConfigPage)
        hlpConfigPage->updateConfig(this);
}

void ModHlp::configPagesClosed(bool apply)
{
    if (apply && !hlpWidgetList.isEmpty() && ModNetworkPluginIf::hook && hlpNetworkAccessManager)
        hlpNetworkAccessManager->setProxy(ModNetworkPluginIf::hook->proxy());
}

// Actions

QList<QAction*> ModHlp::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    switch (actionClass) {
    case ModActionHookIf::eActionClassNavigation:
        return hlpActionsNavi->menuActions();
    case ModActionHookIf::eActionClassHelp:
        return hlpActionsHelp->menuActions();
    default:
        return {};
    }
}

QList<QAction*> ModHlp::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassNavigation)
        return hlpActionsNavi->toolBarActions();
    return {};
}

void ModHlp::handleActionsNavi(HlpActionsNavi::eAction_t action)
{
    HlpWidget* page = frontHelpPage();
    if (!page)
        return;
    if (action == HlpActionsNavi::eActionGoBack)
        page->goBack();
    else if (action == HlpActionsNavi::eActionGoForward)
        page->goForward();
}

void ModHlp::handleActionsHelp(HlpActionsHelp::eAction_t action)
{
    switch (action) {
    case HlpActionsHelp::eActionOnlineHelp:
        if (hlpIndexLocation == eHlpIndexLocationDisabled) {
            hlpIndexLocation = eHlpIndexLocationRight;
            if (ModConfigPluginIf::hook)
                ModConfigPluginIf::hook->configChanged(this);
        }
        showHlpIndexWidget();
        openFile(QUrl(QStringLiteral("pageId://gettingStarted")));
        break;
    case HlpActionsHelp::eActionAbout:
        openFile(QUrl(QStringLiteral("pageId://about")));
        break;
    }
}

void ModHlp::handleUrl(QUrl url)
{
    showHlp(url);
}

void ModHlp::showHlp(QUrl url)
{
    openFile(url);
}

void ModHlp::callScript(QString script)
{
    if (ModScriptPluginIf::hook)
        ModScriptPluginIf::hook->executeScript(script);
}

} // namespace nsModHlp
