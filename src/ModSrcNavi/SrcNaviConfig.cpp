/*
 * Supplies the settings a navigator starts with: panel on the left, document order, and a bold
 * coloured format for each of the five styled tag types.
 */
#include "ModSrcNavi/SrcNaviConfig.h"

#include <QBrush>
#include <QFont>

namespace nsModSrcNavi
{

namespace
{
QTextCharFormat boldFormat(Qt::GlobalColor color)
{
    QTextCharFormat f;
    // The weight is set explicitly, since NaviWidget::setItemFormat() draws a format without one
    // as Normal.
    f.setFontWeight(QFont::Bold);
    f.setForeground(QBrush(QColor(color)));
    return f;
}
} // namespace

SrcNaviConfig::SrcNaviConfig()
    : naviWidgetLocation(eNaviWidgetLocationLeft),
      tagListSortMode(eTagListSortModeDocument),
      currentTagListSortMode(eTagListSortModeDocument),
      bookmarkSymbolColor(Qt::darkYellow),
      label(boldFormat(Qt::black)),
      hw(boldFormat(Qt::darkBlue)),
      constant(boldFormat(Qt::darkGreen)),
      sep(boldFormat(Qt::darkYellow)),
      grpBegin(boldFormat(Qt::darkYellow))
{
}

} // namespace nsModSrcNavi
