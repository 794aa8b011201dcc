#ifndef EQULIST_H
#define EQULIST_H

#include "ModAsmFe/AsmElements/SrcReference.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

namespace nsModAsmFe
{

class Arg;
class ArgExt;
class EquListView;

/// A #EQU constant. Owns its value and the value's extension.
class Equ
{
public:
    Equ();
    ~Equ();
    Equ(const Equ&) = delete;
    Equ& operator=(const Equ&) = delete;

    SrcReference srcRef{};
    Equ* next = nullptr;
    Equ* prev = nullptr;
    bool used = false; ///< an instruction or another EQU refers to it
    QString nameSpace;
    QString name;
    Arg* arg;
    ArgExt* argExt;
};

/// The EQU constants of the last run in source order; owns them. Names
/// compare exactly and case-sensitively.
class EquList
{
public:
    EquList() {}
    ~EquList();
    EquList(const EquList&) = delete;
    EquList& operator=(const EquList&) = delete;

    void append(Equ* equ);
    Equ* first() const { return head; }
    /// Deletes every record and empties the view.
    void clear();
    bool contains(QString nameSpace, QString name);
    Equ* find(QString nameSpace, QString name) const;
    /// Whether any EQU of any namespace has that name.
    bool containsName(QString name) const;
    QStringList nameList() const;
    /// The list's view, made without parent on the first call; never deleted by the list.
    EquListView* listView();
    /// The view if it was made and still exists, else null; makes none.
    EquListView* existingView() const;
    /// Appends one row per record to the view, when it exists.
    void showToListView();

private:
    /// The first record of a namespace and name. Built when first needed
    /// after an append: a record gets its name right after it is appended.
    Equ* lookUp(const QString& nameSpace, const QString& name) const;

    Equ* head = nullptr;
    Equ* tail = nullptr;
    Equ* lastFound = nullptr;
    QPointer<EquListView> view;
    mutable QHash<QString, Equ*> firstByName;
    mutable bool indexStale = false;
};

} // namespace nsModAsmFe

#endif // EQULIST_H
