/*
 * Wraps a QStackedWidget so that the pane takes no room while it has no pages. Adding or selecting
 * a page also shows the pane, and removing the last one hides it.
 */
#include "ModGui/WidgetAreaStacked.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace nsModGui
{

WidgetAreaStacked::WidgetAreaStacked(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    stack = new QStackedWidget(this);
    layout->addWidget(stack);
    hide();
}

void WidgetAreaStacked::addWidget(QWidget* widget)
{
    if (!widget)
        return;
    stack->addWidget(widget);
    // QStackedWidget makes only the first page current by itself; a second would stay hidden
    // behind it.
    stack->setCurrentWidget(widget);
    show();
}

void WidgetAreaStacked::removeWidget(QWidget* widget)
{
    if (!hasWidget(widget))
        return;
    stack->removeWidget(widget);
    // The stack keeps the parent link after removal; clearing it stops the area from deleting the
    // widget later.
    widget->setParent(nullptr);
    if (stack->count() == 0)
        hide();
}

bool WidgetAreaStacked::hasWidget(QWidget* widget) const
{
    return widget && stack->indexOf(widget) >= 0;
}

QWidget* WidgetAreaStacked::currentWidget() const
{
    return stack->currentWidget();
}

void WidgetAreaStacked::setCurrentWidget(QWidget* pQWidget)
{
    if (!hasWidget(pQWidget))
        return;
    stack->setCurrentWidget(pQWidget);
    show();
}

} // namespace nsModGui
