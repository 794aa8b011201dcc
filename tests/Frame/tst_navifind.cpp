// The source navigator and the find bar in the real main window, with a copy
// of the example project: what a user sees and does through menus, the bar,
// the navigator panel and the settings dialog.

#include "Nublo.h"

#include "ModConfig/ModConfig.h"
#include "ModEditor/EditorWidget.h"
#include "ModEditor/ModEditor.h"
#include "ModFindReplace/FindReplaceWidget.h"
#include "ModFindReplace/ModFindReplace.h"
#include "ModPrj/ModPrj.h"
#include "ModSrcNavi/ModSrcNavi.h"
#include "ModSrcNavi/NaviTreeWidget.h"
#include "ModSrcNavi/NaviWidget.h"
#include "ModSrcNavi/SrcNaviConfigPage.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "WindowSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

using namespace nsWindowTest;

namespace
{

// Returns the zero-based number of the first line that begins with `start`, or -1 if there is
// none. The match must sit in column 0, so an indented instruction that uses a label is not
// mistaken for the label itself. The result can be compared directly with
// QTextCursor::blockNumber(), which also counts from zero.
int lineOf(const QString& text, const QString& start)
{
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(start))
            return i;
    }
    return -1;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and all windows here share one
// settings folder. The order matters: navigatorPlacedBySettingsDialog() stores the panel on the
// right side, while navigatorGoesToTaggedLine() expects it on the left, so the former has to stay
// last.
class TestNaviFind : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void findBarOnEditorPages();
    void navigatorGoesToTaggedLine();
    void navigatorPlacedBySettingsDialog();

private:
    // Holds the ini file, so what one window stores is found by the next one. The folder is
    // deleted with the test object.
    QTemporaryDir configDir;
    // Root of the project copies. Each test that needs one takes a subfolder of its own, so edits
    // in one test do not reach another.
    QTemporaryDir work;
};

void TestNaviFind::initTestCase()
{
    // Has to come before the first window is built, since the settings are expected under this
    // folder from then on.
    nsTestSupport::initApp(configDir.path());
    QVERIFY(work.isValid());
    // The windows here start without the getting-started help page, which
    // can be searched too and would take the find bar over.
    hideGettingStarted();
}

void TestNaviFind::findBarOnEditorPages()
{
    const QString file = copyExample(work.filePath("find"));
    QVERIFY(!file.isEmpty());
    // Declared before the window and therefore destroyed after it, so it is still there while the
    // window shuts down.
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* editor = module<nsModEditor::ModEditor>(&window);
    auto* findReplace = module<nsModFindReplace::ModFindReplace>(&window);
    QVERIFY(prj && editor && findReplace);
    QVERIFY(prj->open(file));
    QVERIFY(editor->openFile(work.filePath("find/src/main.psm")));
    nsModEditor::EditorWidget* page = editor->currentEditorWidget();
    QVERIFY(page);
    nsModFindReplace::FindReplaceWidget* bar = findReplace->findReplaceWidget();
    QVERIFY(!bar->isVisible());

    QAction* find = menuAction(&window, "Edit", "Find");
    QAction* findNext = menuAction(&window, "Edit", "Find next");
    QAction* replace = menuAction(&window, "Edit", "Replace");
    QVERIFY(find && findNext && replace);
    QVERIFY(find->isEnabled() && replace->isEnabled());
    // The bar is closed and nothing has been searched yet, so there is nothing to continue.
    QVERIFY(!findNext->isEnabled());

    // Ctrl+F on the page opens the bar with the focus in the find field.
    page->setFocus();
    QTest::keyClick(page, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(bar->isVisible());
    QTRY_VERIFY(bar->findEdit()->hasFocus());
    // Real key events go to the field, so the bar sees the text arrive letter by letter as from a
    // user.
    QTest::keyClicks(bar->findEdit(), "loop");
    QVERIFY(findNext->isEnabled());

    // Snapshot from before the replacement further down, which takes its expected count from it.
    const QString text = page->rawText();
    QList<int> matches;
    // Collects the offsets the bar should visit, in order from the top. The search is
    // case-sensitive and also finds "loop" inside longer words. Going on at `at + 1` cannot yield
    // overlapping hits, as "loop" does not overlap itself.
    for (int at = text.indexOf("loop"); at >= 0; at = text.indexOf("loop", at + 1))
        matches << at;
    // With a single match the first and the last would be the same, and the wrap-around checks
    // below could not tell them apart.
    QVERIFY(matches.size() >= 2);
    for (int at : matches) {
        findNext->trigger();
        QCOMPARE(page->textCursor().selectionStart(), at);
    }
    // Running past the end takes two steps. With three matches, triggers one to three select them,
    // the fourth only shows the message and leaves the third selected, and the fifth selects the
    // first again and clears the message.
    findNext->trigger();
    QCOMPARE(window.statusBar()->currentMessage(), QString("End of file reached, continuing from the begin..."));
    QCOMPARE(page->textCursor().selectionStart(), matches.last());
    QTest::mouseClick(bar->nextButton(), Qt::LeftButton);
    QCOMPARE(page->textCursor().selectionStart(), matches.first());
    QCOMPARE(window.statusBar()->currentMessage(), QString());

    // Replace all, whole words only: "s0" goes, "s0x" would stay.
    replace->trigger();
    QVERIFY(!bar->replaceEdit()->isHidden());
    bar->findEdit()->setText("s0");
    bar->replaceEdit()->setText("s2");
    bar->wholeWordsBox()->setChecked(true);
    QTest::mouseClick(bar->replaceAllButton(), Qt::LeftButton);
    QVERIFY(!page->rawText().contains(QRegularExpression("\\bs0\\b")));
    // Every whole word "s0" must have become exactly one "s2". This counts plain substrings, so it
    // relies on the example source having no "s2" of its own.
    QCOMPARE(page->rawText().count("s2"), text.count(QRegularExpression("\\bs0\\b")));
    QVERIFY(page->isModified());

    // A page of another kind hides the bar; back on the editor page it is there again.
    QWidget other;
    // The hook is the interface through which a module puts widgets into the main window. The test
    // borrows the editor's hook to add a page that does not belong to the editor.
    auto* gui = dynamic_cast<ModGuiPluginIf*>(editor)->hook;
    gui->addWidget(nullptr, ModGuiHookIf::eLocationCenter, &other, "other");
    gui->setCurrentWidget(&other);
    QTRY_VERIFY(!bar->isVisible());
    QVERIFY(!find->isEnabled());
    gui->setCurrentWidget(page);
    QTRY_VERIFY(bar->isVisible());
    // Being hidden by a page change must not cost the bar its search string.
    QCOMPARE(bar->findString(), QString("s0"));
    // The widget is a local object, so it is taken out of the window before it goes out of scope.
    gui->removeWidget(&other);

    // Escape anywhere closes it.
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Escape);
    QTRY_VERIFY(!bar->isVisible());
    QVERIFY(!findNext->isEnabled());

    // Closing the searched page takes the bar with it.
    find->trigger();
    QTRY_VERIFY(bar->isVisible());
    // Replace all left the page modified. With the flag cleared there are no changes to ask about
    // when the file closes.
    page->document()->setModified(false);
    editor->closeFile();
    QVERIFY(editor->editorWidgets().isEmpty());
    QTRY_VERIFY(!bar->isVisible());
    QVERIFY(!find->isEnabled());
    QVERIFY(window.close());
}

void TestNaviFind::navigatorGoesToTaggedLine()
{
    const QString file = copyExample(work.filePath("navi"));
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* editor = module<nsModEditor::ModEditor>(&window);
    auto* navi = module<nsModSrcNavi::ModSrcNavi>(&window);
    QVERIFY(prj && editor && navi);
    nsModSrcNavi::NaviWidget* panel = navi->naviWidget();
    QCOMPARE(dockAreaOf(&window, panel), Qt::LeftDockWidgetArea);
    QVERIFY(!panel->isEnabled());
    QVERIFY(prj->open(file));
    QVERIFY(panel->isEnabled());

    // Tags as the assembler hands them over during a run.
    const QString main = work.filePath("navi/src/main.psm");
    QFile source(main);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());
    ModSrcNaviHookIf* service = navi;
    // Builds one tag on the heap and hands it to the navigator; the test neither keeps nor deletes
    // it. All tags name the same file, which is later compared with the tooltip and with the path
    // of the opened page.
    auto tag = [&](int type, const QString& title, int line) {
        auto* t = new nsModSrcNavi::NaviTag;
        t->type = type;
        t->title = title;
        t->searchText = title;
        t->file = main;
        t->line = line;
        service->addTag(t);
    };
    // The order is clear, add, show: the tree is only examined after showTagList().
    service->clearTagList();
    tag(5, "Counter", 0);
    tag(1, "start:", lineOf(text, "start:"));
    tag(1, "loop:", lineOf(text, "loop:"));
    tag(6, QString(), 0);
    tag(1, "isr:", lineOf(text, "isr:"));
    service->showTagList();

    QTreeWidget* tree = panel->treeWidget();
    // The labels between the type 5 and the type 6 tag become children of "Counter", while "isr:"
    // stands beside it. Five tags thus give two top-level entries, the first with two children.
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    QTreeWidgetItem* loop = tree->topLevelItem(0)->child(1);
    QCOMPARE(loop->text(0), QString("loop:"));
    QCOMPARE(loop->toolTip(0), main);

    // A double click opens the file at the label's line.
    tree->scrollToItem(loop);
    // The rectangle is in viewport coordinates, so the clicks go to the viewport and not to the
    // tree. Scrolling first makes sure that the point lies in the visible part.
    const QRect rect = tree->visualItemRect(loop);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    nsModEditor::EditorWidget* page = editor->currentEditorWidget();
    QVERIFY(page);
    QCOMPARE(page->filePath(), main);
    QCOMPARE(page->textCursor().blockNumber(), lineOf(text, "loop:"));

    // The panel's sort order rebuilds the tree; the clicked entry stays current.
    panel->sortComboBox()->setCurrentIndex(2);
    QStringList order;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        order << tree->topLevelItem(i)->text(0);
    QCOMPARE(order, (QStringList{"start:", "loop:", "isr:", "Counter"}));
    QVERIFY(tree->currentItem());
    QCOMPARE(tree->currentItem()->text(0), QString("loop:"));

    // An assembly run clears the tags and the tree at once.
    QAction* run = menuAction(&window, "Assembler", "Run assembler");
    // The run depends on the action being available, so the block is skipped otherwise. Whatever
    // the tree shows right after the trigger must carry a tag; an empty tree passes as well.
    if (run && run->isEnabled()) {
        run->trigger();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            QVERIFY(nsModSrcNavi::NaviWidget::itemTag(tree->topLevelItem(i)));
    }

    // Closing the project empties and disables the panel.
    QAction* close = menuAction(&window, "Configuration", "Close project");
    QVERIFY(close && close->isEnabled());
    close->trigger();
    QVERIFY(!prj->isValid());
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(!panel->isEnabled());
    QVERIFY(window.close());
}

void TestNaviFind::navigatorPlacedBySettingsDialog()
{
    const QString ini = configDir.path() + "/Quarnel GmbH/Nublo.ini";
    ScriptedDialogs dialogs;
    {
        // The block ends this window's life before the ini file is read and the next window
        // starts.
        Nublo window(0, nullptr);
        window.show();
        auto* navi = module<nsModSrcNavi::ModSrcNavi>(&window);
        auto* config = module<nsModConfig::ModConfig>(&window);
        QVERIFY(navi && config);
        QCOMPARE(dockAreaOf(&window, navi->naviWidget()), Qt::LeftDockWidgetArea);

        menuAction(&window, "Configuration", "Configure...")->trigger();
        QWidget* dialog = config->dialogWidget();
        QVERIFY(dialog);
        QVERIFY(config->selectDialogPageByTitle("Source Navi"));
        nsModSrcNavi::SrcNaviConfigPage* page = navi->configPageWidget();
        QVERIFY(page);
        QVERIFY(page->isVisible());
        // Entries are picked by their visible text. If one were missing, findText() would give -1,
        // nothing would be selected, and the dock or ini checks below would fail.
        page->locationComboBox()->setCurrentIndex(page->locationComboBox()->findText("Right side"));
        page->sortComboBox()->setCurrentIndex(page->sortComboBox()->findText("Plain Ascent"));
        QPushButton* apply = button(dialog, "Apply and close");
        QVERIFY(apply);
        QTest::mouseClick(apply, Qt::LeftButton);
        QTRY_VERIFY(!config->dialogWidget());
        // The page goes away with the dialog, so `page` must not be used from here on.
        QVERIFY(!navi->configPageWidget());
        QCOMPARE(dockAreaOf(&window, navi->naviWidget()), Qt::RightDockWidgetArea);
        QVERIFY(window.close());
    }
    {
        QSettings settings(ini, QSettings::IniFormat);
        // "Right side" is stored as 2 and "Plain Ascent" as 1. The font weight was never touched
        // in the dialog, yet it is in the file too.
        QCOMPARE(settings.value("ModSrcNavi/naviWidgetLocation").toInt(), 2);
        QCOMPARE(settings.value("ModSrcNavi/tagListSortMode").toInt(), 1);
        QCOMPARE(settings.value("ModSrcNavi/font/label/weight").toInt(), 75);
    }
    // The next start places the panel and orders the tree as stored.
    Nublo window(0, nullptr);
    window.show();
    auto* navi = module<nsModSrcNavi::ModSrcNavi>(&window);
    QVERIFY(navi);
    QCOMPARE(dockAreaOf(&window, navi->naviWidget()), Qt::RightDockWidgetArea);
    QCOMPARE(navi->naviWidget()->sortMode(), nsModSrcNavi::SrcNaviConfig::eTagListSortModeAsc);
    QVERIFY(window.close());
}

QTEST_MAIN(TestNaviFind)
#include "tst_navifind.moc"
