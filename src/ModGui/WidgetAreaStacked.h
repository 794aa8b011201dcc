#ifndef WIDGETAREASTACKED_H
#define WIDGETAREASTACKED_H

#include <QWidget>

class QStackedWidget;

namespace nsModGui
{

/// Shows one of its widgets at a time; hidden while empty.
class WidgetAreaStacked : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetAreaStacked(QWidget* parent);

    void addWidget(QWidget* widget);
    void removeWidget(QWidget* widget);
    bool hasWidget(QWidget* widget) const;
    QWidget* currentWidget() const;

public slots:
    void setCurrentWidget(QWidget* pQWidget);

private:
    QStackedWidget* stack;
};

} // namespace nsModGui

#endif // WIDGETAREASTACKED_H
