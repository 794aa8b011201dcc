/*
 * Keeps the EQU constants in a chain it owns, with one index by namespace and name and another by
 * name alone. append() feeds the chain and both indexes, and clear() empties them together.
 * contains() remembers its hit so that a following find() can return it without hashing. A table
 * view is made on request and receives the constants when showToListView() is called.
 */
#include "ModAsmFe/AsmElements/Equ/EquList.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Equ/EquListView.h"

namespace nsModAsmFe
{

namespace
{

/// Look-up key of a namespace and a name: made without copying the texts.
QPair<QString, QString> key(const QString& nameSpace, const QString& name)
{
    return qMakePair(nameSpace, name);
}

} // namespace

// Both parts exist from the start, so showToListView() can read arg->iValue without a null check.
Equ::Equ()
    : arg(new Arg), argExt(new ArgExt)
{
}

Equ::~Equ()
{
    delete arg;
    delete argExt;
}

EquList::~EquList()
{
    // Unlike clear(), destruction leaves the view and its rows alone.
    Equ* e = head;
    while (e) {
        Equ* following = e->next;
        delete e;
        e = following;
    }
}

void EquList::append(Equ* equ)
{
    if (!equ)
        return;
    equ->next = nullptr;
    equ->prev = tail;
    if (tail)
        tail->next = equ;
    else
        head = equ;
    tail = equ;
    const QPair<QString, QString> k = key(equ->nameSpace, equ->name);
    // With duplicates the first constant stays the one found; later ones are still listed by
    // nameList().
    if (!firstOfKey.contains(k))
        firstOfKey.insert(k, equ);
    allNames.insert(equ->name);
}

void EquList::clear()
{
    Equ* e = head;
    while (e) {
        Equ* following = e->next;
        delete e;
        e = following;
    }
    head = tail = lastFound = nullptr;
    firstOfKey.clear();
    allNames.clear();
    // The guarded pointer turns null when the widget is destroyed elsewhere, so this test also
    // covers a view that is gone.
    if (view)
        view->clear();
}

bool EquList::contains(const QString& nameSpace, const QString& name)
{
    if (!allNames.contains(name)) // most operands name no EQU at all: one look-up
        return false;
    Equ* e = firstOfKey.value(key(nameSpace, name));
    if (e)
        lastFound = e;
    return e != nullptr;
}

Equ* EquList::find(const QString& nameSpace, const QString& name) const
{
    if (lastFound && lastFound->name == name && lastFound->nameSpace == nameSpace)
        return lastFound;
    return firstOfKey.value(key(nameSpace, name));
}

bool EquList::containsName(const QString& name) const
{
    return allNames.contains(name);
}

QStringList EquList::nameList() const
{
    QStringList names;
    for (Equ* e = head; e; e = e->next)
        names << (e->nameSpace.isEmpty() ? e->name : e->nameSpace + QStringLiteral("::") + e->name);
    return names;
}

EquListView* EquList::listView()
{
    // If the earlier view was destroyed, a new one is made here; it has no rows until
    // showToListView() runs.
    if (!view)
        view = new EquListView;
    return view;
}

EquListView* EquList::existingView() const
{
    return view;
}

void EquList::showToListView()
{
    if (!view)
        return;
    QVector<EquListView::sRow_t> rows;
    for (Equ* e = head; e; e = e->next)
        rows.append({e->nameSpace, e->name, e->arg->iValue});
    // Rows are added behind those already there, so a second call without clear() lists each
    // constant twice.
    view->addItems(rows);
}

} // namespace nsModAsmFe
