#ifndef NAVIWIDGET_H
#define NAVIWIDGET_H

#include "ModSrcNavi/ModSrcNaviIf.h"
#include "ModSrcNavi/SrcNaviConfig.h"

#include <QColor>
#include <QStringList>
#include <QTextCharFormat>
#include <QWidget>

class QComboBox;
class QTreeWidgetItem;

Q_DECLARE_METATYPE(nsModSrcNavi::NaviTag*)

namespace nsModSrcNavi
{

class NaviTreeWidget;

/// The navigator panel: sort order, bookmark buttons and the tree of tags.
class NaviWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NaviWidget(QWidget* parent = nullptr);

    void setConfig(SrcNaviConfig* cfg);
    SrcNaviConfig::eTagListSortMode_t sortMode() const;
    /// Rebuilds the tree; group begins open groups unless `plain`.
    void showTagList(QList<NaviTag*>* tags, bool plain);
    /// Empties the tree; the current key and the bookmarks stay.
    void clearTagList();

    NaviTreeWidget* treeWidget() const { return tree; }
    QComboBox* sortComboBox() const { return sortCombo; }
    QStringList bookmarkList() const { return bookmarks; }
    QString currentTagKey() const { return currentKey; }
    static NaviTag* itemTag(QTreeWidgetItem* item);

signals:
    void sortModeChanged();
    void contentChanged(QWidget* widget);
    void selected(nsModSrcNavi::NaviTag* tag);

private slots:
    void setSortModeChanged(int index);
    void repaintColors();
    void repaintColors(QTreeWidgetItem* item);
    void setCursor(QTreeWidgetItem* item, int column);
    void setSelected(QTreeWidgetItem* item, int column);
    void setBookmark(QTreeWidgetItem* item, int column);
    void setBookmark();
    void clearBookmark();
    void clearBookmarks();

private:
    void setItemFormat(QTreeWidgetItem* item, NaviTag* tag);

    QComboBox* sortCombo;
    NaviTreeWidget* tree;
    QString currentKey;
    QColor bookmarkColor;
    QTextCharFormat formats[5];  ///< label, hw, constant, sep, grpBegin: tag types 1 to 5
    QStringList bookmarks;
};

} // namespace nsModSrcNavi

#endif // NAVIWIDGET_H
