#ifndef LABELLIST_H
#define LABELLIST_H

#include "ModAsmFe/AsmElements/SrcReference.h"

#include <QHash>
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
/// exactly and case-sensitively.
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
    bool contains(QString nameSpace, QString name);
    /// The first label of that namespace and name, or null.
    Label* find(QString nameSpace, QString name) const;
    /// "name" or "nameSpace::name" per label, in list order.
    QStringList nameList() const;

private:
    /// The look-up key of a namespace and a name; a label's fields do not change once appended.
    static QString key(const QString& nameSpace, const QString& name);

    Label* head = nullptr;
    Label* tail = nullptr;
    Label* lastFound = nullptr;
    QHash<QString, Label*> firstByName; ///< the first label of each key
};

} // namespace nsModAsmFe

#endif // LABELLIST_H
