/*
 * Shows a list of values as editable text, while processor reads and writes work on the lines in
 * m_log. Data goes both ways: textChanged() notes a user's edit and takeEdits() later copies the
 * whole text into the log, while showLog() replaces just the part of the text that differs from
 * the log. m_showing keeps the second path from being taken for the first. The methods that read,
 * write, fill or rebase the log call takeEdits() first, so that pending edits are neither missed
 * nor applied too late.
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifo.h"

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifoLeftMargin.h"
#include "ModProcessor/ProcCommon/ProcSimNumber.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace nsProc
{

ProcSimEdtFifo::ProcSimEdtFifo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    const int h = fontMetrics().height();
    m_pointerImage = QPixmap(QStringLiteral(":/ProcSim/img/fifoPointer.png"))
                         .scaled(h, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Undo would take back the program's writes, and its history grows with every one.
    setUndoRedoEnabled(false);
    m_leftMargin = new ProcSimEdtFifoLeftMargin(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &ProcSimEdtFifo::updateLeftMarginWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &ProcSimEdtFifo::updateLeftMargin);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &ProcSimEdtFifo::highlightCurrentLine);
    connect(document(), &QTextDocument::contentsChange, this, &ProcSimEdtFifo::textChanged);
    updateLeftMarginWidth(0);
    highlightCurrentLine();
    m_log.setShown();
}

// Has at least one element: a QTextDocument holds one block even when empty, so empty text gives
// one empty string.
QStringList ProcSimEdtFifo::lines() const
{
    QStringList result;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        result << b.text();
    return result;
}

void ProcSimEdtFifo::textChanged(int position, int removed, int added)
{
    // Only the user's edits reach the log; the text follows the log otherwise.
    if (m_showing)
        return;
    m_edited = true;
    // An edit that took all of the text away (select all, delete or type
    // over it): the list starts again from line 0, with nothing dropped.
    const int before = document()->characterCount() - added + removed - 1;
    // Deleting two one-digit lines (3 characters with the break) leaves characterCount() at 1 for
    // the closing separator, with removed 3 and added 0: before = 1 - 0 + 3 - 1 = 3, so removed
    // covers all of it.
    if (position == 0 && before > 0 && removed >= before) {
        m_startOver = true;
        if (m_shownDropped > 0) {
            m_shownDropped = 0;
            updateLeftMarginWidth(0);
            emit droppedChanged(0);
        }
    }
    // The user shortened the text: the pointer stays on its last line.
    const int count = document()->blockCount();
    if (m_log.ptr() >= count) {
        m_log.setPtr(count - 1);
        m_leftMargin->update();
    }
}

// Copies the whole text, since textChanged() records only that something changed. Marking the log
// as shown spares the next showLog() from writing the user's own lines back.
void ProcSimEdtFifo::takeEdits()
{
    if (!m_edited)
        return;
    m_edited = false;
    m_log.setLines(lines());
    if (m_startOver) {
        m_startOver = false;
        m_log.startOver();
    }
    m_log.setShown();
}

ProcSimEdtFifo::sPlace_t ProcSimEdtFifo::placeOf(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    return {m_shownDropped + block.blockNumber(), position - block.position(),
            position >= document()->characterCount() - 1};
}

int ProcSimEdtFifo::positionOf(const sPlace_t& place) const
{
    const int end = document()->characterCount() - 1;
    const int line = place.line - m_shownDropped;
    if (place.atEnd || line >= document()->blockCount())
        return end;
    if (line < 0)
        return 0; // the line was dropped: the text's start
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.position() + qMin(place.column, block.length() - 1);
}

void ProcSimEdtFifo::showLog()
{
    takeEdits();
    const int viewFirst = m_shownDropped;
    const int viewCount = document()->blockCount();
    const int dataFirst = m_log.dropped();
    const int changed = m_log.firstChanged();
    // No text to rewrite, but the pointer may have moved, and the margin is what shows it.
    if (changed == ProcSimIOFifoLog::noChange && dataFirst == viewFirst) {
        m_leftMargin->update();
        return;
    }
    // What the user selected (or where the cursor stands) stays so across
    // the new text: by line, a line dropped meanwhile giving way to the
    // text's start; the end of the text, also of all of it, stays its end.
    const QTextCursor user = textCursor();
    const sPlace_t anchor = placeOf(user.anchor());
    const sPlace_t position = placeOf(user.position());
    // Lines dropped from the log go from the front; lines before the first
    // change stay; the rest of the text is replaced by the log's lines.
    const int dropFront = qBound(0, dataFirst - viewFirst, viewCount);
    const int keep = dataFirst < viewFirst
                         ? 0
                         : qBound(0, qMin(changed, viewFirst + viewCount) - dataFirst, viewCount - dropFront);
    // Stays set until after endEditBlock(): the document reports contentsChange when the edit
    // block closes, and textChanged() would otherwise take these lines for a user's edit.
    m_showing = true;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    if (keep == 0) {
        cursor.select(QTextCursor::Document);
        cursor.insertText(m_log.joined(0));
    } else {
        if (dropFront > 0) {
            // The cursor starts at position 0, so this selects the dropped lines with their
            // breaks; afterwards block keep - 1 is the last line to stay.
            cursor.setPosition(document()->findBlockByNumber(dropFront).position(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        const QTextBlock last = document()->findBlockByNumber(keep - 1);
        // Selects from the end of the last kept line, its break included, to the end of the text.
        // New lines therefore need a leading break, and with none to add the empty string just
        // deletes the rest.
        cursor.setPosition(last.position() + last.length() - 1);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.insertText(keep < m_log.count() ? QLatin1Char('\n') + m_log.joined(keep) : QString());
    }
    cursor.endEditBlock();
    m_showing = false;
    // Set before restoreCursor(), because positionOf() turns lines into blocks with the new
    // dropped count.
    m_shownDropped = dataFirst;
    m_log.setShown();
    restoreCursor(anchor, position);
    updateLeftMarginWidth(0);
    m_leftMargin->update();
    if (dataFirst != viewFirst)
        emit droppedChanged(dataFirst);
}

void ProcSimEdtFifo::restoreCursor(const sPlace_t& anchor, const sPlace_t& position)
{
    QTextCursor cursor = textCursor();
    const int anchorAt = positionOf(anchor);
    const int positionAt = positionOf(position);
    if (cursor.anchor() == anchorAt && cursor.position() == positionAt)
        return;
    cursor.setPosition(anchorAt);
    cursor.setPosition(positionAt, QTextCursor::KeepAnchor);
    // Where the user looks stays: setting the cursor would scroll to it.
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    setTextCursor(cursor);
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

// Edits go into the log first, while it still has the base they were typed in.
void ProcSimEdtFifo::setBase(int base)
{
    takeEdits();
    m_log.setBase(base);
    showLog();
}

// Edits left pending here would be copied in by showLog() and overwrite the values just filled.
void ProcSimEdtFifo::initValue(unsigned int* values, int count)
{
    takeEdits();
    m_log.fill(values, count);
    showLog();
}

void ProcSimEdtFifo::writeLog(int value)
{
    takeEdits();
    m_log.write(value);
}

bool ProcSimEdtFifo::readLog(int* value)
{
    takeEdits();
    return m_log.read(value);
}

void ProcSimEdtFifo::setValue(int value)
{
    writeLog(value);
    showLog();
}

bool ProcSimEdtFifo::value(int* value)
{
    if (!readLog(value))
        return false;
    showLog();
    return true;
}

void ProcSimEdtFifo::rstRdWrPtr()
{
    m_log.setPtr(0);
    m_leftMargin->update();
}

// Takes a block number, counted from the first line still in the text, and not the number the
// margin shows.
void ProcSimEdtFifo::setRdWrPtr(int line)
{
    m_log.setPtr(line);
    m_leftMargin->update();
}

// Counts the digits of the line total, dropped lines included: 1234 is divided down to 1 in three
// steps, which gives 4 digits.
int ProcSimEdtFifo::leftMarginWidth() const
{
    int digits = 1;
    for (int count = document()->blockCount() + m_shownDropped; count >= 10; count /= 10)
        ++digits;
    return digits * fontMetrics().horizontalAdvance(QLatin1Char('9')) + 16;
}

void ProcSimEdtFifo::updateLeftMarginWidth(int blockCount)
{
    Q_UNUSED(blockCount)
    setViewportMargins(leftMarginWidth(), 0, 0, 0);
}

void ProcSimEdtFifo::updateLeftMargin(QRect rect, int dy)
{
    // Only paints: the text may lag behind the log (a collapsed list during
    // a run), so nothing here may go by it into the log.
    if (dy)
        m_leftMargin->scroll(0, dy);
    else
        m_leftMargin->update(0, rect.y(), m_leftMargin->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateLeftMarginWidth(0);
}

void ProcSimEdtFifo::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    m_leftMargin->setGeometry(QRect(cr.left(), cr.top(), leftMarginWidth(), cr.height()));
}

void ProcSimEdtFifo::leftMarginPaintEvent(QPaintEvent* event)
{
    QPainter painter(m_leftMargin);
    painter.fillRect(event->rect(), QColor(0xEA, 0xE9, 0xE8));
    painter.setPen(Qt::black);
    const int lineHeight = fontMetrics().height();

    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top()) {
            painter.drawText(0, top, m_leftMargin->width() - 3, lineHeight, Qt::AlignRight,
                             QString::number(block.blockNumber() + m_shownDropped));
            // The pointer counts from the first line left, the printed number adds the dropped
            // ones: with 100 dropped and the pointer at 3, the image stands beside 103.
            if (block.blockNumber() == m_log.ptr())
                painter.drawPixmap(0, top, m_pointerImage);
        }
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
    }
}

// Walks the blocks by the same geometry as the painting. The lower edge is excluded, so a y on the
// border of two lines belongs to the lower one.
int ProcSimEdtFifo::leftMarginLineFromPos(int y)
{
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && y >= top && y < bottom)
            return block.blockNumber();
        block = block.next();
        top = bottom;
    }
    return -1;
}

void ProcSimEdtFifo::leftMarginDoubleClickEvent(QMouseEvent* event)
{
    const int line = leftMarginLineFromPos(event->pos().y());
    if (line >= 0)
        setRdWrPtr(line);
}

void ProcSimEdtFifo::highlightCurrentLine()
{
    QTextEdit::ExtraSelection current;
    QColor background(0xEE, 0xF6, 0xFF);
    background.setAlpha(127);
    current.format.setBackground(background);
    current.format.setProperty(QTextFormat::FullWidthSelection, true);
    current.cursor = textCursor();
    // Without a selection, the full-width property colours the whole line the cursor is on.
    current.cursor.clearSelection();
    setExtraSelections({current});
}

} // namespace nsProc
