/*
 * Exercises a line-based text editor widget through its public calls: margin width, line reads,
 * highlighting, appending, tab stops, zoom and painting. The slots build their own editors, so no
 * state passes between tests and their order does not matter. Line colours are read from the extra
 * selections the widget publishes, while the margin colour is checked in a rendered image. The
 * static helpers are private but not slots, so QtTest does not run them as tests.
 */
#include "ModImport/ImportEditorWidget.h"

#include <QApplication>
#include <QTextBlock>
#include <QWheelEvent>
#include <QtTest>

using nsModImport::ImportEditorWidget;

class TstImportEditorWidget : public QObject
{
    Q_OBJECT

private:
    static QString lines(int count)
    {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << QStringLiteral("line %1").arg(i);
        return out.join(QLatin1Char('\n'));
    }

    /// Background of the last extra selection on line n, or an invalid colour.
    static QColor background(ImportEditorWidget& editor, int n)
    {
        // Stays invalid when no selection lies on the line, so it cannot equal an expected colour.
        // The loop runs on after a match so that the last entry wins.
        QColor color;
        for (const QTextEdit::ExtraSelection& sel : editor.extraSelections())
            if (sel.cursor.blockNumber() == n)
                color = sel.format.background().color();
        return color;
    }

    // Searches the whole document, so a test can show that a colour is absent everywhere and not
    // just on one line.
    static bool hasBackground(ImportEditorWidget& editor, const QColor& color)
    {
        for (const QTextEdit::ExtraSelection& sel : editor.extraSelections())
            if (sel.format.background().color() == color)
                return true;
        return false;
    }

    static void wheel(ImportEditorWidget& editor, int delta, Qt::KeyboardModifiers modifiers)
    {
        // The turn goes into the angle delta and the pixel delta stays null; 120 is one notch of a
        // common wheel. sendEvent delivers at once, so the event may live on the stack and callers
        // can check the effect directly.
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.viewport(), &event);
    }

private slots:
    void marginWidthFollowsDigits()
    {
        ImportEditorWidget editor;
        const int digit = editor.fontMetrics().horizontalAdvance(QLatin1Char('9'));
        // A document without text still has one block, hence one digit plus 6 pixels.
        QCOMPARE(editor.leftMarginWidth(), digit + 6);
        editor.setPlainText(lines(9));
        QCOMPARE(editor.leftMarginWidth(), digit + 6);
        // The tenth line brings the second digit: 2 * digit + 6.
        editor.appendLine(QStringLiteral("ten"));
        QCOMPARE(editor.leftMarginWidth(), 2 * digit + 6);
        // The viewport must really start that far to the right, not merely report the width.
        QCOMPARE((editor.viewport()->geometry().left() - editor.contentsRect().left()), 2 * digit + 6);
    }

    void marginMinimumWidth()
    {
        ImportEditorWidget editor;
        editor.setLeftMarginMinimumWidth(80);
        QCOMPARE(editor.leftMarginWidth(), 80);
        editor.setPlainText(lines(3));
        QCOMPARE((editor.viewport()->geometry().left() - editor.contentsRect().left()), 80);
    }

    void readLines()
    {
        ImportEditorWidget editor;
        editor.setPlainText(lines(5));
        QString text;
        QVERIFY(editor.line(2, &text));
        QCOMPARE(text, QStringLiteral("line 2"));
        // Reading a line also moves the text cursor to it and records it in readLines().
        QCOMPARE(editor.textCursor().blockNumber(), 2);
        QCOMPARE(editor.readLines().size(), 1);

        QVERIFY(editor.line(0, &text));
        QCOMPARE(text, QStringLiteral("line 0"));
        QCOMPARE(editor.textCursor().blockNumber(), 0);

        QVERIFY(editor.line(4, &text));
        // A marker value shows whether a failed read writes to the output.
        text = QStringLiteral("unchanged");
        QVERIFY(!editor.line(5, &text));
        QVERIFY(!editor.line(-1, &text));
        QCOMPARE(text, QStringLiteral("unchanged"));
        QCOMPARE(editor.textCursor().blockNumber(), 4);
        QCOMPARE(editor.readLines().size(), 3);

        editor.clearLineHighlighting();
        QVERIFY(editor.readLines().isEmpty());
    }

    void highlightedLine()
    {
        ImportEditorWidget editor;
        // Switched off so that the colour of the cursor line cannot be the last selection on the
        // lines under test.
        editor.setCursorHighlightingEn(false);
        editor.setPlainText(lines(4));
        QString text;
        QVERIFY(editor.line(1, &text));
        editor.setLineHighlighted(1);
        QCOMPARE(editor.highlightedLine(), 1);
        QCOMPARE(background(editor, 1), QColor(QStringLiteral("#F5CACA")));
        QCOMPARE(editor.textCursor().blockNumber(), 1);

        editor.setLineHighlighted(2);
        QCOMPARE(background(editor, 1), QColor(QStringLiteral("#D7D7D7")));
        QCOMPARE(background(editor, 2), QColor(QStringLiteral("#F5CACA")));
        QCOMPARE(editor.textCursor().blockNumber(), 1);

        editor.setLineHighlighted(4);
        QCOMPARE(editor.highlightedLine(), 2);
    }

    void emptyDocumentHasLineZero()
    {
        ImportEditorWidget editor;
        editor.setLineHighlighted(0);
        QCOMPARE(editor.highlightedLine(), 0);
        QString text = QStringLiteral("x");
        QVERIFY(editor.line(0, &text));
        QVERIFY(text.isEmpty());
        QVERIFY(!editor.line(1, &text));
    }

    void currentLineSwitch()
    {
        const QColor current(QStringLiteral("#EEF6FF"));
        ImportEditorWidget editor;
        editor.setPlainText(lines(3));
        // textCursor() returns a copy, so moving it has no effect on the editor until
        // setTextCursor() is called.
        QTextCursor cursor = editor.textCursor();
        cursor.movePosition(QTextCursor::End);
        editor.setTextCursor(cursor);
        QCOMPARE(background(editor, 2), current);

        editor.setCursorHighlightingEn(false);
        cursor.movePosition(QTextCursor::Start);
        editor.setTextCursor(cursor);
        QVERIFY(!hasBackground(editor, current));
        QCOMPARE(editor.textCursor().blockNumber(), 0);
    }

    void appendLine()
    {
        ImportEditorWidget editor;
        editor.appendLine(QStringLiteral("first"));
        editor.appendLine(QString());
        editor.appendLine(QStringLiteral("third"));
        QCOMPARE(editor.toPlainText(), QStringLiteral("first\n\nthird"));

        // An empty first line leaves the document looking just as it did before, yet it must
        // count: the next line goes below it and gives "\nsecond".
        ImportEditorWidget startsEmpty;
        startsEmpty.appendLine(QString());
        startsEmpty.appendLine(QStringLiteral("second"));
        QCOMPARE(startsEmpty.toPlainText(), QStringLiteral("\nsecond"));
        startsEmpty.clear();
        startsEmpty.appendLine(QString());
        // Clearing must also forget an appended empty line, otherwise "again" would start with a
        // break.
        startsEmpty.clear();
        startsEmpty.appendLine(QStringLiteral("again"));
        QCOMPARE(startsEmpty.toPlainText(), QStringLiteral("again"));
        startsEmpty.appendLine(QString());
        startsEmpty.appendLine(QString());
        QCOMPARE(startsEmpty.toPlainText(), QStringLiteral("again\n\n"));
        QCOMPARE(startsEmpty.blockCount(), 3);
    }

    void tabIndent()
    {
        ImportEditorWidget editor;
        editor.setTabIndent(4);
        // The tab stop is the indent times the width of a blank in the editor's font.
        QCOMPARE(editor.tabStopDistance(), 4.0 * editor.fontMetrics().horizontalAdvance(QLatin1Char(' ')));
        editor.setTabIndent(8);
        QCOMPARE(editor.tabStopDistance(), 8.0 * editor.fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    }

    void zoom()
    {
        ImportEditorWidget editor;
        editor.setTabIndent(4);
        const qreal tabStop = editor.tabStopDistance();
        for (int i = 0; i < 3; ++i)
            wheel(editor, 120, Qt::ControlModifier);
        // Three notches up give 13 and, further down, three notches down give 7, so zooming starts
        // at 10 and moves one point per notch.
        QCOMPARE(editor.zoomSize(), 13);
        QCOMPARE(editor.font().pointSize(), 13);
        // The tab stop keeps its pixel distance although the font has grown.
        QCOMPARE(editor.tabStopDistance(), tabStop);

        // Without Ctrl the wheel leaves the zoom alone.
        wheel(editor, 120, Qt::NoModifier);
        QCOMPARE(editor.zoomSize(), 13);

        ImportEditorWidget down;
        for (int i = 0; i < 3; ++i)
            wheel(down, -120, Qt::ControlModifier);
        QCOMPARE(down.font().pointSize(), 7);
        // Ten more notches from 7 would reach -3, but the size stops at 1.
        for (int i = 0; i < 10; ++i)
            wheel(down, -120, Qt::ControlModifier);
        QCOMPARE(down.zoomSize(), 1);
        QCOMPARE(down.font().pointSize(), 1);
    }

    void paintsMargin()
    {
        ImportEditorWidget editor;
        editor.setPlainText(lines(20));
        editor.resize(300, 200);
        editor.show();
        // Rendering waits for the window to be exposed, so the size and layout are in effect.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QImage image(editor.size(), QImage::Format_ARGB32);
        editor.render(&image);
        // Samples one pixel inside the bottom left corner of the contents, which lies in the
        // margin.
        QCOMPARE(QColor(image.pixel(editor.contentsRect().left() + 1, editor.contentsRect().bottom() - 1)),
                 QColor(QStringLiteral("#EAE9E8")));
    }
};

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstImportEditorWidget)
#include "tst_importeditorwidget.moc"
