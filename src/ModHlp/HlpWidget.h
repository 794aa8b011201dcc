#ifndef HLPWIDGET_H
#define HLPWIDGET_H

#include <QWebPage>
#include <QWebView>

#include <functional>

class QWheelEvent;

namespace nsModHlp
{

/// The view of one help page: a web view with fixed font sizes, signals for
/// its title, its page actions and its requests for a new window, and the
/// operations behind navigation, clipboard and find.
class HlpWidget : public QWebView
{
    Q_OBJECT

public:
    explicit HlpWidget(QWidget* parent);
    ~HlpWidget() override;

    void setSource(QUrl url);
    /// The URL the view shows, or the one it was last told to load while
    /// that load is still under way (the view's url() changes only once the
    /// new page arrives).
    QUrl currentUrl() const;
    void goForward();
    void goBack();

    bool isGoForwardEn();
    bool isGoBackEn();
    bool isUndoEn();
    bool isRedoEn();
    bool isCutEn();
    bool isCopyEn();
    bool isPasteEn();
    void cut();
    void copy();
    void paste();
    void reload();

    /// true: the view follows clicked links; false: it only emits linkClicked.
    void setOpenLinks(bool open);
    /// Searches the page, wrapping around and highlighting every match; the
    /// empty text removes the highlights.
    bool find(QString text, bool caseSensitive, bool backward);

    /// Opens a web or mail link outside the help (the desktop's browser).
    static void openExternalUrl(const QUrl& url);
    /// Replaces the desktop opener (tests); an empty function restores it.
    static void setExternalUrlOpener(std::function<void(const QUrl&)> opener);

signals:
    void newPage(QWebView** view);
    void actionChanged(HlpWidget* view);
    void titleChanged(QWidget* view, QString title);

protected:
    void wheelEvent(QWheelEvent* event) override;
    QWebView* createWindow(QWebPage::WebWindowType type) override;

private slots:
    void handleAction();
    void setTitleChanged(QString title);

private:
    QUrl pendingUrl;

    bool actionEnabled(QWebPage::WebAction action);
    void triggerAction(QWebPage::WebAction action);
};

} // namespace nsModHlp

#endif // HLPWIDGET_H
