// The left margin of a page: geometry, painting, marks and the margin's context menu.

#include "ModEditor/EditorWidget.h"
#include "ModEditor/EditorWidgetLeftMargin.h"

#include "Common/DialogProvider.h"

#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QPointer>
#include <QTextBlock>

namespace nsModEditor
{

namespace
{
/// Symbol column: two inner spaces around three bars of five pixels.
int symbolColumnWidth(int space)
{
    // With a space of 2 this gives 19 pixels. The bar positions below are constants and do not
    // follow the space, so both must be changed together.
    return 2 * space + 15;
}

int digitCount(int value, int base)
{
    // Values below 1 count as 1, so zero or a negative value still yields one digit and no minus
    // sign is counted. 999 in base 16 is "3e7", three digits.
    return QString::number(qMax(value, 1), base).length();
}

/// A small square of one colour for the context menu's entries.
QIcon colourIcon(const QColor& color)
{
    QPixmap pixmap(10, 10);
    pixmap.fill(color);
    return QIcon(pixmap);
}

/// Start pointer, breakpoint and bookmark bars: left edge, 5 pixels wide.
const int startPointerBarX = 2;
// The bars adjoin without overlapping (2 to 6, 7 to 11, 12 to 16), so a line can show all three
// marks at once.
const int breakpointBarX = 7;
const int bookmarkBarX = 12;
const int barWidth = 5;
} // namespace

// Resets the margin's state, then creates the widget before anything is connected to it. The
// closing width update reads the flags set here and needs the text document to exist already.
void EditorWidget::setupLeftMargin()
{
    lineNumberEn = true;
    memPageAddrMap = nullptr;
    memPageAddrShown = false;
    memPageAddrItems = nullptr;
    memPageMaxAddr = 999;
    memPageAddrBase = 16;
    leftMargin = new EditorWidgetLeftMargin(this);
    connect(leftMargin, &QWidget::customContextMenuRequested, this, &EditorWidget::showLeftMarginContextMenu);
    leftMarginFgColor = QColor(Qt::black);
    leftMarginBgColor = QColor(QStringLiteral("#EAE9E8"));
    connect(this, &QPlainTextEdit::blockCountChanged, this, &EditorWidget::updateLeftMarginWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &EditorWidget::updateLeftMargin);
    updateLeftMarginWidth();
}

// Adds up the columns that are switched on. With a '9' of 8 pixels, 120 lines and addresses up to
// 999 in base 16: 19 + (3 + 2) * 8 + 6 + 3 * 8 + 6 = 95. The extra two digits are the "0x".
// leftMarginPaintEvent() repeats these formulas for its column edges, so a change here must be
// made there too.
int EditorWidget::leftMarginWidth() const
{
    const int w9 = fontMetrics().horizontalAdvance(QLatin1Char('9'));
    int width = symbolColumnWidth(leftMarginSpace);
    if (memPageAddrShown)
        width += (digitCount(memPageMaxAddr, memPageAddrBase) + 2) * w9 + 2 * leftMarginSpace + 2;
    if (lineNumberEn)
        width += digitCount(textDocument->blockCount(), 10) * w9 + 2 * leftMarginSpace + 2;
    return width;
}

// The block count passed by the signal is ignored; the width is computed anew from the document.
// The viewport margin keeps the text clear of the strip that the margin widget covers.
void EditorWidget::updateLeftMarginWidth(int)
{
    const int width = leftMarginWidth();
    setViewportMargins(width, 0, 0, 0);
    if (leftMargin) {
        // The margin follows a change of its width at once, not only at the next resize.
        const QRect cr = contentsRect();
        leftMargin->setGeometry(QRect(cr.left(), cr.top(), width, cr.height()));
    }
}

// Keeps the margin in step with the text: a scroll moves its pixels by the same dy, any other
// update repaints just the rows concerned.
void EditorWidget::updateLeftMargin(QRect rect, int dy)
{
    if (!leftMargin)
        return;
    if (dy != 0)
        leftMargin->scroll(0, dy);
    else
        leftMargin->update(0, rect.y(), leftMargin->width(), rect.height());
    // An update of the whole viewport may come from a change that alters digit widths, such as
    // another font, so the width is computed again.
    if (rect.contains(viewport()->rect()))
        updateLeftMarginWidth();
}

// The margin is no part of the scroll area's own layout, so its height has to be set here after
// the base class has handled the resize.
void EditorWidget::resizeEvent(QResizeEvent* e)
{
    QPlainTextEdit::resizeEvent(e);
    const QRect cr = contentsRect();
    if (leftMargin)
        leftMargin->setGeometry(QRect(cr.left(), cr.top(), leftMarginWidth(), cr.height()));
}

void EditorWidget::updateLeftMarginNow()
{
    if (leftMargin)
        leftMargin->update();
}

// Paints the rows within the event's rectangle, walking lines from the first visible one. Rows
// share the text's y coordinates, because the viewport has no top margin and the widget starts at
// the top of the contents.
void EditorWidget::leftMarginPaintEvent(QPaintEvent* e)
{
    QPainter painter(leftMargin);
    QFont f = font();
    f.setPointSize(fontSizePt);
    painter.setFont(f);
    const QRect r = e->rect();
    painter.fillRect(r, leftMarginBgColor);
    painter.setPen(leftMarginFgColor);

    const int w9 = fontMetrics().horizontalAdvance(QLatin1Char('9'));
    const int s = symbolColumnWidth(leftMarginSpace);
    // Widths of the address and line-number columns, 0 when hidden. In the example at
    // leftMarginWidth() s is 19, a is 46 and l is 30: addresses end at x 63 and line numbers at
    // 93, each a space short of its column's edge.
    const int a
        = memPageAddrShown ? (digitCount(memPageMaxAddr, memPageAddrBase) + 2) * w9 + 2 * leftMarginSpace + 2 : 0;
    const int l = lineNumberEn ? digitCount(textDocument->blockCount(), 10) * w9 + 2 * leftMarginSpace + 2 : 0;
    const int viewBottom = painter.viewport().bottom();
    if (memPageAddrShown)
        painter.drawLine(s, 0, s, viewBottom);
    if (lineNumberEn)
        painter.drawLine(s + a, 0, s + a, viewBottom);

    QTextBlock block = firstVisibleBlock();
    int n = block.blockNumber();
    // Only the first line is placed by geometry; each later top is the bottom of the line before,
    // so the rows adjoin without gaps.
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + int(blockBoundingRect(block).height());
    const int h = fontMetrics().height();
    // The items are in line order: walked once beside the lines, never searched.
    const EditorMemPageAddrMap::sMemPageAddrItem_t* item = memPageAddrItems ? memPageAddrItems->first : nullptr;
    // Addresses of an outdated map stay visible but grey.
    const bool greyed = memPageAddrMap && !memPageAddrMap->valid;

    while (block.isValid() && top <= r.bottom()) {
        if (block.isVisible() && bottom >= r.top()) {
            painter.setPen(leftMarginFgColor);
            const int barHeight = bottom - top;
            if (n == simStartPointerLine)
                painter.fillRect(startPointerBarX, top, barWidth, barHeight, simStartPointerSymbolColor);
            if (simBreakpointLines.contains(n))
                painter.fillRect(breakpointBarX, top, barWidth, barHeight, simBreakpointSymbolColor);
            if (bookmarks.contains(n))
                painter.fillRect(bookmarkBarX, top, barWidth, barHeight, bookmarkSymbolColor);
            if (lineNumberEn)
                painter.drawText(s + a, top, l - leftMarginSpace, h, Qt::AlignRight, QString::number(n + 1));
            // Catches up with the line, as the first visible line may lie far below the first
            // item. It also passes over further items of a line already drawn: where several share
            // a line, the first one shows.
            while (item && item->lineNo < n)
                item = item->next;
            if (item && memPageAddrShown && item->lineNo == n) {
                if (greyed)
                    painter.setPen(QColor(Qt::darkGray));
                painter.drawText(s, top, a - leftMarginSpace, h, Qt::AlignRight,
                                 memPageAddrText(item->memPageAddr, memPageAddrBase));
                item = item->next;
            }
        }
        block = block.next();
        top = bottom;
        bottom = top + int(blockBoundingRect(block).height());
        ++n;
    }
}

// Padding only widens: 26 in base 16 becomes "0x01a", while 4096 becomes "0x1000" with nothing cut
// off.
QString EditorWidget::memPageAddrText(int address, int base)
{
    return QStringLiteral("0x%1").arg(QString::number(address, base).rightJustified(3, QLatin1Char('0')));
}

// Walks down from the first visible line. A line owns its top edge but not its bottom one, so a y
// on the border belongs to the lower line. The walk ends at an invisible block, which also gives
// -1.
int EditorWidget::blockNumberFromPos(int y) const
{
    QTextBlock block = firstVisibleBlock();
    while (block.isValid() && block.isVisible()) {
        const QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
        if (y >= rect.top() && y < rect.bottom())
            return block.blockNumber();
        block = block.next();
    }
    return -1;
}

void EditorWidget::setLineNumberEn(bool on)
{
    lineNumberEn = on;
    updateLeftMarginWidth();
    updateLeftMarginNow();
}

void EditorWidget::setLeftMarginBgColor(QColor color)
{
    leftMarginBgColor = color;
    updateLeftMarginNow();
}

void EditorWidget::setLeftMarginFgColor(QColor color)
{
    leftMarginFgColor = color;
    updateLeftMarginNow();
}

void EditorWidget::setSimBreakpointSymbolColor(QColor color)
{
    simBreakpointSymbolColor = color;
    updateLeftMarginNow();
}

void EditorWidget::setSimStartPointerSymbolColor(QColor color)
{
    simStartPointerSymbolColor = color;
    updateLeftMarginNow();
}

void EditorWidget::setBookmarkSymbolColor(QColor color)
{
    bookmarkSymbolColor = color;
    updateLeftMarginNow();
}

void EditorWidget::setMemPageAddrEn(bool on)
{
    memPageAddrShown = on;
    updateLeftMarginWidth();
    updateLeftMarginNow();
}

bool EditorWidget::memPageAddrEn() const
{
    return memPageAddrShown;
}

// Looks the items up under the path the page has at this moment. A null map, or one without items
// for that path, leaves both pointers null, so later edits of this page do not mark that map as
// outdated. The map must outlive its use here, since only pointers are kept.
void EditorWidget::setMemPageAddrMap(EditorMemPageAddrMap* map)
{
    memPageAddrItems = map ? map->map(path) : nullptr;
    memPageAddrMap = memPageAddrItems ? map : nullptr;
    updateLeftMarginWidth();
    updateLeftMarginNow();
}

// The flag belongs to the map, so other pages showing the same map draw grey too at their next
// repaint. Once it is cleared, further calls do nothing.
void EditorWidget::setMemPageAddrInvalid(int)
{
    if (memPageAddrMap && memPageAddrMap->valid) {
        memPageAddrMap->valid = false;
        updateLeftMarginNow();
    }
}

// ---------------------------------------------------------- simulator marks

void EditorWidget::setSimBreakpoint(int line)
{
    // The list keeps the order in which marks were set, not line order: toggling 5, 2 and 5 again
    // leaves just 2. The line is not checked against the document.
    if (simBreakpointLines.contains(line))
        simBreakpointLines.removeAll(line);
    else
        simBreakpointLines.append(line);
    updateLeftMarginNow();
    emit simBreakpointChanged();
}

// Toggles like a breakpoint, but no signal reports the change.
void EditorWidget::setBookmark(int line)
{
    if (bookmarks.contains(line))
        bookmarks.removeAll(line);
    else
        bookmarks.append(line);
    updateLeftMarginNow();
}

void EditorWidget::setSimStartPointer(int line)
{
    const int before = simStartPointerLine;
    // The module clears the start pointer of every page, this one included.
    emit clearAllSimStartPointer();
    simStartPointerLine = -1;
    if (line != before)
        simStartPointerLine = line;
    updateLeftMarginNow();
}

QList<int> EditorWidget::simBreakpoints() const
{
    return simBreakpointLines;
}

// Without a start pointer the target is left untouched; a null target merely asks whether there is
// one.
bool EditorWidget::simStartPointer(int* line) const
{
    if (simStartPointerLine < 0)
        return false;
    if (line)
        *line = simStartPointerLine;
    return true;
}

// Emits nothing; a caller that wants the change reported emits simBreakpointChanged() itself, as
// the context menu does.
void EditorWidget::clearSimBreakpoints()
{
    simBreakpointLines.clear();
    updateLeftMarginNow();
}

// Stays silent, so a receiver of clearAllSimStartPointer() can call it without raising that signal
// again.
void EditorWidget::clearSimStartPointer()
{
    simStartPointerLine = -1;
    updateLeftMarginNow();
}

void EditorWidget::clearBookmarks()
{
    bookmarks.clear();
    updateLeftMarginNow();
}

// Only the y of the position matters, so the menu opens over any column. The line is fixed before
// the menu runs, and the chosen action applies to that number.
void EditorWidget::showLeftMarginContextMenu(QPoint pos)
{
    const int n = blockNumberFromPos(pos.y());
    if (n < 0)
        return; // below the last line: no line there
    const QIcon breakpointIcon = colourIcon(simBreakpointSymbolColor);
    const QIcon startIcon = colourIcon(simStartPointerSymbolColor);
    const QIcon bookmarkIcon = colourIcon(bookmarkSymbolColor);

    QMenu menu(tr("Editor margin"));
    QAction* toggleBreakpoint = menu.addAction(breakpointIcon,
        simBreakpointLines.contains(n) ? tr("Clear simulator breakpoint") : tr("Set simulator breakpoint"));
    QAction* clearFileBreakpoints
        = menu.addAction(breakpointIcon, tr("Clear all simulator breakpoints of the current file"));
    QAction* clearAllBreakpointsAction = menu.addAction(breakpointIcon, tr("Clear all simulator breakpoints"));
    menu.addSeparator();
    QAction* setStart = menu.addAction(startIcon, tr("Set simulator start address to this line"));
    QAction* clearStart = menu.addAction(startIcon, tr("Set simulator start address to processor default"));
    menu.addSeparator();
    QAction* toggleBookmark =
        menu.addAction(bookmarkIcon, bookmarks.contains(n) ? tr("Clear bookmark") : tr("Set bookmark"));
    QAction* clearFileBookmarks = menu.addAction(bookmarkIcon, tr("Clar all bookmarks of the current file"));
    QAction* clearAllBookmarksAction = menu.addAction(bookmarkIcon, tr("Clar all bookmarks"));

    // The menu's loop runs events: the page may go meanwhile.
    const QPointer<EditorWidget> self(this);
    QAction* chosen = DialogProvider::instance()->execMenu(&menu, leftMargin->mapToGlobal(pos));
    // Checked before any member is touched: a dismissed menu gives no action, and a deleted page
    // leaves the pointer null.
    if (!chosen || !self)
        return;
    if (chosen == toggleBreakpoint) {
        setSimBreakpoint(n);
    } else if (chosen == clearFileBreakpoints) {
        clearSimBreakpoints();
        emit simBreakpointChanged(); // the simulators read the breakpoints again
    } else if (chosen == clearAllBreakpointsAction) {
        // Clearing is left entirely to the signal's receivers, this page's list included; the
        // start pointer and bookmark branches below also clear their own page directly.
        emit clearAllBreakpoints();
    } else if (chosen == setStart) {
        setSimStartPointer(n);
    } else if (chosen == clearStart) {
        emit clearAllSimStartPointer();
        clearSimStartPointer();
    } else if (chosen == toggleBookmark) {
        setBookmark(n);
    } else if (chosen == clearFileBookmarks) {
        clearBookmarks();
    } else if (chosen == clearAllBookmarksAction) {
        emit clearAllBookmarks();
        clearBookmarks();
    }
    updateLeftMarginNow();
}

// ----------------------------------------------------------- line highlight

void EditorWidget::setLineHighlighted(int line)
{
    QTextCursor c = textCursor();
    moveToLine(c, line);
    setTextCursor(c);
    centerCursor();
    lineHighlightSelection.cursor = c;
    lineHighlightSelection.cursor.clearSelection();
    lineHighlighted = true;
    setHighlightLinesToEditor();
}

// Only the flag is dropped; the stored cursor stays until the next highlighted line replaces it.
void EditorWidget::clearLineHighlighted()
{
    lineHighlighted = false;
    setHighlightLinesToEditor();
}

bool EditorWidget::isLineHighlighted() const
{
    return lineHighlighted;
}

} // namespace nsModEditor
