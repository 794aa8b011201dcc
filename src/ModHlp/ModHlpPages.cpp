// The help pages of the central area and the help views of dialogs:
// opening, closing, following the front tab, find and clipboard.

#include "ModHlp/ModHlp.h"

#include "Common/EventRuns.h"

#include "ModHlp/HlpNetworkAccessManager.h"
#include "ModHlp/HlpWidget.h"

#include <QWebPage>

namespace nsModHlp
{

// Null when the front tab is something else. A failed cast gives null, which the list never holds,
// so the membership test covers that case too.
HlpWidget* ModHlp::frontHelpPage()
{
    if (!ModGuiPluginIf::hook)
        return nullptr;
    HlpWidget* page = qobject_cast<HlpWidget*>(ModGuiPluginIf::hook->currentWidget(ModGuiHookIf::eLocationCenter));
    return hlpWidgetList.contains(page) ? page : nullptr;
}

// Picks the page in three steps: one already on `url`, else a page that may be reused, else a new
// one. With pages A and B open and the URL of A requested, A loads it again and comes to the
// front, while B stays as it is.
void ModHlp::openFile(QUrl url)
{
    ModGuiHookIf* gui = ModGuiPluginIf::hook;
    // currentUrl also counts a load still under way, so a second request for the same URL finds
    // its page before the first has arrived.
    for (HlpWidget* page : qAsConst(hlpWidgetList)) {
        if (page->currentUrl() == url) {
            page->setSource(url);
            if (gui)
                gui->setCurrentWidget(page);
            return;
        }
    }

    QWidget* candidate = nullptr;
    // One-page mode takes the first page, whichever tab is in front. Otherwise the front tab is
    // the candidate, so a new page appears only when that tab is no help page.
    if (showOnlyOneHelpPage) {
        if (!hlpWidgetList.isEmpty()) {
            candidate = hlpWidgetList.first();
            if (gui)
                gui->setCurrentWidget(candidate);
        }
    } else if (gui) {
        candidate = gui->currentWidget(ModGuiHookIf::eLocationCenter);
    }

    HlpWidget* page = qobject_cast<HlpWidget*>(candidate);
    if (!page || !hlpWidgetList.contains(page))
        page = newHelpPage();
    page->setSource(url);
}

void ModHlp::openFile(QWebView** view)
{
    HlpWidget* page = newHelpPage();
    if (view)
        *view = page;
}

HlpWidget* ModHlp::newHelpPage()
{
    HlpWidget* page = new HlpWidget(nullptr);
    // Set before the first load, because QtWebKit does not support changing the manager once the
    // page has used it.
    if (hlpNetworkAccessManager)
        page->page()->setNetworkAccessManager(hlpNetworkAccessManager);
    // Listed before the GUI gets the page: setFocus and frontHelpPage recognise a page only by
    // this list.
    hlpWidgetList.append(page);
    if (ModNetworkPluginIf::hook && hlpNetworkAccessManager)
        hlpNetworkAccessManager->setProxy(ModNetworkPluginIf::hook->proxy());

    connect(page, &QWebView::linkClicked, this, &ModHlp::openPsmFile);
    connect(page, &HlpWidget::actionChanged, this, &ModHlp::enableActions);
    connect(page, &HlpWidget::titleChanged, this, &ModHlp::setFileName);
    connect(page, &HlpWidget::newPage, this, static_cast<void (ModHlp::*)(QWebView**)>(&ModHlp::openFile));

    // Feature flags 0: help pages offer neither replace nor whole words.
    if (ModFindReplacePluginIf::hook)
        ModFindReplacePluginIf::hook->registerPluginWidget(this, page, 0);
    if (ModClipboardPluginIf::hook)
        ModClipboardPluginIf::hook->registerPluginWidget(this, page);
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->addWidget(this, ModGuiHookIf::eLocationCenter, page, QStringLiteral("Untitled"));
    return page;
}

void ModHlp::closeFile()
{
    closeFile(frontHelpPage());
}

// Ignores a widget that is not a main help page, null included, so closeFile() needs no check of
// its own when no help page is in front.
void ModHlp::closeFile(QWidget* widget)
{
    HlpWidget* page = qobject_cast<HlpWidget*>(widget);
    if (!page || !hlpWidgetList.contains(page))
        return;
    // A call on the stack may stand on the page (its reload, a script's call
    // on it): the close waits until that has returned, whoever asks.
    const nsEventRuns::Operation taking(nsEventRuns::takeAway, nsEventRuns::eMade, page, QString(),
                                        [this, page] { closeFile(page); });
    if (taking.putOff())
        return;
    if (ModClipboardPluginIf::hook)
        ModClipboardPluginIf::hook->unregisterPluginWidget(page);
    if (ModFindReplacePluginIf::hook)
        ModFindReplacePluginIf::hook->unregisterPluginWidget(page);
    // Off the list before the GUI removes the tab, so that a focus change during the removal no
    // longer treats it as an open page. The delete comes last, after the other modules were told
    // to let go of the pointer.
    hlpWidgetList.removeOne(page);
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->removeWidget(page);
    delete page;
}

void ModHlp::closeAllFiles()
{
    // Iterates over a copy, since closeFile takes pages out of hlpWidgetList.
    const QList<HlpWidget*> pages = hlpWidgetList;
    for (HlpWidget* page : pages)
        closeFile(page);
}

void ModHlp::removeWidgetRequest(QWidget* widget)
{
    closeFile(widget);
}

void ModHlp::setFileName(QWidget* widget, QString title)
{
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->setWidgetName(widget, title);
}

void ModHlp::openPsmFile(QUrl url)
{
    // Main help pages follow their links themselves.
    Q_UNUSED(url)
}

// Dialog help

void ModHlp::showDialogHlpRef(QWidget* owner, QString hlpRef)
{
    showDialogHlp(owner, QUrl(hlpRef.toLower()));
}

void ModHlp::showDialogHlp(QWidget* owner, QUrl url)
{
    HlpWidget* view = dialogHlpWidgets.value(owner);
    if (!view) {
        view = new HlpWidget(nullptr);
        // The dialog's view stays on its topic: a clicked link is only emitted, and the connection
        // below opens it in a main page.
        view->setOpenLinks(false);
        if (hlpNetworkAccessManager)
            view->page()->setNetworkAccessManager(hlpNetworkAccessManager);
        connect(view, &QWebView::linkClicked, this, static_cast<void (ModHlp::*)(QUrl)>(&ModHlp::openFile));
        connect(view, &HlpWidget::newPage, this, static_cast<void (ModHlp::*)(QWebView**)>(&ModHlp::openFile));
        dialogHlpWidgets.insert(owner, view);
        if (ModGuiPluginIf::hook)
            ModGuiPluginIf::hook->addWidget(this, ModGuiHookIf::eLocationCenterRight, view, QString());
    }
    view->setUrl(url);
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->setCurrentWidget(view);
}

void ModHlp::closeDialogHlp(QWidget* owner)
{
    // take also drops the entry, so a second call for the same owner finds null and does nothing.
    HlpWidget* view = dialogHlpWidgets.take(owner);
    if (!view)
        return;
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->removeWidget(view);
    delete view;
}

void ModHlp::setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget)
{
    Q_UNUSED(owner)
    if (location != ModGuiHookIf::eLocationCenter)
        return;
    if (ModGuiPluginIf::hook) {
        // The tab's widget is looked up as an owner: dialog help follows its dialog to the front,
        // and the area beside the centre is hidden for a tab without such help.
        if (HlpWidget* view = dialogHlpWidgets.value(widget))
            ModGuiPluginIf::hook->setCurrentWidget(view);
        else
            ModGuiPluginIf::hook->setWidgetVisible(ModGuiHookIf::eLocationCenterRight, false);
    }
    HlpWidget* page = qobject_cast<HlpWidget*>(widget);
    // Any tab that is not a main help page passes null, which switches the navigation actions off.
    enableActions(hlpWidgetList.contains(page) ? page : nullptr);
}

void ModHlp::enableActions(HlpWidget* page)
{
    if (!page) {
        hlpActionsNavi->setEnabled(false);
        return;
    }
    // A page in the background must not set the states of the tab in front.
    if (ModGuiPluginIf::hook && ModGuiPluginIf::hook->currentWidget(ModGuiHookIf::eLocationCenter) != page)
        return;
    hlpActionsNavi->setEnabled(HlpActionsNavi::eActionGoForward, page->isGoForwardEn());
    hlpActionsNavi->setEnabled(HlpActionsNavi::eActionGoBack, page->isGoBackEn());
    if (ModClipboardPluginIf::hook) {
        // With text selected on a page that cannot be edited, copy is enabled while cut and paste
        // are not.
        const bool selection = page->hasSelection();
        const bool editable = page->page()->isContentEditable();
        ModClipboardPluginIf::hook->setFeatureEnable(ModClipboardHookIf::eClipboardFeatureCut, selection && editable);
        ModClipboardPluginIf::hook->setFeatureEnable(ModClipboardHookIf::eClipboardFeatureCopy, selection);
        ModClipboardPluginIf::hook->setFeatureEnable(ModClipboardHookIf::eClipboardFeaturePaste, editable);
    }
}

// Find

QString ModHlp::findInit()
{
    HlpWidget* page = frontHelpPage();
    return page ? page->selectedText() : QString();
}

void ModHlp::findExit()
{
    // Clears every page, not just the front one, as searches may have left highlights on several
    // tabs.
    for (HlpWidget* page : qAsConst(hlpWidgetList))
        page->find(QString(), false, false);
}

void ModHlp::findNext(bool changed)
{
    find(changed, false);
}

void ModHlp::findPrev(bool changed)
{
    find(changed, true);
}

void ModHlp::find(bool changed, bool backward)
{
    HlpWidget* page = frontHelpPage();
    if (!page)
        return;
    // Without a change the stored settings are used again, on whichever help page is in front now.
    if (changed && ModFindReplacePluginIf::hook) {
        ModFindReplaceHookIf* fr = ModFindReplacePluginIf::hook;
        findParameter.findString = fr->findString();
        findParameter.replaceString = fr->replaceString();
        findParameter.caseSensitive = fr->isCaseSensitive();
        findParameter.wholeWords = fr->isWholeWords();
    }
    if (!page->find(findParameter.findString, findParameter.caseSensitive, backward))
        showError(tr("End of file reached."));
}

// Clipboard

void ModHlp::clipboardAction(ModClipboardHookIf::eClipboardFeature_t feature)
{
    // Dialog views are not in the list behind frontHelpPage, so clipboard commands do not reach
    // them from here.
    HlpWidget* page = frontHelpPage();
    if (!page)
        return;
    switch (feature) {
    case ModClipboardHookIf::eClipboardFeatureCut:
        page->cut();
        break;
    case ModClipboardHookIf::eClipboardFeatureCopy:
        page->copy();
        break;
    case ModClipboardHookIf::eClipboardFeaturePaste:
        page->paste();
        break;
    }
}

} // namespace nsModHlp
