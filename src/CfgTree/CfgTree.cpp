/*
 * Keeps typed settings as text in a tree of nodes reached by slash-separated paths. Setters turn a
 * value into text and go through nodeFor(), which creates the absent part of the path; getters use
 * nodeAt(), which creates nothing, and parse the text back. Clearing the tree deletes the nodes
 * below root, so pointers to them must not be kept across it.
 */
#include "CfgTree.h"

CfgTree::CfgTree(QObject* parent)
    : QObject(parent)
{
}

CfgTree::~CfgTree()
{
    root.clear();
}

void CfgTree::clear()
{
    root.clear();
}

QStringList CfgTree::splitPath(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString CfgTree::encodeList(const QStringList& list)
{
    QStringList items;
    items.reserve(list.size());
    for (QString item : list) {
        // The ampersand goes first, or the one in an escaped colon would be escaped again. The
        // items a:b and c&d give a&#58;b:c&amp;d, so a bare colon stands only between items.
        item.replace(QLatin1String("&"), QLatin1String("&amp;"));
        item.replace(QLatin1String(":"), QLatin1String("&#58;"));
        items.append(item);
    }
    return items.join(QLatin1Char(':'));
}

QStringList CfgTree::decodeList(const QString& text)
{
    QStringList items = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString& item : items) {
        // Reverse order of encodeList(): a literal &#58; is stored as &amp;#58; and would end up
        // as a colon if the ampersand were restored first.
        item.replace(QLatin1String("&#58;"), QLatin1String(":"));
        item.replace(QLatin1String("&amp;"), QLatin1String("&"));
    }
    return items;
}

// Returns null at the first name without a node; an empty list yields root itself.
CfgNode* CfgTree::getNode(const QStringList& names) const
{
    const CfgNode* node = &root;
    for (const QString& name : names) {
        node = node->child(name);
        if (!node)
            return nullptr;
    }
    return const_cast<CfgNode*>(node);
}

CfgNode* CfgTree::addNode(const QStringList& names)
{
    CfgNode* node = &root;
    for (const QString& name : names) {
        CfgNode* next = node->child(name);
        node = next ? next : node->addChild(name);
    }
    return node;
}

CfgNode* CfgTree::nodeFor(const QString& path)
{
    const QStringList names = splitPath(path);
    CfgNode* node = getNode(names);
    return node ? node : addNode(names);
}

QString CfgTree::value(const QString& path, const QString& defaultValue) const
{
    const CfgNode* node = nodeAt(path);
    return node ? node->value() : defaultValue;
}

void CfgTree::setValue(const QString& path, const QString& value)
{
    nodeFor(path)->setValue(value);
}

int CfgTree::value(const QString& path, int defaultValue) const
{
    const CfgNode* node = nodeAt(path);
    // The default serves only for an absent node. After a/b is set to 7, reading a with default 5
    // gives 0, because a was created with empty text.
    return node ? node->value().toInt(nullptr, 10) : defaultValue;
}

void CfgTree::setValue(const QString& path, int value)
{
    nodeFor(path)->setValue(QString::number(value, 10));
}

QStringList CfgTree::value(const QString& path, const QStringList& defaultValue) const
{
    const CfgNode* node = nodeAt(path);
    return node ? decodeList(node->value()) : defaultValue;
}

void CfgTree::setValue(const QString& path, const QStringList& value)
{
    nodeFor(path)->setValue(encodeList(value));
}

QColor CfgTree::value(const QString& path, const QColor& defaultValue) const
{
    const CfgNode* node = nodeAt(path);
    if (!node)
        return defaultValue;
    QColor color;
    color.setNamedColor(node->value());
    return color;
}

void CfgTree::setValue(const QString& path, const QColor& value)
{
    nodeFor(path)->setValue(value.name());
}

QDate CfgTree::value(const QString& path, const QDate& defaultValue) const
{
    const CfgNode* node = nodeAt(path);
    return node ? QDate::fromString(node->value(), Qt::ISODate) : defaultValue;
}

void CfgTree::setValue(const QString& path, const QDate& value)
{
    nodeFor(path)->setValue(value.toString(Qt::ISODate));
}

QFont CfgTree::font(const QString& path, const QFont& defaultFont) const
{
    const CfgNode* node = nodeAt(path);
    // Starting from the default returns it unchanged for an absent node.
    QFont font = defaultFont;
    if (node)
        font.fromString(node->value());
    return font;
}

void CfgTree::setFont(const QString& path, const QFont& font)
{
    nodeFor(path)->setValue(font.toString());
}
