/*
 * Shows plain text with a line-number strip and coloured backgrounds for lines that were read,
 * highlighted or hold the cursor. Cursor moves and new highlights go through refreshBackgrounds,
 * which notes what is to be seen, and showBackgrounds, which hands it to QPlainTextEdit. During a
 * batch only the noting happens; endBatch then moves the cursor and draws once. The block count
 * and update signals keep the strip's width and scroll position in step with the text.
 */
#include "ModImport/ImportEditorWidget.h"

#include "ModImport/ImportEditorWidgetLeftMargin.h"

#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>

namespace nsModImport
{

namespace
{
// The marker has no place until a cursor is put in. FullWidthSelection colours the whole line
// although that cursor selects no text.
QTextEdit::ExtraSelection lineMarker(const QColor& color)
{
    QTextEdit::ExtraSelection marker;
    marker.format.setBackground(QBrush(color, Qt::SolidPattern));
    marker.format.setProperty(QTextFormat::FullWidthSelection, true);
    return marker;
}
} // namespace

ImportEditorWidget::ImportEditorWidget(QWidget* parent)
    : QPlainTextEdit(parent)
{
    m_document = new QTextDocument(this);
    // QPlainTextEdit needs a document with a QPlainTextDocumentLayout, so the layout is set before
    // the document is handed over.
    m_document->setDocumentLayout(new QPlainTextDocumentLayout(m_document));
    setDocument(m_document);

    QTextOption option = m_document->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    m_document->setDefaultTextOption(option);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setCenterOnScroll(true);

    m_zoomSize = 10;

    // Created ahead of the connections because updateLeftMargin and resizeEvent use the strip
    // without a null check.
    m_leftMargin = new ImportEditorWidgetLeftMargin(this);
    m_leftMarginMinWidth = 0;
    m_leftMarginFgColor = QColor(Qt::black);
    m_leftMarginBgColor = QColor(QStringLiteral("#EAE9E8"));
    connect(this, &QPlainTextEdit::blockCountChanged, this, &ImportEditorWidget::updateLeftMarginWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &ImportEditorWidget::updateLeftMargin);
    updateLeftMarginWidth(0);

    m_currentLineEn = true;
    m_readLineMarker = lineMarker(QColor(QStringLiteral("#D7D7D7")));
    m_highlightLineMarker = lineMarker(QColor(QStringLiteral("#F5CACA")));
    m_currentLineMarker = lineMarker(QColor(QStringLiteral("#EEF6FF")));
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &ImportEditorWidget::highlightCurrentLine);
    connect(this, &QPlainTextEdit::textChanged, this, [this]() { m_onlyEmptyLineAppended = false; });
    m_currentLineMarker.cursor = textCursor();
    refreshBackgrounds();
}

bool ImportEditorWidget::cursorAtLine(int n, QTextCursor* cursor) const
{
    if (n < 0 || n >= m_document->blockCount())
        return false;
    if (m_batch) {
        // The same place as moving there, without laying out every line passed.
        *cursor = QTextCursor(m_document->findBlockByNumber(n));
        return true;
    }
    QTextCursor moved = textCursor();
    const int diff = n - moved.blockNumber();
    if (diff > 0)
        moved.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, diff);
    else if (diff < 0)
        moved.movePosition(QTextCursor::PreviousBlock, QTextCursor::MoveAnchor, -diff);
    // A move can stop early, so the line reached is compared with the one asked for.
    if (moved.blockNumber() != n)
        return false;
    *cursor = moved;
    return true;
}

bool ImportEditorWidget::line(int n, QString* text)
{
    QTextCursor cursor;
    if (!cursorAtLine(n, &cursor))
        return false;
    if (m_batch) {
        // Both branches move before the line joins m_readLines. The refresh caused by the move
        // therefore counts only the lines read earlier, and the batch has to keep this order to
        // end with the same picture.
        moveBatchCursor(cursor);
    } else {
        setTextCursor(cursor);
        centerCursor();
    }
    QTextEdit::ExtraSelection read = m_readLineMarker;
    read.cursor = cursor;
    // Reading a line again adds another entry; duplicates are not filtered.
    m_readLines.append(read);
    if (text)
        *text = cursor.block().text();
    return true;
}

void ImportEditorWidget::appendLine(QString text)
{
    // An empty document cannot tell "no line" from "one empty line", and the
    // plain append would swallow a leading empty line; so remember it.
    if (m_onlyEmptyLineAppended && m_document->isEmpty()) {
        QTextCursor cursor(m_document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(text);
    } else {
        appendPlainText(text);
    }
    // The textChanged handler clears the flag while the text goes in, so the new value is stored
    // only after the insertion.
    const bool onlyEmptyLine = m_document->isEmpty();
    centerCursor();
    m_onlyEmptyLineAppended = onlyEmptyLine;
}

// There is one highlighted line at a time, and a line number out of range keeps the earlier one.
void ImportEditorWidget::setLineHighlighted(int n)
{
    QTextCursor cursor;
    if (!cursorAtLine(n, &cursor))
        return;
    m_highlightLineMarker.cursor = cursor;
    m_highlightSet = true;
    refreshBackgrounds();
}

void ImportEditorWidget::clearLineHighlighting()
{
    m_readLines.clear();
    m_highlightLineMarker.cursor.clearSelection();
}

// The marker's cursor moves with the text, so inserting lines above it raises the number returned
// here.
int ImportEditorWidget::highlightedLine() const
{
    if (!m_highlightSet || m_highlightLineMarker.cursor.isNull())
        return -1;
    return m_highlightLineMarker.cursor.blockNumber();
}

// Only stores the switch; the next refreshBackgrounds takes it into account.
void ImportEditorWidget::setCursorHighlightingEn(bool enabled)
{
    m_currentLineEn = enabled;
}

void ImportEditorWidget::beginBatch()
{
    m_batch = true;
    m_backgroundsStale = false;
    // A null cursor tells moveBatchCursor to compare with the real text cursor, and endBatch that
    // there is nothing to move.
    m_batchCursor = QTextCursor();
}

void ImportEditorWidget::moveBatchCursor(const QTextCursor& cursor)
{
    const int from = m_batchCursor.isNull() ? textCursor().position() : m_batchCursor.position();
    m_batchCursor = cursor;
    // What setting the text cursor refreshes, noted at the moment it would have happened.
    if (cursor.position() != from) {
        m_currentLineMarker.cursor = cursor;
        refreshBackgrounds();
    }
}

void ImportEditorWidget::endBatch()
{
    if (!m_batchCursor.isNull()) {
        // The refresh this move causes was noted when the batch moved there.
        const int readLines = m_shownReadLines;
        const QTextCursor highlight = m_shownHighlight;
        const QTextCursor current = m_shownCurrent;
        setTextCursor(m_batchCursor);
        centerCursor();
        m_shownReadLines = readLines;
        m_shownHighlight = highlight;
        m_shownCurrent = current;
        m_batchCursor = QTextCursor();
    }
    // Cleared after the cursor move, because until then refreshBackgrounds only notes and does not
    // draw.
    m_batch = false;
    if (m_backgroundsStale)
        showBackgrounds();
}

void ImportEditorWidget::setTabIndent(int i_tabIndent)
{
    m_tabIndent = i_tabIndent;
    // The tab stop is set in pixels: an indent of 4 with a space 8 pixels wide gives 32.
    setTabStopDistance(i_tabIndent * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
}

// Makes room for the digits of the last line number plus 6 pixels. With 120 lines the loop counts
// 3 digits, so at 8 pixels a digit the width is 30, unless the minimum is larger.
int ImportEditorWidget::leftMarginWidth() const
{
    int digits = 1;
    for (int count = m_document->blockCount(); count >= 10; count /= 10)
        ++digits;
    const int width = digits * fontMetrics().horizontalAdvance(QLatin1Char('9')) + 6;
    return qMax(width, m_leftMarginMinWidth);
}

void ImportEditorWidget::setLeftMarginMinimumWidth(int width)
{
    // Used from the next width update on; the margin is not laid out here.
    m_leftMarginMinWidth = width;
}

void ImportEditorWidget::updateLeftMarginWidth(int i_newBlockCount)
{
    // The count is read from the document by leftMarginWidth, which is why callers may pass 0.
    Q_UNUSED(i_newBlockCount)
    // Every appended line asks for this twice; laying out the scroll area
    // again for an unchanged margin is what would cost the time.
    const QMargins margins(leftMarginWidth(), 0, 0, 0);
    if (margins != viewportMargins())
        setViewportMargins(margins);
}

void ImportEditorWidget::updateLeftMargin(QRect rect, int dy)
{
    // A scroll shifts the strip by the same distance as the text; otherwise just the band beside
    // the changed text is repainted.
    if (dy)
        m_leftMargin->scroll(0, dy);
    else
        m_leftMargin->update(0, rect.y(), m_leftMargin->width(), rect.height());
    // An update of the whole viewport can follow a font change, which alters the digit width
    // without changing the block count.
    if (rect.contains(viewport()->rect()))
        updateLeftMarginWidth(0);
}

void ImportEditorWidget::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    // The strip lies in the space that the viewport margin leaves free, and no layout manages it,
    // so it is placed by hand.
    m_leftMargin->setGeometry(QRect(cr.left(), cr.top(), leftMarginWidth(), cr.height()));
}

// Called from the strip's own paint event, since a QPainter may open a widget only while that
// widget is being painted.
void ImportEditorWidget::leftMarginPaintEvent(QPaintEvent* event)
{
    QPainter painter(m_leftMargin);
    QFont marginFont = m_leftMargin->font();
    marginFont.setPointSize(m_zoomSize);
    painter.setFont(marginFont);
    painter.fillRect(event->rect(), m_leftMarginBgColor);
    painter.setPen(m_leftMarginFgColor);

    QTextBlock block = firstVisibleBlock();
    // Block geometry is in document coordinates; contentOffset turns it into viewport coordinates,
    // which share their top with the strip. Later tops follow by adding up block heights.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(-3, top, m_leftMargin->width(), fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
    }
}

void ImportEditorWidget::highlightCurrentLine()
{
    m_currentLineMarker.cursor = textCursor();
    refreshBackgrounds();
}

// Takes a snapshot instead of reading the markers when drawing, so that changes made after the
// last refresh of a batch stay out of the picture.
void ImportEditorWidget::refreshBackgrounds()
{
    m_shownReadLines = m_readLines.size();
    m_shownHighlight = m_highlightSet ? m_highlightLineMarker.cursor : QTextCursor();
    m_shownCurrent = m_currentLineEn ? m_currentLineMarker.cursor : QTextCursor();
    m_backgroundsStale = m_batch;
    if (!m_batch)
        showBackgrounds();
}

void ImportEditorWidget::showBackgrounds()
{
    m_backgroundsStale = false;
    // The count may exceed the list if it was cleared since the last refresh; mid then returns
    // what is there.
    QList<QTextEdit::ExtraSelection> selections = m_readLines.mid(0, m_shownReadLines);
    if (!m_shownHighlight.isNull()) {
        selections.append(m_highlightLineMarker);
        selections.last().cursor = m_shownHighlight;
    }
    if (!m_shownCurrent.isNull()) {
        selections.append(m_currentLineMarker);
        selections.last().cursor = m_shownCurrent;
    }
    setExtraSelections(selections);
}

void ImportEditorWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // Zooms only when the vertical part is at least as large as the horizontal one: (30, 120)
    // zooms, (120, 30) goes to the base class. Each event changes the size by one point, however
    // large its delta.
    if ((event->modifiers() & Qt::ControlModifier) && delta.y() != 0 && qAbs(delta.y()) >= qAbs(delta.x())) {
        // Below one point nothing could be shown, so the zoom stops there.
        m_zoomSize = qMax(1, m_zoomSize + (delta.y() > 0 ? 1 : -1));
        QFont zoomed = font();
        zoomed.setPointSize(m_zoomSize);
        setFont(zoomed);
        event->accept();
        return;
    }
    QPlainTextEdit::wheelEvent(event);
}

} // namespace nsModImport
