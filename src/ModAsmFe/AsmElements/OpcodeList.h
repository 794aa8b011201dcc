#ifndef OPCODELIST_H
#define OPCODELIST_H

namespace nsModAsmFe
{

/// The instruction records of the last run, in source order.
/// Only the list object exists so far: the records, append and the look-ups
/// come with the parser; until then every run leaves it empty.
class OpcodeList
{
public:
    OpcodeList() {}
    OpcodeList(const OpcodeList&) = delete;
    OpcodeList& operator=(const OpcodeList&) = delete;

    /// Deletes every record of the last run.
    void clear() {}
};

} // namespace nsModAsmFe

#endif // OPCODELIST_H
