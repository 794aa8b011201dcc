#ifndef WIDGETAREADOCK_H
#define WIDGETAREADOCK_H

#include <QDockWidget>
#include <QIcon>

class QTabWidget;

namespace nsModGui
{

/// A dock showing its widgets as tabs. It is visible only while it holds a
/// widget; the wish given to setVisible() applies once it does.
class WidgetAreaDock : public QDockWidget
{
    Q_OBJECT

public:
    WidgetAreaDock(QString title, QWidget* parent);

    void setVisible(bool visible) override;

    void addWidget(QString name, QWidget* widget);
    void removeWidget(QWidget* widget);
    bool hasWidget(QWidget* widget) const;
    void setEnabled(QWidget* widget, bool enabled);
    void setHeight(int height);

    /// The tab widget inside, for sizing and tests.
    QTabWidget* tabs() const { return tabWidget; }

signals:
    void currentWidgetChanged(QWidget* pQWidgetArea, QWidget* pQWidget);

public slots:
    void setCurrentWidget(QWidget* pQWidget);
    QWidget* currentWidget();

private slots:
    void setCurrentWidgetChanged(int i_index);

private:
    bool visibleWish = false;
    QTabWidget* tabWidget;
};

} // namespace nsModGui

#endif // WIDGETAREADOCK_H
