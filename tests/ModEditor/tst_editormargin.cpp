// The left margin of a page, the instruction-address map and the editor's
// simulator and navigation services.

#include "EditorFakes.h"
#include "RealDialogs.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "ModEditor/EditorWidgetLeftMargin.h"

using nsModEditor::EditorMemPageAddrMap;
using nsModEditor::EditorWidget;

namespace
{
QString lines(int count)
{
    QStringList l;
    for (int i = 0; i < count; ++i)
        l << QStringLiteral("line %1").arg(i);
    return l.join(QLatin1Char('\n'));
}

/// A shown page of the given lines, laid out so that the margin knows its lines.
void showPage(EditorWidget& page, const QString& text)
{
    page.setText(text);
    page.resize(400, 300);
    page.show();
    // A failed check here returns from this helper only. The test is marked as failed, but its
    // body runs on.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
}

/// Margin y of the middle of a line.
int lineY(EditorWidget& page, int line)
{
    // The line has to exist and be laid out. `cursorRect` gives viewport coordinates, so the
    // result fits the margin only while both start at the same height.
    const QTextBlock block = page.document()->findBlockByNumber(line);
    const QRect r = page.cursorRect(QTextCursor(block));
    return r.center().y();
}

/// Answers the next popup menu: records its entries and chooses the one with the text (none: closes it).
struct MenuAnswer {
    // Entry texts in menu order, "-" for a separator. Stays empty if no menu came up.
    QStringList seen;
    QString choose;
    // Call it before the menu opens. The timer fires inside the event loop of the menu, which is
    // why the tests can read `seen` as soon as the call that opened the menu returns. The lambda
    // keeps `this`, so the object has to live until the timer has fired.
    void arm()
    {
        QTimer::singleShot(0, [this]() {
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Records everything first, because choosing an entry closes the menu.
            for (QAction* a : menu->actions())
                seen << (a->isSeparator() ? QStringLiteral("-") : a->text());
            for (QAction* a : menu->actions()) {
                if (!choose.isEmpty() && a->text() == choose) {
                    // The entry is chosen by keyboard, as a user would do it; the return key
                    // closes the menu, so `close` is skipped.
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            // Reached when `choose` is empty or matches no entry. Without it the menu would stay
            // open and the test would hang in its event loop.
            menu->close();
        });
    }
};

// The list is a copy that ends with this call, so the map can rely on it only during construction.
// The order of the files gives the index that `addItem` expects. The caller owns the map until it
// hands it to the editor.
EditorMemPageAddrMap* newMap(QStringList files)
{
    return new EditorMemPageAddrMap(&files);
}
} // namespace

// Tests of one page create an `EditorWidget` directly, while tests across pages go through the
// editor of an `EditorFixture` and read its errors from `f.msg`. Marks are set by clicks, menu
// entries, setters or editor actions and read back through the same getters. Lines count from 0,
// and each test builds its own pages, so no marks carry over from one test to the next.
class TestEditorMargin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void marginWidth_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<bool>("addresses");
        // Given by hand rather than computed from `lineCount`: 0 when the numbers are off, and 2
        // from line count 10 on.
        QTest::addColumn<int>("digits"); // line-number digits
        QTest::newRow("9 lines") << 9 << true << false << 1;
        QTest::newRow("10 lines") << 10 << true << false << 2;
        QTest::newRow("10 lines with addresses") << 10 << true << true << 2;
        QTest::newRow("addresses only") << 3 << false << true << 0;
        QTest::newRow("symbols only") << 3 << false << false << 0;
    }

    void marginWidth()
    {
        QFETCH(int, lineCount);
        QFETCH(bool, numbers);
        QFETCH(bool, addresses);
        QFETCH(int, digits);
        EditorWidget page;
        showPage(page, lines(lineCount));
        page.setLineNumberEn(numbers);
        page.setMemPageAddrEn(addresses);
        const int w9 = page.fontMetrics().horizontalAdvance(QLatin1Char('9'));
        // The width with neither numbers nor addresses, as the "symbols only" row expects. Each
        // column shown adds its digits and 6 pixels: 10 lines with addresses give 19 + (5 * w9 +
        // 6) + (2 * w9 + 6) = 31 + 7 * w9.
        int expected = 19;
        if (addresses)
            expected += 5 * w9 + 6; // "0x" and three hexadecimal digits for 999
        if (numbers)
            expected += digits * w9 + 6;
        QCOMPARE(page.leftMarginWidth(), expected);
        // The reported width is not enough: the viewport has to be moved right by the same amount,
        // measured from inside the frame, and the margin widget has to fill that space.
        QCOMPARE(page.viewport()->geometry().left() - page.contentsRect().left(), expected);
        QCOMPARE(page.leftMarginWidget()->width(), expected);
    }

    // The tenth line adds a second digit to the line numbers. It comes in through the document, as
    // typing does, so the margin has to follow the edit without any setter being called.
    void moreLinesWidenTheMargin()
    {
        EditorWidget page;
        showPage(page, lines(9));
        const int before = page.leftMarginWidth();
        QTextCursor c(page.document());
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("\nten"));
        QVERIFY(page.leftMarginWidth() > before);
        QCOMPARE(page.viewport()->geometry().left() - page.contentsRect().left(), page.leftMarginWidth());
    }

    void clicks_data()
    {
        // Buttons and modifiers travel as int and are cast back in `clicks`.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("line"); // -1: below the last line
        QTest::addColumn<QString>("expected"); // b breakpoint, s start pointer, m bookmark, - nothing
        QTest::newRow("plain") << int(Qt::LeftButton) << int(Qt::NoModifier) << 8 << 2 << "b";
        QTest::newRow("ctrl") << int(Qt::LeftButton) << int(Qt::ControlModifier) << 8 << 2 << "s";
        QTest::newRow("shift") << int(Qt::LeftButton) << int(Qt::ShiftModifier) << 8 << 2 << "m";
        // Only Ctrl alone and Shift alone have a meaning of their own. Both together, or Alt, act
        // like a plain click.
        QTest::newRow("ctrl shift") << int(Qt::LeftButton) << int(Qt::ControlModifier | Qt::ShiftModifier) << 8 << 2
                                    << "b";
        QTest::newRow("alt") << int(Qt::LeftButton) << int(Qt::AltModifier) << 8 << 2 << "b";
        // The clickable strip ends between this row and the next: 17 is the last x that sets a
        // mark, 18 the first that does not.
        QTest::newRow("x 17") << int(Qt::LeftButton) << int(Qt::NoModifier) << 17 << 1 << "b";
        QTest::newRow("x 18") << int(Qt::LeftButton) << int(Qt::NoModifier) << 18 << 1 << "-";
        QTest::newRow("middle button") << int(Qt::MiddleButton) << int(Qt::NoModifier) << 8 << 1 << "-";
        QTest::newRow("below last line") << int(Qt::LeftButton) << int(Qt::NoModifier) << 8 << -1 << "-";
    }

    void clicks()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(int, x);
        QFETCH(int, line);
        QFETCH(QString, expected);
        EditorWidget page;
        showPage(page, lines(4));
        // Line -1 stands for a point 3 pixels above the bottom of the margin, which four lines in
        // a page 300 pixels high do not reach.
        const int y = line >= 0 ? lineY(page, line) : page.leftMarginWidget()->height() - 3;
        QTest::mouseClick(page.leftMarginWidget(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers),
                          QPoint(x, y));
        // The return value is ignored, since `start` has to be -1 after the call when there is no
        // start pointer.
        int start = -1;
        page.simStartPointer(&start);
        // One letter decides all three checks, so each row also makes sure that the click set no
        // mark of another kind.
        QCOMPARE(page.simBreakpoints(), expected == QLatin1String("b") ? QList<int>{line} : QList<int>());
        QCOMPARE(start, expected == QLatin1String("s") ? line : -1);
        QCOMPARE(page.bookmarkLines(), expected == QLatin1String("m") ? QList<int>{line} : QList<int>());
    }

    void ctrlClickTwiceRemovesStartPointer()
    {
        EditorWidget page;
        showPage(page, lines(4));
        auto ctrlClick = [&](int line) {
            QTest::mouseClick(
                page.leftMarginWidget(), Qt::LeftButton, Qt::ControlModifier, QPoint(4, lineY(page, line)));
        };
        ctrlClick(1);
        int start = -1;
        QVERIFY(page.simStartPointer(&start));
        QCOMPARE(start, 1);
        ctrlClick(3);
        QVERIFY(page.simStartPointer(&start));
        QCOMPARE(start, 3);
        ctrlClick(3);
        QVERIFY(!page.simStartPointer(&start));
    }

    // The setters toggle: calling one again for the same line removes the mark. The lists keep the
    // order in which marks were set and are not sorted, so 5, 2, 9 stays as it is and becomes 5, 9
    // when 2 is toggled off.
    void breakpointOrderAndToggle()
    {
        EditorWidget page;
        page.setText(lines(12));
        QSignalSpy changed(&page, &EditorWidget::simBreakpointChanged);
        page.setSimBreakpoint(5);
        page.setSimBreakpoint(2);
        page.setSimBreakpoint(9);
        QCOMPARE(page.simBreakpoints(), (QList<int>{5, 2, 9}));
        page.setSimBreakpoint(2);
        QCOMPARE(page.simBreakpoints(), (QList<int>{5, 9}));
        // Three breakpoints set and one removed: the signal comes for both.
        QCOMPARE(changed.count(), 4);
        // Bookmarks toggle in the same way, 4 being set and removed again, but they must not send
        // the breakpoint signal, so its count stays 4.
        page.setBookmark(4);
        page.setBookmark(1);
        page.setBookmark(4);
        QCOMPARE(page.bookmarkLines(), QList<int>{1});
        QCOMPARE(changed.count(), 4);

        // Marks are line numbers: a line inserted above leaves them where they were.
        QTextCursor c(page.document());
        // A new cursor stands at position 0, so the line goes in above all marks.
        c.insertText(QStringLiteral("new\n"));
        QCOMPARE(page.simBreakpoints(), (QList<int>{5, 9}));
        QCOMPARE(page.bookmarkLines(), QList<int>{1});
    }

    void contextMenu_data()
    {
        QTest::addColumn<bool>("breakpointThere");
        // Has to equal the menu text letter for letter. Otherwise `MenuAnswer` finds no entry,
        // closes the menu, and the marks stay as they were set up.
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("after"); // breakpoints of a | of b | start pointer in a | bookmarks of a | of b
        QTest::newRow("set breakpoint") << false << "Set simulator breakpoint" << "3 1|0|2|3|0";
        QTest::newRow("clear breakpoint") << true << "Clear simulator breakpoint" << "3|0|2|3|0";
        QTest::newRow("clear file breakpoints") << true << "Clear all simulator breakpoints of the current file"
                                                << "|0|2|3|0";
        QTest::newRow("clear all breakpoints") << true << "Clear all simulator breakpoints" << "||2|3|0";
        QTest::newRow("start here") << false << "Set simulator start address to this line" << "3|0|1|3|0";
        // The -1 means that the first page has no start pointer left.
        QTest::newRow("start default") << false << "Set simulator start address to processor default"
                                       << "3|0|-1|3|0";
        QTest::newRow("set bookmark") << false << "Set bookmark" << "3|0|2|3 1|0";
        QTest::newRow("clear file bookmarks") << false << "Clar all bookmarks of the current file" << "3|0|2||0";
        QTest::newRow("clear all bookmarks") << false << "Clar all bookmarks" << "3|0|2||";
        // Nothing is chosen, so opening and closing the menu must change nothing.
        QTest::newRow("closed") << false << "" << "3|0|2|3|0";
    }

    void contextMenu()
    {
        QFETCH(bool, breakpointThere);
        QFETCH(QString, choose);
        QFETCH(QString, after);
        RealDialogs shown;
        EditorFixture f;
        f.editor->newFile(lines(5));
        // The new page is the current one only until the next `newFile`, so its pointer is fetched
        // at once.
        EditorWidget* a = f.current();
        f.editor->newFile(lines(5));
        EditorWidget* b = f.current();
        a->setSimBreakpoint(3);
        if (breakpointThere)
            a->setSimBreakpoint(1);
        b->setSimBreakpoint(0);
        a->setSimStartPointer(2);
        a->setBookmark(3);
        b->setBookmark(0);
        // The second page was opened last. The first is sized and shown here because `lineY` and
        // the menu need its lines laid out.
        a->resize(400, 300);
        a->show();
        QVERIFY(QTest::qWaitForWindowExposed(a));

        MenuAnswer answer;
        answer.choose = choose;
        answer.arm();
        a->showLeftMarginContextMenu(QPoint(4, lineY(*a, 1)));
        QCOMPARE(answer.seen.size(), 10);
        QCOMPARE(answer.seen.at(0),
            breakpointThere ? QStringLiteral("Clear simulator breakpoint")
                            : QStringLiteral("Set simulator breakpoint"));
        QCOMPARE(answer.seen.at(3), QStringLiteral("-"));
        QCOMPARE(answer.seen.at(7), QStringLiteral("Set bookmark"));

        // An empty list gives an empty string, so two bars next to each other in `after` mean that
        // no marks are left.
        auto join = [](const QList<int>& l) {
            QStringList s;
            for (int i : l)
                s << QString::number(i);
            return s.join(QLatin1Char(' '));
        };
        int start = -1;
        a->simStartPointer(&start);
        const QString state = QStringList{join(a->simBreakpoints()), join(b->simBreakpoints()), QString::number(start),
                                          join(a->bookmarkLines()), join(b->bookmarkLines())}
                                  .join(QLatin1Char('|'));
        QCOMPARE(state, after);
    }

    // Had a menu opened, its event loop would have let the timer fill `seen`. The right click
    // afterwards is on a line that exists and still must not set a breakpoint.
    void contextMenuBelowLastLineDoesNothing()
    {
        RealDialogs shown;
        EditorWidget page;
        showPage(page, lines(2));
        MenuAnswer answer;
        answer.arm();
        page.showLeftMarginContextMenu(QPoint(4, page.leftMarginWidget()->height() - 3));
        QVERIFY(answer.seen.isEmpty());
        QTest::mouseClick(page.leftMarginWidget(), Qt::RightButton, Qt::NoModifier, QPoint(4, lineY(page, 0)));
        QVERIFY(page.simBreakpoints().isEmpty());
    }

    void addressMapLookups()
    {
        // Without files no index is valid, so every item is refused and a lookup gives null. These
        // maps are never handed to an editor, so the test owns them.
        std::unique_ptr<EditorMemPageAddrMap> empty(newMap({}));
        QVERIFY(!empty->addItem(0, 1, 1));
        QVERIFY(!empty->map(QString()));

        std::unique_ptr<EditorMemPageAddrMap> map(newMap({QStringLiteral("/p/a.psm"), QStringLiteral("/p/b.psm"),
                                                          QStringLiteral("/p/c.psm")}));
        // Three files allow the indexes 0 to 2; one past the end and a negative one are both
        // refused.
        QVERIFY(!map->addItem(3, 0, 0));
        QVERIFY(!map->addItem(-1, 0, 0));
        QVERIFY(map->addItem(1, 4, 10));
        QVERIFY(map->addItem(0, 2, 20));
        QVERIFY(map->addItem(1, 7, 11));
        QVERIFY(map->addItem(2, 9, 12));
        EditorMemPageAddrMap::sMemPageAddrList_t* b = map->map(QStringLiteral("/p/b.psm"));
        QVERIFY(b && b->first && b->first->next);
        QCOMPARE(b->first->lineNo, 4);
        QCOMPARE(b->first->next->memPageAddr, 11);
        QVERIFY(!b->first->next->next);
        EditorMemPageAddrMap::sMemPageAddrList_t* a = map->map(QStringLiteral("/p/a.psm"));
        QVERIFY(a && a->first && !a->first->next);
        // Paths are compared with their case, and an unknown path gives null.
        QVERIFY(!map->map(QStringLiteral("/p/A.psm")));
        QVERIFY(!map->map(QStringLiteral("/p/d.psm")));

        // A file that is known but has no items gives null too, the same answer as for an unknown
        // path.
        std::unique_ptr<EditorMemPageAddrMap> noItems(newMap({QStringLiteral("/p/a.psm")}));
        QVERIFY(!noItems->map(QStringLiteral("/p/a.psm")));
    }

    void pagesShareOneMap()
    {
        QTemporaryDir dir;
        EditorFixture f;
        const QString a = nsTestSupport::writeFile(dir.filePath(QStringLiteral("a.psm")), lines(4).toUtf8());
        const QString b = nsTestSupport::writeFile(dir.filePath(QStringLiteral("b.psm")), lines(4).toUtf8());
        const QString c = nsTestSupport::writeFile(dir.filePath(QStringLiteral("c.psm")), lines(4).toUtf8());
        QVERIFY(f.editor->openFile(a) && f.editor->openFile(b) && f.editor->openFile(c));
        const QList<EditorWidget*> pages = f.editor->editorWidgets();
        // The third path is in capitals and matches no page, so the item added for index 2 is
        // shown nowhere.
        EditorMemPageAddrMap* map = newMap({a, b, c.toUpper()});
        map->addItem(0, 1, 26);
        map->addItem(1, 2, 27);
        map->addItem(2, 0, 1);
        // The test hands the map over here and does not delete it. Both matching pages then hold
        // the same pointer, not copies.
        f.editor->setMemPageAddrMap(map);
        QCOMPARE(pages[0]->memPageAddrMapShown(), map);
        QCOMPARE(pages[1]->memPageAddrMapShown(), map);
        QVERIFY(!pages[2]->memPageAddrMapShown()); // the path differs by case only

        // A page without items never marks the map; typing inside a line neither.
        QTextCursor inC(pages[2]->document());
        inC.insertText(QStringLiteral("x\n"));
        QTextCursor inA(pages[0]->document());
        inA.insertText(QStringLiteral("typed"));
        QVERIFY(map->valid);
        QTextCursor inB(pages[1]->document());
        // This page has items and its number of lines changes, so the map is marked as out of
        // date. The flag is in the shared map and therefore counts for the first page as well.
        inB.insertText(QStringLiteral("new line\n"));
        QVERIFY(!map->valid);

        // A run without instructions: no page keeps a map.
        f.editor->setMemPageAddrMap(newMap({a, b}));
        for (EditorWidget* page : pages)
            QVERIFY(!page->memPageAddrMapShown());
    }

    // The second argument is the number base. Short addresses are filled up to three digits,
    // longer ones are not cut: 26 is 1a and becomes "0x01a", while 4096 needs four digits and
    // becomes "0x1000".
    void addressText()
    {
        QCOMPARE(EditorWidget::memPageAddrText(26, 16), QStringLiteral("0x01a"));
        QCOMPARE(EditorWidget::memPageAddrText(4096, 16), QStringLiteral("0x1000"));
        QCOMPARE(EditorWidget::memPageAddrText(0, 16), QStringLiteral("0x000"));
    }

    void addressesGreyWhenOutOfDate()
    {
        QTemporaryDir dir;
        EditorFixture f;
        const QString a = nsTestSupport::writeFile(dir.filePath(QStringLiteral("a.psm")), lines(3).toUtf8());
        QVERIFY(f.editor->openFile(a));
        EditorWidget* page = f.current();
        page->setMemPageAddrEn(true);
        // With the line numbers off, the addresses are the only text to the right of the symbols,
        // so `inks` counts nothing else.
        page->setLineNumberEn(false);
        page->resize(400, 300);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        EditorMemPageAddrMap* map = newMap({a});
        map->addItem(0, 0, 26);
        f.editor->setMemPageAddrMap(map);

        // Counts pure black and pure dark grey pixels in the address column.
        auto inks = [&]() {
            const QImage image = page->leftMarginWidget()->grab().toImage();
            int black = 0;
            int grey = 0;
            for (int y = 0; y < lineY(*page, 1) - 4; ++y) {
                // Starts right of the symbol strip and leaves out the last column of the margin.
                for (int x = 21; x < image.width() - 1; ++x) {
                    const QRgb p = image.pixel(x, y);
                    black += qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40;
                    // Equal channels from 99 to 157 count as dark grey. Smoothed edges of black
                    // text can fall in this range as well, so the test looks at the grey count
                    // only once no black is left.
                    grey += qAbs(qRed(p) - 128) < 30 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
                }
            }
            return qMakePair(black, grey);
        };
        const auto valid = inks();
        QVERIFY(valid.first > 0);
        QTextCursor c(page->document());
        // A new line makes the map out of date. The address belongs to line number 0 and is still
        // drawn there, now in grey.
        c.insertText(QStringLiteral("\n"));
        const auto greyed = inks();
        QCOMPARE(greyed.first, 0);
        QVERIFY(greyed.second > 0);
    }

    void startPointerOneOverAllPages()
    {
        QTemporaryDir dir;
        EditorFixture f;
        const QString a = nsTestSupport::writeFile(dir.filePath(QStringLiteral("a.psm")), lines(6).toUtf8());
        QVERIFY(f.editor->openFile(a));
        EditorWidget* pa = f.current();
        f.editor->newFile(lines(6));
        EditorWidget* pb = f.current();
        // Values that no call would return, so that the check below shows that a failed query
        // leaves the path alone.
        QString path = QStringLiteral("untouched");
        int line = -7;
        QVERIFY(!f.editor->simStartPointer(&path, &line));
        QCOMPARE(path, QStringLiteral("untouched"));

        pa->setSimStartPointer(4);
        QVERIFY(f.editor->simStartPointer(&path, &line));
        QCOMPARE(path, a);
        QCOMPARE(line, 4);

        // Setting the pointer on one page has to take it away from the other, although the test
        // calls nothing on the first page.
        pb->setSimStartPointer(1);
        QVERIFY(!pa->simStartPointer(&line));
        QVERIFY(f.editor->simStartPointer(&path, &line));
        QCOMPARE(path, QString()); // the unsaved page: no usable start pointer
        QCOMPARE(line, 1);

        // "Set simulator start address to zero"
        f.editor->actionsSim()->actions().at(1)->trigger();
        QVERIFY(!f.editor->simStartPointer(&path, &line));
    }

    void breakpointsOfAllPages()
    {
        QTemporaryDir dir;
        EditorFixture f;
        const QString a = nsTestSupport::writeFile(dir.filePath(QStringLiteral("a.psm")), lines(6).toUtf8());
        const QString b = nsTestSupport::writeFile(dir.filePath(QStringLiteral("b.psm")), lines(6).toUtf8());
        QVERIFY(f.editor->openFile(a) && f.editor->openFile(b));
        f.editor->newFile(lines(3));
        const QList<EditorWidget*> pages = f.editor->editorWidgets();
        // Opening files and creating a page do not count as a change.
        QVERIFY(!f.editor->simBreakpointsChanged());
        pages[0]->setSimBreakpoint(3);
        pages[0]->setSimBreakpoint(1);
        pages[2]->setSimBreakpoint(0);
        // The result is keyed by path and has an entry for each page, also for the second one,
        // which has no breakpoints. The lists keep the order of setting, so the first is 3, 1.
        QMap<QString, QList<int>> expected;
        expected.insert(a, {3, 1});
        expected.insert(b, {});
        expected.insert(QString(), {0}); // the unsaved page: no usable path
        QCOMPARE(f.editor->simBreakpoints(), expected);

        // Set until read; the clear actions set it too.
        QVERIFY(f.editor->simBreakpointsChanged());
        QVERIFY(!f.editor->simBreakpointsChanged());
        f.editor->actionsSim()->actions().at(0)->trigger(); // "Clear all breakpoints"
        QVERIFY(f.editor->simBreakpointsChanged());
        for (EditorWidget* page : pages)
            QVERIFY(page->simBreakpoints().isEmpty());
        QCOMPARE(f.editor->actionsSim()->actions().at(0)->text(), QStringLiteral("Clear all breakpoints"));
        QCOMPARE(
            f.editor->actionsSim()->actions().at(1)->text(), QStringLiteral("Set simulator start address to zero"));
    }

    void setCursorToLine_data()
    {
        // Picks the editor call to test: by text with a line to fall back on, by line, by the
        // fragment of a URL, or by highlighting. The "url" rows do not use `line`.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("cursorLine");
        QTest::addColumn<QString>("selected");
        QTest::newRow("text once wins") << "text" << "unique_label" << 5 << 12 << "unique_label";
        QTest::newRow("text twice: line") << "text" << "twice" << 5 << 5 << "";
        QTest::newRow("text twice, second on the line") << "text" << "twice" << 17 << 17 << "twice";
        QTest::newRow("text never: line") << "text" << "nowhere" << 5 << 5 << "";
        QTest::newRow("text never: beyond the end") << "text" << "nowhere" << 500 << 19 << "";
        QTest::newRow("line") << "line" << "" << 7 << 7 << "";
        QTest::newRow("negative line") << "line" << "" << -3 << 0 << "";
        QTest::newRow("url") << "url" << "12" << 0 << 12 << "";
        QTest::newRow("url not a number") << "url" << "abc" << 0 << 0 << "";
        QTest::newRow("highlight") << "highlight" << "" << 9 << 9 << "";
    }

    void setCursorToLine()
    {
        QFETCH(QString, how);
        QFETCH(QString, arg);
        QFETCH(int, line);
        QFETCH(int, cursorLine);
        QFETCH(QString, selected);
        QTemporaryDir dir;
        QStringList text;
        for (int i = 0; i < 20; ++i)
            text << QStringLiteral("  load s0, %1").arg(i);
        text[12] = QStringLiteral("unique_label: load s1, 1");
        text[3] = QStringLiteral("  jump twice");
        text[17] = QStringLiteral("twice: nop");
        const QString path =
            nsTestSupport::writeFile(dir.filePath(QStringLiteral("a.psm")), text.join(QLatin1Char('\n')).toUtf8());
        EditorFixture f;
        // Another page is current at first, so each call has to open the file and bring its page
        // to the front for the checks below to hold.
        f.editor->newFile(QStringLiteral("other"));
        if (how == QLatin1String("text")) {
            f.editor->setCursorToLine(path, arg, line);
        } else if (how == QLatin1String("line")) {
            f.editor->setCursorToLine(path, line);
        } else if (how == QLatin1String("url")) {
            QUrl url = QUrl::fromLocalFile(path);
            url.setFragment(arg);
            f.editor->handleUrl(url);
        } else {
            f.editor->setLineHighlighted(path, line);
        }
        EditorWidget* page = f.current();
        QVERIFY(page);
        QCOMPARE(page->filePath(), path);
        QCOMPARE(page->cursorLine(), cursorLine);
        QCOMPARE(page->textCursor().selectedText(), selected);
        // Only the highlighting call may leave a highlighted line; moving the cursor must not.
        QCOMPARE(page->isLineHighlighted(), how == QLatin1String("highlight"));
        QVERIFY(f.msg.errors().isEmpty());
        if (how == QLatin1String("highlight")) {
            f.editor->clearLineHighlited();
            QVERIFY(!page->isLineHighlighted());
        }
    }

    void serviceErrors()
    {
        QTemporaryDir dir;
        EditorFixture f;
        const QString missing = dir.filePath(QStringLiteral("missing.psm"));
        // The messages are cleared between the calls, so that each check sees only the error of
        // its own call. `contains` allows further messages next to the one looked for.
        f.editor->setCursorToLine(missing, QStringLiteral("x"), 1);
        QVERIFY(f.msg.errors().contains(QStringLiteral("Can not select line!")));
        f.msg.clearMessages();
        f.editor->setCursorToLine(missing, 1);
        QVERIFY(f.msg.errors().contains(QStringLiteral("Can not select line!")));
        f.msg.clearMessages();
        f.editor->setLineHighlighted(missing, 1);
        QVERIFY(f.msg.errors().contains(QStringLiteral("Can not highlight line!")));

        QString path = QStringLiteral("untouched");
        // With no page open the query fails and leaves the line as it was.
        int line = -5;
        f.msg.clearMessages();
        QVERIFY(!f.editor->cursorLine(&path, &line));
        QCOMPARE(f.msg.errors(), QStringList{QStringLiteral("Please select a text file to get the cursor line!")});
        QCOMPARE(line, -5);

        f.editor->newFile(lines(3));
        f.current()->setCursorToLine(2);
        f.msg.clearMessages();
        // For an unsaved page the query fails as well, but it does fill in the line. A caller
        // therefore has to go by the return value and not by whether `line` has changed.
        QVERIFY(!f.editor->cursorLine(&path, &line));
        QCOMPARE(f.msg.errors(), QStringList{QStringLiteral("The current text file is not saved!")});
        QCOMPARE(line, 2);

        const QString saved = nsTestSupport::writeFile(dir.filePath(QStringLiteral("s.psm")), lines(4).toUtf8());
        f.editor->setCursorToLine(saved, 3);
        f.msg.clearMessages();
        QVERIFY(f.editor->cursorLine(&path, &line));
        QCOMPARE(path, saved);
        QCOMPARE(line, 3);
        QVERIFY(f.msg.errors().isEmpty());
    }

    void addressColumnFollowsSimulation()
    {
        EditorFixture f;
        // Set before the page is created. With this value the address column takes up room only
        // while the simulation is on: the margin grows with `simEn(true)` and returns to its exact
        // old width with `simEn(false)`.
        f.editor->memPageAddrEn = 2;
        f.editor->newFile(lines(3));
        EditorWidget* page = f.current();
        page->resize(300, 200);
        const int off = page->leftMarginWidth();
        f.editor->simEn(true);
        QVERIFY(page->memPageAddrEn());
        QVERIFY(page->leftMarginWidth() > off);
        f.editor->simEn(false);
        QCOMPARE(page->leftMarginWidth(), off);
    }
};

QTEST_MAIN(TestEditorMargin)
#include "tst_editormargin.moc"
