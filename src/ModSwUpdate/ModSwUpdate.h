#ifndef MODSWUPDATE_H
#define MODSWUPDATE_H

#include "ModAction/ModActionIf.h"
#include "ModCfgApp/ModCfgAppIf.h"
#include "ModConfig/ModConfigIf.h"
#include "ModHlp/ModHlpIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModNetwork/ModNetworkIf.h"
#include "ModPluginIf.h"
#include "ModScript/ModScriptIf.h"
#include "ModSwUpdate/SwUpdateActions.h"
#include "ModSwUpdate/SwUpdateConfig.h"

#include <QObject>
#include <QUrl>

#include <functional>

class QTimer;

namespace nsModSwUpdate
{

class SwUpdateCheck;
class SwUpdateConfigPage;

/// Tells the user about newer releases: at start when the interval has passed,
/// and on demand from the Help menu.
class ModSwUpdate : public QObject,
    public ModPluginIf,
    public ModCfgAppPluginIf,
    public ModNetworkPluginIf,
    public ModHlpPluginIf,
    public ModMsgPluginIf,
    public ModActionPluginIf,
    public ModConfigPluginIfDflt,
    public SwUpdateConfig,
    public ModScriptPluginIf
{
    Q_OBJECT

public:
    explicit ModSwUpdate(QObject* parent);
    ~ModSwUpdate() override;

    // ModPluginIf
    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override;
    void modInitIntermod() override;
    void modRun() override;
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override {}

    // ModCfgAppPluginIf
    void rdAppCfg() override;
    void wrAppCfg() override;

    // ModConfigPluginIf
    nsModConfig::ModConfigPagePluginIf* configPage(int index) override;
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) override;
    void configPageClose(bool apply) override;
    void configPagesClosed(bool apply) override { Q_UNUSED(apply) }

    // ModActionPluginIf
    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    /// "2016-9.1": year, month and number of this release.
    QString versionText() const;
    /// The version text with "_a", "_b" or "_r" by the release type.
    QString releaseText() const;

    /// Starts a check; a check still waiting is dropped.
    void chkForUpdate();

    /// The address asked, from the settings ("ModSwUpdate/updateUrl"); empty
    /// when the setting is no usable address.
    QUrl updateUrl() const { return updateUrlValue; }
    /// The one page a check or the menu ever opens.
    static QUrl downloadUrl();

    /// For scripts: runs the event loop until no check is waiting, at most `ms`
    /// milliseconds, and not once the program's end is due; true when none is
    /// waiting.
    Q_INVOKABLE bool waitForCheck(int ms);

    // Seams for tests: the current date, the browser, the time-out timer.
    void setDateSource(std::function<QDate()> source) { currentDate = std::move(source); }
    void setUrlOpener(std::function<void(const QUrl&)> opener) { openUrl = std::move(opener); }
    QTimer* timeoutTimer() const { return timer; }

signals:
    /// A check ended: with a result, a failure or the time-out.
    void checkFinished();

private slots:
    void handleActions(nsModSwUpdate::SwUpdateActions::eAction_t action);
    void evaluateUpdateCheck();
    void handleFailure(QString reason);
    void handleTimeout();

private:
    void showInfo(const QString& text);
    void showError(const QString& text);

    SwUpdateConfigPage* page = nullptr;
    SwUpdateActions* actions;
    QTimer* timer;
    SwUpdateCheck* check = nullptr;
    /// Empty when the setting holds no usable address; nothing is asked then.
    QUrl updateUrlValue;
    /// The setting "ModSwUpdate/updateUrl" as read, for the message about it.
    QString updateUrlSetting;
    bool checkWaiting = false;
    std::function<QDate()> currentDate;
    std::function<void(const QUrl&)> openUrl;
};

} // namespace nsModSwUpdate

#endif // MODSWUPDATE_H
