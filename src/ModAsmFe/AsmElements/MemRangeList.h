#ifndef MEMRANGELIST_H
#define MEMRANGELIST_H

#include "ModAsmFe/AsmElements/SrcReference.h"

#include <QString>
#include <vector>

namespace nsModAsmFe
{

/// One memory range opened by #ORG MEMRANGE (or the single "PAGE0").
class MemRange
{
public:
    MemRange* next = nullptr;
    QString name;
    int memRange = 0;     ///< 0 shared range, n the page n-1
    SrcReference srcRef{};
    int opcodeCnt = 0;    ///< instructions mapped into the range
};

/// The memory ranges of the last run; owns them.
class MemRangeList
{
public:
    MemRangeList() {}
    ~MemRangeList();
    MemRangeList(const MemRangeList&) = delete;
    MemRangeList& operator=(const MemRangeList&) = delete;

    void append(MemRange* range);
    MemRange* first() const { return records.empty() ? nullptr : records.front(); }
    void clear();
    bool contains(int memRange) const { return find(memRange) != nullptr; }
    MemRange* find(int memRange) const;
    /// The instruction count of that range, 0 when there is none.
    int opcodeCount(int memRange) const;

private:
    std::vector<MemRange*> records;
};

} // namespace nsModAsmFe

#endif // MEMRANGELIST_H
