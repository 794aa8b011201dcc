#ifndef IODEVLIST_H
#define IODEVLIST_H

#include <QString>

namespace nsModAsmFe
{

class IODev;

/// The memory and IO devices of the last run, owned, in the order of append.
class IODevList
{
public:
    IODevList() {}
    ~IODevList();
    IODevList(const IODevList&) = delete;
    IODevList& operator=(const IODevList&) = delete;

    /// Takes the device and links it behind the last one; no duplicate check.
    void append(IODev* dev);
    IODev* first() const { return head; }
    /// The first device of exactly that name (case-sensitive), else null.
    IODev* find(QString name) const;
    void clear();
    /// Developer dump on standard output.
    void print() const;

private:
    IODev* head = nullptr;
    IODev* tail = nullptr;
};

} // namespace nsModAsmFe

#endif // IODEVLIST_H
