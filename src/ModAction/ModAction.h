#ifndef MODACTION_H
#define MODACTION_H

#include "ModAction/ModActionIf.h"
#include "ModPluginIf.h"

#include <QMap>
#include <QObject>

class QMainWindow;
class QMenu;
class QToolBar;

namespace nsModAction
{

/// Owns the menus and tool bars, one of each per action class, and fills
/// them from the action plug-ins in registration order.
class ModAction : public QObject,
    public ModActionHookIf,
    public ModPluginIf
{
    Q_OBJECT

public:
    explicit ModAction(QMainWindow* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override;
    void modInitIntermod() override {}
    void modRun() override;
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override;
    void modExit() override {}

    void registerPlugin(ModActionPluginIfInterMod* plugin) override;
    void unregisterPlugin(ModActionPluginIfInterMod* plugin) override;
    void registerPlugin(ModActionPluginIf* plugin) override;
    void unregisterPlugin(ModActionPluginIf* plugin) override;
    void refreshActions() override;

    QMenu* menu(eActionClass_t actionClass) const { return menus.value(actionClass, nullptr); }
    QToolBar* toolBar(eActionClass_t actionClass) const { return toolBars.value(actionClass, nullptr); }

private:
    void setupActionClasses();
    void setupActionClass(QString title, eActionClass_t actionClass);
    void refreshMenu(eActionClass_t actionClass, QMenu* pQMenu);
    void refreshToolBar(eActionClass_t actionClass, QToolBar* pQToolBar);
    QList<QAction*> collectActions(eActionClass_t actionClass, bool forMenu);

    bool refreshEnabled = false;
    QList<ModActionPluginIf*> actionPluginList;
    QMainWindow* mainWindow;
    QMap<eActionClass_t, QMenu*> menus;
    QMap<eActionClass_t, QToolBar*> toolBars;
    /// Separators of the current filling; deleted when the next one is built.
    QList<QAction*> separators;
};

} // namespace nsModAction

#endif // MODACTION_H
