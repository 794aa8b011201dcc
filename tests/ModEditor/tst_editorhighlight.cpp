// Syntax highlighting, the selected-word marking and the "Editor" settings page.

#include "EditorFakes.h"
#include "ShownFormats.h"
#include "TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeView>

#include "ModEditor/EditorConfigPage.h"
#include "ModEditor/EditorSyntaxHighlighterConfig.h"

using nsModEditor::EditorConfig;
using nsModEditor::EditorConfigPage;
using nsModEditor::EditorSyntaxHighlighterConfig;
using nsModEditor::EditorWidget;

namespace
{
/// The format the highlighter gave the character at pos of the line.
QTextCharFormat formatAt(EditorWidget& page, int line, int pos)
{
    // The position counts within the line, not the document. The first range covering it decides,
    // and a character outside the ranges yields a format without properties, which the helpers
    // below test with hasProperty().
    const QTextBlock block = page.document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& r : shownFormats(block))
        if (pos >= r.start && pos < r.start + r.length)
            return r.format;
    return QTextCharFormat();
}

bool yellowAt(EditorWidget& page, int line, int pos)
{
    const QTextCharFormat f = formatAt(page, line, pos);
    return f.hasProperty(QTextFormat::BackgroundBrush) && f.background().color() == QColor(Qt::yellow);
}

QTextCharFormat coloured(const QColor& color)
{
    QTextCharFormat f;
    f.setForeground(QBrush(color));
    return f;
}

// Leaves the anchor at `from` and the cursor at `to`. Equal values clear the selection, which is
// how the tests take the marking away again.
void select(EditorWidget& page, int from, int to)
{
    QTextCursor c = page.textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    page.setTextCursor(c);
}

/// The first line whose format ranges differ from those of a page just opened
/// with the same text, rules and selection, as "line n", or an empty string.
QString differenceFromFresh(EditorWidget& page, EditorSyntaxHighlighterConfig* rules)
{
    // The fresh page is the reference: it formats the final text from scratch, so a range that the
    // edited page kept too long or failed to add shows up as a difference. It takes the same
    // anchor and position, since the marking depends on the selection.
    EditorWidget fresh;
    fresh.setSyntaxHighlighterConfig(rules);
    fresh.setSelectionHighlightEn(true);
    fresh.setText(page.toPlainText());
    select(fresh, page.textCursor().anchor(), page.textCursor().position());
    // Both documents are walked in step. If the page runs out of lines first, the missing line's
    // number is returned; if it has lines left over, the result is "more lines".
    QTextBlock b = page.document()->firstBlock();
    for (QTextBlock f = fresh.document()->firstBlock(); f.isValid(); f = f.next(), b = b.next())
        if (!b.isValid() || shownFormats(b) != shownFormats(f))
            return QStringLiteral("line %1").arg(f.blockNumber());
    return b.isValid() ? QStringLiteral("more lines") : QString();
}

// An invalid colour stands for "no foreground set". Without the property check a missing brush
// would read as black and could not be told from a black rule.
QColor colourAt(EditorWidget& page, int line, int pos)
{
    const QTextCharFormat f = formatAt(page, line, pos);
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
}
} // namespace

// In these tests the rule list is declared before the page that uses it. The page keeps using the
// list after it is set, so the list must be destroyed last, and locals are destroyed in reverse
// order.
class TestEditorHighlight : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void laterRuleWinsOnOverlap()
    {
        EditorSyntaxHighlighterConfig rules;
        rules.addRule(QRegExp(QStringLiteral("\\b[0-9]+\\b")), coloured(Qt::blue));
        rules.addRule(QRegExp(QStringLiteral(";.*$")), coloured(Qt::gray));
        rules.addRule(QRegExp(QStringLiteral(";##.*$")), coloured(Qt::red));
        rules.addRule(QRegExp(), coloured(Qt::green)); // empty: not added
        QCOMPARE(rules.rules().size(), 3);
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&rules);
        page.setText(QStringLiteral("load s0, 12 ; 34\n;## 56"));
        page.rehighlight();
        // Position 9 is the "1" of "12", outside the comment. Position 14 is the "3" of "34",
        // which the number rule matches too, but the comment rule was added later and covers the
        // line from 12 on.
        QCOMPARE(colourAt(page, 0, 9), QColor(Qt::blue));
        QCOMPARE(colourAt(page, 0, 14), QColor(Qt::gray));
        QCOMPARE(colourAt(page, 0, 0), QColor());
        // The "5" in ";## 56" is matched by all three rules; the last one added gives the colour.
        QCOMPARE(colourAt(page, 1, 4), QColor(Qt::red));
    }

    void noRuleListNoFormats()
    {
        // No rule list is set at all here, and then the selected word is not marked either. An
        // empty list is enough to get the marking, as selectionMarking() shows.
        EditorWidget page;
        page.setSelectionHighlightEn(true);
        page.setText(QStringLiteral("ab ab"));
        select(page, 0, 2);
        QVERIFY(!yellowAt(page, 0, 3));
    }

    void emptyMatchesDoNotHang()
    {
        EditorSyntaxHighlighterConfig rules;
        // Both patterns can match without consuming a character, so the highlighter has to step
        // forward by itself or it would find the same place forever. The empty second line tests
        // this where there is nothing to step over.
        rules.addRule(QRegExp(QStringLiteral("x*")), coloured(Qt::red));
        rules.addRule(QRegExp(QStringLiteral("^")), coloured(Qt::blue));
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&rules);
        page.setText(QStringLiteral("ab xx cd\n\nxx"));
        page.rehighlight();
        QCOMPARE(colourAt(page, 0, 3), QColor(Qt::red));
        QCOMPARE(colourAt(page, 2, 1), QColor(Qt::red));
        // An empty match at 0 covers no character and so leaves no colour.
        QCOMPARE(colourAt(page, 0, 0), QColor());
    }

    void selectionMarking_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("marked"); // positions on line 0 with a yellow background
        QTest::addColumn<QList<int>>("plain");
        // "ab abc xab ab": only the first and last word.
        QTest::newRow("whole words") << "ab abc xab ab" << 0 << 2 << QList<int>{0, 1, 11, 12} << QList<int>{3, 4, 8, 9};
        // The marking is case-sensitive: "AB" at 3 stays plain.
        QTest::newRow("case") << "ab AB ab" << 0 << 2 << QList<int>{0, 6} << QList<int>{3, 4};
        // The selected text must be taken literally. Read as a pattern, "a.b" would also match
        // "axb" at 4.
        QTest::newRow("dot is literal") << "a.b axb a.b" << 0 << 3 << QList<int>{0, 2, 8} << QList<int>{4, 5, 6};
        // Taken as a pattern, the open parenthesis would be invalid and mark nothing, so the
        // second "f(x" at 4 proves the escaping.
        QTest::newRow("unbalanced parenthesis") << "f(x f(x" << 0 << 3 << QList<int>{0, 4} << QList<int>{3};
        // The "a" at 3 is a word of its own, because "?" is not a word character; the "a" at 6
        // belongs to "ab".
        QTest::newRow("single letter") << "a? a? ab" << 0 << 1 << QList<int>{0, 3} << QList<int>{6};
        // The selection covers "ab", the line break and the next "ab". Since lines are matched one
        // by one, not even the selected words are marked.
        QTest::newRow("multi-line never matches") << "ab\nab ab" << 0 << 5 << QList<int>{} << QList<int>{0, 1};
    }

    void selectionMarking()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, marked);
        QFETCH(QList<int>, plain);
        EditorSyntaxHighlighterConfig rules; // empty: the marking still works
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&rules);
        page.setSelectionHighlightEn(true);
        page.setText(text);
        select(page, from, to);
        // The selected occurrence itself is among the marked positions, not just its repetitions.
        for (int pos : marked)
            QVERIFY2(yellowAt(page, 0, pos), qPrintable(QString::number(pos)));
        for (int pos : plain)
            QVERIFY2(!yellowAt(page, 0, pos), qPrintable(QString::number(pos)));
        select(page, 0, 0);
        for (int pos : marked)
            QVERIFY(!yellowAt(page, 0, pos));
    }

    void formatsStayOutOfUndoAndModified()
    {
        EditorSyntaxHighlighterConfig rules;
        rules.addRule(QRegExp(QStringLiteral("\\bload\\b")), coloured(Qt::blue));
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&rules);
        page.setSelectionHighlightEn(true);
        page.setText(QStringLiteral("load s0\nload s1"));
        QTextDocument* doc = page.document();
        // Ties the two states together: the document may count as modified only if there is an
        // edit to undo. A failing QCOMPARE leaves just the lambda; the test is marked as failed
        // but runs on.
        auto untouched = [&](int undoSteps) {
            QCOMPARE(doc->availableUndoSteps(), undoSteps);
            QCOMPARE(doc->isModified(), undoSteps > 0);
        };
        // Read before rehighlight() is called: setting the text is enough for its lines to be
        // coloured.
        QCOMPARE(colourAt(page, 1, 0), QColor(Qt::blue));
        untouched(0);
        page.rehighlight();
        select(page, 0, 4);
        QVERIFY(yellowAt(page, 1, 0));
        select(page, 0, 0);
        QVERIFY(!yellowAt(page, 1, 0));
        untouched(0);
        QTextCursor c(doc);
        c.movePosition(QTextCursor::End);
        // The only real edit in this test, hence one undo step from here on, however often the
        // page is highlighted or the selection changes.
        c.insertText(QStringLiteral(" load"));
        QCOMPARE(colourAt(page, 1, 9), QColor(Qt::blue));
        page.rehighlight();
        select(page, 0, 4);
        untouched(1);
        doc->undo();
        QCOMPARE(page.toPlainText(), QStringLiteral("load s0\nload s1"));
        QVERIFY(!doc->isModified());
        // An undoable change made after undo() would discard the redo history. Formats that went
        // through the undo stack would therefore make the redo below impossible.
        QVERIFY(doc->isRedoAvailable());
        doc->redo();
        QCOMPARE(page.toPlainText(), QStringLiteral("load s0\nload s1 load"));
    }

    void linesScrolledToAreDrawnHighlighted()
    {
        // Lines of a file just opened get their formats when first laid out:
        // scrolled to, they are drawn exactly as lines formatted at once.
        EditorSyntaxHighlighterConfig rules;
        rules.addRule(QRegExp(QStringLiteral("\\bload\\b")), coloured(Qt::blue));
        rules.addRule(QRegExp(QStringLiteral(";.*$")), coloured(Qt::darkGreen));
        QStringList lines;
        for (int i = 0; i < 3000; ++i)
            lines << QStringLiteral("load s%1, %2 ; line %2").arg(i % 16).arg(i);
        QImage drawn[2];
        // The first round leaves the formatting to the drawing, the second formats all lines
        // beforehand. Size, text and scroll position are the same, so the images may differ only
        // through the formats.
        for (int eager = 0; eager < 2; ++eager) {
            EditorWidget page;
            page.setSyntaxHighlighterConfig(&rules);
            page.resize(500, 300);
            page.show();
            page.setText(lines.join(QLatin1Char('\n')));
            if (eager)
                page.formatAllLines();
            // The window has to be laid out before the scroll bar's maximum means anything. The
            // second call lets the scrolled view be drawn before the formats are checked.
            QApplication::processEvents();
            page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
            QApplication::processEvents();
            // The layout is read directly and not through formatAt(), so that the check sees what
            // drawing alone has left there.
            const QTextBlock last = page.document()->lastBlock();
            if (!eager) {
                // Drawing gave the line its formats (not asked for here).
                QVERIFY(!last.layout()->formats().isEmpty());
            }
            drawn[eager] = page.viewport()->grab().toImage();
        }
        QVERIFY(drawn[0] == drawn[1]);
    }

    void formatAllLinesFormatsLinesNeverShown()
    {
        // Printing copies each line's formats, shown or not.
        EditorSyntaxHighlighterConfig rules;
        rules.addRule(QRegExp(QStringLiteral("\\bload\\b")), coloured(Qt::blue));
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&rules);
        page.setText(QStringLiteral("load s0\n").repeated(500));
        // The page is not shown in this test, so drawing cannot have supplied the formats.
        page.formatAllLines();
        // The text ends with a newline, which leaves an empty last line. A block's length includes
        // its separator, so a length of 1 means empty and ends the loop before a line without
        // "load".
        for (QTextBlock b = page.document()->firstBlock(); b.isValid() && b.length() > 1; b = b.next()) {
            const auto formats = b.layout()->formats();
            QVERIFY2(formats.size() == 1 && formats.first().format.foreground().color() == QColor(Qt::blue),
                     qPrintable(QString::number(b.blockNumber())));
        }
        QVERIFY(!page.document()->isModified());
        QCOMPARE(page.document()->availableUndoSteps(), 0);
    }

    void typingAfterScrollingChangesOneLine()
    {
        // Lines formatted while drawn are not reported again with the next edit.
        EditorSyntaxHighlighterConfig rules;
        rules.addRule(QRegExp(QStringLiteral("\\bload\\b")), coloured(Qt::blue));
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&rules);
        page.resize(500, 300);
        page.show();
        page.setText(QStringLiteral("load s0\n").repeated(2000));
        QApplication::processEvents();
        // Moves down in small steps instead of jumping to the end, so that many stretches of lines
        // get their formats by being drawn.
        for (int at = 0; at <= page.verticalScrollBar()->maximum(); at += 10) {
            page.verticalScrollBar()->setValue(at);
            QApplication::processEvents();
        }
        QApplication::processEvents();
        // Connected only after the scrolling, so it records the edit alone. If formatting had left
        // lines marked as changed, the document would report a wider range than the one inserted
        // character: {4, 0, 1} means position 4, nothing removed, one added.
        QVector<int> change;
        connect(page.document(), &QTextDocument::contentsChange, this,
                [&change](int from, int removed, int added) { change = {from, removed, added}; });
        QTextCursor c(page.document());
        c.setPosition(4);
        c.insertText(QStringLiteral("x"));
        QCOMPARE(change, (QVector<int>{4, 0, 1}));
    }

    void markingRepaintsItsLines()
    {
        // A selection change alters formats only: the lines marked or unmarked are drawn anew.
        EditorSyntaxHighlighterConfig rules;
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&rules);
        page.setSelectionHighlightEn(true);
        page.setText(QStringLiteral("ab x\ny\nz ab"));
        QSet<int> repainted;
        QAbstractTextDocumentLayout* layout = page.document()->documentLayout();
        connect(layout, &QAbstractTextDocumentLayout::updateBlock, this,
                [&repainted](const QTextBlock& b) { repainted.insert(b.blockNumber()); });
        connect(layout, &QAbstractTextDocumentLayout::update, this, [&repainted] { repainted.insert(-1); });
        select(page, 0, 2);
        QVERIFY(yellowAt(page, 2, 3));
        QVERIFY(repainted.contains(2) || repainted.contains(-1));
        // Emptied so that the second check cannot pass on requests left over from the marking.
        repainted.clear();
        select(page, 0, 0);
        QVERIFY(!yellowAt(page, 2, 3));
        QVERIFY(repainted.contains(2) || repainted.contains(-1));
    }

    void editsAndUndoKeepFormatsRight_data()
    {
        // Text of line 1 (line 0, "s0 x", holds the selected word), where in line 1, characters removed, text inserted.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("all matches removed") << "load s0 ; c" << 0 << 11 << "";
        QTest::newRow("keyword removed") << "load s0" << 0 << 4 << "";
        QTest::newRow("keyword broken") << "load s0" << 2 << 0 << "x";
        // "s0" becomes "s10", which is neither the selected word nor a match of the one-digit
        // rule, so both the marking and the colour must go.
        QTest::newRow("selected word broken") << "load s0" << 6 << 0 << "1";
        // Gives "load; s0": the comment now takes over the colour of "s0", though "s0" itself was
        // not touched.
        QTest::newRow("comment opened") << "load s0" << 4 << 0 << ";";
        QTest::newRow("keyword typed") << "lo s0" << 2 << 0 << "ad";
        // Removing the line break gives "load s0", and the lines after it move up by one.
        QTest::newRow("lines joined") << "load\n s0\nx" << 4 << 1 << "";
        QTest::newRow("line split in a keyword") << "load s0" << 2 << 0 << "\n";
        // Removes from the middle of the first line to the middle of the third. The remains "lo"
        // and "ad ;" join into "load ;", so a keyword arises that was in neither piece.
        QTest::newRow("lines removed") << "load\ns0\nload ;" << 2 << 8 << "";
        QTest::newRow("lines inserted") << "load" << 0 << 0 << "load s0\n; s0\n";
        QTest::newRow("nothing of a format changes") << "load s0" << 7 << 0 << " ";
        // Many lines at once (their texts read from the document's text).
        const QString many = QStringLiteral("s0 load ; c\nx s1\n").repeated(60);
        // The closing "lo" meets the "ad s0" left behind the insertion point, so the last inserted
        // line must be formatted together with old text.
        QTest::newRow("many lines inserted in a line") << "load s0\nload" << 2 << 0 << many + "lo";
        QTest::newRow("many lines removed") << "lo" + many + "ad s0" << 1 << many.size() << "";
        QTest::newRow("many lines replaced") << "s1 load\n" + many << 3 << many.size() << many + "s0";
    }

    void editsAndUndoKeepFormatsRight()
    {
        // Formats follow each edit, its undo and its redo: none stale, none missing.
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        EditorSyntaxHighlighterConfig rules;
        rules.addRule(QRegExp(QStringLiteral("\\bload\\b")), coloured(Qt::blue));
        rules.addRule(QRegExp(QStringLiteral("\\bs[0-9]\\b")), coloured(Qt::darkGreen));
        rules.addRule(QRegExp(QStringLiteral(";.*$")), coloured(Qt::gray));
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&rules);
        page.setSelectionHighlightEn(true);
        page.setText(QStringLiteral("s0 x\n") + text);
        select(page, 0, 2);
        // Checking before the edit makes sure that a later difference comes from the edit and not
        // from the opening.
        QCOMPARE(differenceFromFresh(page, &rules), QString());
        // A separate cursor makes the edit, so the page's own selection, and with it the marked
        // word, stays in place.
        QTextCursor c(page.document());
        c.setPosition(5 + at);
        c.setPosition(5 + at + removed, QTextCursor::KeepAnchor);
        // insertText() first removes the selected characters and then inserts, as one undo step.
        // An empty string just deletes. That is why a single undo() restores the old text.
        c.insertText(inserted);
        QCOMPARE(differenceFromFresh(page, &rules), QString());
        page.document()->undo();
        QCOMPARE(page.toPlainText(), QStringLiteral("s0 x\n") + text);
        QCOMPARE(differenceFromFresh(page, &rules), QString());
        page.document()->redo();
        QCOMPARE(differenceFromFresh(page, &rules), QString());
    }

    void markingKeepsRuleColour()
    {
        EditorSyntaxHighlighterConfig rules;
        rules.addRule(QRegExp(QStringLiteral("\\bload\\b"), Qt::CaseInsensitive), coloured(Qt::blue));
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&rules);
        page.setSelectionHighlightEn(true);
        page.setText(QStringLiteral("load s0\nLOAD s1"));
        select(page, 0, 4);
        QVERIFY(!yellowAt(page, 1, 0));
        QVERIFY(yellowAt(page, 0, 1));
        // The yellow background is added to the rule's format and does not replace it.
        QCOMPARE(colourAt(page, 0, 1), QColor(Qt::blue));
        QCOMPARE(colourAt(page, 1, 1), QColor(Qt::blue));
    }

    void literalPrefilter_data()
    {
        QTest::addColumn<QString>("pattern");
        // The expected result is plain text that a match must contain, or an empty string where
        // the pattern does not guarantee one.
        QTest::addColumn<QString>("literal");
        QTest::newRow("word") << "\\bLOAD\\b" << "LOAD";
        // escape() puts a backslash before the dot; the literal must come back without it.
        QTest::newRow("escaped") << QRegExp::escape(QStringLiteral("ISO-8859-1.x")) << "ISO-8859-1.x";
        QTest::newRow("anchored") << "^#DEVICE\\b" << "#DEVICE";
        QTest::newRow("class") << "\\b[0-9]+\\b" << "";
        // A backslash before a letter can have a meaning of its own: "\d" is a digit, not the
        // letter "d", so no literal may be derived.
        QTest::newRow("escape with meaning") << "\\bs\\d\\b" << "";
        // A match of "a|b" may lack either letter, so neither can be required.
        QTest::newRow("alternation") << "a|b" << "";
    }

    void literalPrefilter()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, literal);
        QCOMPARE(EditorSyntaxHighlighterConfig::literalOf(QRegExp(pattern)), literal);
    }

    void caseInsensitiveWordRuleAfterRuleChange()
    {
        EditorSyntaxHighlighterConfig rules;
        // The pattern is upper case and the text lower case, so a search for the rule's literal
        // must honour the rule's case setting or the line would be skipped.
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&rules);
        page.setText(QStringLiteral("utf-8 x"));
        page.rehighlight();
        QCOMPARE(colourAt(page, 0, 0), QColor());
        // A change of the list reaches the next highlighting, though the line is cached.
        rules.addRule(QRegExp(QStringLiteral("\\bUTF-8\\b"), Qt::CaseInsensitive), coloured(Qt::red));
        page.rehighlight();
        QCOMPARE(colourAt(page, 0, 0), QColor(Qt::red));
        // Emptying the list has to reach the cached line as well, so the red must be gone after
        // the next highlighting.
        rules.clear();
        page.rehighlight();
        QCOMPARE(colourAt(page, 0, 0), QColor());
    }

    void moduleFeedsRules()
    {
        EditorFixture f;
        f.editor->newFile(QStringLiteral("ret\n; note"));
        EditorWidget* page = f.current();
        // The value 15 has no text format, so the module reports an error and adds no rule. The
        // message is compared letter by letter, spelling included.
        f.editor->configHighlighterAddRegExp(ModEditorHookIf::eHighlightRule_t(15), QRegExp(QStringLiteral("ret")));
        QCOMPARE(f.msg.errors(),
                 QStringList{QStringLiteral("Internal error: Can not resolf TextCharFormat for HighlightingRule!")});
        f.msg.clearMessages();
        // An empty pattern is passed over silently, unlike an unknown rule kind.
        f.editor->configHighlighterAddRegExp(ModEditorHookIf::eHighlightRuleCmd, QRegExp());
        QVERIFY(f.msg.entries.isEmpty());

        // The format is taken at the moment the rule is added, so the colour has to be set before
        // the call that uses it.
        f.editor->cmd.setForeground(QBrush(QColor(1, 2, 3)));
        f.editor->configHighlighterAddRegExp(ModEditorHookIf::eHighlightRuleCmd, QRegExp(QStringLiteral("\\bret\\b")));
        f.editor->cmd.setForeground(QBrush(QColor(4, 5, 6))); // reaches only later rules
        f.editor->configHighlighterAddRegExp(ModEditorHookIf::eHighlightRuleComment, QRegExp(QStringLiteral(";.*$")));
        page->rehighlight();
        QCOMPARE(colourAt(*page, 0, 0), QColor(1, 2, 3));
        // The comment colour was not changed in this fixture, so a newly made EditorConfig
        // supplies the expected value.
        QCOMPARE(colourAt(*page, 1, 2), EditorConfig().comment.foreground().color());
        f.editor->clearHighlighter();
        page->rehighlight();
        QCOMPARE(colourAt(*page, 0, 0), QColor());
    }

    // ------------------------------------------------------------ the page

    void pageRoundTripWithDefaults()
    {
        EditorConfigPage page;
        QCOMPARE(page.pageTitle(), QStringLiteral("Editor"));
        QCOMPARE(page.pageHelpRef(), QStringLiteral("pageId://configPageEditor"));
        QVERIFY(!page.pageIcon().isNull());
        // Switching off the project settings must not disable this page.
        page.setPrjConfigEnabled(false);
        QVERIFY(page.pageIsEnabled());
        page.setDefaultConfig();
        // Filled with values that differ from the defaults, so that the comparisons below prove
        // that config() wrote them.
        EditorConfig back;
        back.tabIndent = 9;
        back.memPageAddrEn = 0;
        back.cmd.setProperty(QTextFormat::FontUnderline, true);
        page.config(&back);
        const EditorConfig d;
        QCOMPARE(back.tabIndent, 4);
        QCOMPARE(back.memPageAddrEn, 2);
        QCOMPARE(back.textCompleterItemCount, 10);
        QCOMPARE(back.textCompleterPrefixLength, 3);
        QCOMPARE(back.cursorBgColor, d.cursorBgColor);
        QCOMPARE(back.bookmarkSymbolColor, d.bookmarkSymbolColor);
        QCOMPARE(back.stdFont.pointSize(), 9);
        // The two arrays run in parallel: entry i of one is the counterpart of entry i of the
        // other.
        const QTextCharFormat* before[] = {&d.cmd, &d.comment, &d.attr, &d.binNumber};
        const QTextCharFormat* after[] = {&back.cmd, &back.comment, &back.attr, &back.binNumber};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(after[i]->foreground().color(), before[i]->foreground().color());
            // Compares bold or not bold instead of the exact weight, because the page has only a
            // check box for it. What comes back is 50 or 75.
            QCOMPARE(after[i]->fontWeight() > 50, before[i]->fontWeight() > 50);
            QCOMPARE(after[i]->fontItalic(), false);
        }
        // Only colour, weight and italic remain.
        QVERIFY(!back.cmd.hasProperty(QTextFormat::FontUnderline));
        QCOMPARE(back.comment.fontWeight(), 50);
        QCOMPARE(back.cmd.fontWeight(), 75);
        QCOMPARE(page.fontTable()->rowCount(), 15);
        QCOMPARE(page.fontTable()->item(14, 0)->text(), QStringLiteral("Key words"));
    }

    void pageMemPageAddrOutOfRange()
    {
        EditorConfigPage page;
        EditorConfig c;
        // There is no entry for 7, so the box shows no selection, and reading the page back gives
        // 0 instead of the 7 that was set.
        c.memPageAddrEn = 7;
        page.setConfig(&c);
        // The tests find the page's controls by object name, so renaming one in the page makes
        // findChild() return null here.
        QComboBox* box = page.findChild<QComboBox*>(QStringLiteral("memPageAddrEn"));
        QVERIFY(box);
        QCOMPARE(box->currentIndex(), -1);
        page.config(&c);
        QCOMPARE(c.memPageAddrEn, 0);
    }

    void pageBoldAndItalic()
    {
        EditorConfigPage page;
        EditorConfig c;
        page.setConfig(&c);
        QStandardItemModel* model = page.fontTable();
        const int row = EditorConfigPage::eFontContextComment;
        QVERIFY(!model->item(row, 0)->font().bold());
        // Column 1 holds the bold check box and column 2 the italic one. Column 0 is the sample
        // text, whose font must follow at once, before config() is called.
        model->item(row, 1)->setCheckState(Qt::Checked);
        QVERIFY(model->item(row, 0)->font().bold());
        model->item(row, 2)->setCheckState(Qt::Checked);
        QVERIFY(model->item(row, 0)->font().italic());
        page.config(&c);
        QCOMPARE(c.comment.fontWeight(), 75);
        QVERIFY(c.comment.fontItalic());
        // Commands are bold by default, so this tests the way back from 75 to 50.
        model->item(EditorConfigPage::eFontContextCmd, 1)->setCheckState(Qt::Unchecked);
        page.config(&c);
        QCOMPARE(c.cmd.fontWeight(), 50);
    }

    void pageColourClick()
    {
        ScriptedDialogs dialogs;
        EditorConfigPage page;
        EditorConfig c;
        page.setConfig(&c);
        page.resize(600, 900);
        page.show();
        // Clicks are aimed at cell rectangles, which are reliable only once the window is on
        // screen and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTreeView* view = page.fontTableView();
        const QModelIndex boldCell = page.fontTable()->index(EditorConfigPage::eFontContextHw, 1);
        const QModelIndex textCell = page.fontTable()->index(EditorConfigPage::eFontContextHw, 0);
        // The one colour queued is the answer for the next colour dialog. Its presence in the
        // queue afterwards shows whether a dialog was opened.
        dialogs.colors.enqueue(QColor(10, 20, 30));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(boldCell).center());
        QCOMPARE(dialogs.colors.size(), 1); // no dialog for the check box column
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(textCell).center());
        // The queue is empty from here on, so the next dialog counts as cancelled and the chosen
        // colour must remain.
        QVERIFY(dialogs.colors.isEmpty());
        // Cancelled: nothing changes.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(textCell).center());
        page.config(&c);
        QCOMPARE(c.hw.foreground().color(), QColor(10, 20, 30));
    }

    void pageFontFallback()
    {
        EditorConfigPage page;
        QComboBox* family = page.findChild<QComboBox*>(QStringLiteral("fontFamily"));
        QComboBox* size = page.findChild<QComboBox*>(QStringLiteral("fontSize"));
        QVERIFY(family && size && family->count() > 0);
        EditorConfig c;
        c.stdFont = QFont(QStringLiteral("No Such Family 123"), 9);
        page.setConfig(&c);
        // An unknown family falls back to the first entry, and config() then returns that entry
        // and not the name asked for.
        QCOMPARE(family->currentIndex(), 0);
        page.config(&c);
        QCOMPARE(c.stdFont.family(), family->itemText(0));

        // The family is a known one this time, so only the size has to fall back to its first
        // entry.
        c.stdFont = QFont(family->itemText(0), 997);
        page.setConfig(&c);
        QCOMPARE(size->currentIndex(), 0);
        page.config(&c);
        QCOMPARE(c.stdFont.pointSize(), size->itemText(0).toInt());
        // Every row shows the chosen family and size.
        QCOMPARE(page.fontTable()->item(3, 0)->font().family(), family->itemText(0));
        QCOMPARE(page.fontTable()->item(3, 0)->font().pointSize(), size->itemText(0).toInt());
    }

    void pageFamilyChangeKeepsSize()
    {
        EditorConfigPage page;
        QComboBox* family = page.findChild<QComboBox*>(QStringLiteral("fontFamily"));
        QComboBox* size = page.findChild<QComboBox*>(QStringLiteral("fontSize"));
        QVERIFY(family->count() > 1);
        EditorConfig c;
        c.stdFont = QFont(family->itemText(0), 9);
        page.setConfig(&c);
        // A size every scalable family offers is kept; the rows follow the new family.
        const int keep = size->findText(QStringLiteral("12"));
        QVERIFY(keep >= 0);
        size->setCurrentIndex(keep);
        QCOMPARE(page.fontTable()->item(0, 0)->font().pointSize(), 12);
        // Looks for a second family that offers 12 points. It starts at 1 because family 0 is the
        // current one, and stops at the first hit.
        int other = -1;
        for (int i = 1; i < family->count() && other < 0; ++i) {
            QFontDatabase db;
            if (db.pointSizes(family->itemText(i), QString()).contains(12))
                other = i;
        }
        QVERIFY(other > 0);
        family->setCurrentIndex(other);
        QCOMPARE(size->currentText(), QStringLiteral("12"));
        QCOMPARE(page.fontTable()->item(5, 0)->font().family(), family->itemText(other));
        QCOMPARE(page.fontTable()->item(5, 0)->font().pointSize(), 12);
    }

    void pageDefaultsLeaveTheRecord()
    {
        EditorFixture f;
        f.editor->tabIndent = 8;
        f.editor->cmd.setForeground(QBrush(QColor(1, 2, 3)));
        auto* page = dynamic_cast<EditorConfigPage*>(f.editor->configPage(0));
        f.editor->configPageSetConfig(page);
        QCOMPARE(page->findChild<QSpinBox*>(QStringLiteral("tabIndent"))->value(), 8);
        // The defaults go into the page's controls only. The editor's own settings keep the 8, so
        // loading the page again brings it back.
        page->setDefaultConfig();
        QCOMPARE(page->findChild<QSpinBox*>(QStringLiteral("tabIndent"))->value(), 4);
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("memPageAddrEn"))->currentData().toInt(), 2);
        QCOMPARE(f.editor->tabIndent, 8);
        f.editor->configPageSetConfig(page); // "Restore values"
        QCOMPARE(page->findChild<QSpinBox*>(QStringLiteral("tabIndent"))->value(), 8);
        // Closing with false discards the page's values; the colour set at the start must still be
        // there.
        f.editor->configPageClose(false);
        QCOMPARE(f.editor->cmd.foreground().color(), QColor(1, 2, 3));
    }

    void moduleAppliesThePage()
    {
        EditorFixture f;
        f.editor->newFile(QStringLiteral("x"));
        EditorWidget* widget = f.current();
        auto* page = dynamic_cast<EditorConfigPage*>(f.editor->configPage(0));
        QVERIFY(page);
        // While the page is open, a second request returns the same object, so entries already
        // made are not lost.
        QCOMPARE(f.editor->configPage(0), page);
        f.editor->configPageSetConfig(page);
        page->findChild<QSpinBox*>(QStringLiteral("tabIndent"))->setValue(7);
        page->findChild<QCheckBox*>(QStringLiteral("lineNumberEn"))->setChecked(false);
        f.editor->configPageClose(false);
        QCOMPARE(f.editor->tabIndent, 4);

        // The page is requested again after closing, and the earlier pointer is not used any
        // further.
        page = dynamic_cast<EditorConfigPage*>(f.editor->configPage(0));
        f.editor->configPageSetConfig(page);
        page->findChild<QSpinBox*>(QStringLiteral("tabIndent"))->setValue(7);
        page->findChild<QCheckBox*>(QStringLiteral("lineNumberEn"))->setChecked(false);
        f.editor->configPageClose(true);
        QCOMPARE(f.editor->tabIndent, 7);
        QVERIFY(!f.editor->lineNumberEn);
        // The new indent must also reach a page that was open before the settings changed.
        QCOMPARE(widget->tabIndentWidth(), 7);
    }
};

// The slots are picked up through the moc output included below, which needs the complete class
// above it.
QTEST_MAIN(TestEditorHighlight)
#include "tst_editorhighlight.moc"
