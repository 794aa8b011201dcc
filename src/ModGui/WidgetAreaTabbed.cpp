#include "ModGui/WidgetAreaTabbed.h"

#include "Common/EventRuns.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRegExp>

namespace nsModGui
{

WidgetAreaTabbed::WidgetAreaTabbed(QWidget* parent)
    : QTabWidget(parent)
{
    setMovable(true);

    closeButton = new QPushButton(this);
    closeButton->setFlat(true);
    closeButton->setEnabled(false);
    closeButton->setIcon(QIcon(QStringLiteral(":/ModGui/img/tab-close.png")));
    // No shortcut: the close key belongs to the pages' own "Close" action; the
    // area takes it only as a key press when it has the focus itself.
    setCornerWidget(closeButton, Qt::TopRightCorner);

    connect(closeButton, &QPushButton::clicked, this, &WidgetAreaTabbed::setRemoveWidgetRequest);
    connect(this, &QTabWidget::currentChanged, this, &WidgetAreaTabbed::setCurrentWidgetChanged);
}

void WidgetAreaTabbed::addWidget(QString name, QWidget* widget)
{
    if (!widget)
        return;
    widget->setParent(this);
    int index = addTab(widget, chkAppName(name));
    QTabWidget::setCurrentIndex(index);
    closeButton->setEnabled(true);
}

void WidgetAreaTabbed::removeWidget(QWidget* widget)
{
    int index = widget ? indexOf(widget) : -1;
    if (index < 0)
        return;
    removeTab(index);
    widget->setParent(nullptr);
    if (count() == 0)
        closeButton->setEnabled(false);
}

bool WidgetAreaTabbed::hasWidget(QWidget* widget) const
{
    return widget && indexOf(widget) >= 0;
}

QWidget* WidgetAreaTabbed::currentWidget() const
{
    return QTabWidget::currentWidget();
}

QList<QWidget*> WidgetAreaTabbed::widgetList() const
{
    QList<QWidget*> list;
    for (int i = 0; i < count(); ++i)
        list << widget(i);
    return list;
}

void WidgetAreaTabbed::setWidgetIcon(QWidget* widget, QIcon icon)
{
    int index = widget ? indexOf(widget) : -1;
    if (index >= 0)
        setTabIcon(index, icon);
}

void WidgetAreaTabbed::setEnabled(QWidget* widget, bool enabled)
{
    int index = widget ? indexOf(widget) : -1;
    if (index >= 0)
        setTabEnabled(index, enabled);
}

void WidgetAreaTabbed::setWidgetName(QWidget* widget, QString name)
{
    int index = widget ? indexOf(widget) : -1;
    if (index < 0)
        return;
    // Blank first, so the tab's own old text does not count against the new name.
    setTabText(index, QString());
    setTabText(index, chkAppName(name));
}

QString WidgetAreaTabbed::chkAppName(QString name) const
{
    const QRegExp numbering(QStringLiteral(" \\[[0-9]*\\]$"));
    int same = 0;
    for (int i = 0; i < count(); ++i) {
        QString text = tabText(i);
        text.remove(numbering);
        if (text == name)
            ++same;
    }
    if (same == 0)
        return name;
    return name + QStringLiteral(" [%1]").arg(same + 1);
}

void WidgetAreaTabbed::setCurrentWidget(QWidget* pQWidget)
{
    if (hasWidget(pQWidget))
        QTabWidget::setCurrentWidget(pQWidget);
}

void WidgetAreaTabbed::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Close)) {
        setRemoveWidgetRequest();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

void WidgetAreaTabbed::setRemoveWidgetRequest()
{
    // An empty area has nothing to close. The close is a command the user
    // chose, as a menu entry is: what a script's handler would take away
    // meanwhile (a page saved first emits its signals) waits for it.
    if (!currentWidget())
        return;
    const nsEventRuns::Scope command(nsEventRuns::eCommand, nullptr);
    emit removeWidgetRequest(currentWidget());
}

void WidgetAreaTabbed::setCurrentWidgetChanged(int i_index)
{
    emit currentWidgetChanged(this, widget(i_index));
}

} // namespace nsModGui
