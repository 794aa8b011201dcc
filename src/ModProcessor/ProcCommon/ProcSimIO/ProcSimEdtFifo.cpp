#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifo.h"

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifoLeftMargin.h"
#include "ModProcessor/ProcCommon/ProcSimNumber.h"

#include <QMouseEvent>
#include <QPainter>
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
    m_leftMargin = new ProcSimEdtFifoLeftMargin(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &ProcSimEdtFifo::updateLeftMarginWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &ProcSimEdtFifo::updateLeftMargin);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &ProcSimEdtFifo::highlightCurrentLine);
    updateLeftMarginWidth(0);
    highlightCurrentLine();
}

QString ProcSimEdtFifo::formatted(int value) const
{
    return procSimFormatNumber(value, m_base, m_digits);
}

QStringList ProcSimEdtFifo::lines() const
{
    QStringList result;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        result << b.text();
    return result;
}

void ProcSimEdtFifo::appendLine(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(text);
}

void ProcSimEdtFifo::dropOldLines()
{
    if (document()->blockCount() <= maxLines)
        return;
    // Only values the pointer has passed go, so no read sees a difference.
    const int count = qMin(dropLines, m_ptr);
    if (count <= 0)
        return;
    // The pointer moves first: the margin's upkeep during the removal would
    // otherwise pull it onto the then last line.
    m_ptr -= count;
    m_dropped += count;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    cursor.setPosition(document()->findBlockByNumber(count).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    emit linesDropped(m_dropped);
}

void ProcSimEdtFifo::setBase(int base)
{
    const int digits = procSimByteDigits(base);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        int number = 0;
        if (b.text().isEmpty() || !procSimReadNumber(b.text(), m_base, &number))
            continue;
        cursor.setPosition(b.position());
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(procSimFormatNumber(number, base, digits));
    }
    cursor.endEditBlock();
    m_digits = digits;
    m_base = base;
}

void ProcSimEdtFifo::initValue(unsigned int* values, int count)
{
    QStringList text;
    for (int i = 0; values && i < count; ++i)
        text << formatted(int(values[i]));
    setPlainText(text.join(QLatin1Char('\n')));
    m_dropped = 0;
}

void ProcSimEdtFifo::setValue(int value)
{
    QTextBlock block = document()->findBlockByNumber(m_ptr);
    if (block.isValid()) {
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(formatted(value));
    } else {
        appendLine(formatted(value));
        block = document()->lastBlock();
    }
    ++m_ptr;
    if (block == document()->lastBlock()) {
        appendLine(QString());
        dropOldLines();
    }
    m_leftMargin->update();
}

bool ProcSimEdtFifo::value(int* value)
{
    const QTextBlock block = document()->findBlockByNumber(m_ptr);
    if (!block.isValid() || block.text().isEmpty())
        return false;
    int number = 0;
    if (!procSimReadNumber(block.text(), m_base, &number))
        return false;
    if (value)
        *value = number;
    ++m_ptr;
    if (block == document()->lastBlock())
        appendLine(QString());
    m_leftMargin->update();
    return true;
}

void ProcSimEdtFifo::rstRdWrPtr()
{
    m_ptr = 0;
    m_leftMargin->update();
}

void ProcSimEdtFifo::setRdWrPtr(int line)
{
    m_ptr = line;
    m_leftMargin->update();
}

int ProcSimEdtFifo::leftMarginWidth() const
{
    int digits = 1;
    for (int count = document()->blockCount() + m_dropped; count >= 10; count /= 10)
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
    if (m_ptr >= document()->blockCount())
        m_ptr = document()->blockCount() - 1;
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
                             QString::number(block.blockNumber() + m_dropped));
            if (block.blockNumber() == m_ptr)
                painter.drawPixmap(0, top, m_pointerImage);
        }
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
    }
}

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
    current.cursor.clearSelection();
    setExtraSelections({current});
}

} // namespace nsProc
