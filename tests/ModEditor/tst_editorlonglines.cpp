// Editing and drawing a line of more characters than the highlighter matches exactly:
// a long line in one row is drawn only where it is in sight, and looks as drawn whole.

#include "TestSupport.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "ModEditor/EditorConfig.h"
#include "ModEditor/EditorRuleMatcher.h"
#include "ModEditor/EditorSyntaxHighlighterConfig.h"
#include "ModEditor/EditorWidget.h"

using nsModEditor::EditorRuleMatcher;
using nsModEditor::EditorSyntaxHighlighterConfig;
using nsModEditor::EditorWidget;

namespace
{
// The weight is set only when `bold` asks for it, so otherwise the format says nothing about
// weight. The italic property is written in both cases, also as false.
QTextCharFormat format(const QColor& color, bool bold = false, bool italic = false)
{
    QTextCharFormat f;
    f.setForeground(QBrush(color));
    if (bold)
        f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}

void addRules(EditorSyntaxHighlighterConfig& rules)
{
    QTextCharFormat load = format(Qt::blue, true);
    QTextCharFormat number = format(Qt::red);
    QTextCharFormat comment = format(Qt::darkGreen, false, true);
    rules.addRule(QRegExp(QStringLiteral("\\bLOAD\\b")), load);
    rules.addRule(QRegExp(QStringLiteral("\\b0x[0-9A-F]+\\b")), number);
    // The match runs from one semicolon up to the next, or to the end of the line. In the text of
    // `longLine` it therefore covers the LOAD and the number of the following piece too, so the
    // matches of the three rules overlap.
    rules.addRule(QRegExp(QStringLiteral(";[^;]*")), comment);
}

/// A line of `pieces` pieces of assembler text, each ending in `tail`.
QString longLine(int pieces, const QString& tail)
{
    QString line;
    // Both conditions have to be met before the loop ends, so the line comes out longer than
    // `exactLineBound` even for 0 pieces. Piece 17, for example, reads "LOAD s1, 0x11 ; é17" plus
    // the tail.
    for (int i = 0; line.size() <= EditorRuleMatcher::exactLineBound || i < pieces; ++i)
        line += QStringLiteral("LOAD s%1, 0x%2 ; é%3").arg(i % 16, 0, 16).arg(i % 4096, 0, 16).arg(i) + tail;
    return line;
}

// Grabbing renders the viewport anew, so each call runs a paint in the chosen mode and can move
// the `linePartsDrawn` counter. The mode stays set on the page afterwards.
QImage drawn(EditorWidget& page, bool inPart)
{
    page.setLinePartDrawing(inPart);
    return page.viewport()->grab().toImage();
}
} // namespace

// Both tests are data-driven and build a new page for each row. The first paints the same view in
// both modes and compares the images; the second reads the pixels the window already shows,
// without asking for a new paint.
class TestEditorLongLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void lineDrawnInPartLooksAsDrawnWhole_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<double>("at"); // where the cursor is in the line, as a share of it
        QTest::addColumn<int>("selected"); // characters selected before the cursor
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<bool>("elsewhere"); // the cursor on the next line, the view kept
        QTest::addColumn<QString>("marked"); // the selected word marked throughout
        QTest::addColumn<bool>("inPart"); // drawn in part (not with tabs in sight)
        // The only row with a share below 0.02, and so the only one allowed to stand unscrolled at
        // the left edge.
        QTest::newRow("coloured start") << QStringLiteral(" ") << 0.01 << 0 << false << false << QString() << true;
        QTest::newRow("middle, no colours") << QStringLiteral(" ") << 0.5 << 0 << false << false << QString() << true;
        QTest::newRow("end") << QStringLiteral(" ") << 1.0 << 0 << false << false << QString() << true;
        // With tabs the page has to draw the line whole even when part drawing is on, so the
        // counter must not move.
        QTest::newRow("tabs") << QStringLiteral("\t") << 0.02 << 0 << false << false << QString() << false;
        QTest::newRow("tabs, middle") << QStringLiteral("\t ") << 0.6 << 0 << false << false << QString() << false;
        // The selection starts 300 characters before the cursor. It stays inside the long line
        // only if 3 % of that line is at least 300 characters, that is from 10000 characters on.
        QTest::newRow("selection") << QStringLiteral(" ") << 0.03 << 300 << false << false << QString() << true;
        QTest::newRow("selection to the end") << QStringLiteral(" ") << 1.0 << 500 << false << false << QString() << true;
        QTest::newRow("overwrite") << QStringLiteral(" ") << 0.04 << 0 << true << false << QString() << true;
        QTest::newRow("cursor elsewhere") << QStringLiteral(" ") << 0.04 << 0 << false << true << QString() << true;
        QTest::newRow("marked word") << QStringLiteral(" ") << 0.05 << 0 << false << false << QStringLiteral("s3") << true;
    }

    void lineDrawnInPartLooksAsDrawnWhole()
    {
        QFETCH(QString, tail);
        QFETCH(double, at);
        QFETCH(int, selected);
        QFETCH(bool, overwrite);
        QFETCH(bool, elsewhere);
        QFETCH(QString, marked);
        QFETCH(bool, inPart);
        // Declared before the page, which gets a pointer to it: locals are destroyed in reverse
        // order, so the rules outlive the page.
        EditorSyntaxHighlighterConfig rules;
        addRules(rules);
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&rules);
        page.setSelectionHighlightEn(true);
        // Without wrapping the long line stays in one row and the page scrolls sideways.
        page.setDynamicLineWrapEn(false);
        page.setTabIndent(4);
        page.resize(700, 300);
        page.show();
        QApplication::setActiveWindow(&page);
        page.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        const QString line = longLine(0, tail);
        // The long line is block 1. The line after it gives the "cursor elsewhere" row a place to
        // move to.
        page.setText(QStringLiteral("short\n") + line + QStringLiteral("\nLOAD s0, 0x12 ; last\n"));
        page.rehighlight();
        // Position 6: five characters of "short" and the block separator.
        const int start = page.document()->findBlockByNumber(1).position();
        QTextCursor c = page.textCursor();
        if (!marked.isEmpty()) {
            // The blank and the comma around the word keep the search on a whole operand, and the
            // 1 skips the blank. For "s3" and a tail of one blank, three pieces of 18 characters
            // come first, so the word starts at 54 + 5 = 59 in the line.
            const int word = start + line.indexOf(QStringLiteral(" ") + marked + QStringLiteral(",")) + 1;
            c.setPosition(word);
            c.setPosition(word + marked.size(), QTextCursor::KeepAnchor);
            page.setTextCursor(c);
            // Lets work queued by the selection run before the cursor moves on; the word is no
            // longer selected when the images are taken.
            QApplication::processEvents();
        }
        const int pos = start + int(line.size() * at);
        // Sets the anchor first, then moves the cursor to the right end of the selection. With
        // `selected` 0 both calls go to the same place and nothing is selected.
        c.setPosition(pos - selected);
        c.setPosition(pos, selected ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        page.setTextCursor(c);
        page.setOverwriteMode(overwrite);
        if (elsewhere) {
            // Setting a cursor scrolls it into sight, and the next line is far shorter. The old
            // scroll value is put back so that the long line is still seen at the same place.
            const int scrolled = page.horizontalScrollBar()->value();
            c.movePosition(QTextCursor::Down);
            page.setTextCursor(c);
            page.horizontalScrollBar()->setValue(scrolled);
        }
        QApplication::processEvents();
        QVERIFY(page.horizontalScrollBar()->value() > 0 || at < 0.02);

        // Equal images alone would prove nothing if both modes took the same path. The counter
        // shows that part drawing was used exactly where the row expects it, and not at all in the
        // second image.
        const int before = page.linePartsDrawn();
        const QImage part = drawn(page, true);
        QCOMPARE(page.linePartsDrawn() > before, inPart);
        const int after = page.linePartsDrawn();
        const QImage whole = drawn(page, false);
        QCOMPARE(page.linePartsDrawn(), after);
        QVERIFY(part == whole);
    }

    // End on a long `#EQU` line of tokens: the end of its text is drawn, on the screen as
    // it was painted, also where it stands more than 2^23 pixels into the line.
    void lineEndDrawnAfterEnd_data()
    {
        QTest::addColumn<int>("tokens");
        QTest::addColumn<bool>("past2pow23"); // the line's end lies 2^23 pixels or more into it
        // The text has 10 + 14000 * 7 - 1 = 98009 characters, so it stays below 2^23 pixels as
        // long as a character is narrower than about 85 pixels.
        QTest::newRow("98 k characters") << 14000 << false;
        // Tokens from 100000 on have six digits, which gives 10 + 99999 * 7 + 60001 * 8 - 1 =
        // 1180010 characters. The line passes 2^23 pixels if a character is on average at least
        // about 7.11 pixels wide, so this row depends on the font.
        QTest::newRow("1.1 MB") << 160000 << true;
    }

    void lineEndDrawnAfterEnd()
    {
        QFETCH(int, tokens);
        QFETCH(bool, past2pow23);
        QString line = QStringLiteral("#EQU sum, ");
        line.reserve(line.size() + tokens * 7);
        // The letter runs through A to Z and starts again, the number is padded to five digits:
        // "A00001+", "B00002+", and "A00027+" for token 27. The last plus sign is cut off below.
        for (int i = 1; i <= tokens; ++i)
            line += QLatin1Char(char('A' + (i - 1) % 26)) + QStringLiteral("%1+").arg(i, 5, 10, QLatin1Char('0'));
        line.chop(1);
        EditorWidget page;
        QFont font = nsModEditor::EditorConfig::getNominalFont();
        page.setFont(font);
        page.setDynamicLineWrapEn(false);
        page.resize(700, 300);
        page.show();
        QApplication::setActiveWindow(&page);
        page.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        page.setText(line + QStringLiteral("\n"));
        QApplication::processEvents();
        QTest::keyClick(&page, Qt::Key_End);
        QApplication::processEvents();
        // The first block starts at position 0, so the position equals the number of characters
        // before the cursor.
        QCOMPARE(page.textCursor().position(), line.size());
        const qreal width = page.document()->firstBlock().layout()->lineAt(0).naturalTextWidth();
        QCOMPARE(width >= (1 << 23), past2pow23);

        // What the screen shows: the window's backing store.
        const QPoint at = page.viewport()->mapTo(&page, QPoint(0, 0));
        // Unlike `drawn`, this triggers no paint of its own and so shows what the End key left on
        // the screen. The offset `at` cuts out the viewport, so that the image has the same
        // coordinates as `cursorRect`.
        const QImage shown = page.windowHandle()->screen()->grabWindow(page.winId(), at.x(), at.y(),
                                                                      page.viewport()->width(),
                                                                      page.viewport()->height()).toImage();
        // Dark pixels on the cursor's row, left of the cursor: the text.
        const QRect row = page.cursorRect();
        QVERIFY(row.left() > 100);
        int inked = 0;
        // The rows are clipped to the image, and the columns stop two pixels short of the cursor
        // so that the cursor itself is not counted as text.
        for (int y = qMax(0, row.top()); y <= qMin(shown.height() - 1, row.bottom()); ++y)
            for (int x = 0; x < row.left() - 2; ++x)
                inked += qGray(shown.pixel(x, y)) < 128;
        QVERIFY2(inked > 200, qPrintable(QStringLiteral("%1 pixels of text").arg(inked)));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below
// it.
QTEST_MAIN(TestEditorLongLines)
#include "tst_editorlonglines.moc"
