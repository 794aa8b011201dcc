#ifndef MODGUI_H
#define MODGUI_H

#include "ModCfgApp/ModCfgAppIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModPluginIf.h"

#include <QObject>

class QMainWindow;

namespace nsModGui
{

class ModGui : public QObject,
    public ModGuiHookIf,
    public ModPluginIf,
    public ModCfgAppPluginIf
{
    Q_OBJECT

public:
    explicit ModGui(QMainWindow* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPlugin(ModGuiPluginIf* plugin) override;
    void unregisterPlugin(ModGuiPluginIf* plugin) override;
    void registerPlugin(ModGuiPluginIfInterMod* plugin) override;
    void unregisterPlugin(ModGuiPluginIfInterMod* plugin) override;
    void setWindowTitle(QString title) override { Q_UNUSED(title) }
    void addWidget(ModGuiPluginIf* owner, eLocation_t location, QWidget* widget, QString name) override { Q_UNUSED(owner) Q_UNUSED(location) Q_UNUSED(widget) Q_UNUSED(name) }
    void removeWidget(QWidget* widget) override { Q_UNUSED(widget) }
    void setCurrentWidget(QWidget* widget) override { Q_UNUSED(widget) }
    void setWidgetName(QWidget* widget, QString name) override { Q_UNUSED(widget) Q_UNUSED(name) }
    void setWidgetIcon(QWidget* widget, QIcon icon) override { Q_UNUSED(widget) Q_UNUSED(icon) }
    QWidget* currentWidget(eLocation_t location) override { Q_UNUSED(location) return nullptr; }
    void setWidgetVisible(eLocation_t location, bool visible) override { Q_UNUSED(location) Q_UNUSED(visible) }
    bool widgetVisible(eLocation_t location) override { Q_UNUSED(location) return false; }
    bool hasWidget(eLocation_t location, QWidget* widget) override { Q_UNUSED(location) Q_UNUSED(widget) return false; }
    void setEnabled(QWidget* widget, bool enabled) override { Q_UNUSED(widget) Q_UNUSED(enabled) }
    QList<QWidget*> centerWidgetList() override { return QList<QWidget*>(); }
    void setStatusBarText(QString text) override { Q_UNUSED(text) }
    void clearStatusBarText() override {}

    void rdAppCfg() override {}
    void wrAppCfg() override {}

private:
    QList<ModGuiPluginIf*> guiPluginList;
};

} // namespace nsModGui

#endif // MODGUI_H
