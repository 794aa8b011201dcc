// Drawing the page's text: as Qt's plain-text editor draws it, but a long line
// laid out in one row is drawn only where it is in sight.

#include "ModEditor/EditorWidget.h"

#include "ModEditor/EditorRuleMatcher.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace nsModEditor
{

namespace
{
/// Characters drawn on either side of those in sight (a glyph may reach a little past its place).
const int partMargin = 64;
/// How far a cut of the line looks for two neighbouring ASCII characters to fall between.
const int cutSearch = 256;

bool isAscii(QChar c)
{
    return c.unicode() < 0x80;
}

/// Whether the text is drawn left to right throughout: no character of a right-to-left
/// script nor of the explicit direction controls (each character then stands where its
/// line's layout puts it, whatever the characters around it).
bool leftToRightOnly(const QString& text)
{
    const QChar* c = text.constData();
    const QChar* end = c + text.size();
    for (; c != end; ++c) {
        if (c->unicode() < 0x590)
            continue;
        uint code = c->unicode();
        if (c->isHighSurrogate() && c + 1 != end && (c + 1)->isLowSurrogate()) {
            code = QChar::surrogateToUcs4(*c, *(c + 1));
            ++c;
        }
        switch (QChar::direction(code)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return false;
        default:
            break;
        }
    }
    return true;
}

/// A place to cut the text near pos, between two ASCII characters (no character cluster,
/// ligature of scripts or surrogate pair spans it); towards the start for `back`.
int cutNear(const QString& text, int pos, bool back)
{
    const int size = text.size();
    for (int i = 0; i < cutSearch; ++i) {
        const int at = back ? pos - i : pos + i;
        if (at <= 0 || at >= size)
            return qBound(0, at, size);
        if (isAscii(text.at(at - 1)) && isAscii(text.at(at)))
            return at;
    }
    return pos;
}

/// Formats and selections of a whole line as those of its characters [from, to): moved to
/// start at the cut, cut where they reach past it (not at the line's own start and end,
/// where selections reach outside the line).
QVector<QTextLayout::FormatRange> partOf(const QVector<QTextLayout::FormatRange>& ranges, int from, int to,
                                         int size)
{
    QVector<QTextLayout::FormatRange> part;
    for (QTextLayout::FormatRange r : ranges) {
        const int start = from == 0 ? r.start : qMax(r.start, from);
        const int end = to == size ? r.start + r.length : qMin(r.start + r.length, to);
        if (end <= start || end <= from || start >= to + (to == size ? 1 : 0))
            continue;
        r.start = start - from;
        r.length = end - start;
        part.append(r);
    }
    return part;
}

/// A line's background from its block format (as Qt's plain-text editor fills it).
void fillBackground(QPainter* p, const QRectF& rect, const QBrush& brush)
{
    p->save();
    if (brush.style() < Qt::LinearGradientPattern || brush.style() > Qt::ConicalGradientPattern)
        p->setBrushOrigin(rect.topLeft());
    p->fillRect(rect, brush);
    p->restore();
}

/// Lets go of the data a layout keeps from laying out and drawing (as Qt's own drawing
/// does when the layout keeps none): it draws nothing, being asked for no row of it.
void releaseLayoutData(QPainter* painter, const QTextLayout* layout)
{
    if (layout->cacheEnabled() || layout->lineCount() == 0)
        return;
    const QRectF row = layout->lineAt(0).rect().translated(layout->position());
    layout->draw(painter, QPointF(), {}, QRectF(row.left(), row.top() - 2, 1, 1));
}
} // namespace

bool EditorWidget::drawLinePart(QPainter* painter, const QTextBlock& block, const QPointF& offset,
                                const QVector<QTextLayout::FormatRange>& selections, const QRectF& clip)
{
    const QTextLayout* layout = block.layout();
    if (!linePartDrawing || block.length() <= EditorRuleMatcher::exactLineBound || layout->lineCount() != 1
        || !layout->preeditAreaText().isEmpty())
        return false;
    // The characters take the formats of the line only (none of their own in the document).
    const int plain = block.charFormatIndex();
    if (!block.charFormat().properties().isEmpty())
        return false;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormatIndex() != plain)
            return false;
    const QString text = block.text();
    if (!leftToRightOnly(text))
        return false;

    // The characters in sight, with some on either side, laid out on their own in one row
    // and moved to where the first of them stands in the line. The row itself starts at 0:
    // Qt draws no glyph of a row that starts 2^23 pixels or more into its layout (a line
    // of a megabyte reaches that), so the distance is the layout's position instead.
    const QTextLine line = layout->lineAt(0);
    const QPointF position = offset + layout->position();
    const int size = text.size();
    const int from = cutNear(text, qMax(0, line.xToCursor(clip.left() - position.x()) - partMargin), true);
    const int to = cutNear(text, qMin(size, line.xToCursor(clip.right() + 1 - position.x()) + partMargin), false);
    int at = from;
    const qreal left = line.cursorToX(&at);
    int end = to;
    const qreal right = line.cursorToX(&end);
    if (at != from || end != to)
        return false;

    // A tab's width depends on where it starts in the line: a part holding one is not drawn so.
    if (text.midRef(from, to - from).contains(QLatin1Char('\t')))
        return false;
    QTextLayout part(text.mid(from, to - from), textDocument->defaultFont());
    part.setTextOption(layout->textOption());
    part.setFormats(partOf(layout->formats(), from, to, size));
    part.setCacheEnabled(true);
    part.beginLayout();
    QTextLine row = part.createLine();
    row.setLeadingIncluded(true);
    row.setLineWidth(line.width());
    row.setPosition(QPointF(0, line.y()));
    part.endLayout();
    part.setPosition(layout->position() + QPointF(left, 0));
    // Drawn so only where it stands, glyph for glyph, as the whole line would be drawn.
    int partEnd = to - from;
    const bool same = left + row.cursorToX(&partEnd) == right && row.ascent() == line.ascent()
        && row.descent() == line.descent() && row.height() == line.height() && row.leading() == line.leading();
    if (!same)
        return false;
    part.draw(painter, offset, partOf(selections, from, to, size), clip);
    ++linePartCount;
    return true;
}

void EditorWidget::paintEvent(QPaintEvent* e)
{
    // As QPlainTextEdit::paintEvent draws the page (Qt draws every glyph of a line each
    // time, also those out of sight: a line of a megabyte takes half a second), but a
    // long line in one row is drawn in part (drawLinePart). A placeholder text is not used.
    if (!placeholderText().isEmpty()) {
        QPlainTextEdit::paintEvent(e);
        return;
    }
    QPainter painter(viewport());
    QPointF offset(contentOffset());
    QRect er = e->rect();
    const QRect viewportRect = viewport()->rect();
    const bool editable = !isReadOnly();
    QTextBlock block = firstVisibleBlock();
    const qreal maximumWidth = document()->documentLayout()->documentSize().width();
    // The brush origin: where a wave underline starts.
    painter.setBrushOrigin(offset);
    // The right margin is kept clean of full-width selections.
    const int maxX = int(offset.x() + qMax(qreal(viewportRect.width()), maximumWidth)
                         - document()->documentMargin() + cursorWidth());
    er.setRight(qMin(er.right(), maxX));
    painter.setClipRect(er);

    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    painter.setPen(context.palette.text().color());

    while (block.isValid()) {
        const QRectF r = blockBoundingRect(block).translated(offset);
        QTextLayout* layout = block.layout();
        if (!block.isVisible()) {
            offset.ry() += r.height();
            block = block.next();
            continue;
        }
        if (r.bottom() >= er.top() && r.top() <= er.bottom()) {
            const QBrush bg = block.blockFormat().background();
            if (bg != Qt::NoBrush) {
                QRectF contentsRect = r;
                contentsRect.setWidth(qMax(r.width(), maximumWidth));
                fillBackground(&painter, contentsRect, bg);
            }
            QVector<QTextLayout::FormatRange> selections;
            const int blpos = block.position();
            const int bllen = block.length();
            for (const QAbstractTextDocumentLayout::Selection& range : context.selections) {
                const int selStart = range.cursor.selectionStart() - blpos;
                const int selEnd = range.cursor.selectionEnd() - blpos;
                if (selStart < bllen && selEnd > 0 && selEnd > selStart) {
                    QTextLayout::FormatRange o;
                    o.start = selStart;
                    o.length = selEnd - selStart;
                    o.format = range.format;
                    selections.append(o);
                } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection)
                           && block.contains(range.cursor.position())) {
                    // A full-width selection needs no selected text: its cursor names the row.
                    QTextLayout::FormatRange o;
                    const QTextLine l = layout->lineForTextPosition(range.cursor.position() - blpos);
                    o.start = l.textStart();
                    o.length = l.textLength();
                    if (o.start + o.length == bllen - 1)
                        ++o.length; // the line end too
                    o.format = range.format;
                    selections.append(o);
                }
            }
            const bool drawCursor = (editable || (textInteractionFlags() & Qt::TextSelectableByKeyboard))
                && context.cursorPosition >= blpos && context.cursorPosition < blpos + bllen;
            bool drawCursorAsBlock = drawCursor && overwriteMode();
            if (drawCursorAsBlock) {
                if (context.cursorPosition == blpos + bllen - 1) {
                    drawCursorAsBlock = false;
                } else {
                    QTextLayout::FormatRange o;
                    o.start = context.cursorPosition - blpos;
                    o.length = 1;
                    o.format.setForeground(palette().base());
                    o.format.setBackground(palette().text());
                    selections.append(o);
                }
            }
            const bool inPart = drawLinePart(&painter, block, offset, selections, er);
            if (!inPart)
                layout->draw(&painter, offset, selections, er);
            if ((drawCursor && !drawCursorAsBlock)
                || (editable && context.cursorPosition < -1 && !layout->preeditAreaText().isEmpty())) {
                int cpos = context.cursorPosition;
                if (cpos < -1)
                    cpos = layout->preeditAreaPosition() - (cpos + 2);
                else
                    cpos -= blpos;
                layout->drawCursor(&painter, offset, cpos, cursorWidth());
            }
            if (inPart)
                releaseLayoutData(&painter, layout);
        }
        offset.ry() += r.height();
        if (offset.y() > viewportRect.height())
            break;
        block = block.next();
    }

    if (backgroundVisible() && !block.isValid() && offset.y() <= er.bottom()
        && (centerOnScroll() || verticalScrollBar()->maximum() == verticalScrollBar()->minimum()))
        painter.fillRect(QRect(QPoint(int(er.left()), int(offset.y())), er.bottomRight()), palette().window());
}

} // namespace nsModEditor
