#ifndef WIDGETAREATABBED_H
#define WIDGETAREATABBED_H

#include <QIcon>
#include <QTabWidget>

class QPushButton;

namespace nsModGui
{

/// The centre tab area: movable tabs with unique names and a close button
/// that only asks the owner to close the current tab.
class WidgetAreaTabbed : public QTabWidget
{
    Q_OBJECT

public:
    explicit WidgetAreaTabbed(QWidget* parent);

    void addWidget(QString name, QWidget* widget);
    void removeWidget(QWidget* widget);
    bool hasWidget(QWidget* widget) const;
    QWidget* currentWidget() const;
    QList<QWidget*> widgetList() const;
    void setWidgetIcon(QWidget* widget, QIcon icon);
    void setEnabled(QWidget* widget, bool enabled);
    void setWidgetName(QWidget* widget, QString name);

    /// The name made unique among the tab texts ("name [n]").
    QString chkAppName(QString name) const;

signals:
    void removeWidgetRequest(QWidget* pQWidget);
    void currentWidgetChanged(QWidget* pQWidgetArea, QWidget* pQWidget);

public slots:
    void setCurrentWidget(QWidget* pQWidget);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void setRemoveWidgetRequest();
    void setCurrentWidgetChanged(int i_index);

private:
    QPushButton* closeButton;
};

} // namespace nsModGui

#endif // WIDGETAREATABBED_H
