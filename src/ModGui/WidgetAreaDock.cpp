#include "ModGui/WidgetAreaDock.h"

#include <QMetaMethod>
#include <QTabWidget>

namespace nsModGui
{

WidgetAreaDock::WidgetAreaDock(QString title, QWidget* parent)
    : QDockWidget(title, parent)
{
    tabWidget = new QTabWidget(this);
    tabWidget->setMovable(true);
    // The docks may be narrower and lower than their pages ask for, or three
    // docks beside the centre would not fit the smallest window (800 by 600);
    // a page that does not fit is cut, and the user can widen its dock.
    tabWidget->setMinimumSize(80, 60);
    connect(tabWidget, &QTabWidget::currentChanged, this, &WidgetAreaDock::setCurrentWidgetChanged);

    setFeatures(QDockWidget::DockWidgetVerticalTitleBar);
    setWidget(tabWidget);
    setVisible(false);
    // An empty title bar widget: the dock draws no title bar.
    setTitleBarWidget(new QWidget(this));
}

void WidgetAreaDock::setVisible(bool visible)
{
    visibleWish = visible;
    QDockWidget::setVisible(visible && tabWidget->count() > 0);
}

void WidgetAreaDock::addWidget(QString name, QWidget* widget)
{
    if (!widget)
        return;
    widget->setParent(tabWidget);
    int index = tabWidget->addTab(widget, name);
    tabWidget->setCurrentIndex(index);
    setVisible(true);
    // A widget that announces new content brings its tab to the front.
    if (widget->metaObject()->indexOfSignal("contentChanged(QWidget*)") >= 0)
        connect(widget, SIGNAL(contentChanged(QWidget*)), this, SLOT(setCurrentWidget(QWidget*)));
}

void WidgetAreaDock::removeWidget(QWidget* widget)
{
    if (!hasWidget(widget))
        return;
    if (widget->metaObject()->indexOfSignal("contentChanged(QWidget*)") >= 0)
        disconnect(widget, SIGNAL(contentChanged(QWidget*)), this, SLOT(setCurrentWidget(QWidget*)));
    tabWidget->removeTab(tabWidget->indexOf(widget));
    widget->setParent(nullptr);
    if (tabWidget->count() == 0)
        setVisible(false);
}

bool WidgetAreaDock::hasWidget(QWidget* widget) const
{
    return widget && tabWidget->indexOf(widget) >= 0;
}

void WidgetAreaDock::setEnabled(QWidget* widget, bool enabled)
{
    int index = widget ? tabWidget->indexOf(widget) : -1;
    if (index >= 0)
        tabWidget->setTabEnabled(index, enabled);
}

void WidgetAreaDock::setHeight(int height)
{
    tabWidget->resize(tabWidget->width(), height);
}

void WidgetAreaDock::setCurrentWidget(QWidget* pQWidget)
{
    if (!hasWidget(pQWidget))
        return;
    tabWidget->setCurrentWidget(pQWidget);
    setVisible(true);
}

QWidget* WidgetAreaDock::currentWidget()
{
    return tabWidget->currentWidget();
}

void WidgetAreaDock::setCurrentWidgetChanged(int i_index)
{
    emit currentWidgetChanged(this, tabWidget->widget(i_index));
}

} // namespace nsModGui
