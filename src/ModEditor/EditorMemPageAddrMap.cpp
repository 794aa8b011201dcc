/*
 * Keeps one linked list of line and address pairs per source file, with the list heads in an array
 * parallel to the file names. Items are appended by file number and looked up by path.
 */
#include "ModEditor/EditorMemPageAddrMap.h"

#include "Common/Console.h"

#include <cstdio>

namespace nsModEditor
{

EditorMemPageAddrMap::EditorMemPageAddrMap(QStringList* fileList)
    : valid(true)
    , fileItems(nullptr)
{
    // The names are copied, so the caller's list is not needed afterwards; a null or empty list
    // leaves fileItems null, which the other methods check.
    if (fileList)
        files = *fileList;
    if (!files.isEmpty())
        fileItems = new sMemPageAddrList_t[files.size()];
}

EditorMemPageAddrMap::~EditorMemPageAddrMap()
{
    // Frees only the list heads; the items go with itemStore.
    delete[] fileItems;
    files.clear();
}

bool EditorMemPageAddrMap::addItem(int fileNo, int lineNo, int memPageAddr)
{
    if (!fileItems || fileNo < 0 || fileNo >= files.size())
        return false;
    itemStore.push_back(sMemPageAddrItem_t{lineNo, memPageAddr, nullptr});
    sMemPageAddrItem_t* item = &itemStore.back();
    sMemPageAddrList_t& list = fileItems[fileNo];
    if (list.last)
        list.last->next = item;
    else
        list.first = item;
    list.last = item;
    return true;
}

EditorMemPageAddrMap::sMemPageAddrList_t* EditorMemPageAddrMap::map(QString path)
{
    if (!fileItems)
        return nullptr;
    // The result does not depend on valid, so callers must check that themselves.
    const int i = files.indexOf(path);
    if (i < 0 || !fileItems[i].first)
        return nullptr;
    return &fileItems[i];
}

void EditorMemPageAddrMap::print()
{
    if (!lcDev().isDebugEnabled())
        return;
    std::printf("EditorMemPageAddrMap valid=%d\n", valid ? 1 : 0);
    for (int i = 0; i < files.size(); ++i) {
        std::printf("  %s\n", qPrintable(files.at(i)));
        for (sMemPageAddrItem_t* item = fileItems ? fileItems[i].first : nullptr; item; item = item->next)
            std::printf("    line %d addr %d\n", item->lineNo, item->memPageAddr);
    }
}

} // namespace nsModEditor
