/*
 * Shows the tags as a tree and keeps the user's place and bookmarks across rebuilds. showTagList()
 * stores each tag's pointer in its item, and the click slots fetch it back through itemTag(). The
 * panel does not own the tags, so they must stay alive while their items can still be clicked or
 * repainted. Place and bookmarks are kept as search texts instead of pointers, which lets them
 * match the new tags of the next run. Sorting and opening a line are left to the receivers of
 * sortModeChanged() and selected().
 */
#include "ModSrcNavi/NaviWidget.h"

#include "ModSrcNavi/NaviTreeWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace nsModSrcNavi
{

NaviWidget::NaviWidget(QWidget* parent)
    : QWidget(parent), bookmarkColor(Qt::darkYellow)
{
    qRegisterMetaType<NaviTag*>("nsModSrcNavi::NaviTag *");

    sortCombo = new QComboBox(this);
    sortCombo->addItem(tr("Document structure"), int(SrcNaviConfig::eTagListSortModeDocument));
    sortCombo->addItem(tr("Plain Ascent"), int(SrcNaviConfig::eTagListSortModeAsc));
    sortCombo->addItem(tr("Plain Descent"), int(SrcNaviConfig::eTagListSortModeDesc));

    QPushButton* setButton = new QPushButton(tr("Set"), this);
    setButton->setToolTip(tr("Set bookmark"));
    setButton->setObjectName(QStringLiteral("setBookmark"));
    QPushButton* clearButton = new QPushButton(tr("Clear"), this);
    clearButton->setToolTip(tr("Clear bookmark"));
    clearButton->setObjectName(QStringLiteral("clearBookmark"));
    QPushButton* clearAllButton = new QPushButton(tr("Clear all"), this);
    clearAllButton->setToolTip(tr("Clear all bookmarks"));
    clearAllButton->setObjectName(QStringLiteral("clearAllBookmarks"));

    tree = new NaviTreeWidget(this);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setAlternatingRowColors(false);
    tree->setAnimated(true);

    QHBoxLayout* sortRow = new QHBoxLayout();
    sortRow->addWidget(new QLabel(tr("Sort order:"), this));
    sortRow->addWidget(sortCombo);
    sortRow->addStretch();
    QHBoxLayout* bookmarkRow = new QHBoxLayout();
    bookmarkRow->addWidget(new QLabel(tr("Bookmarks:"), this));
    bookmarkRow->addWidget(setButton);
    bookmarkRow->addWidget(clearButton);
    bookmarkRow->addWidget(clearAllButton);
    bookmarkRow->addStretch();
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addLayout(sortRow);
    layout->addLayout(bookmarkRow);
    layout->addWidget(tree);

    // Filled from the defaults so that tags shown before the first setConfig() are already styled.
    SrcNaviConfig defaults;
    formats[0] = defaults.label;
    formats[1] = defaults.hw;
    formats[2] = defaults.constant;
    formats[3] = defaults.sep;
    formats[4] = defaults.grpBegin;

    // Connected after the entries are added: the first addItem() moves the index from -1 to 0,
    // which would otherwise emit sortModeChanged() during construction.
    connect(sortCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &NaviWidget::setSortModeChanged);
    connect(setButton, &QPushButton::clicked, this, QOverload<>::of(&NaviWidget::setBookmark));
    connect(clearButton, &QPushButton::clicked, this, &NaviWidget::clearBookmark);
    connect(clearAllButton, &QPushButton::clicked, this, &NaviWidget::clearBookmarks);
    connect(tree, &QTreeWidget::itemClicked, this, &NaviWidget::setCursor);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &NaviWidget::setSelected);
    connect(tree, &NaviTreeWidget::clickedRight, this,
            QOverload<QTreeWidgetItem*, int>::of(&NaviWidget::setBookmark));
}

NaviTag* NaviWidget::itemTag(QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).value<NaviTag*>() : nullptr;
}

// Takes over the current sort mode, the bookmark colour and the formats. Items already in the tree
// keep their look until they are formatted again, and a sort mode without an entry leaves the
// selection as it is.
void NaviWidget::setConfig(SrcNaviConfig* cfg)
{
    if (!cfg)
        return;
    // Only the user's choice in the panel asks for a rebuild.
    const bool blocked = sortCombo->blockSignals(true);
    const int index = sortCombo->findData(cfg->currentTagListSortMode);
    if (index >= 0)
        sortCombo->setCurrentIndex(index);
    sortCombo->blockSignals(blocked);

    bookmarkColor = cfg->bookmarkSymbolColor;
    formats[0] = cfg->label;
    formats[1] = cfg->hw;
    formats[2] = cfg->constant;
    formats[3] = cfg->sep;
    formats[4] = cfg->grpBegin;
}

SrcNaviConfig::eTagListSortMode_t NaviWidget::sortMode() const
{
    return SrcNaviConfig::eTagListSortMode_t(sortCombo->currentData().toInt());
}

// Walks the list once, with parent as the innermost open group. Types 5, 1, 6, 1 give a group
// holding the first label, and the second label beside it at the top level. With plain set, the
// same list gives three top-level rows: the group title and both labels. A null list gives an
// empty tree.
void NaviWidget::showTagList(QList<NaviTag*>* tags, bool plain)
{
    clearTagList();
    QTreeWidgetItem* root = tree->invisibleRootItem();
    QTreeWidgetItem* parent = root;
    QTreeWidgetItem* remembered = nullptr;

    const QList<NaviTag*> list = tags ? *tags : QList<NaviTag*>();
    for (NaviTag* tag : list) {
        if (!tag)
            continue;
        QTreeWidgetItem* item = new QTreeWidgetItem();
        item->setText(0, tag->title);
        item->setToolTip(0, tag->file);
        item->setData(0, Qt::UserRole, QVariant::fromValue(tag));
        setItemFormat(item, tag);

        if (tag->type == 5) {
            // Added before expanding, because setExpanded() works only on an item that is already
            // in a tree.
            parent->addChild(item);
            item->setExpanded(!tag->inactive);
            if (!plain)
                parent = item;
        } else if (tag->type == 6) {
            // An end tag closes one group and its item is dropped. parent() is null for a
            // top-level item, hence the fallback to root: with B inside A, the first end leads
            // back to A, the second to root, and a third finds no open group and becomes the red
            // row.
            if (plain || parent != root) {
                delete item;
                item = nullptr;
                if (!plain)
                    parent = parent->parent() ? parent->parent() : root;
            } else {
                item->setForeground(0, QBrush(QColor(Qt::red)));
                item->setText(0, tr("Unexpected end tag"));
                root->addChild(item);
            }
        } else {
            parent->addChild(item);
        }

        // If several tags share the remembered search text, the last one becomes current. item is
        // null here for a dropped end tag.
        if (item && !tag->searchText.isEmpty() && tag->searchText == currentKey)
            remembered = item;
    }

    if (remembered)
        tree->setCurrentItem(remembered);
    emit contentChanged(this);
}

void NaviWidget::clearTagList()
{
    tree->clear();
    tree->setColumnCount(1);
}

// The order matters: the type's format comes first and the grey of an inactive tag last, so that
// grey wins. Types outside 1 to 5 keep the default font and colour.
void NaviWidget::setItemFormat(QTreeWidgetItem* item, NaviTag* tag)
{
    if (!item || !tag)
        return;

    if (bookmarks.contains(tag->searchText)) {
        QPixmap mark(5, 12);
        mark.fill(bookmarkColor);
        item->setIcon(0, QIcon(mark));
    } else {
        item->setIcon(0, QIcon());
    }

    if (tag->type >= 1 && tag->type <= 5) {
        const QTextCharFormat& fmt = formats[tag->type - 1];
        item->setForeground(0, QBrush(fmt.foreground().color()));
        QFont font = tree->font();
        font.setWeight(fmt.hasProperty(QTextFormat::FontWeight) ? fmt.fontWeight() : int(QFont::Normal));
        font.setItalic(fmt.fontItalic());
        item->setFont(0, font);
    }

    if (tag->inactive) {
        item->setForeground(0, QBrush(QColor(Qt::gray)));
        item->setExpanded(false);
    }
}

void NaviWidget::setSortModeChanged(int index)
{
    Q_UNUSED(index)
    emit sortModeChanged();
}

void NaviWidget::repaintColors()
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        repaintColors(tree->topLevelItem(i));
}

void NaviWidget::repaintColors(QTreeWidgetItem* item)
{
    if (!item)
        return;
    setItemFormat(item, itemTag(item));
    for (int i = 0; i < item->childCount(); ++i)
        repaintColors(item->child(i));
}

// Keeps the search text, not the item, since the next showTagList() deletes the items.
void NaviWidget::setCursor(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column)
    NaviTag* tag = itemTag(item);
    if (!tag)
        return;
    currentKey = tag->searchText;
    setItemFormat(item, tag);
}

void NaviWidget::setSelected(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column)
    if (NaviTag* tag = itemTag(item))
        emit selected(tag);
}

// Toggles, unlike the overload behind the Set button, which only adds.
void NaviWidget::setBookmark(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column)
    NaviTag* tag = itemTag(item);
    if (!tag)
        return;
    if (bookmarks.contains(tag->searchText))
        bookmarks.removeAll(tag->searchText);
    else
        bookmarks.append(tag->searchText);
    setItemFormat(item, tag);
}

void NaviWidget::setBookmark()
{
    QTreeWidgetItem* item = tree->currentItem();
    NaviTag* tag = itemTag(item);
    if (!tag)
        return;
    // Setting a bookmark twice leaves one entry.
    if (!bookmarks.contains(tag->searchText))
        bookmarks.append(tag->searchText);
    setItemFormat(item, tag);
}

void NaviWidget::clearBookmark()
{
    QTreeWidgetItem* item = tree->currentItem();
    NaviTag* tag = itemTag(item);
    if (!tag)
        return;
    bookmarks.removeAll(tag->searchText);
    setItemFormat(item, tag);
}

void NaviWidget::clearBookmarks()
{
    bookmarks.clear();
    // The whole tree is walked, because an item anywhere in it may still carry the icon of a
    // bookmark just removed.
    repaintColors();
}

} // namespace nsModSrcNavi
