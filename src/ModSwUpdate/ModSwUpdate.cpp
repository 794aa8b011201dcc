#include "ModSwUpdate/ModSwUpdate.h"

#include "Common/EventRuns.h"
#include "ModSwUpdate/SwUpdateCheck.h"
#include "ModSwUpdate/SwUpdateConfigPage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#ifndef NUBLO_UPDATE_URL
#define NUBLO_UPDATE_URL "https://update.nublo.example/nublo/"
#endif
#ifndef NUBLO_DOWNLOAD_URL
#define NUBLO_DOWNLOAD_URL "https://www.nublo.example/download/"
#endif

namespace nsModSwUpdate
{

namespace
{
const QString keyInterval = QStringLiteral("ModSwUpdate/updateCheckInterval");
const QString keyTimeOut = QStringLiteral("ModSwUpdate/timeOut");
const QString keyLastCheck = QStringLiteral("ModSwUpdate/lastUpdateCheck");
const QString keyUpdateUrl = QStringLiteral("ModSwUpdate/updateUrl");
const int timeOutMin = 5;
const int timeOutMax = 60;
// Texts from the server are shown, never interpreted; a page of them helps nobody.
const int replyTextMax = 64;

/// A text of the server as it may be shown: without format characters (bidi
/// overrides and isolates reorder the message around them), line breaks (the
/// line and paragraph separators too) and other control characters as blanks,
/// at most replyTextMax characters.
QString shownReplyText(const QString& text)
{
    QString out;
    int characters = 0;
    for (const uint c : text.toUcs4()) {
        // Counted in characters: one of two UTF-16 units is kept whole.
        if (characters == replyTextMax)
            break;
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Format)
            continue;
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            out += QLatin1Char(' ');
        else if (QChar::requiresSurrogates(c))
            out += QString::fromUcs4(&c, 1);
        else
            out += QChar(c);
        ++characters;
    }
    return out;
}
} // namespace

ModSwUpdate::ModSwUpdate(QObject* parent)
    : QObject(parent)
    , actions(new SwUpdateActions(nullptr))
    , timer(new QTimer())
    , updateUrlValue(QStringLiteral(NUBLO_UPDATE_URL))
    , currentDate([] { return QDate::currentDate(); })
    , openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    actions->setEnabled(true);
    connect(actions, &SwUpdateActions::triggered, this, &ModSwUpdate::handleActions);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &ModSwUpdate::handleTimeout);
    // The splash screen and the "Updates" page show this version.
    QCoreApplication::setApplicationVersion(versionText());
}

ModSwUpdate::~ModSwUpdate()
{
    delete page;
    delete check;
    delete timer;
    delete actions;
}

void ModSwUpdate::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    Q_UNUSED(modList)
}

void ModSwUpdate::modInit()
{
    if (check)
        return;
    check = new SwUpdateCheck();
    connect(check, &SwUpdateCheck::ready, this, &ModSwUpdate::evaluateUpdateCheck);
    connect(check, &SwUpdateCheck::failed, this, &ModSwUpdate::handleFailure);
}

void ModSwUpdate::modInitIntermod()
{
    if (ModScriptPluginIf::hook)
        ModScriptPluginIf::hook->registerObject(this, QStringLiteral("swUpdate"));
}

bool ModSwUpdate::waitForCheck(int ms)
{
    if (!checkWaiting)
        return true;
    QEventLoop loop;
    connect(this, &ModSwUpdate::checkFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // The wait is a script's call that lets events in: it returns when it is
    // asked to, as a simulator run stops. So it holds up neither the
    // program's end (once the end is due it returns at once, and a wait
    // under way returns when it becomes due) nor what waits for the script's
    // call. The check goes on.
    bool asked = false;
    const nsEventRuns::Scope wait(nsEventRuns::eScriptCall, [&asked, &loop] {
        asked = true;
        loop.quit();
    });
    if (!asked)
        loop.exec();
    return !checkWaiting;
}

void ModSwUpdate::modRun()
{
    const QDate today = currentDate();
    // A date that cannot be read says nothing about the last check: check now.
    const qint64 days = lastUpdateCheck.isValid() ? lastUpdateCheck.daysTo(today) : 365;
    bool due = false;
    switch (updateCheckInterval) {
    case eIntervalNever:
        break;
    case eIntervalWeekly:
        due = days >= 7;
        break;
    case eIntervalMonthly:
        due = days >= (lastUpdateCheck.isValid() ? lastUpdateCheck.daysInMonth() : 28);
        break;
    default:
        updateCheckInterval = eIntervalDaily;
        due = days >= 1;
        break;
    }
    if (due)
        chkForUpdate();
}

void ModSwUpdate::rdAppCfg()
{
    ModCfgAppHookIf* cfg = ModCfgAppPluginIf::hook;
    if (!cfg)
        return;
    const SwUpdateConfig defaults;
    updateCheckInterval = cfg->value(keyInterval, defaults.updateCheckInterval);
    timeOut = std::min(std::max(cfg->value(keyTimeOut, defaults.timeOut), timeOutMin), timeOutMax);
    lastUpdateCheck = cfg->value(keyLastCheck, currentDate());
    updateUrlSetting = cfg->value(keyUpdateUrl, QString());
    const QUrl url(updateUrlSetting, QUrl::StrictMode);
    if (updateUrlSetting.isEmpty())
        updateUrlValue = QUrl(QStringLiteral(NUBLO_UPDATE_URL));
    // Only a plain web address is asked. A mistyped one asks nobody: the
    // built-in server is not what the setting wanted either.
    else if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
             && !url.host().isEmpty())
        updateUrlValue = url;
    else
        updateUrlValue = QUrl();
}

void ModSwUpdate::wrAppCfg()
{
    ModCfgAppHookIf* cfg = ModCfgAppPluginIf::hook;
    if (!cfg)
        return;
    cfg->setValue(keyInterval, updateCheckInterval);
    cfg->setValue(keyTimeOut, timeOut);
    cfg->setValue(keyLastCheck, lastUpdateCheck);
}

nsModConfig::ModConfigPagePluginIf* ModSwUpdate::configPage(int index)
{
    Q_UNUSED(index)
    if (!page)
        page = new SwUpdateConfigPage();
    return page;
}

void ModSwUpdate::configPageSetConfig(nsModConfig::ModConfigPagePluginIf* pagePlugin)
{
    Q_UNUSED(pagePlugin)
    if (page)
        page->setConfig(this);
}

void ModSwUpdate::configPageClose(bool apply)
{
    if (!page)
        return;
    if (apply)
        page->config(this);
    delete page;
    page = nullptr;
}

QList<QAction*> ModSwUpdate::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassHelp)
        return actions->menuActions();
    return {};
}

QList<QAction*> ModSwUpdate::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    Q_UNUSED(actionClass)
    return {};
}

QString ModSwUpdate::versionText() const
{
    return QStringLiteral("%1-%2.%3").arg(year).arg(month).arg(number);
}

QString ModSwUpdate::releaseText() const
{
    const char* suffix = type == eTypeAlpha ? "_a" : type == eTypeBeta ? "_b" : "_r";
    return versionText() + QLatin1String(suffix);
}

QUrl ModSwUpdate::downloadUrl()
{
    return QUrl(QStringLiteral(NUBLO_DOWNLOAD_URL));
}

void ModSwUpdate::chkForUpdate()
{
    modInit(); // the client exists from modInit on; a check before it still works
    if (updateUrlValue.isEmpty()) {
        check->abort();
        timer->stop();
        handleFailure(tr("the setting \"%1\" is not a usable URL: %2")
                          .arg(keyUpdateUrl, shownReplyText(updateUrlSetting)));
        return;
    }
    if (ModNetworkPluginIf::hook)
        check->setProxy(ModNetworkPluginIf::hook->proxy());
    else
        check->abort();
    checkWaiting = true;
    timer->start(std::min(std::max(timeOut, timeOutMin), timeOutMax) * 1000);
    showInfo(tr("Checking for update..."));

    QSize size;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        size = screen->geometry().size();
    const QString screenSize = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    check->chkUpdate(updateUrlValue, releaseText(), QStringLiteral("Linux"), screenSize, false);
}

void ModSwUpdate::handleActions(SwUpdateActions::eAction_t action)
{
    switch (action) {
    case SwUpdateActions::eActionChkUpdate:
        chkForUpdate();
        break;
    case SwUpdateActions::eActionOpenDownloadPage:
        openUrl(downloadUrl());
        break;
    }
}

void ModSwUpdate::evaluateUpdateCheck()
{
    timer->stop();
    if (check->isExpired()) {
        showInfo(tr("Update available: %1 from %2")
                     .arg(shownReplyText(check->release()), shownReplyText(check->date())));
        // Nothing from the reply is opened: only our own download page.
        openUrl(downloadUrl());
    } else {
        showInfo(tr("No update available."));
    }
    lastUpdateCheck = currentDate();
    checkWaiting = false;
    emit checkFinished();
}

void ModSwUpdate::handleFailure(QString reason)
{
    timer->stop();
    showError(tr("Update check failed: %1").arg(reason));
    checkWaiting = false;
    emit checkFinished();
}

void ModSwUpdate::handleTimeout()
{
    if (check)
        check->abort();
    showError(tr("Timeout during update check!"));
    checkWaiting = false;
    emit checkFinished();
}

void ModSwUpdate::showInfo(const QString& text)
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showInfoMessage(text, QUrl(), nsModMsg::MsgUrl());
}

void ModSwUpdate::showError(const QString& text)
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showErrorMessage(text, QUrl(), nsModMsg::MsgUrl());
}

} // namespace nsModSwUpdate
