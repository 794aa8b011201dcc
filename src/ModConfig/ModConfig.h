#ifndef MODCONFIG_H
#define MODCONFIG_H

#include "ModAction/ModActionIf.h"
#include "ModCfgApp/ModCfgAppIf.h"
#include "ModConfig/ActionsConfig.h"
#include "ModConfig/ModConfigIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModHlp/ModHlpIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QWidget;

namespace nsModConfig
{

/// The settings dialog: a centre tab with the pages of every settings-page
/// plug-in. The module keeps no settings of its own; it drives the page
/// protocol and saves the settings files after an apply.
class ModConfig : public QObject,
    public ModConfigHookIf,
    public ModConfigPageHookIf,
    public ModPluginIf,
    public ModMsgPluginIf,
    public ModPrjPluginIf,
    public ModGuiPluginIf,
    public ModHlpPluginIf,
    public ModActionPluginIf,
    public ModScriptPluginIf,
    public ModCfgAppPluginIfInterMod
{
    Q_OBJECT
    // Script calls that begin work, refused once the program's end is due.
    Q_CLASSINFO("scriptWork", "openDialog closeDialog")

public:
    struct sConfigItem_t {
        ModConfigPluginIf* plugin;
        ModConfigPagePluginIf* page;
        /// The page turns itself off without a project: it edits the open project.
        bool prjPage;
    };

    explicit ModConfig(QObject* parent);
    ~ModConfig() override;

    // ModPluginIf
    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override;
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override;
    void modExit() override {}

    // ModConfigHookIf, also the script object "config"
    void registerPlugin(ModConfigPluginIf* plugin) override;
    void unregisterPlugin(ModConfigPluginIf* plugin) override;
    Q_INVOKABLE void openDialog() override;
    Q_INVOKABLE void openDialog(QString pageTitle) override;
    Q_INVOKABLE void closeDialog(bool apply) override;
    Q_INVOKABLE void closeDialog() { closeDialog(false); }
    /// True exactly when a page was made (or already is) the current entry.
    Q_INVOKABLE bool selectDialogPageByTitle(QString pageTitle) override;
    void configChanged(ModConfigPluginIf* plugin) override;

    // ModConfigPageHookIf
    void showDialogPageHelp(ModConfigPagePluginIf* page) override;

    // ModPrjPluginIf
    void prjOpen() override;
    void prjOpened() override {}
    void prjSave() override {}
    void prjClose() override;

    // ModGuiPluginIf
    void removeWidgetRequest(QWidget* widget) override;
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override;

    // ModActionPluginIf
    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    /// The registered page plug-ins in registration order.
    const QList<ModConfigPluginIf*>& plugins() const { return configPluginList; }
    /// The dialog widget while the dialog is open, else null.
    QWidget* dialogWidget() const { return dialog.data(); }

private slots:
    void handleActions(ActionsConfig::eAction_t action);
    void changeDlgPage(QListWidgetItem* current, QListWidgetItem* previous);
    void hndlEventSetDefault();
    void hndlEventRestore();
    void hndlEventClose();
    void hndlEventCancel();
    void enableConfigItems(bool prjOpen);

private:
    /// The entries of the open dialog in list order; the table itself is unordered.
    QList<sConfigItem_t> itemsInListOrder() const;
    const sConfigItem_t* currentEntry() const;
    bool isPrjOpen();
    void followPrj(bool prjOpen);
    void disposeDialog();

    QList<ModConfigPluginIf*> configPluginList;
    ActionsConfig* actions;
    QPointer<QWidget> dialog;
    QListWidget* pageList = nullptr;
    QStackedWidget* pageStack = nullptr;
    QHash<QListWidgetItem*, sConfigItem_t> pageTable;
    /// Page widgets shown in the dialog; pages belong to their plug-ins, so
    /// the dialog must never take one down with it.
    QList<QPointer<QWidget>> pageWidgets;
};

} // namespace nsModConfig

#endif // MODCONFIG_H
