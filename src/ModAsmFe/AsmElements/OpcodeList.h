#ifndef OPCODELIST_H
#define OPCODELIST_H

#include <vector>

namespace nsModAsmFe
{

class Opcode;

/// The instruction records of the last run in source order; owns them.
/// Consumers walk from first() along `next`. Every look-up returns the first
/// match in source order or null.
class OpcodeList
{
public:
    OpcodeList() {}
    ~OpcodeList();
    OpcodeList(const OpcodeList&) = delete;
    OpcodeList& operator=(const OpcodeList&) = delete;

    /// Takes the record and links it behind the last one.
    void append(Opcode* opcode);
    Opcode* first() const { return head; }
    /// Deletes every record, first to last.
    void clear();

    /// The first record whose running line index is at least the given one.
    Opcode* nextOfLineIndex(int lineIndex) const;
    /// The instruction on the line or the next one after it, going on into later files.
    Opcode* nextOfSrcRef(int fileNo, int lineNo) const;
    /// The first record at that in-range address in that range.
    Opcode* opcodeOfAddr(int pageAddr, int memRange) const;
    /// The first record at that in-range address, in whatever range.
    Opcode* opcodeOfAddr(int pageAddr) const;
    Opcode* opcodeOfMemAddr(int memAddr) const;

private:
    std::vector<Opcode*> records;
    bool lineIndexOrdered = true; ///< records were appended in running-line order
    Opcode* head = nullptr;
    Opcode* tail = nullptr;
};

} // namespace nsModAsmFe

#endif // OPCODELIST_H
