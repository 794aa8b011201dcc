#include "ModHlp/HlpWebPage.h"

#include "ModHlp/HlpNetworkAccessManager.h"
#include "ModHlp/HlpWidget.h"

#include <QNetworkRequest>
#include <QWebFrame>

namespace nsModHlp
{

HlpWebPage::HlpWebPage(QObject* parent)
    : QWebPage(parent)
{
}

bool HlpWebPage::isHelpUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("qthelp") || scheme == QLatin1String("pageid");
}

bool HlpWebPage::acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type)
{
    const QUrl url = request.url();
    const QString scheme = url.scheme().toLower();

    if (scheme == QLatin1String("script")) {
        // Only a user's click on one of our own pages may run a script link.
        QWebFrame* origin = frame ? frame : mainFrame();
        if (type == NavigationTypeLinkClicked && origin && isHelpUrl(origin->url())) {
            if (HlpNetworkAccessManager* nam = qobject_cast<HlpNetworkAccessManager*>(networkAccessManager()))
                nam->handleScriptLink(url);
        }
        return false;
    }

    // The web engine builds a "data:" page itself, past the help network
    // manager: a help view would show whatever HTML a link carries.
    if (scheme == QLatin1String("data"))
        return false;

    if (type == NavigationTypeLinkClicked
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))) {
        HlpWidget::openExternalUrl(url);
        return false;
    }

    return QWebPage::acceptNavigationRequest(frame, request, type);
}

} // namespace nsModHlp
