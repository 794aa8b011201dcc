// The editor's insertion menu: path operations, activation of text and
// template entries, and its place in the page's context menu.

#include "EditorFakes.h"
#include "MenuDump.h"
#include "RealDialogs.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using nsModEditor::EditorSupportMenu;
using nsModEditor::EditorSupportMenuNode;
using nsModEditor::EditorWidget;

namespace
{
/// Shows a page whose context menu ends with the insertion menu `root`.
bool showPage(EditorWidget& page, EditorSupportMenu* root)
{
    // The page is given a pointer to the menu, so the tests declare `root` before the page: locals
    // are destroyed in reverse order and the menu then outlives the page.
    page.setSupportMenu(root);
    page.setText(QStringLiteral("text"));
    page.resize(300, 200);
    page.show();
    // False if the window is not exposed before the timeout. Callers wrap the call in QVERIFY so
    // that the test ends there.
    return QTest::qWaitForWindowExposed(&page);
}
} // namespace

class TestEditorSupportMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    // Operations are split at blanks, so neither a path nor a text in this table may contain one.
    // In the expected list "A/" stands for a sub-menu and "A/B = b" for an entry with its text,
    // each level in the order of insertion.
    void pathOperations_data()
    {
        QTest::addColumn<QStringList>("operations"); // "set path text", "remove path", "sort path"
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("sub-menu and entry") << QStringList{"set A/B b", "set A/C c"}
                                            << QStringList{"A/", "A/B = b", "A/C = c"};
        QTest::newRow("set again keeps the place") << QStringList{"set A/B b", "set A/C c", "set A/B new"}
                                                   << QStringList{"A/", "A/B = new", "A/C = c"};
        // "/A//B/" and "A/B" must name the same entry: the second set replaces the text "b"
        // instead of adding a second B.
        QTest::newRow("empty parts skipped") << QStringList{"set /A//B/ b", "set A/B again"}
                                             << QStringList{"A/", "A/B = again"};
        QTest::newRow("set on a sub-menu adds no entry") << QStringList{"set A/B b", "set A x"}
                                                         << QStringList{"A/", "A/B = b"};
        QTest::newRow("remove leaves the empty level") << QStringList{"set A/B b", "remove A/B"} << QStringList{"A/"};
        QTest::newRow("remove a sub-menu") << QStringList{"set A/B b", "set C c", "remove A"} << QStringList{"C = c"};
        QTest::newRow("remove missing") << QStringList{"set A b", "remove X/Y", "remove A/B"} << QStringList{"A = b"};
        // Once D is removed, "sort D" finds nothing and must not bring D back. "sort A" then
        // clears the flag of the top level, yet B stays before A as inserted.
        QTest::newRow("sort flag never reorders")
            << QStringList{"set D/x 1", "remove D", "sort D", "set B b", "set A a", "sort A"}
            << QStringList{"B = b", "A = a"};
        // A is an entry and cannot hold children, so every path through it leads nowhere and A
        // keeps its text.
        QTest::newRow("below an entry is ignored") << QStringList{"set A a", "set A/B b", "remove A/B", "sort A/B"}
                                                   << QStringList{"A = a"};
        // The two blanks in "set  x" give the parts "set", "" and "x", which makes the path an
        // empty string. "/" has only empty parts and counts as empty too.
        QTest::newRow("empty path is ignored") << QStringList{"set / x", "set  x", "remove /", "sort /"}
                                               << QStringList{};
        QTest::newRow("case counts") << QStringList{"set A/b 1", "set a/B 2"}
                                     << QStringList{"A/", "A/b = 1", "a/", "a/B = 2"};
    }

    void pathOperations()
    {
        QFETCH(QStringList, operations);
        QFETCH(QStringList, menu);
        EditorSupportMenu root(nullptr);
        for (const QString& op : operations) {
            const QStringList parts = op.split(QLatin1Char(' '));
            // value() yields an empty string for a missing part where at() would assert; remove
            // and sort have no third part.
            const QString path = parts.value(1);
            if (parts.at(0) == QLatin1String("set"))
                root.setEntry(path, parts.value(2), EditorSupportMenuNode::eTypeText);
            else if (parts.at(0) == QLatin1String("remove"))
                root.removeEntry(path);
            else
                root.setEntrySortEn(path, false);
        }
        QCOMPARE(dumpMenu(&root), menu);
    }

    // The path names a child, but the flag changed is that of the menu holding it: "A/B" switches
    // it off in A and leaves the root alone, "A" switches it off in the root.
    void sortFlagOfTheLevel()
    {
        EditorSupportMenu root(nullptr);
        root.setEntry(QStringLiteral("A/B"), QStringLiteral("b"), EditorSupportMenuNode::eTypeText);
        root.setEntrySortEn(QStringLiteral("A/B"), false);
        QVERIFY(root.sortEn);
        QVERIFY(!root.children.at(0)->sortEn);
        root.setEntrySortEn(QStringLiteral("A"), false);
        QVERIFY(!root.sortEn);
    }

    // The inserted text starts on the line after the first one that contains the marker;
    // everything up to and including that line is header and is dropped.
    void templateActivation_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("marker in the middle") << QByteArray("menuItem = T/x\nfree text\ntemplate =\nLOAD s0, 1\nRET\n")
                                              << "LOAD s0, 1\nRET\n";
        QTest::newRow("marker in a comment, no blank") << QByteArray("; our template=\nA\n") << "A\n";
        QTest::newRow("only the first marker ends the header")
            << QByteArray("template=\nX\ntemplate =\nY") << "X\ntemplate =\nY";
        // The first line has a capital T and the second lacks the equals sign, so the header never
        // ends and the text is empty.
        QTest::newRow("capitalised does not count") << QByteArray("Template =\ntemplate\nA\n") << "";
        QTest::newRow("marker on the last line") << QByteArray("menuItem = T/x\ntemplate =") << "";
        QTest::newRow("no marker") << QByteArray("menuItem = T/x\nA\n") << "";
        QTest::newRow("CR LF") << QByteArray("template =\r\nA\r\nB") << "A\nB";
        // Each byte becomes one character. Read as UTF-8, \xc3\xa4 would merge into a single
        // character and the comparison would fail.
        QTest::newRow("Latin-1 bytes") << QByteArray("template =\n; 5 \xb5s, \xc3\xa4\n")
                                       << QString::fromLatin1("; 5 \xb5s, \xc3\xa4\n");
        // The length is passed because QByteArray would otherwise stop at the zero byte inside the
        // literal. "CD" is lost, but the next line is still read.
        QTest::newRow("zero byte ends the line") << QByteArray("template =\nAB\0CD\nE\n", 20) << "AB\nE\n";
    }

    void templateActivation()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, inserted);
        QTemporaryDir dir;
        const QString path = nsTestSupport::writeFile(dir.filePath(QStringLiteral("t.psm")), content);
        EditorSupportMenu root(nullptr);
        root.setEntry(QStringLiteral("T/x"), path, EditorSupportMenuNode::eTypeTemplate);
        // The spy has to exist before trigger(), which runs the connected slots before it returns.
        QSignalSpy spy(&root, &EditorSupportMenu::insertText);
        menuEntry(&root, QStringLiteral("T/x"))->trigger();
        // The signal comes once even when the text is empty, as in the "no marker" row. A failed
        // count also leaves the test before at(0) could run out of range.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), inserted);
    }

    // An unreadable file sends no signal at all, unlike a readable one without a marker, which
    // sends an empty text. An entry of type none stays silent although it carries a text.
    void missingTemplateInsertsNothing()
    {
        EditorSupportMenu root(nullptr);
        root.setEntry(QStringLiteral("T/x"), QStringLiteral("/no/such/file.psm"), EditorSupportMenuNode::eTypeTemplate);
        root.setEntry(QStringLiteral("T/none"), QStringLiteral("text"), EditorSupportMenuNode::eTypeNone);
        QSignalSpy spy(&root, &EditorSupportMenu::insertText);
        menuEntry(&root, QStringLiteral("T/x"))->trigger();
        menuEntry(&root, QStringLiteral("T/none"))->trigger();
        QCOMPARE(spy.count(), 0);
    }

    void textEntryInsertsIntoCurrentPage()
    {
        EditorFixture f;
        EditorSupportMenu* menu = f.editor->supportMenu();
        menu->setEntry(QStringLiteral("A/B"), QStringLiteral("#EQU name,\t\tvalue"), EditorSupportMenuNode::eTypeText);
        f.editor->newFile(QStringLiteral("x y"));
        EditorWidget* page = f.current();
        // textCursor() returns a copy, so the selection of "y" (positions 2 to 3) takes effect
        // only with setTextCursor().
        QTextCursor c = page->textCursor();
        c.setPosition(2);
        c.setPosition(3, QTextCursor::KeepAnchor); // a selection is replaced
        page->setTextCursor(c);
        menuEntry(menu, QStringLiteral("A/B"))->trigger();
        QCOMPARE(page->rawText(), QStringLiteral("x #EQU name,\t\tvalue"));
        page->undo();
        QCOMPARE(page->rawText(), QStringLiteral("x y"));

        // Nothing happens while no editor page is current.
        f.gui.current[ModGuiHookIf::eLocationCenter] = nullptr;
        // The page still exists and holds "x y", so a text inserted by mistake would show up in
        // it.
        menuEntry(menu, QStringLiteral("A/B"))->trigger();
        QCOMPARE(page->rawText(), QStringLiteral("x y"));
    }

    void contextMenuOffersInsertOnlyWithEntries()
    {
        // The menu has to appear here for its actions to be read;
        // contextMenuWithoutWindowIsDismissed runs without this object and expects no popup.
        RealDialogs shown;
        for (const bool withEntries : {false, true}) {
            EditorSupportMenu root(nullptr);
            if (withEntries)
                root.setEntry(QStringLiteral("A"), QStringLiteral("a"), EditorSupportMenuNode::eTypeText);
            EditorWidget page;
            QVERIFY(showPage(page, &root));
            QStringList seen;
            // Queued before the event is sent, because sendEvent() does not return while the menu
            // is open. The menu's own event loop runs this function, which notes the actions and
            // closes the menu so that the test can go on.
            QTimer::singleShot(0, [&seen]() {
                QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction* a : menu->actions())
                    seen << (a->isSeparator() ? QStringLiteral("-") : a->text());
                menu->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), page.mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(page.viewport(), &event);
            // Catches the case that no menu appeared, and protects the last() calls below, which
            // need a filled list.
            QVERIFY(!seen.isEmpty());
            if (withEntries) {
                QCOMPARE(seen.last(), QStringLiteral("Insert..."));
                QCOMPARE(seen.at(seen.size() - 2), QStringLiteral("-"));
            } else {
                // The separator is in the list of actions even when no insertion menu follows it.
                QCOMPARE(seen.last(), QStringLiteral("-"));
            }
        }
    }

    void contextMenuWithoutWindowIsDismissed()
    {
        // Offscreen nobody can choose from the menu: it waits for nobody and inserts nothing.
        EditorSupportMenu root(nullptr);
        root.setEntry(QStringLiteral("A"), QStringLiteral("a"), EditorSupportMenuNode::eTypeText);
        QSignalSpy inserted(&root, &EditorSupportMenu::insertText);
        EditorWidget page;
        QVERIFY(showPage(page, &root));
        bool shown = false;
        // Fires only if a popup holds up sendEvent() for two seconds; closing it makes the test
        // fail instead of hang. Being a local object, the timer stops at the end of the test, so
        // its function cannot touch `shown` afterwards.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&shown]() {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown = true;
                popup->close();
            }
        });
        guard.start(2000);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), page.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(page.viewport(), &event);
        QVERIFY(!shown);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(page.rawText(), QStringLiteral("text"));
    }
};

QTEST_MAIN(TestEditorSupportMenu)
#include "tst_editorsupportmenu.moc"
