/*
 * Drives the source navigator module against fake GUI, settings and editor services, so a test can
 * see where the panel was docked, which settings were stored and where the cursor was sent. Before
 * each test, init() builds a fresh module, attaches the hooks and only then runs the module's two
 * start-up steps. Tags enter through feed() and come back as text from dumpTree(). Settings pass
 * through the shared fake store by way of rdAppCfg() and wrAppCfg(). The settings page is opened
 * with openPage() and applied or dropped with configPageClose().
 */
#include "ModSrcNavi/ModSrcNavi.h"
#include "ModSrcNavi/NaviTagList.h"
#include "ModSrcNavi/NaviTreeWidget.h"
#include "ModSrcNavi/NaviWidget.h"
#include "ModSrcNavi/SrcNaviConfigPage.h"

#include "Common/MyWidgets/MyColorSelector.h"
#include "FakeEditor.h"
#include "FakeGui.h"
#include "FakeServices.h"
#include "NaviTestSupport.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include <memory>

using nsModSrcNavi::ModSrcNavi;
using nsModSrcNavi::NaviTag;
using nsModSrcNavi::SrcNaviConfig;
using nsModSrcNavi::SrcNaviConfigPage;

namespace
{
/// Remembers where the navigator sent the cursor.
class CursorEditor : public FakeEditor
{
public:
    using FakeEditor::setCursorToLine;
    // Overriding one overload hides the base class's others of the same name, which is why the
    // using declaration stands above. The line number is kept as text so that a whole call
    // compares as one string list.
    void setCursorToLine(QString path, QString text, int line) override { calls << QStringList{path, text, QString::number(line)}; }
    QList<QStringList> calls;
};

// Adds nothing to the interface, because registration() needs only an object whose hook pointer
// can be read back.
class FeedingPlugin : public ModSrcNaviPluginIf
{
};
} // namespace

// The fakes are declared before the module pointer. Members are destroyed in reverse order, so the
// module goes first and its hooks never outlive the objects they point to.
class TestModSrcNavi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    // Qt Test runs init() and cleanup() around each test, and around each data row of a
    // data-driven one, whereas initTestCase() runs once.
    void init();
    void cleanup();

    void registration();
    void tagsShowOnlyWhenAsked();
    void clearEmptiesTreeAtOnce();
    void panelSortModeRebuildsButIsNotStored();
    void doubleClickGoesToTag();
    void projectOpenAndClose();
    void defaultsWithoutSettings();
    void settingsRoundTrip();
    void heavyWeightReadsAsBold();
    // Qt Test finds the rows for dockLocation() by this name suffix, so both must be renamed
    // together.
    void dockLocation_data();
    void dockLocation();
    void disabledAndBackAgain();
    void pageShowsCurrentSortMode();
    void pageCloseWithoutApply();
    void pageDefaultsAndTexts();
    void pageFontTable();

private:
    void feed(const QStringList& specs);
    QTreeWidget* tree() { return navi->naviWidget()->treeWidget(); }
    SrcNaviConfigPage* openPage();

    FakeGui gui;
    FakeCfgApp cfgApp;
    CursorEditor editor;
    std::unique_ptr<ModSrcNavi> navi;
};

// The fakes live as long as the test object, so whatever the previous test left in them has to be
// wiped here before the new module sees it.
void TestModSrcNavi::init()
{
    gui = FakeGui();
    cfgApp.tree.clear();
    editor.calls.clear();
    navi.reset(new ModSrcNavi(nullptr));
    // The module inherits a hook from each plugin interface, so the base class has to be named to
    // choose the right one.
    navi->ModGuiPluginIf::hook = &gui;
    navi->ModCfgAppPluginIf::hook = &cfgApp;
    navi->ModEditorPluginIf::hook = &editor;
    // The hooks must be in place by now: the panel gets docked during these two calls, and
    // dockLocation() relies on finding it on the left straight after init().
    navi->modInit();
    navi->modInitIntermod();
}

// Destroys the module while the fakes behind its hooks still exist.
void TestModSrcNavi::cleanup()
{
    navi.reset();
}

// Replaces whatever was shown before. The tags get line numbers counting from 0 in the order of
// the specs, and the test deletes none of them itself after handing them over.
void TestModSrcNavi::feed(const QStringList& specs)
{
    navi->clearTagList();
    for (NaviTag* tag : makeTags(specs))
        navi->addTag(tag);
    navi->showTagList();
}

// Does the two steps a settings dialog would do: create page 0, then fill it from the module's
// current values. The result is null if page 0 has another type.
SrcNaviConfigPage* TestModSrcNavi::openPage()
{
    nsModConfig::ModConfigPagePluginIf* p = navi->configPage(0);
    navi->configPageSetConfig(p);
    return dynamic_cast<SrcNaviConfigPage*>(p);
}

// Registering the same plugin twice, or a null one, leaves a single entry in the list.
void TestModSrcNavi::registration()
{
    FeedingPlugin plugin;
    navi->modRegisterPlugins({});
    navi->registerPlugin(&plugin);
    navi->registerPlugin(&plugin);
    navi->registerPlugin(nullptr);
    QCOMPARE(navi->plugins().size(), 1);
    QCOMPARE(plugin.hook, static_cast<ModSrcNaviHookIf*>(navi.get()));

    // This plugin was never registered here and already has another hook. Unregistering it must
    // leave that hook alone, since only a plugin in the module's own list may have its hook
    // cleared.
    FeedingPlugin stranger;
    // Serves only as an address that differs from the module's; the test compares it and never
    // calls through it.
    ModSrcNaviHookIf* other = reinterpret_cast<ModSrcNaviHookIf*>(&gui);
    stranger.hook = other;
    navi->unregisterPlugin(&stranger);
    QCOMPARE(stranger.hook, other);

    navi->unregisterPlugin(&plugin);
    QVERIFY(navi->plugins().isEmpty());
    QVERIFY(!plugin.hook);
}

void TestModSrcNavi::tagsShowOnlyWhenAsked()
{
    // Adding "c" afterwards changes the list but not the tree, which stays "a b" until the next
    // showTagList().
    feed({"L:a", "L:b"});
    navi->addTag(makeTag("L:c"));
    QCOMPARE(dumpTree(tree()), QStringLiteral("a b"));
    navi->showTagList();
    QCOMPARE(dumpTree(tree()), QStringLiteral("a b c"));
}

void TestModSrcNavi::clearEmptiesTreeAtOnce()
{
    feed({"G:g", "L:a", "E"});
    navi->clearTagList();
    // The tags are gone, so no entry may still point at them.
    QCOMPARE(tree()->topLevelItemCount(), 0);
    // The list must be empty as well as the tree, otherwise the next showTagList() would bring the
    // old entries back.
    QVERIFY(navi->naviTagList()->tags.isEmpty());
    navi->showTagList();
    QCOMPARE(tree()->topLevelItemCount(), 0);
}

// Two modes are kept apart: the panel's current one, which the combo box changes, and the startup
// one, which is written to the settings.
void TestModSrcNavi::panelSortModeRebuildsButIsNotStored()
{
    feed({"G:grp", "L:b", "E", "L:a"});
    QCOMPARE(dumpTree(tree()), QStringLiteral("grp(b) a"));
    // Changing the index is enough to rebuild the tree, with no showTagList() call. Sorted modes
    // are flat: the group becomes an ordinary entry and its end tag yields none, so "grp(b) a"
    // turns into "grp b a".
    navi->naviWidget()->sortComboBox()->setCurrentIndex(2);
    QCOMPARE(navi->currentTagListSortMode, int(SrcNaviConfig::eTagListSortModeDesc));
    QCOMPARE(dumpTree(tree()), QStringLiteral("grp b a"));
    navi->naviWidget()->sortComboBox()->setCurrentIndex(1);
    QCOMPARE(dumpTree(tree()), QStringLiteral("a b grp"));
    QCOMPARE(navi->tagListSortMode, int(SrcNaviConfig::eTagListSortModeDocument));
    // The panel is in mode 1 at this point, yet 0 is stored, because the startup mode was never
    // touched.
    navi->wrAppCfg();
    QCOMPARE(cfgApp.value(QStringLiteral("ModSrcNavi/tagListSortMode"), -1), 0);

    // A sort mode no combo item carries leaves the tree as it is.
    navi->currentTagListSortMode = 5;
    // Although "c" is now in the list and a display is requested, it does not appear, since mode 5
    // selects no ordering.
    navi->addTag(makeTag("L:c"));
    navi->showTagList();
    QCOMPARE(dumpTree(tree()), QStringLiteral("a b grp"));
}

// The editor receives the tag's file, search text and line, not the text shown in the tree.
void TestModSrcNavi::doubleClickGoesToTag()
{
    navi->clearTagList();
    NaviTag* label = makeTag("L:x", 7);
    label->title = label->searchText = QStringLiteral("ns::x:");
    navi->addTag(label);
    navi->addTag(makeTag("G:g", 8));
    navi->addTag(makeTag("E", 9));
    navi->addTag(makeTag("E", 10));
    navi->showTagList();
    // Emitting the tree's signal directly reaches the module's handler without needing the entry's
    // position on screen.
    emit tree()->itemDoubleClicked(findItem(tree(), "ns::x:"), 0);
    emit tree()->itemDoubleClicked(findItem(tree(), "Unexpected end tag"), 0);
    QCOMPARE(editor.calls.size(), 2);
    QCOMPARE(editor.calls.at(0), (QStringList{"/prj/main.psm", "ns::x:", "7"}));
    QCOMPARE(editor.calls.at(1), (QStringList{"/prj/main.psm", "", "10"}));
}

// The panel is usable only while a project is open. Closing the project empties both the tree and
// the tag list, so nothing from it remains for the next one.
void TestModSrcNavi::projectOpenAndClose()
{
    QVERIFY(!navi->naviWidget()->isEnabled());
    navi->prjOpen();
    QVERIFY(navi->naviWidget()->isEnabled());
    feed({"L:a"});
    navi->prjClose();
    QVERIFY(!navi->naviWidget()->isEnabled());
    QCOMPARE(tree()->topLevelItemCount(), 0);
    QVERIFY(navi->naviTagList()->tags.isEmpty());
}

// The store is empty here, so each value read must fall back to its default.
void TestModSrcNavi::defaultsWithoutSettings()
{
    navi->rdAppCfg();
    QVERIFY(gui.hasWidget(ModGuiHookIf::eLocationDockLeft, navi->naviWidget()));
    QCOMPARE(gui.widgets[navi->naviWidget()].name, QStringLiteral("Source Navigator"));
    QCOMPARE(gui.widgets[navi->naviWidget()].owner, static_cast<ModGuiPluginIf*>(navi.get()));
    QCOMPARE(navi->currentTagListSortMode, 0);
    QCOMPARE(navi->bookmarkSymbolColor, QColor(0x80, 0x80, 0x00));
    const QList<QPair<QTextCharFormat, QColor>> formats{{navi->label, QColor(0, 0, 0)},
                                                        {navi->hw, QColor(0, 0, 0x80)},
                                                        {navi->constant, QColor(0, 0x80, 0)},
                                                        {navi->sep, QColor(0x80, 0x80, 0)},
                                                        {navi->grpBegin, QColor(0x80, 0x80, 0)}};
    for (const auto& f : formats) {
        // 75 is bold on the font weight scale used here, where 50 is normal.
        QCOMPARE(f.first.fontWeight(), 75);
        QVERIFY(!f.first.fontItalic());
        QCOMPARE(f.first.foreground().color(), f.second);
    }
}

// The startup mode (1) and the current mode (2) are set to different values, so the test can tell
// which of them reaches the store.
void TestModSrcNavi::settingsRoundTrip()
{
    navi->naviWidgetLocation = 2;
    navi->tagListSortMode = 1;
    navi->currentTagListSortMode = 2;
    navi->bookmarkSymbolColor = QColor(1, 2, 3);
    navi->constant.setFontWeight(QFont::Normal);
    navi->constant.setFontItalic(true);
    navi->constant.setForeground(QBrush(QColor(10, 20, 30)));
    navi->wrAppCfg();
    QCOMPARE(cfgApp.value(QStringLiteral("ModSrcNavi/font/const/weight"), 0), 50);
    QCOMPARE(cfgApp.value(QStringLiteral("ModSrcNavi/font/const/italic"), 0), 1);
    QCOMPARE(cfgApp.value(QStringLiteral("ModSrcNavi/font/grpBegin/weight"), 0), 75);
    QCOMPARE(cfgApp.value(QStringLiteral("ModSrcNavi/naviWidgetLocation"), 0), 2);

    // A second module with its own GUI but the same settings store shows that the values really
    // travel through the store and not through shared objects.
    ModSrcNavi other(nullptr);
    FakeGui otherGui;
    other.ModGuiPluginIf::hook = &otherGui;
    other.ModCfgAppPluginIf::hook = &cfgApp;
    other.modInitIntermod();
    other.rdAppCfg();
    QCOMPARE(other.naviWidgetLocation, 2);
    QCOMPARE(other.tagListSortMode, 1);
    QCOMPARE(other.currentTagListSortMode, 1);  // starts as the stored startup mode
    QCOMPARE(other.naviWidget()->sortMode(), SrcNaviConfig::eTagListSortModeAsc);
    QCOMPARE(other.bookmarkSymbolColor, QColor(1, 2, 3));
    QCOMPARE(other.constant.fontWeight(), 50);
    QVERIFY(other.constant.fontItalic());
    QCOMPARE(other.constant.foreground().color(), QColor(10, 20, 30));
    // Only the constant format was changed, so the label format must come back with its default
    // bold weight.
    QCOMPARE(other.label.fontWeight(), 75);
    QVERIFY(otherGui.hasWidget(ModGuiHookIf::eLocationDockRight, other.naviWidget()));
}

// The page offers just a bold check box, so a weight has to be mapped to yes or no. 63 lies
// between normal (50) and bold (75) and reads as ticked; applying the page then stores 75. The 50
// reads as unticked and is stored as 50 again.
void TestModSrcNavi::heavyWeightReadsAsBold()
{
    cfgApp.setValue(QStringLiteral("ModSrcNavi/font/label/weight"), 63);
    cfgApp.setValue(QStringLiteral("ModSrcNavi/font/hw/weight"), 50);
    navi->rdAppCfg();
    SrcNaviConfigPage* page = openPage();
    QCOMPARE(page->model()->item(0, 1)->checkState(), Qt::Checked);
    QCOMPARE(page->model()->item(1, 1)->checkState(), Qt::Unchecked);
    navi->configPageClose(true);
    navi->wrAppCfg();
    QCOMPARE(cfgApp.value(QStringLiteral("ModSrcNavi/font/label/weight"), 0), 75);
    QCOMPARE(cfgApp.value(QStringLiteral("ModSrcNavi/font/hw/weight"), 0), 50);
}

// A dock value of 0 means the panel must not be placed at all. Location 9 matches no known place,
// so the panel stays where start-up put it.
void TestModSrcNavi::dockLocation_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("dock");
    QTest::newRow("left") << 1 << int(ModGuiHookIf::eLocationDockLeft);
    QTest::newRow("right") << 2 << int(ModGuiHookIf::eLocationDockRight);
    QTest::newRow("disabled") << 0 << 0;
    QTest::newRow("unknown stays") << 9 << int(ModGuiHookIf::eLocationDockLeft);
}

void TestModSrcNavi::dockLocation()
{
    QFETCH(int, location);
    QFETCH(int, dock);
    QVERIFY(gui.hasWidget(ModGuiHookIf::eLocationDockLeft, navi->naviWidget()));
    // Taken after start-up has docked the panel, so only placements caused by reading the settings
    // can change it.
    const int placements = gui.order.size();
    cfgApp.setValue(QStringLiteral("ModSrcNavi/naviWidgetLocation"), location);
    navi->rdAppCfg();
    if (dock == 0) {
        QVERIFY(!gui.widgets.contains(navi->naviWidget()));
        QVERIFY(navi->naviWidget()->isHidden());
    } else {
        QVERIFY(gui.hasWidget(ModGuiHookIf::eLocation_t(dock), navi->naviWidget()));
    }
    // Covers rows 1 and 9: in both the panel is already on the left, and reading the settings must
    // not place it again.
    if (dock == ModGuiHookIf::eLocationDockLeft)
        QCOMPARE(gui.order.size(), placements);  // not moved
}

// Disabling removes the panel from the GUI and hides it without destroying it. Enabling it later
// has to show it again as well as dock it, because an explicitly hidden widget stays hidden.
void TestModSrcNavi::disabledAndBackAgain()
{
    SrcNaviConfigPage* page = openPage();
    page->locationComboBox()->setCurrentIndex(0);
    navi->configPageClose(true);
    QVERIFY(!gui.widgets.contains(navi->naviWidget()));
    QVERIFY(navi->naviWidget()->isHidden());

    page = openPage();
    QCOMPARE(page->locationComboBox()->currentData().toInt(), 0);
    page->locationComboBox()->setCurrentIndex(2);
    navi->configPageClose(true);
    QVERIFY(gui.hasWidget(ModGuiHookIf::eLocationDockRight, navi->naviWidget()));
    QVERIFY(!navi->naviWidget()->isHidden());
}

void TestModSrcNavi::pageShowsCurrentSortMode()
{
    navi->prjOpen();
    feed({"L:b", "L:a"});
    navi->naviWidget()->sortComboBox()->setCurrentIndex(2);
    SrcNaviConfigPage* page = openPage();
    // The page starts from the panel's current mode, 2, and not from the startup mode, which is
    // still 0.
    QCOMPARE(page->sortComboBox()->currentData().toInt(), 2);
    // Applying untouched makes the panel's order the startup order.
    page->colorSelector()->setColor(QColor(Qt::cyan));
    navi->configPageClose(true);
    QVERIFY(!navi->configPageWidget());
    QCOMPARE(navi->tagListSortMode, 2);
    QCOMPARE(navi->bookmarkSymbolColor, QColor(Qt::cyan));
    // The tree is rebuilt with the new bookmark colour.
    tree()->setCurrentItem(findItem(tree(), "a"));
    navi->naviWidget()->findChild<QPushButton*>(QStringLiteral("setBookmark"))->click();
    // The mark is drawn as the entry's icon, so its colour is read from a pixel near the middle of
    // a 5 by 12 image.
    const QImage mark = findItem(tree(), "a")->icon(0).pixmap(5, 12).toImage();
    QCOMPARE(QColor(mark.pixel(2, 6)), QColor(Qt::cyan));
}

// Closing without applying must drop both changed choices and leave the panel docked on the left.
void TestModSrcNavi::pageCloseWithoutApply()
{
    feed({"L:a"});
    SrcNaviConfigPage* page = openPage();
    // Turns null when the page is destroyed. No event loop runs before the check, so the page has
    // to be deleted within configPageClose() itself, not at some later point.
    QPointer<QWidget> alive = page;
    page->locationComboBox()->setCurrentIndex(2);
    page->sortComboBox()->setCurrentIndex(1);
    navi->configPageClose(false);
    QVERIFY(!alive);
    QVERIFY(!navi->configPageWidget());
    QCOMPARE(navi->naviWidgetLocation, 1);
    QCOMPARE(navi->tagListSortMode, 0);
    QVERIFY(gui.hasWidget(ModGuiHookIf::eLocationDockLeft, navi->naviWidget()));
    navi->configPageClose(true);  // no page: nothing happens
}

// Values are set on the module directly, so the page can show them only by reading the module.
void TestModSrcNavi::pageDefaultsAndTexts()
{
    navi->naviWidgetLocation = 2;
    navi->currentTagListSortMode = 1;
    navi->label.setForeground(QBrush(QColor(Qt::red)));
    SrcNaviConfigPage* page = openPage();
    QCOMPARE(page->pageTitle(), QStringLiteral("Source Navi"));
    QCOMPARE(page->pageHelpRef(), QStringLiteral("pageId://configPageSourceNavi"));
    QVERIFY(!page->pageIcon().isNull());
    QCOMPARE(page->locationComboBox()->currentText(), QStringLiteral("Right side"));
    QCOMPARE(page->sortComboBox()->currentText(), QStringLiteral("Plain Ascent"));
    QStandardItemModel* model = page->model();
    QCOMPARE(model->item(0, 0)->foreground().color(), QColor(Qt::red));
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r)
        rows << model->item(r, 0)->text();
    QCOMPARE(rows, (QStringList{"Label", "Hardware title", "Contant title", "Separator title", "Group title"}));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Bold"));

    // Defaults are put into the page's controls only. The module keeps location 2, which is why
    // refilling the page below shows "Right side" again.
    page->setDefaultConfig();
    QCOMPARE(page->locationComboBox()->currentText(), QStringLiteral("Left side"));
    QCOMPARE(page->sortComboBox()->currentText(), QStringLiteral("Document structure"));
    QCOMPARE(model->item(0, 0)->foreground().color(), QColor(Qt::black));
    QCOMPARE(page->colorSelector()->color(), QColor(Qt::darkYellow));

    // "Restore values" shows the module's record again.
    navi->configPageSetConfig(page);
    QCOMPARE(page->locationComboBox()->currentText(), QStringLiteral("Right side"));
}

// Rows stand for the tag kinds, with the name in column 0, bold in column 1 and italic in column
// 2. Row 1 is the hardware title, which the module keeps as hw.
void TestModSrcNavi::pageFontTable()
{
    ScriptedDialogs dialogs;
    SrcNaviConfigPage* page = openPage();
    QStandardItemModel* model = page->model();
    // The clicks below aim at cell rectangles, which a view can give only once it has a size and a
    // layout.
    page->resize(500, 600);
    page->show();

    // Ticking italic shows at once on the row's text.
    model->item(1, 2)->setCheckState(Qt::Checked);
    QVERIFY(model->item(1, 0)->font().italic());
    model->item(1, 1)->setCheckState(Qt::Unchecked);
    QVERIFY(!model->item(1, 0)->font().bold());

    QTreeView* view = page->fontView();
    auto click = [view](int row, int column) {
        const QRect rect = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    };
    click(1, 1);  // the check-box column opens no colour dialog
    QVERIFY(dialogs.asked.isEmpty());
    // Just one answer is queued. The first click on the name takes it, and the second finds the
    // queue empty, which counts as a cancelled dialog.
    dialogs.colors.enqueue(QColor(Qt::magenta));
    click(1, 0);
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(model->item(1, 0)->foreground().color(), QColor(Qt::magenta));
    click(1, 0);  // cancelled: the colour stays
    QCOMPARE(model->item(1, 0)->foreground().color(), QColor(Qt::magenta));

    navi->configPageClose(true);
    QCOMPARE(navi->hw.foreground().color(), QColor(Qt::magenta));
    QVERIFY(navi->hw.fontItalic());
    // Unticked bold may leave the format with no weight at all or with an explicit 50. Both are
    // accepted, as long as 50 is what gets stored.
    QVERIFY(!navi->hw.hasProperty(QTextFormat::FontWeight) || navi->hw.fontWeight() == 50);
    navi->wrAppCfg();
    QCOMPARE(cfgApp.value(QStringLiteral("ModSrcNavi/font/hw/weight"), 0), 50);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestModSrcNavi)
#include "tst_modsrcnavi.moc"
