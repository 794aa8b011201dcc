#ifndef CFGTREE_H
#define CFGTREE_H

#include "CfgTree/CfgNode.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QObject>
#include <QStringList>

/// A tree of named nodes addressed by "/"-separated paths, with typed
/// getters and setters that fix the text form of every value kind.
class CfgTree : public QObject
{
    Q_OBJECT

public:
    explicit CfgTree(QObject* parent = nullptr);
    ~CfgTree() override;

    void clear();

    QString value(const QString& path, const QString& defaultValue) const;
    void setValue(const QString& path, const QString& value);
    // A string literal would otherwise be ambiguous between QString and QColor.
    QString value(const QString& path, const char* defaultValue) const
    {
        return value(path, QString::fromUtf8(defaultValue));
    }
    void setValue(const QString& path, const char* value) { setValue(path, QString::fromUtf8(value)); }
    int value(const QString& path, int defaultValue) const;
    void setValue(const QString& path, int value);
    QStringList value(const QString& path, const QStringList& defaultValue) const;
    void setValue(const QString& path, const QStringList& value);
    QColor value(const QString& path, const QColor& defaultValue) const;
    void setValue(const QString& path, const QColor& value);
    QDate value(const QString& path, const QDate& defaultValue) const;
    void setValue(const QString& path, const QDate& value);
    QFont font(const QString& path, const QFont& defaultFont) const;
    void setFont(const QString& path, const QFont& font);

    CfgNode* getNode(const QStringList& names) const;
    CfgNode* addNode(const QStringList& names);

    /// The text forms of the value kinds, shared with the file writers.
    static QStringList splitPath(const QString& path);
    static QString encodeList(const QStringList& list);
    static QStringList decodeList(const QString& text);

    CfgNode root;

private:
    CfgNode* nodeAt(const QString& path) const { return getNode(splitPath(path)); }
    CfgNode* nodeFor(const QString& path);
};

#endif // CFGTREE_H
