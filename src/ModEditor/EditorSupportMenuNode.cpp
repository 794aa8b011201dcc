/*
 * Keeps a tree of entries in step with its Qt menus and actions. The path methods recurse: each
 * level takes the first name off, finds the child by it and passes on the rest.
 */
#include "ModEditor/EditorSupportMenuNode.h"

#include <QAction>
#include <QMenu>

namespace nsModEditor
{

EditorSupportMenuNode::EditorSupportMenuNode()
    : type(eTypeNone)
    , menu(nullptr)
    , action(nullptr)
    , sortEn(true)
{
}

EditorSupportMenuNode::~EditorSupportMenuNode()
{
    // Children go first: their actions and sub-menus belong to this menu in Qt, so deleting the
    // menu earlier would leave them dangling pointers.
    qDeleteAll(children);
    children.clear();
    delete action;
    delete menu;
}

EditorSupportMenuNode* EditorSupportMenuNode::child(const QString& childName) const
{
    return childIndex.value(childName, nullptr);
}

EditorSupportMenuNode* EditorSupportMenuNode::node(QStringList path)
{
    if (path.isEmpty())
        return this;
    if (!menu)
        return nullptr; // a leaf has no entries below it
    const QString first = path.takeFirst();
    EditorSupportMenuNode* c = child(first);
    if (!c) {
        c = new EditorSupportMenuNode;
        c->name = first;
        // For "a/b" the root adds sub-menu a, then a adds action b.
        if (path.isEmpty()) {
            c->action = menu->addAction(first);
            c->action->setData(QVariant::fromValue(c));
        } else {
            c->menu = menu->addMenu(first);
        }
        children.append(c);
        childIndex.insert(first, c);
    }
    return c->node(path);
}

void EditorSupportMenuNode::removeNode(QStringList path)
{
    if (path.isEmpty())
        return;
    const QString first = path.takeFirst();
    EditorSupportMenuNode* c = child(first);
    if (!c)
        return;
    if (path.isEmpty()) {
        // The child leaves both the list and the index before deletion, so neither keeps a
        // dangling pointer.
        children.removeOne(c);
        childIndex.remove(first);
        delete c;
    } else {
        c->removeNode(path);
    }
}

void EditorSupportMenuNode::setSortEn(QStringList path, bool en)
{
    if (path.isEmpty())
        return;
    const QString first = path.takeFirst();
    EditorSupportMenuNode* c = child(first);
    if (!c)
        return;
    if (path.isEmpty())
        sortEn = en;
    else
        c->setSortEn(path, en);
}

} // namespace nsModEditor
