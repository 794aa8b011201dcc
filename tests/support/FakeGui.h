#ifndef FAKEGUI_H
#define FAKEGUI_H

#include "ModGui/ModGuiIf.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

/// A GUI service that only remembers where widgets were put. A widget may be
/// freed while placed (a test's own widget at the end of its scope, a module
/// that forgets to remove one): its record stays, keyed by the address alone,
/// and whatever hands out or looks at widgets goes through QPointer.
class FakeGui : public ModGuiHookIf
{
public:
    struct Placed {
        ModGuiPluginIf* owner;
        eLocation_t location;
        QString name;
        bool enabled;
        QPointer<QWidget> widget; ///< null once the widget is gone
    };

    void registerPlugin(ModGuiPluginIfInterMod* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModGuiPluginIfInterMod* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModGuiPluginIf* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModGuiPluginIf* p) override { if (p) p->hook = nullptr; }
    void setWindowTitle(QString title) override { windowTitle = title; }
    void addWidget(ModGuiPluginIf* owner, eLocation_t location, QWidget* widget, QString name) override
    {
        if (!widget || isPlaced(widget))
            return;
        // A record left by a freed widget: this one is new at its address.
        removeWidget(widget);
        widgets.insert(widget, {owner, location, name, true, widget});
        order << widget;
        current[location] = widget;
    }
    void removeWidget(QWidget* widget) override
    {
        widgets.remove(widget);
        // By address: the widget may be gone already; so may others, out of the order.
        for (int i = order.size() - 1; i >= 0; --i)
            if (order[i].isNull() || order[i].data() == widget)
                order.removeAt(i);
        for (auto it = current.begin(); it != current.end(); ++it)
            if (it.value() == widget)
                it.value() = nullptr;
    }
    void setCurrentWidget(QWidget* widget) override
    {
        if (isPlaced(widget))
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
            if (w && widgets.value(w).location == eLocationCenter)
                out << w;
        return out;
    }
    void setStatusBarText(QString text) override { statusText = text; }
    void clearStatusBarText() override { statusText.clear(); }

    /// A live widget placed and not removed.
    bool isPlaced(QWidget* widget) const
    {
        const auto it = widgets.constFind(widget);
        return it != widgets.constEnd() && it->widget;
    }

    QMap<QWidget*, Placed> widgets;
    /// Placed widgets in the order they came. One freed while placed is null
    /// here until the next placement or removal drops it.
    QList<QPointer<QWidget>> order;
    QMap<int, QPointer<QWidget>> current;
    QMap<int, bool> visibleAreas;
    QString windowTitle;
    QString statusText;
};

#endif // FAKEGUI_H
