#ifndef FAKEGUI_H
#define FAKEGUI_H

#include "ModGui/ModGuiIf.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

/// A GUI service that only remembers where widgets were put.
class FakeGui : public ModGuiHookIf
{
public:
    struct Placed {
        ModGuiPluginIf* owner;
        eLocation_t location;
        QString name;
        bool enabled;
    };

    void registerPlugin(ModGuiPluginIfInterMod* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModGuiPluginIfInterMod* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModGuiPluginIf* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModGuiPluginIf* p) override { if (p) p->hook = nullptr; }
    void setWindowTitle(QString title) override { windowTitle = title; }
    void addWidget(ModGuiPluginIf* owner, eLocation_t location, QWidget* widget, QString name) override
    {
        if (!widget || widgets.contains(widget))
            return;
        widgets.insert(widget, {owner, location, name, true});
        order << widget;
        current[location] = widget;
    }
    void removeWidget(QWidget* widget) override
    {
        widgets.remove(widget);
        order.removeAll(widget);
        for (auto it = current.begin(); it != current.end(); ++it)
            if (it.value() == widget)
                it.value() = nullptr;
    }
    void setCurrentWidget(QWidget* widget) override
    {
        if (widgets.contains(widget))
            current[widgets[widget].location] = widget;
    }
    void setWidgetName(QWidget* widget, QString name) override
    {
        if (widgets.contains(widget))
            widgets[widget].name = name;
    }
    void setWidgetIcon(QWidget*, QIcon) override {}
    QWidget* currentWidget(eLocation_t location) override { return current.value(location); }
    void setWidgetVisible(eLocation_t location, bool visible) override { visibleAreas[location] = visible; }
    bool widgetVisible(eLocation_t location) override { return visibleAreas.value(location); }
    bool hasWidget(eLocation_t location, QWidget* widget) override
    {
        return widgets.contains(widget) && widgets[widget].location == location;
    }
    void setEnabled(QWidget* widget, bool enabled) override
    {
        if (widgets.contains(widget))
            widgets[widget].enabled = enabled;
    }
    QList<QWidget*> centerWidgetList() override
    {
        QList<QWidget*> out;
        for (QWidget* w : order)
            if (widgets[w].location == eLocationCenter)
                out << w;
        return out;
    }
    void setStatusBarText(QString text) override { statusText = text; }
    void clearStatusBarText() override { statusText.clear(); }

    QMap<QWidget*, Placed> widgets;
    QList<QWidget*> order;
    QMap<int, QPointer<QWidget>> current;
    QMap<int, bool> visibleAreas;
    QString windowTitle;
    QString statusText;
};

#endif // FAKEGUI_H
