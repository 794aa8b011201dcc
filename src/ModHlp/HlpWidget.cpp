#include "ModHlp/HlpWidget.h"

#include "ModHlp/HlpWebPage.h"

#include <QAction>
#include <QDesktopServices>
#include <QWebSettings>
#include <QWheelEvent>

namespace nsModHlp
{

namespace
{
std::function<void(const QUrl&)>& externalOpener()
{
    static std::function<void(const QUrl&)> opener;
    return opener;
}
} // namespace

HlpWidget::HlpWidget(QWidget* parent)
    : QWebView(parent)
{
    // Our own page first: it guards script and web links.
    setPage(new HlpWebPage(this));
    setAcceptDrops(false);
    connect(this, &QWebView::titleChanged, this, &HlpWidget::setTitleChanged);
    // Once the frame takes a new URL, url() is the truth again; a load that
    // ends without one (stopped, failed) leaves the asked URL in place.
    connect(this, &QWebView::urlChanged, this, [this] { pendingUrl.clear(); });
    for (QWebPage::WebAction a : {QWebPage::Forward, QWebPage::Back, QWebPage::Undo, QWebPage::Redo, QWebPage::Cut,
                                  QWebPage::Copy, QWebPage::Paste})
        connect(pageAction(a), &QAction::changed, this, &HlpWidget::handleAction);
    QWebSettings* s = settings();
    s->setFontSize(QWebSettings::DefaultFontSize, 13);
    s->setFontSize(QWebSettings::DefaultFixedFontSize, 13);
    // Help pages need neither; nothing in a help view runs code of its own.
    s->setAttribute(QWebSettings::JavascriptEnabled, false);
    s->setAttribute(QWebSettings::PluginsEnabled, false);
}

HlpWidget::~HlpWidget()
{
    // The web view stops its page while it goes; nothing of that may reach
    // the receivers (or this view's members) any more.
    blockSignals(true);
}

void HlpWidget::setSource(QUrl url)
{
    pendingUrl = url;
    load(url);
}

QUrl HlpWidget::currentUrl() const
{
    return pendingUrl.isEmpty() ? url() : pendingUrl;
}

void HlpWidget::goForward()
{
    forward();
}

void HlpWidget::goBack()
{
    back();
}

bool HlpWidget::actionEnabled(QWebPage::WebAction action)
{
    QAction* a = pageAction(action);
    return a && a->isEnabled();
}

void HlpWidget::triggerAction(QWebPage::WebAction action)
{
    if (QAction* a = pageAction(action))
        a->activate(QAction::Trigger);
}

bool HlpWidget::isGoForwardEn() { return actionEnabled(QWebPage::Forward); }
bool HlpWidget::isGoBackEn() { return actionEnabled(QWebPage::Back); }
bool HlpWidget::isUndoEn() { return actionEnabled(QWebPage::Undo); }
bool HlpWidget::isRedoEn() { return actionEnabled(QWebPage::Redo); }
bool HlpWidget::isCutEn() { return actionEnabled(QWebPage::Cut); }
bool HlpWidget::isCopyEn() { return actionEnabled(QWebPage::Copy); }
bool HlpWidget::isPasteEn() { return actionEnabled(QWebPage::Paste); }
void HlpWidget::cut() { triggerAction(QWebPage::Cut); }
void HlpWidget::copy() { triggerAction(QWebPage::Copy); }
void HlpWidget::paste() { triggerAction(QWebPage::Paste); }
void HlpWidget::reload() { triggerAction(QWebPage::Reload); }

void HlpWidget::setOpenLinks(bool open)
{
    page()->setLinkDelegationPolicy(open ? QWebPage::DontDelegateLinks : QWebPage::DelegateAllLinks);
}

bool HlpWidget::find(QString text, bool caseSensitive, bool backward)
{
    QWebPage::FindFlags flags = QWebPage::FindWrapsAroundDocument | QWebPage::HighlightAllOccurrences;
    if (caseSensitive)
        flags |= QWebPage::FindCaseSensitively;
    if (backward)
        flags |= QWebPage::FindBackward;
    return findText(text, flags);
}

void HlpWidget::openExternalUrl(const QUrl& url)
{
    if (externalOpener())
        externalOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

void HlpWidget::setExternalUrlOpener(std::function<void(const QUrl&)> opener)
{
    externalOpener() = std::move(opener);
}

void HlpWidget::wheelEvent(QWheelEvent* event)
{
    // Ctrl and a vertical turn would zoom the page: swallowed.
    if ((event->modifiers() & Qt::ControlModifier) && event->angleDelta().y() != 0) {
        event->accept();
        return;
    }
    QWebView::wheelEvent(event);
}

QWebView* HlpWidget::createWindow(QWebPage::WebWindowType type)
{
    Q_UNUSED(type)
    QWebView* view = nullptr;
    emit newPage(&view);
    return view;
}

void HlpWidget::handleAction()
{
    emit actionChanged(this);
}

void HlpWidget::setTitleChanged(QString title)
{
    emit titleChanged(this, title);
}

} // namespace nsModHlp
