#ifndef SRCNAVICONFIG_H
#define SRCNAVICONFIG_H

#include <QColor>
#include <QTextCharFormat>

namespace nsModSrcNavi
{

/// The navigator's settings: where its panel goes, how its tree is ordered and
/// how its entries look. The module's own copy is the live setting.
class SrcNaviConfig
{
public:
    enum eNaviWidgetLocation_t {
        eNaviWidgetLocationDisabled = 0,
        eNaviWidgetLocationLeft = 1,
        eNaviWidgetLocationRight = 2
    };

    enum eTagListSortMode_t {
        eTagListSortModeDocument = 0,
        eTagListSortModeAsc = 1,
        eTagListSortModeDesc = 2
    };

    SrcNaviConfig();

    int naviWidgetLocation;      ///< eNaviWidgetLocation_t
    int tagListSortMode;         ///< startup sort mode; the stored one
    int currentTagListSortMode;  ///< sort mode the tree uses now; never stored
    QColor bookmarkSymbolColor;
    QTextCharFormat label;       ///< tag type 1
    QTextCharFormat hw;          ///< tag type 2
    QTextCharFormat constant;    ///< tag type 3
    QTextCharFormat sep;         ///< tag type 4
    QTextCharFormat grpBegin;    ///< tag type 5
};

} // namespace nsModSrcNavi

#endif // SRCNAVICONFIG_H
