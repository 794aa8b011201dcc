/*
 * Stores the records that directives and labels leave behind, in the order they were appended.
 * Each list takes over the records given to it and deletes them in clear(), which the destructors
 * also use. The label, set and org lists walk a chain linked through `next`, while the memory
 * range list keeps a container beside the links. Labels also get a hash index and a one-entry
 * memory of the last hit, which contains() fills and find() tries first.
 */
#include "ModAsmFe/AsmElements/LabelList.h"
#include "ModAsmFe/AsmElements/MemRangeList.h"
#include "ModAsmFe/AsmElements/OrgList.h"
#include "ModAsmFe/AsmElements/SetList.h"

#include <QTextStream>

namespace nsModAsmFe
{

namespace
{

/// Deletes a chain of records linked through `next`.
template <class T>
void deleteChain(T* record)
{
    while (record) {
        // The link has to be read before the record that holds it is deleted.
        T* following = record->next;
        delete record;
        record = following;
    }
}

/// Look-up key of a namespace and a name: made without copying the texts.
QPair<QString, QString> key(const QString& nameSpace, const QString& name)
{
    return qMakePair(nameSpace, name);
}

// Joins the two parts for display: "a" and "b" give "a::b", and an empty namespace gives just "b".
QString qualified(const QString& nameSpace, const QString& name)
{
    return nameSpace.isEmpty() ? name : nameSpace + QStringLiteral("::") + name;
}

} // namespace

LabelList::~LabelList()
{
    clear();
}

void LabelList::append(Label* label)
{
    if (!label)
        return;
    // The record's own link is overwritten, so a record must not sit in another list when it is
    // appended.
    label->next = nullptr;
    if (tail)
        tail->next = label;
    else
        head = label;
    tail = label;
    const QPair<QString, QString> k = key(label->nameSpace, label->name);
    // The first label of a key wins. A duplicate stays in the chain and in nameList(), but
    // look-ups do not return it.
    if (!firstOfKey.contains(k))
        firstOfKey.insert(k, label);
}

void LabelList::clear()
{
    deleteChain(head);
    // lastFound has to go with the records, because find() reads through it before it consults the
    // index.
    head = tail = lastFound = nullptr;
    firstOfKey.clear();
}

bool LabelList::contains(const QString& nameSpace, const QString& name)
{
    Label* l = firstOfKey.value(key(nameSpace, name));
    // A miss keeps the earlier hit; find() compares both texts again, so an old hit cannot answer
    // for another name.
    if (l)
        lastFound = l;
    return l != nullptr;
}

Label* LabelList::find(const QString& nameSpace, const QString& name) const
{
    // Saves hashing when find() follows a successful contains() for the same label.
    if (lastFound && lastFound->name == name && lastFound->nameSpace == nameSpace)
        return lastFound;
    return firstOfKey.value(key(nameSpace, name));
}

QStringList LabelList::nameList() const
{
    QStringList names;
    for (Label* l = head; l; l = l->next)
        names << qualified(l->nameSpace, l->name);
    return names;
}

SetList::~SetList()
{
    clear();
}

void SetList::append(Set* set)
{
    if (!set)
        return;
    set->next = nullptr;
    set->prev = tail;
    if (tail)
        tail->next = set;
    else
        head = set;
    tail = set;
}

void SetList::clear()
{
    deleteChain(head);
    head = tail = nullptr;
}

Set* SetList::find(QString nameSpace, QString nameUpper) const
{
    // Walks from the head, so the earliest of several equal records is returned. The name must
    // come in the form stored in nameUpper, while the namespace is compared with nameSpace and not
    // with nameSpaceUpper.
    for (Set* s = head; s; s = s->next)
        if (s->nameSpace == nameSpace && s->nameUpper == nameUpper)
            return s;
    return nullptr;
}

void SetList::print() const
{
    QTextStream out(stdout);
    // Pads to four digits without cutting longer numbers: 7 becomes "0007" and 12345 stays as it
    // is.
    const auto num4 = [](int v) { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')); };
    out << "------------------------------\n"
        << "SetList\n"
        << "------------------------------\n";
    for (Set* s = head; s; s = s->next) {
        // The line number is printed one higher than stored, so a lineNo of 0 shows as 0001.
        out << "Set:\n"
            << "  srcRef:         " << num4(s->srcRef.fileNo) << " " << num4(s->srcRef.lineNo + 1) << "\n"
            << "  nameSpace:      \"" << s->nameSpace << "\"\n"
            << "  nameSpaceUpper: \"" << s->nameSpaceUpper << "\"\n"
            << "  name:           \"" << s->name << "\"\n"
            << "  nameUpper:      \"" << s->nameUpper << "\"\n"
            << "  value:          \"" << s->value << "\"\n";
    }
    out.flush();
}

OrgList::~OrgList()
{
    clear();
}

void OrgList::append(Org* org)
{
    if (!org)
        return;
    org->next = nullptr;
    if (tail)
        tail->next = org;
    else
        head = org;
    tail = org;
}

void OrgList::clear()
{
    deleteChain(head);
    head = tail = nullptr;
}

MemRangeList::~MemRangeList()
{
    clear();
}

void MemRangeList::append(MemRange* range)
{
    if (!range)
        return;
    // The link must be set before the push, while back() is still the previous record.
    if (!records.empty())
        records.back()->next = range;
    records.push_back(range);
}

void MemRangeList::clear()
{
    // Deletion goes by the container and does not follow the `next` links.
    for (MemRange* r : records)
        delete r;
    records.clear();
}

MemRange* MemRangeList::find(int memRange) const
{
    for (MemRange* r : records)
        if (r->memRange == memRange)
            return r;
    return nullptr;
}

int MemRangeList::opcodeCount(int memRange) const
{
    const MemRange* r = find(memRange);
    // An unknown range also gives 0, so the result does not tell it from a range without opcodes;
    // find() does.
    return r ? r->opcodeCnt : 0;
}

} // namespace nsModAsmFe
