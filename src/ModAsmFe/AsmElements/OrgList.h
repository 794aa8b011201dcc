#ifndef ORGLIST_H
#define ORGLIST_H

namespace nsModAsmFe
{

/// The ORG directives of the last run, in source order.
/// Only the list object exists so far: the records, append and the look-ups
/// come with the parser; until then every run leaves it empty.
class OrgList
{
public:
    OrgList() {}
    OrgList(const OrgList&) = delete;
    OrgList& operator=(const OrgList&) = delete;

    /// Deletes every record of the last run.
    void clear() {}
};

} // namespace nsModAsmFe

#endif // ORGLIST_H
