#ifndef HLPWEBPAGE_H
#define HLPWEBPAGE_H

#include <QWebPage>

namespace nsModHlp
{

/// The web page of a help view. It decides about clicked links before the
/// page follows them: a "script://" link runs only when it was clicked on a
/// help page (its own URL "qthelp://" or "pageid://"); web and mail links go
/// to the desktop; a help view never navigates to either.
class HlpWebPage : public QWebPage
{
    Q_OBJECT

public:
    explicit HlpWebPage(QObject* parent);

    /// A page URL of the help collection: "qthelp://" or "pageid://".
    static bool isHelpUrl(const QUrl& url);

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;
};

} // namespace nsModHlp

#endif // HLPWEBPAGE_H
