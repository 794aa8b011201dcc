#ifndef ORGLIST_H
#define ORGLIST_H

#include "ModAsmFe/AsmElements/SrcReference.h"

#include <QString>

namespace nsModAsmFe
{

/// A #ORG directive.
class Org
{
public:
    enum eOrgType_t { orgUnset = 0, orgAddr = 1, orgMemRange = 2 };

    SrcReference srcRef{};
    Org* next = nullptr;
    QString name;     ///< first operand as written (ADDR, MEMRANGE)
    QString value;    ///< second operand as written
    eOrgType_t type = orgUnset;
    int numValue = 0; ///< address, or memory range number
    bool used = false;
};

/// The ORG directives of the last run in source order; owns them.
class OrgList
{
public:
    OrgList() {}
    ~OrgList();
    OrgList(const OrgList&) = delete;
    OrgList& operator=(const OrgList&) = delete;

    void append(Org* org);
    Org* first() const { return head; }
    void clear();

private:
    Org* head = nullptr;
    Org* tail = nullptr;
};

} // namespace nsModAsmFe

#endif // ORGLIST_H
