#ifndef NAVITAGLIST_H
#define NAVITAGLIST_H

#include "ModSrcNavi/ModSrcNaviIf.h"

#include <QList>

namespace nsModSrcNavi
{

/// The tags of the last assembly run in the order they were added. The list
/// owns the tags, but only clear() deletes them.
class NaviTagList
{
public:
    /// A copy in document order.
    QList<NaviTag*> tagListDocument() const { return tags; }
    /// A copy sorted ascending by title, ignoring case; equal titles keep their order.
    QList<NaviTag*> tagListAsc() const;
    /// A copy sorted descending by title, ignoring case; equal titles keep their order.
    QList<NaviTag*> tagListDesc() const;
    /// Deletes every tag and empties the list.
    void clear();

    /// Strict orders of the sort keys (the lower-case titles).
    static bool checkTagOrderAsc(const NaviTag* a, const NaviTag* b);
    static bool checkTagOrderDesc(const NaviTag* a, const NaviTag* b);

    QList<NaviTag*> tags;
};

} // namespace nsModSrcNavi

#endif // NAVITAGLIST_H
