#include "ModAsmFe/AsmElements/Equ/EquList.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Equ/EquListView.h"

namespace nsModAsmFe
{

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
    if (view)
        view->clear();
}

bool EquList::contains(QString nameSpace, QString name)
{
    for (Equ* e = head; e; e = e->next) {
        if (e->name == name && e->nameSpace == nameSpace) {
            lastFound = e;
            return true;
        }
    }
    return false;
}

Equ* EquList::find(QString nameSpace, QString name) const
{
    if (lastFound && lastFound->name == name && lastFound->nameSpace == nameSpace)
        return lastFound;
    for (Equ* e = head; e; e = e->next)
        if (e->name == name && e->nameSpace == nameSpace)
            return e;
    return nullptr;
}

bool EquList::containsName(QString name) const
{
    for (Equ* e = head; e; e = e->next)
        if (e->name == name)
            return true;
    return false;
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
    for (Equ* e = head; e; e = e->next)
        view->addItem(e->nameSpace, e->name, e->arg->iValue);
}

} // namespace nsModAsmFe
