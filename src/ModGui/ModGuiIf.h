#ifndef MODGUIIF_H
#define MODGUIIF_H

#include <QIcon>
#include <QList>
#include <QString>

class QWidget;
class ModGuiPluginIf;
class ModGuiPluginIfInterMod;

/// The GUI service: widgets in the window's areas, docks and status bar.
class ModGuiHookIf
{
public:
    // Fixed to int, so that a location outside the list is a value the checks refuse.
    enum eLocation_t : int {
        eLocationNone = 0,
        eLocationCenter = 1,       ///< centre tab area
        eLocationCenterRight = 2,  ///< pane beside the centre tab area
        eLocationBottom = 3,       ///< area below both
        eLocationDockLeft = 4,
        eLocationDockRight = 5,
        eLocationDockBottom = 6,
        eLocationStatusBar1 = 7,   ///< status-bar slots from left to right
        eLocationStatusBar2 = 8,
        eLocationStatusBar3 = 9
    };

    virtual ~ModGuiHookIf() {}

    virtual void registerPlugin(ModGuiPluginIfInterMod* plugin) = 0;
    virtual void unregisterPlugin(ModGuiPluginIfInterMod* plugin) = 0;
    virtual void registerPlugin(ModGuiPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModGuiPluginIf* plugin) = 0;
    virtual void setWindowTitle(QString title) = 0;
    virtual void addWidget(ModGuiPluginIf* owner, eLocation_t location, QWidget* widget, QString name) = 0;
    virtual void removeWidget(QWidget* widget) = 0;
    virtual void setCurrentWidget(QWidget* widget) = 0;
    virtual void setWidgetName(QWidget* widget, QString name) = 0;
    virtual void setWidgetIcon(QWidget* widget, QIcon icon) = 0;
    virtual QWidget* currentWidget(eLocation_t location) = 0;
    virtual void setWidgetVisible(eLocation_t location, bool visible) = 0;
    virtual bool widgetVisible(eLocation_t location) = 0;
    virtual bool hasWidget(eLocation_t location, QWidget* widget) = 0;
    virtual void setEnabled(QWidget* widget, bool enabled) = 0;
    virtual QList<QWidget*> centerWidgetList() = 0;
    virtual void setStatusBarText(QString text) = 0;
    virtual void clearStatusBarText() = 0;
};

/// A module that places widgets: asked to remove them and told of focus changes.
class ModGuiPluginIf
{
public:
    virtual ~ModGuiPluginIf() {}
    virtual void removeWidgetRequest(QWidget* widget) = 0;
    virtual void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) = 0;
    ModGuiHookIf* hook = nullptr;
};

class ModGuiPluginIfInterMod
{
public:
    virtual ~ModGuiPluginIfInterMod() {}
    ModGuiHookIf* hook = nullptr;
};

#endif // MODGUIIF_H
