/*
 * Builds and frees a tree of nodes in which each node owns the children in its list and deletes
 * them in clear(), so deleting one node takes its whole subtree along.
 */
#include "CfgNode.h"

CfgNode::CfgNode(QObject* parent)
    : QObject(parent)
{
}

CfgNode::~CfgNode()
{
    clear();
}

void CfgNode::setAttribute(const QString& name, const QString& value)
{
    attributeMap.insert(name, value);
}

CfgNode* CfgNode::child(const QString& name) const
{
    for (CfgNode* node : children) {
        if (node->nodeName == name)
            return node;
    }
    return nullptr;
}

// Does not look for an existing name; of two equal ones, child() finds the older.
CfgNode* CfgNode::addChild(const QString& name)
{
    // Children have no QObject parent: ownership runs only through the list.
    CfgNode* node = new CfgNode(nullptr);
    node->setName(name);
    children.append(node);
    return node;
}

void CfgNode::clear()
{
    nodeName.clear();
    nodeValue.clear();
    attributeMap.clear();
    while (!children.isEmpty())
        delete children.takeFirst();
}
