#ifndef NAVITREEWIDGET_H
#define NAVITREEWIDGET_H

#include <QTreeWidget>

namespace nsModSrcNavi
{

/// The navigator's tree; a right click toggles a bookmark instead of opening a menu.
class NaviTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit NaviTreeWidget(QWidget* parent = nullptr);

signals:
    void clickedRight(QTreeWidgetItem* item, int column);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace nsModSrcNavi

#endif // NAVITREEWIDGET_H
