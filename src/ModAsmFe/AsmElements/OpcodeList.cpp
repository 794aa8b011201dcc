/*
 * Keeps the instruction records in two forms at once: a vector for searching by position and a
 * prev/next chain for walking. append() takes ownership and extends both, and clear(), which the
 * destructor also runs, deletes the records through the vector. The line index search can halve
 * the vector while indices rise; the other look-ups walk the chain.
 */
#include "ModAsmFe/AsmElements/OpcodeList.h"

#include "ModAsmFe/AsmElements/Opcode.h"

#include <algorithm>

namespace nsModAsmFe
{

// The operand pointers refer to this object's own arrays, so a memberwise copy would point into
// its source.
Opcode::Opcode()
    : arg0(&argStore[0]), arg1(&argStore[1]), argExt0(&argExtStore[0]), argExt1(&argExtStore[1])
{
}

Opcode::~Opcode() = default;

OpcodeList::~OpcodeList()
{
    clear();
}

void OpcodeList::append(Opcode* opcode)
{
    if (!opcode)
        return;
    // The line index must be set before appending; an equal index ends the strict order too.
    if (tail && opcode->srcRef.lineIndex <= tail->srcRef.lineIndex)
        ascending = false;
    records.push_back(opcode);
    opcode->prev = tail;
    if (tail)
        tail->next = opcode;
    else
        head = opcode;
    tail = opcode;
}

void OpcodeList::clear()
{
    for (Opcode* opcode : records)
        delete opcode;
    records.clear();
    head = tail = nullptr;
    ascending = true;
}

Opcode* OpcodeList::nextOfLineIndex(int lineIndex) const
{
    // With indices 2, 5 and 9, asking for 6 gives the record at 9 and asking for 10 gives null.
    if (ascending) {
        // Every label argument asks; in source order the first match is found by halving.
        const auto it = std::lower_bound(records.begin(), records.end(), lineIndex,
                                         [](const Opcode* oc, int index) { return oc->srcRef.lineIndex < index; });
        return it == records.end() ? nullptr : *it;
    }
    for (Opcode* oc = head; oc; oc = oc->next)
        if (oc->srcRef.lineIndex >= lineIndex)
            return oc;
    return nullptr;
}

Opcode* OpcodeList::nextOfSrcRef(int fileNo, int lineNo) const
{
    for (Opcode* oc = head; oc; oc = oc->next) {
        if (oc->srcRef.fileNo == fileNo && oc->srcRef.lineNo >= lineNo)
            return oc;
        // Nothing was left in the wanted file, so the first instruction of a later file answers.
        if (oc->srcRef.fileNo > fileNo && oc->srcRef.lineNo >= 0)
            return oc;
    }
    return nullptr;
}

Opcode* OpcodeList::opcodeOfAddr(int pageAddr, int memRange) const
{
    for (Opcode* oc = head; oc; oc = oc->next)
        if (oc->memRange == memRange && oc->pageAddr == pageAddr)
            return oc;
    return nullptr;
}

Opcode* OpcodeList::opcodeOfAddr(int pageAddr) const
{
    for (Opcode* oc = head; oc; oc = oc->next)
        if (oc->pageAddr == pageAddr)
            return oc;
    return nullptr;
}

// Unmapped records hold -1, so asking for -1 finds the first of those.
Opcode* OpcodeList::opcodeOfMemAddr(int memAddr) const
{
    for (Opcode* oc = head; oc; oc = oc->next)
        if (oc->memAddr == memAddr)
            return oc;
    return nullptr;
}

} // namespace nsModAsmFe
