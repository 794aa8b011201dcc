#ifndef EQULIST_H
#define EQULIST_H

#include "ModAsmFe/AsmElements/SrcReference.h"

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QSet>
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
/// compare exactly and case-sensitively. A record's namespace and name must
/// be set before it is appended and stay as they are: the look-ups index them.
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
    bool contains(const QString& nameSpace, const QString& name);
    Equ* find(const QString& nameSpace, const QString& name) const;
    /// Whether any EQU of any namespace has that name.
    bool containsName(const QString& name) const;
    QStringList nameList() const;
    /// The list's view, made without parent on the first call; never deleted by the list.
    EquListView* listView();
    /// The view if it was made and still exists, else null; makes none.
    EquListView* existingView() const;
    /// Appends one row per record to the view, when it exists.
    void showToListView();

private:
    Equ* head = nullptr;
    Equ* tail = nullptr;
    Equ* lastFound = nullptr;
    QPointer<EquListView> view;
    QHash<QPair<QString, QString>, Equ*> firstOfKey; ///< the first EQU per namespace and name
    QSet<QString> allNames;          ///< the names of all EQUs, any namespace
};

} // namespace nsModAsmFe

#endif // EQULIST_H
