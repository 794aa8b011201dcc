#ifndef MEMRANGELIST_H
#define MEMRANGELIST_H

namespace nsModAsmFe
{

/// The memory ranges opened by the ORG directives of the last run.
/// Only the list object exists so far: the records, append and the look-ups
/// come with the parser; until then every run leaves it empty.
class MemRangeList
{
public:
    MemRangeList() {}
    MemRangeList(const MemRangeList&) = delete;
    MemRangeList& operator=(const MemRangeList&) = delete;

    /// Deletes every record of the last run.
    void clear() {}
};

} // namespace nsModAsmFe

#endif // MEMRANGELIST_H
