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
    indexStale = true;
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
    firstByName.clear();
    indexStale = false;
    if (view)
        view->clear();
}

Equ* EquList::lookUp(const QString& nameSpace, const QString& name) const
{
    const auto key = [](const QString& ns, const QString& n) { return ns + QChar(0) + n; };
    if (indexStale) {
        firstByName.clear();
        for (Equ* e = head; e; e = e->next) {
            const QString k = key(e->nameSpace, e->name);
            if (!firstByName.contains(k))
                firstByName.insert(k, e);
        }
        indexStale = false;
    }
    return firstByName.value(key(nameSpace, name), nullptr);
}

bool EquList::contains(QString nameSpace, QString name)
{
    Equ* e = lookUp(nameSpace, name);
    if (e)
        lastFound = e;
    return e != nullptr;
}

Equ* EquList::find(QString nameSpace, QString name) const
{
    if (lastFound && lastFound->name == name && lastFound->nameSpace == nameSpace)
        return lastFound;
    return lookUp(nameSpace, name);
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
