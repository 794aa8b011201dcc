/*
 * One QObject serves as the GUI hook for other modules and is itself a plug-in of the module,
 * action and configuration systems. A location picks one of three kinds of area: tabs for the
 * centre, stacks for centre right, bottom and the three status-bar slots, docks for the other
 * sides. Calls that name only a widget carry no location, so it has to be looked up.
 */
#ifndef MODGUI_H
#define MODGUI_H

#include "ModAction/ModActionIf.h"
#include "ModCfgApp/ModCfgAppIf.h"
#include "ModGui/GuiActions.h"
#include "ModGui/ModGuiIf.h"
#include "ModPluginIf.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QMainWindow;
class SplashScreen;

namespace nsModGui
{

class WidgetAreaTabbed;
class WidgetAreaStacked;
class WidgetAreaDock;

/// Lays out the main window and places the widgets of all modules in its
/// areas; tells the GUI plug-ins which widget became current.
class ModGui : public QObject,
    public ModGuiHookIf,
    public ModPluginIf,
    public ModActionPluginIf,
    public ModCfgAppPluginIf
{
    Q_OBJECT

public:
    // Record kept for one widget: the plug-in that owns it and its own status text.
    struct sWidgetData_t {
        ModGuiPluginIf* owner;
        QString statusText;
    };

    explicit ModGui(QMainWindow* parent);
    ~ModGui() override;

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override;
    void modInitIntermod() override {}
    void modRun() override {}
    // Agrees unconditionally, so this module never holds up an exit.
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override;

    // The two plug-in types are unrelated, so a bare nullptr would be ambiguous between these
    // overloads.
    void registerPlugin(ModGuiPluginIfInterMod* plugin) override;
    void unregisterPlugin(ModGuiPluginIfInterMod* plugin) override;
    void registerPlugin(ModGuiPluginIf* plugin) override;
    void unregisterPlugin(ModGuiPluginIf* plugin) override;
    void setWindowTitle(QString title) override;
    void addWidget(ModGuiPluginIf* owner, eLocation_t location, QWidget* widget, QString name) override;
    void removeWidget(QWidget* widget) override;
    void setCurrentWidget(QWidget* widget) override;
    void setWidgetName(QWidget* widget, QString name) override;
    void setWidgetIcon(QWidget* widget, QIcon icon) override;
    QWidget* currentWidget(eLocation_t location) override;
    void setWidgetVisible(eLocation_t location, bool visible) override;
    bool widgetVisible(eLocation_t location) override;
    bool hasWidget(eLocation_t location, QWidget* widget) override;
    void setEnabled(QWidget* widget, bool enabled) override;
    QList<QWidget*> centerWidgetList() override;
    void setStatusBarText(QString text) override;
    void clearStatusBarText() override;

    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    void rdAppCfg() override;
    void wrAppCfg() override;

    /// The area widget of a location (null for none); for layout checks.
    QWidget* areaWidget(eLocation_t location) const;
    /// The window action group (null outside modInit..modExit).
    GuiActions* guiActions() const { return actions; }

private slots:
    // The tabbed and dock areas pass themselves first. The second pointer is null when an area
    // loses its last tab, because index -1 has no widget.
    void currentWidgetChanged(QWidget* pQWidgetArea, QWidget* pQWidget);
    // The centre area only asks for the removal; its page stays in place until removeWidget() is
    // called.
    void removeWidgetRequest(QWidget* pQWidget);
    void handleActions(nsModGui::GuiActions::eAction_t action);
    // QObject::destroyed is emitted when the QWidget part is already gone, so use the pointer only
    // as a key to compare, never to call the widget.
    void widgetDestroyed(QObject* pQObject);

private:
    eLocation_t locationOf(QWidget* widget) const;
    // Stacks and docks need separate lookups: they share no interface of their own, and a dock's
    // addWidget() also takes a tab name.
    WidgetAreaStacked* stackedArea(eLocation_t location) const;
    WidgetAreaDock* dockArea(eLocation_t location) const;

    QList<ModGuiPluginIf*> guiPluginList;
    GuiActions* actions = nullptr;
    QMainWindow* mainWindow;
    WidgetAreaTabbed* centerArea;
    WidgetAreaStacked* centerRightArea;
    WidgetAreaStacked* bottomArea;
    WidgetAreaDock* dockLeft;
    WidgetAreaDock* dockBottom;
    WidgetAreaDock* dockRight;
    WidgetAreaStacked* statusBar1;
    WidgetAreaStacked* statusBar2;
    WidgetAreaStacked* statusBar3;
    QList<QWidget*> centerUsageList;
    // The hash does not own its records: removing an entry leaves the sWidgetData_t to be deleted
    // separately.
    QHash<QWidget*, sWidgetData_t*> widgetRegistry;
    /// The splash screen while it is up (it deletes itself after its time).
    QPointer<SplashScreen> splashScreen;
};

} // namespace nsModGui

#endif // MODGUI_H
