/*
 * Tests the navigator panel and the tag list's sorting directly, without the module around them. A
 * test describes its tags as short specs, show() turns them into a fresh tag list and has the
 * panel build its tree, and the result is read back as text, colours or icons. The panel lives
 * through a whole test while its tags are replaced at each show(), which lets tests check what has
 * to outlast a rebuild: the current entry and the bookmarks. Both are remembered by search text,
 * not by tag pointer.
 */
#include "ModSrcNavi/NaviTagList.h"
#include "ModSrcNavi/NaviTreeWidget.h"
#include "ModSrcNavi/NaviWidget.h"

#include "NaviTestSupport.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using nsModSrcNavi::NaviTag;
using nsModSrcNavi::NaviTagList;
using nsModSrcNavi::NaviWidget;
using nsModSrcNavi::SrcNaviConfig;

class TestNaviWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    void init();
    void cleanup();

    void buildTree_data();
    void buildTree();
    void unexpectedEndIsRed();
    void sortOrder_data();
    void sortOrder();
    void inactiveEntries();
    void entryColoursFollowConfig();
    void clickedEntryBecomesCurrentAfterRebuild();
    void emptySearchTextIsNeverCurrent();
    void rightClickTogglesBookmark();
    void bookmarkButtons();
    void bookmarksSurviveRebuild();
    void doubleClickSelectsTag();
    void sortComboSignals();
    void emptyListStillAnnouncesContent();
    void clearKeepsKeyAndBookmarks();

private:
    void show(const QStringList& specs, bool plain = false);
    void rightClick(QTreeWidgetItem* item);
    // The text must name an entry that exists, since findItem() returns null otherwise and the
    // result is used at once. Nested entries are found too.
    bool hasMark(const QString& text) { return !findItem(widget->treeWidget(), text)->icon(0).isNull(); }

    NaviWidget* widget = nullptr;
    // Holds the tags that the tree entries refer to, so it must stay filled for as long as a test
    // works with the tree.
    NaviTagList tagList;
};

// The panel is sized and shown because the tests that use the mouse need entries with real
// positions.
void TestNaviWidget::init()
{
    widget = new NaviWidget();
    widget->resize(300, 400);
    widget->show();
}

// The panel goes first, so that no tree entry is left pointing at a tag when the list is cleared.
void TestNaviWidget::cleanup()
{
    delete widget;
    widget = nullptr;
    tagList.clear();
}

// Passes the tags in document order in either mode; plain only decides whether groups nest or are
// flattened.
void TestNaviWidget::show(const QStringList& specs, bool plain)
{
    tagList.clear();
    tagList.tags = makeTags(specs);
    // The list itself is local, so its address is good only until show() returns. The tags it
    // points to live on in tagList.
    QList<NaviTag*> list = tagList.tagListDocument();
    widget->showTagList(&list, plain);
}

// The position is the same for any entry, because the panel acts on the current entry and not on
// the one under the pointer. Passing null keeps the current entry as it is, even if there is none.
void TestNaviWidget::rightClick(QTreeWidgetItem* item)
{
    QTreeWidget* tree = widget->treeWidget();
    if (item)
        tree->setCurrentItem(item);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1));
    QApplication::sendEvent(tree->viewport(), &event);
    // A failed check here leaves only this helper; the calling test carries on to its next
    // statement.
    QVERIFY(event.isAccepted());
}

// The expected text shows nesting in brackets: in "A(x B(y) z) w" the first end tag closes B, so z
// falls back into A, and the second closes A, so w is at the top.
void TestNaviWidget::buildTree_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("tree");

    const QStringList nested{"G:A", "L:x", "G:B", "L:y", "E", "L:z", "E", "L:w"};
    QTest::newRow("nested groups") << nested << false << "A(x B(y) z) w";
    QTest::newRow("plain drops group ends") << nested << true << "A x B y z w";
    QTest::newRow("end without group") << QStringList{"E", "L:x"} << false << "Unexpected end tag x";
    // The first end closes A. With nothing left open, the second becomes an entry of its own, and
    // y still lands at the top level.
    QTest::newRow("one end too many") << QStringList{"G:A", "L:x", "E", "E", "L:y"} << false
                                      << "A(x) Unexpected end tag y";
    // Missing end tags are tolerated: the groups simply run to the end of the list.
    QTest::newRow("group left open") << QStringList{"G:A", "L:x", "G:B", "H:hw"} << false << "A(x B(hw))";
    QTest::newRow("all kinds") << QStringList{"H:io", "C:k", "S:sep", "L:l"} << false << "io k sep l";
    QTest::newRow("empty") << QStringList() << false << "";
}

void TestNaviWidget::buildTree()
{
    QFETCH(QStringList, tags);
    QFETCH(bool, plain);
    QFETCH(QString, tree);
    show(tags, plain);
    QCOMPARE(dumpTree(widget->treeWidget()), tree);
}

// The stray end tag has no title of its own, so the panel supplies the text and the red colour.
// The tooltip shows the tag's file.
void TestNaviWidget::unexpectedEndIsRed()
{
    show({"E", "L:x"});
    QTreeWidgetItem* item = widget->treeWidget()->topLevelItem(0);
    QCOMPARE(item->text(0), QStringLiteral("Unexpected end tag"));
    QCOMPARE(item->foreground(0).color(), QColor(Qt::red));
    QCOMPARE(item->toolTip(0), QStringLiteral("/prj/main.psm"));
}

// The colon counts in the comparison: "loop:" and "loop2:" first differ at the fifth character,
// where '2' sorts before ':', so "loop2:" comes first. Descending order is not simply the
// ascending list reversed, as that would turn "Alpha:", "alpha:", "ALPHA:" around; equal keys must
// keep their source order there too.
void TestNaviWidget::sortOrder_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("asc");
    QTest::addColumn<QStringList>("desc");

    QTest::newRow("case ignored") << QStringList{"beta", "Alpha", "gamma"} << QStringList{"Alpha", "beta", "gamma"}
                                  << QStringList{"gamma", "beta", "Alpha"};
    // ':' follows the digits in the code table.
    QTest::newRow("colon after digits") << QStringList{"loop:", "loop2:"} << QStringList{"loop2:", "loop:"}
                                        << QStringList{"loop:", "loop2:"};
    // Equal keys keep their source order in both directions.
    QTest::newRow("equal keys stable") << QStringList{"b", "Alpha:", "alpha:", "ALPHA:"}
                                       << QStringList{"Alpha:", "alpha:", "ALPHA:", "b"}
                                       << QStringList{"b", "Alpha:", "alpha:", "ALPHA:"};
}

void TestNaviWidget::sortOrder()
{
    QFETCH(QStringList, titles);
    QFETCH(QStringList, asc);
    QFETCH(QStringList, desc);
    QStringList specs;
    for (const QString& t : titles)
        specs << QStringLiteral("L:") + t;
    tagList.tags = makeTags(specs);
    auto titlesOf = [](const QList<NaviTag*>& tags) {
        QStringList out;
        for (const NaviTag* t : tags)
            out << t->title;
        return out;
    };
    QCOMPARE(titlesOf(tagList.tagListAsc()), asc);
    QCOMPARE(titlesOf(tagList.tagListDesc()), desc);
    // Asked for last on purpose of order: the two sorted lists must not have rearranged the tags
    // themselves.
    QCOMPARE(titlesOf(tagList.tagListDocument()), titles);
}

// Inactive entries are grey, and an inactive group also starts collapsed while an active one
// starts expanded.
void TestNaviWidget::inactiveEntries()
{
    show({"G:on", "L:a", "E", "-G:off", "-L:b", "L:c", "E"});
    QTreeWidget* tree = widget->treeWidget();
    QTreeWidgetItem* on = findItem(tree, "on");
    QTreeWidgetItem* off = findItem(tree, "off");
    QVERIFY(on->isExpanded());
    QVERIFY(!off->isExpanded());
    QCOMPARE(off->foreground(0).color(), QColor(Qt::gray));
    QCOMPARE(findItem(tree, "b")->foreground(0).color(), QColor(Qt::gray));
    // An active child of an inactive group keeps its own colour.
    QCOMPARE(findItem(tree, "c")->foreground(0).color(), QColor(Qt::black));
}

void TestNaviWidget::entryColoursFollowConfig()
{
    SrcNaviConfig cfg;
    cfg.hw.setForeground(QBrush(QColor(Qt::magenta)));
    cfg.hw.setFontItalic(true);
    cfg.label.setFontWeight(QFont::Normal);
    // Set before the tree is built, so the new entries take their fonts and colours from it. The
    // kinds left alone must still show the defaults.
    widget->setConfig(&cfg);
    show({"L:l", "H:h", "C:c", "S:s", "G:g", "E"});
    QTreeWidget* tree = widget->treeWidget();
    QCOMPARE(findItem(tree, "h")->foreground(0).color(), QColor(Qt::magenta));
    QVERIFY(findItem(tree, "h")->font(0).italic());
    QVERIFY(!findItem(tree, "l")->font(0).bold());
    QCOMPARE(findItem(tree, "c")->foreground(0).color(), QColor(Qt::darkGreen));
    QVERIFY(findItem(tree, "c")->font(0).bold());
    QCOMPARE(findItem(tree, "s")->foreground(0).color(), QColor(Qt::darkYellow));
    QCOMPARE(findItem(tree, "g")->foreground(0).color(), QColor(Qt::darkYellow));
}

// Clicking stores the tag's search text as the key, here "#b". After a rebuild, the entry with
// that key becomes current wherever it now stands, and if no entry has it, none is current.
void TestNaviWidget::clickedEntryBecomesCurrentAfterRebuild()
{
    show({"L:a", "L:b", "L:c"});
    QTreeWidget* tree = widget->treeWidget();
    emit tree->itemClicked(findItem(tree, "b"), 0);
    QCOMPARE(widget->currentTagKey(), QStringLiteral("#b"));
    // A new run makes new tags; the entry is found again by its search text.
    show({"L:c", "L:b", "L:a"});
    QVERIFY(tree->currentItem());
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("b"));
    show({"L:x"});
    QVERIFY(!tree->currentItem());
}

// A stray end tag has no search text. If an empty key counted as a match, clicking such an entry
// would make the next rebuild select it again.
void TestNaviWidget::emptySearchTextIsNeverCurrent()
{
    show({"E", "L:a"});
    QTreeWidget* tree = widget->treeWidget();
    emit tree->itemClicked(tree->topLevelItem(0), 0);
    QCOMPARE(widget->currentTagKey(), QString());
    show({"E", "L:a"});
    QVERIFY(!tree->currentItem());
}

// The first right click sets the mark and the second removes it, and the icon and the bookmark
// list must change together.
void TestNaviWidget::rightClickTogglesBookmark()
{
    show({"L:a", "L:b"});
    QTreeWidget* tree = widget->treeWidget();
    rightClick(findItem(tree, "a"));
    QVERIFY(hasMark("a"));
    QVERIFY(!hasMark("b"));
    QCOMPARE(widget->bookmarkList(), QStringList{"#a"});
    rightClick(findItem(tree, "a"));
    QVERIFY(!hasMark("a"));
    QVERIFY(widget->bookmarkList().isEmpty());

    // Nothing current: nothing happens.
    tree->setCurrentItem(nullptr);
    rightClick(nullptr);
    QVERIFY(widget->bookmarkList().isEmpty());
}

void TestNaviWidget::bookmarkButtons()
{
    show({"L:a", "L:b", "G:g", "L:c", "E"});
    QTreeWidget* tree = widget->treeWidget();
    // The buttons are looked up by object name, so renaming them in the panel breaks these
    // lookups.
    QPushButton* set = widget->findChild<QPushButton*>(QStringLiteral("setBookmark"));
    QPushButton* clear = widget->findChild<QPushButton*>(QStringLiteral("clearBookmark"));
    QPushButton* clearAll = widget->findChild<QPushButton*>(QStringLiteral("clearAllBookmarks"));
    QCOMPARE(set->text(), QStringLiteral("Set"));
    QCOMPARE(clearAll->toolTip(), QStringLiteral("Clear all bookmarks"));

    tree->setCurrentItem(findItem(tree, "a"));
    set->click();
    set->click();  // set twice keeps one mark
    tree->setCurrentItem(findItem(tree, "c"));
    set->click();
    // Bookmarks are listed in the order they were set, and the second click on "Set" added no
    // duplicate.
    QCOMPARE(widget->bookmarkList(), (QStringList{"#a", "#c"}));
    QVERIFY(hasMark("a") && hasMark("c") && !hasMark("b"));

    tree->setCurrentItem(findItem(tree, "a"));
    clear->click();
    QVERIFY(!hasMark("a"));
    QCOMPARE(widget->bookmarkList(), QStringList{"#c"});

    // Leaves two marks, one at the top level and one inside group g, before they are all cleared
    // together.
    tree->setCurrentItem(findItem(tree, "b"));
    set->click();
    clearAll->click();
    QVERIFY(widget->bookmarkList().isEmpty());
    // Nested entries are repainted too.
    QVERIFY(!hasMark("b") && !hasMark("c"));
}

// Bookmarks belong to the search text, so "b" keeps its mark although its tag is a new object and
// now sits inside a group.
void TestNaviWidget::bookmarksSurviveRebuild()
{
    show({"L:a", "L:b"});
    rightClick(findItem(widget->treeWidget(), "b"));
    widget->clearTagList();
    show({"G:g", "L:b", "E", "L:a"});
    QVERIFY(hasMark("b"));
    QVERIFY(!hasMark("a"));
}

// Uses real mouse events, so it covers the path from the view to the selected() signal as well as
// the handler.
void TestNaviWidget::doubleClickSelectsTag()
{
    show({"L:a", "L:b"});
    QSignalSpy spy(widget, &NaviWidget::selected);
    QTreeWidget* tree = widget->treeWidget();
    QTreeWidgetItem* b = findItem(tree, "b");
    const QRect rect = tree->visualItemRect(b);
    // A view takes a double click only on the entry pressed just before.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCOMPARE(spy.count(), 1);
    // The signal must carry the very tag object from the list, not an equal copy. Index 1 is "b".
    QCOMPARE(spy.at(0).at(0).value<NaviTag*>(), tagList.tags.at(1));
}

// Loading a configuration moves the combo box silently, while a change made through the combo box
// itself is announced once. Without that difference, reading settings would look like a choice by
// the user.
void TestNaviWidget::sortComboSignals()
{
    QSignalSpy spy(widget, &NaviWidget::sortModeChanged);
    SrcNaviConfig cfg;
    cfg.currentTagListSortMode = SrcNaviConfig::eTagListSortModeDesc;
    widget->setConfig(&cfg);
    QCOMPARE(widget->sortMode(), SrcNaviConfig::eTagListSortModeDesc);
    QCOMPARE(spy.count(), 0);
    cfg.currentTagListSortMode = 7;  // no such item: the combo box stays
    widget->setConfig(&cfg);
    QCOMPARE(widget->sortMode(), SrcNaviConfig::eTagListSortModeDesc);

    widget->sortComboBox()->setCurrentIndex(1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(widget->sortMode(), SrcNaviConfig::eTagListSortModeAsc);
}

// Even with no tags, the panel reports one content change and passes itself as the argument.
void TestNaviWidget::emptyListStillAnnouncesContent()
{
    QSignalSpy spy(widget, &NaviWidget::contentChanged);
    show({});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QWidget*>(), static_cast<QWidget*>(widget));
}

// Clearing removes the entries but neither the remembered key nor the bookmarks, so the next tag
// list can restore both. The tree also keeps its single column for the entries to come.
void TestNaviWidget::clearKeepsKeyAndBookmarks()
{
    show({"L:a"});
    QTreeWidget* tree = widget->treeWidget();
    emit tree->itemClicked(findItem(tree, "a"), 0);
    rightClick(findItem(tree, "a"));
    widget->clearTagList();
    QCOMPARE(tree->topLevelItemCount(), 0);
    QCOMPARE(tree->columnCount(), 1);
    QCOMPARE(widget->currentTagKey(), QStringLiteral("#a"));
    QCOMPARE(widget->bookmarkList(), QStringList{"#a"});
}

QTEST_MAIN(TestNaviWidget)
#include "tst_naviwidget.moc"
