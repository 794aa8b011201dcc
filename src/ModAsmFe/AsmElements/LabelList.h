#ifndef LABELLIST_H
#define LABELLIST_H

namespace nsModAsmFe
{

/// The labels of the last run, in source order.
/// Only the list object exists so far: the records, append and the look-ups
/// come with the parser; until then every run leaves it empty.
class LabelList
{
public:
    LabelList() {}
    LabelList(const LabelList&) = delete;
    LabelList& operator=(const LabelList&) = delete;

    /// Deletes every record of the last run.
    void clear() {}
};

} // namespace nsModAsmFe

#endif // LABELLIST_H
