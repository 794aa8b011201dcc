#include "ModAsmFe/AsmElements/OpcodeList.h"

#include "ModAsmFe/AsmElements/Opcode.h"

#include <algorithm>

namespace nsModAsmFe
{

Opcode::Opcode()
    : arg0(new Arg), arg1(new Arg), argExt0(new ArgExt), argExt1(new ArgExt)
{
}

Opcode::~Opcode()
{
    delete arg0;
    delete arg1;
    delete argExt0;
    delete argExt1;
}

OpcodeList::~OpcodeList()
{
    clear();
}

void OpcodeList::append(Opcode* opcode)
{
    if (!opcode)
        return;
    if (!records.empty() && records.back()->srcRef.lineIndex > opcode->srcRef.lineIndex)
        lineIndexOrdered = false;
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
    lineIndexOrdered = true;
}

Opcode* OpcodeList::nextOfLineIndex(int lineIndex) const
{
    // Label operands ask once each: a binary search keeps large programs linear.
    if (lineIndexOrdered) {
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

Opcode* OpcodeList::opcodeOfMemAddr(int memAddr) const
{
    for (Opcode* oc = head; oc; oc = oc->next)
        if (oc->memAddr == memAddr)
            return oc;
    return nullptr;
}

} // namespace nsModAsmFe
