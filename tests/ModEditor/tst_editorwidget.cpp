/*
 * Drives an editor page through its commands, key presses and wheel events and compares text,
 * cursor, selection and undo state with the expected result. One marked string describes text and
 * cursor together: load() puts it into a page, marked() reads it back in the same notation, and
 * unmarked() strips the markers where only the text counts. The functions ending in _data fill
 * tables whose rows are run one by one, each on a new page, so no row depends on an earlier one.
 * The last test uses no page but a window with two line edits, to see that the Tab shortcut of the
 * edit actions leaves them alone.
 */
#include "ModEditor/EditorWidget.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ModEditor/EditorActionsEdit.h"
#include "ModEditor/EditorSyntaxHighlighterConfig.h"

using nsModEditor::EditorWidget;

namespace
{
// Text with markers: '|' is the cursor, '«' the anchor of a selection.
void load(EditorWidget& page, QString marked)
{
    // The string must contain '|', since its index becomes the cursor position. The marker that
    // comes later is one too far right, because the earlier one is taken out of the text: "a«bc|d"
    // has them at 1 and 4, which gives anchor 1 and position 3 in "abcd".
    const int anchorAt = marked.indexOf(QChar(0xAB));
    const int posAt = marked.indexOf(QLatin1Char('|'));
    int pos = posAt;
    int anchor = posAt;
    if (anchorAt >= 0 && anchorAt < posAt) {
        anchor = anchorAt;
        pos = posAt - 1;
    } else if (anchorAt > posAt) {
        anchor = anchorAt - 1;
    }
    // The text goes in first, as the positions are valid only in the new text.
    page.setText(marked.remove(QChar(0xAB)).remove(QLatin1Char('|')));
    QTextCursor c = page.textCursor();
    c.setPosition(anchor);
    // KeepAnchor leaves the anchor where the line above put it. With both positions equal there is
    // simply no selection.
    c.setPosition(pos, QTextCursor::KeepAnchor);
    page.setTextCursor(c);
}

QString marked(const EditorWidget& page)
{
    // The marker further right is inserted first so that the smaller index still fits. With anchor
    // 1 and position 3, "abcd" becomes "abc|d" and then "a«bc|d".
    QString text = page.rawText();
    const QTextCursor c = page.textCursor();
    const int pos = c.position();
    const int anchor = c.anchor();
    if (anchor == pos)
        return text.insert(pos, QLatin1Char('|'));
    if (anchor > pos)
        return text.insert(anchor, QChar(0xAB)).insert(pos, QLatin1Char('|'));
    return text.insert(pos, QLatin1Char('|')).insert(anchor, QChar(0xAB));
}

QString unmarked(QString text)
{
    return text.remove(QChar(0xAB)).remove(QLatin1Char('|'));
}
} // namespace

class TestEditorWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    // Checks the two helpers against each other for a plain cursor, a forward and a backward
    // selection, since the tables below rely on them.
    void markers()
    {
        EditorWidget page;
        for (const QString& m : {QStringLiteral("ab|c"), QStringLiteral("a\u00ABbc|d"), QStringLiteral("a|bc\u00ABd")}) {
            load(page, m);
            QCOMPARE(marked(page), m);
        }
    }

    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        QTest::newRow("indent no selection") << "indent" << "ab|c" << "ab\t|c";
        // A selection within one line is replaced by the tab; only one that spans lines indents
        // them.
        QTest::newRow("indent inside one line") << "indent" << "a\u00ABbc|d" << "a\t|d";
        QTest::newRow("indent two lines") << "indent" << "\u00ABl0\nl1|\nl2" << "\u00AB\tl0\n\tl1|\nl2";
        // The line in which the selection ends at column 0 is not indented. moveLineDown differs,
        // see its last row.
        QTest::newRow("indent ends at line start") << "indent" << "\u00ABl0\nl1\n|l2" << "\u00AB\tl0\n\tl1\n|l2";
        // One blank or tab goes per call, not a whole tab width: four blanks become three.
        QTest::newRow("deindent blanks") << "deindent" << "    a|b" << "   a|b";
        QTest::newRow("deindent letter") << "deindent" << "|ab" << "|ab";
        QTest::newRow("deindent selection") << "deindent" << "\u00AB a\n\tb\nc|" << "\u00ABa\nb\nc|";
        QTest::newRow("comment out moves on") << "commentOut" << "a|b\ncd" << ";ab\n|cd";
        // There is no next line to move on to, so the cursor stays before the "d" and shifts with
        // the text.
        QTest::newRow("comment out last line") << "commentOut" << "ab\nc|d" << "ab\n;|cd";
        QTest::newRow("comment out to end") << "commentOut" << "x\n\u00ABa\nb\nc|" << "x\n\u00AB;a\n;b\n;c|";
        QTest::newRow("comment in first semicolon") << "commentIn" << "   ;;w|ord\nx" << "   ;word\n|x";
        // A semicolon after other text is no line comment and stays. The cursor moves on all the
        // same, which leaves no undo step.
        QTest::newRow("comment in not commented") << "commentIn" << "a ;b|\nx" << "a ;b\n|x";
        QTest::newRow("comment in selection") << "commentIn" << "\u00AB;a\n ;b\nc|" << "\u00ABa\n b\nc|";
        QTest::newRow("duplicate last line") << "duplicateLine" << "ab\nc|d" << "ab\ncd\ncd|";
        QTest::newRow("duplicate ignores selection") << "duplicateLine" << "\u00ABab|\nx" << "ab\nab|\nx";
        QTest::newRow("up in first line") << "moveLineUp" << "a|b\ncd" << "a|b\ncd";
        // Lines l3 and l4 trade places with l2 above them, and the selection travels with the
        // moved lines.
        QTest::newRow("up two lines") << "moveLineUp" << "l0\nl1\nl2\n\u00ABl3\nl4|" << "l0\nl1\n\u00ABl3\nl4|\nl2";
        QTest::newRow("up backwards selection") << "moveLineUp" << "l0\n|l1\nl2\u00AB" << "|l1\nl2\u00AB\nl0";
        QTest::newRow("down in last line") << "moveLineDown" << "ab\nc|d" << "ab\nc|d";
        QTest::newRow("down one line") << "moveLineDown" << "a|b\ncd\nef" << "cd\na|b\nef";
        // The cursor stands at the start of "cd", and that line counts as part of the block: "ab"
        // and "cd" both go below "ef".
        QTest::newRow("down ends at line start") << "moveLineDown" << "\u00ABab\n|cd\nef" << "ef\n\u00ABab\n|cd";
    }

    void commands()
    {
        QFETCH(QString, command);
        QFETCH(QString, before);
        QFETCH(QString, after);
        EditorWidget page;
        load(page, before);
        // The page lives in this thread, so the function runs at once and its references to locals
        // stay valid. A new command name in the table needs a branch here; otherwise the page
        // stays as loaded.
        QVERIFY(QMetaObject::invokeMethod(&page, [&]() {
            if (command == QLatin1String("indent")) page.indent();
            else if (command == QLatin1String("deindent")) page.deindent();
            else if (command == QLatin1String("commentOut")) page.commentOut();
            else if (command == QLatin1String("commentIn")) page.commentIn();
            else if (command == QLatin1String("duplicateLine")) page.duplicateLine();
            else if (command == QLatin1String("moveLineUp")) page.moveLineUp();
            else if (command == QLatin1String("moveLineDown")) page.moveLineDown();
        }));
        QCOMPARE(marked(page), after);
        // Every command is one undo step; a command that changes nothing leaves none.
        if (unmarked(after) == unmarked(before)) {
            // load() leaves no undo step behind, as setTextLeavesNoUndo checks, so an available
            // one could come only from the command.
            QVERIFY(!page.isUndoAvailable());
        } else {
            page.undo();
            QCOMPARE(page.rawText(), unmarked(before));
            // A second step here would mean that the command edited the text in several separate
            // steps.
            QVERIFY(!page.isUndoAvailable());
        }
    }

    void setTextLeavesNoUndo()
    {
        EditorWidget page;
        QSignalSpy modified(&page, &EditorWidget::modifiedChanged);
        page.setText(QStringLiteral("a\nb"));
        QVERIFY(!page.isUndoAvailable());
        QVERIFY(!page.isModified());
        QCOMPARE(page.cursorPos(), 0);
        // The signal comes once for the new text although the page ends up unmodified.
        QCOMPARE(modified.count(), 1);
    }

    // These rows use '|' only; the check after the undo in keys() does not strip the anchor
    // marker.
    void keys_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoIndent");
        QTest::addColumn<QString>("after");

        QTest::newRow("tab indents") << "a|b" << int(Qt::Key_Tab) << int(Qt::NoModifier) << true << "a\t|b";
        QTest::newRow("ctrl tab swallowed") << "a|b" << int(Qt::Key_Tab) << int(Qt::ControlModifier) << true << "a|b";
        QTest::newRow("shift tab deindents") << " a|b" << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << true << "a|b";
        // Qt usually reports Shift+Tab as Key_Backtab, so both forms have to work.
        QTest::newRow("backtab deindents") << " a|b" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << true << "a|b";
        QTest::newRow("return keeps indent") << "    lab|" << int(Qt::Key_Return) << int(Qt::NoModifier) << true
                                             << "    lab\n    |";
        // Only the blanks before the cursor are copied. The two behind it move down with the "x",
        // so the new line starts with four.
        QTest::newRow("return inside blanks") << "  |  x" << int(Qt::Key_Return) << int(Qt::NoModifier) << true
                                              << "  \n  |  x";
        QTest::newRow("return without auto indent") << "    lab|" << int(Qt::Key_Return) << int(Qt::NoModifier)
                                                    << false << "    lab\n|";
        QTest::newRow("shift return breaks the line") << "  ab|" << int(Qt::Key_Return) << int(Qt::ShiftModifier)
                                                      << true << "  ab\n  |";
    }

    void keys()
    {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, autoIndent);
        QFETCH(QString, after);
        EditorWidget page;
        page.setAutoReturnIndentEn(autoIndent);
        load(page, before);
        QTest::keyClick(&page, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(marked(page), after);
        // toPlainText() shows a line separator inside a block as a line break too. The block count
        // proves that Shift+Return started a real new line.
        QCOMPARE(page.document()->blockCount(), after.count(QLatin1Char('\n')) + 1);
        // Whatever one key did is taken back by one undo, copied indentation included.
        page.undo();
        QCOMPARE(page.toPlainText(), QString(before).remove(QLatin1Char('|')));
    }

    void insertTogglesOverwrite()
    {
        EditorWidget page;
        QSignalSpy changed(&page, &EditorWidget::actionChanged);
        QTest::keyClick(&page, Qt::Key_Insert);
        QVERIFY(page.overwriteMode());
        QCOMPARE(changed.count(), 1);
        QTest::keyClick(&page, Qt::Key_Insert);
        QVERIFY(!page.overwriteMode());
    }

    // A delta of 120 is one notch of a usual wheel and changes the size by one point. The last two
    // rows start at the limits 72 and 4 and must stay there.
    void zoom_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        QTest::newRow("up") << 9 << 120 << int(Qt::ControlModifier) << 10;
        QTest::newRow("down") << 9 << -120 << int(Qt::ControlModifier) << 8;
        QTest::newRow("no ctrl") << 9 << 120 << int(Qt::NoModifier) << 9;
        QTest::newRow("largest") << 72 << 120 << int(Qt::ControlModifier) << 72;
        QTest::newRow("smallest") << 4 << -120 << int(Qt::ControlModifier) << 4;
    }

    void zoom()
    {
        QFETCH(int, start);
        QFETCH(int, delta);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        EditorWidget page;
        QFont f(QStringLiteral("DejaVu Sans Mono"), start);
        page.setFont(f);
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
        // Sent to the viewport, where a scroll area receives its wheel events.
        QApplication::sendEvent(page.viewport(), &wheel);
        QCOMPARE(page.fontSize(), expected);
        // The size the page reports and the font it really uses must not drift apart.
        QCOMPARE(page.font().pointSize(), expected);
    }

    void tabWidthIsBounded_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expected");
        QTest::newRow("normal") << 8 << 8;
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -3 << 1;
        // Multiplied by a character width of two pixels or more, this value would no longer fit
        // into an int.
        QTest::newRow("huge") << 2000000000 << 100;
    }

    void tabWidthIsBounded()
    {
        QFETCH(int, width);
        QFETCH(int, expected);
        EditorWidget page;
        page.setTabIndent(width);
        QCOMPARE(page.tabIndentWidth(), expected);
    }

    // Rehighlighting reports the selection again; that must not start over.
    void selectingWithWordHighlight()
    {
        // Declared before the page so that it is destroyed after it; the page is handed a pointer.
        nsModEditor::EditorSyntaxHighlighterConfig rules;
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&rules);
        page.setSelectionHighlightEn(true);
        load(page, QStringLiteral("«word| other word"));
        // Replaces the text while "word" is still selected and highlighted. Getting past this line
        // already shows that the highlighting came to an end.
        load(page, QStringLiteral("word other| word"));
        QCOMPARE(page.rawText(), QStringLiteral("word other word"));
    }

    // toPlainText() turns a non-breaking space into an ordinary blank, so rawText() has to get the
    // text another way.
    void rawTextKeepsNonBreakingSpace()
    {
        EditorWidget page;
        const QString text = QStringLiteral("a\u00A0b\nc");
        page.setText(text);
        QCOMPARE(page.rawText(), text);
    }

    // The Indent action shows "Tab" in the menu, but other widgets keep Tab
    // for moving the focus.
    void tabShortcutLeavesOtherWidgets()
    {
        QMainWindow window;
        nsModEditor::EditorActionsEdit actions;
        // A disabled action ignores its shortcut, and the test would then pass without proving
        // anything.
        actions.setEnabled(true);
        QSignalSpy triggered(&actions, &nsModEditor::EditorActionsEdit::triggered);
        window.menuBar()->addMenu(QStringLiteral("Edit"))->addActions(actions.menuActions());
        QWidget* central = new QWidget;
        QVBoxLayout* layout = new QVBoxLayout(central);
        QLineEdit* first = new QLineEdit;
        QLineEdit* second = new QLineEdit;
        layout->addWidget(first);
        layout->addWidget(second);
        window.setCentralWidget(central);
        window.show();
        QApplication::setActiveWindow(&window);
        // Shortcuts and keyboard focus work only in the active window, so the key must wait for
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(triggered.count(), 0);
        // The focus moves only if the key reached the line edit as an ordinary Tab instead of
        // being used up as a shortcut.
        QVERIFY(second->hasFocus());
    }
};

// Creates the application object and runs the private slots. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestEditorWidget)
#include "tst_editorwidget.moc"
