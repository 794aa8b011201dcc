/*
 * Turns a context menu request on the tree into a clickedRight signal with the current item, which
 * may be null.
 */
#include "ModSrcNavi/NaviTreeWidget.h"

#include <QContextMenuEvent>

namespace nsModSrcNavi
{

NaviTreeWidget::NaviTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("codeNavi"));
}

void NaviTreeWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (columnCount() > 0)
        emit clickedRight(currentItem(), currentColumn());
    event->accept();
}

} // namespace nsModSrcNavi
