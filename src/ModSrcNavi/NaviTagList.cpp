#include "ModSrcNavi/NaviTagList.h"

#include <algorithm>

namespace nsModSrcNavi
{

QList<NaviTag*> NaviTagList::tagListAsc() const
{
    QList<NaviTag*> sorted = tags;
    // Stable, so labels of the same name stay in source order.
    std::stable_sort(sorted.begin(), sorted.end(), &NaviTagList::checkTagOrderAsc);
    return sorted;
}

QList<NaviTag*> NaviTagList::tagListDesc() const
{
    QList<NaviTag*> sorted = tags;
    std::stable_sort(sorted.begin(), sorted.end(), &NaviTagList::checkTagOrderDesc);
    return sorted;
}

void NaviTagList::clear()
{
    qDeleteAll(tags);
    tags.clear();
}

bool NaviTagList::checkTagOrderAsc(const NaviTag* a, const NaviTag* b)
{
    // Code units, no locale: the order must not change with the user's language.
    return a->title.toLower() < b->title.toLower();
}

bool NaviTagList::checkTagOrderDesc(const NaviTag* a, const NaviTag* b)
{
    return a->title.toLower() > b->title.toLower();
}

} // namespace nsModSrcNavi
