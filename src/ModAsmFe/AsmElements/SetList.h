#ifndef SETLIST_H
#define SETLIST_H

namespace nsModAsmFe
{

/// The SET directives of the last run, in source order.
/// Only the list object exists so far: the records, append and the look-ups
/// come with the parser; until then every run leaves it empty.
class SetList
{
public:
    SetList() {}
    SetList(const SetList&) = delete;
    SetList& operator=(const SetList&) = delete;

    /// Deletes every record of the last run.
    void clear() {}
};

} // namespace nsModAsmFe

#endif // SETLIST_H
