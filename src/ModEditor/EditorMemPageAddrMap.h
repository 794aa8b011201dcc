#ifndef EDITORMEMPAGEADDRMAP_H
#define EDITORMEMPAGEADDRMAP_H

#include <QStringList>

#include <deque>

namespace nsModEditor
{

/// Per source file of an assembly run, the (line, address in page) pairs of its
/// instructions in source order. Made by the assembler, owned by the editor after
/// the hand-over; marked out of date as soon as a page showing it gains or loses a line.
class EditorMemPageAddrMap
{
public:
    struct sMemPageAddrItem_t {
        int lineNo;
        int memPageAddr;
        sMemPageAddrItem_t* next;
    };

    /// The items of one file, a singly linked list.
    struct sMemPageAddrList_t {
        sMemPageAddrItem_t* first = nullptr;
        sMemPageAddrItem_t* last = nullptr;
    };

    explicit EditorMemPageAddrMap(QStringList* files);
    ~EditorMemPageAddrMap();
    EditorMemPageAddrMap(const EditorMemPageAddrMap&) = delete;
    EditorMemPageAddrMap& operator=(const EditorMemPageAddrMap&) = delete;

    /// False, without change, for a file number outside the map.
    bool addItem(int fileNo, int lineNo, int memPageAddr);
    /// The list of the first file with exactly this path; null when absent or without items.
    sMemPageAddrList_t* map(QString path);
    void print();

    bool valid;

private:
    sMemPageAddrList_t* fileItems;
    QStringList files;
    /// Every item of the map: one allocation per block of items instead of one
    /// per instruction; a deque never moves what it holds.
    std::deque<sMemPageAddrItem_t> itemStore;
};

} // namespace nsModEditor

#endif // EDITORMEMPAGEADDRMAP_H
