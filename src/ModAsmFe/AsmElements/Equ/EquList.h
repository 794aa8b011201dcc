#ifndef EQULIST_H
#define EQULIST_H

namespace nsModAsmFe
{

/// The EQU constants of the last run, in source order.
/// Only the list object exists so far: the records, append and the look-ups
/// come with the parser; until then every run leaves it empty.
class EquList
{
public:
    EquList() {}
    EquList(const EquList&) = delete;
    EquList& operator=(const EquList&) = delete;

    /// Deletes every record of the last run.
    void clear() {}
};

} // namespace nsModAsmFe

#endif // EQULIST_H
