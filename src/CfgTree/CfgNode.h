#ifndef CFGNODE_H
#define CFGNODE_H

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

/// One node of a configuration tree: a name, a text value, attributes and
/// owned children in creation order.
class CfgNode : public QObject
{
    Q_OBJECT

public:
    explicit CfgNode(QObject* parent = nullptr);
    ~CfgNode() override;

    QString name() const { return nodeName; }
    void setName(const QString& name) { nodeName = name; }
    QString value() const { return nodeValue; }
    void setValue(const QString& value) { nodeValue = value; }

    void setAttribute(const QString& name, const QString& value);
    QMap<QString, QString> attributes() const { return attributeMap; }

    bool hasChild() const { return !children.isEmpty(); }
    QList<CfgNode*> childs() const { return children; }
    CfgNode* child(const QString& name) const;
    CfgNode* addChild(const QString& name);

    void clear();

private:
    QMap<QString, QString> attributeMap;
    QString nodeName;
    QString nodeValue;
    QList<CfgNode*> children;
};

#endif // CFGNODE_H
