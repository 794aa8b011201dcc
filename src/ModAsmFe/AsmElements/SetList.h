#ifndef SETLIST_H
#define SETLIST_H

#include "ModAsmFe/AsmElements/SrcReference.h"

#include <QString>

namespace nsModAsmFe
{

/// A #SET parameter: namespace "::" parameter, and its value.
class Set
{
public:
    enum eValueType_t { valueUnset = 0, valueNumeric = 1, valueTrue = 2, valueFalse = 3, valueString = 4 };

    SrcReference srcRef{};
    Set* prev = nullptr;
    Set* next = nullptr;
    bool used = false; ///< something consumed the parameter
    QString nameSpace;
    QString name;
    QString nameSpaceUpper;
    QString nameUpper;
    eValueType_t valueType = valueUnset;
    QString value;     ///< as written
    int numValue = 0;  ///< valid for valueNumeric
};

/// The SET directives of the last run in source order; owns them.
class SetList
{
public:
    SetList() {}
    ~SetList();
    SetList(const SetList&) = delete;
    SetList& operator=(const SetList&) = delete;

    void append(Set* set);
    Set* first() const { return head; }
    void clear();
    /// The namespace compares as written, the parameter in upper case.
    bool contains(QString nameSpace, QString nameUpper) const { return find(nameSpace, nameUpper) != nullptr; }
    Set* find(QString nameSpace, QString nameUpper) const;
    /// Developer dump on standard output.
    void print() const;

private:
    Set* head = nullptr;
    Set* tail = nullptr;
};

} // namespace nsModAsmFe

#endif // SETLIST_H
