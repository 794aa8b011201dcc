#ifndef NAVITESTSUPPORT_H
#define NAVITESTSUPPORT_H

#include "ModSrcNavi/ModSrcNaviIf.h"
#include "ModSrcNavi/NaviWidget.h"

#include <QStringList>
#include <QTreeWidget>

/// Tags written as "L:x" (label), "H:", "C:", "S:", "G:A" (group begin), "E" (group end);
/// a leading "-" marks the tag inactive. The search text is the title with "#" in front.
inline nsModSrcNavi::NaviTag* makeTag(QString desc, int line = 0)
{
    nsModSrcNavi::NaviTag* tag = new nsModSrcNavi::NaviTag;
    if (desc.startsWith(QLatin1Char('-'))) {
        tag->inactive = true;
        desc.remove(0, 1);
    }
    const QString kinds = QStringLiteral("LHCSGE");
    tag->type = kinds.indexOf(desc.at(0)) + 1;
    tag->title = desc.mid(2);
    tag->searchText = tag->title.isEmpty() ? QString() : QStringLiteral("#") + tag->title;
    tag->file = QStringLiteral("/prj/main.psm");
    tag->line = line;
    return tag;
}

inline QList<nsModSrcNavi::NaviTag*> makeTags(const QStringList& specs)
{
    QList<nsModSrcNavi::NaviTag*> tags;
    int line = 0;
    for (const QString& s : specs)
        tags << makeTag(s, line++);
    return tags;
}

/// The tree as text: "A(x B(y) z) w".
inline QString dumpItem(QTreeWidgetItem* item)
{
    QString out = item->text(0);
    if (item->childCount() > 0) {
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children << dumpItem(item->child(i));
        out += QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

inline QString dumpTree(QTreeWidget* tree)
{
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        top << dumpItem(tree->topLevelItem(i));
    return top.join(QLatin1Char(' '));
}

inline QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

#endif // NAVITESTSUPPORT_H
