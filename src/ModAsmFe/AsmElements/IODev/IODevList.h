#ifndef IODEVLIST_H
#define IODEVLIST_H

namespace nsModAsmFe
{

/// The memory and IO devices of the last run with their images.
/// Only the list object exists so far: the records, append and the look-ups
/// come with the parser; until then every run leaves it empty.
class IODevList
{
public:
    IODevList() {}
    IODevList(const IODevList&) = delete;
    IODevList& operator=(const IODevList&) = delete;

    /// Deletes every record of the last run.
    void clear() {}
};

} // namespace nsModAsmFe

#endif // IODEVLIST_H
