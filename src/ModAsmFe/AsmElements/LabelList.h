#ifndef LABELLIST_H
#define LABELLIST_H

#include "ModAsmFe/AsmElements/SrcReference.h"

#include <QHash>
#include <QPair>
#include <QStringList>

namespace nsModAsmFe
{

/// A label definition.
class Label
{
public:
    SrcReference srcRef{};
    Label* next = nullptr;
    QString nameSpace; ///< namespace current at the line
    QString name;      ///< as written, without the colon
};

/// The labels of the last run in source order; owns them. Names compare
/// exactly and case-sensitively. A record's namespace and name must be set
/// before it is appended: the look-ups index them then.
class LabelList
{
public:
    LabelList() {}
    ~LabelList();
    LabelList(const LabelList&) = delete;
    LabelList& operator=(const LabelList&) = delete;

    void append(Label* label);
    Label* first() const { return head; }
    void clear();
    /// Whether a label of that namespace and name exists; remembers it for find().
    bool contains(const QString& nameSpace, const QString& name);
    /// The first label of that namespace and name, or null.
    Label* find(const QString& nameSpace, const QString& name) const;
    /// "name" or "nameSpace::name" per label, in list order.
    QStringList nameList() const;

private:
    Label* head = nullptr;
    Label* tail = nullptr;
    Label* lastFound = nullptr;
    QHash<QPair<QString, QString>, Label*> firstOfKey; ///< the first label per namespace and name
};

} // namespace nsModAsmFe

#endif // LABELLIST_H
