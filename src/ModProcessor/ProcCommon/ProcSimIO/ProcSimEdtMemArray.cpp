/*
 * Keeps a block of memory as a vector of cells, m_cells, with a one-column table that follows it.
 * A cell holds a number, or text as typed that is parsed when read. Accesses change the cells, the
 * marker and the scroll requests, and showImage() then updates the table in one go. User edits go
 * the other way: cellEdited() only sets a flag, and takeEditsNow() later stores the rows that
 * differ. m_showing keeps the table's own updates from counting as edits.
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtMemArray.h"

#include "ModProcessor/ProcCommon/ProcSimNumber.h"

#include <QHeaderView>
#include <QPixmap>

namespace nsProc
{

namespace
{
QIcon markerIcon(QColor color, int height)
{
    QPixmap marker(5, height);
    marker.fill(color);
    return QIcon(marker);
}
} // namespace

ProcSimEdtMemArray::ProcSimEdtMemArray(int fillValue, QWidget* parent)
    : QTableWidget(parent)
    , m_fillValue(fillValue)
    , m_black(Qt::black)
    , m_red(Qt::red)
{
    const int h = fontMetrics().height();
    m_accessMarker = markerIcon(QColor(Qt::red), h);
    // As large as the red marker, so a row label does not shift when the marker comes or goes.
    m_emptyMarker = markerIcon(QColor(Qt::transparent), h);

    setColumnCount(1);
    horizontalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setAlternatingRowColors(true);
    QHeaderView* labels = verticalHeader();
    labels->setSectionResizeMode(QHeaderView::Fixed);
    labels->setDefaultSectionSize(h + 4);
    labels->setSectionsMovable(false);
    labels->setAlternatingRowColors(true);
    labels->setFrameShape(QFrame::NoFrame);
    connect(this, &QTableWidget::itemChanged, this, &ProcSimEdtMemArray::cellEdited);
}

QString ProcSimEdtMemArray::formatted(int value) const
{
    return procSimFormatNumber(value, m_base, m_digits);
}

QString ProcSimEdtMemArray::cellText(int row) const
{
    const Cell& c = m_cells[size_t(row)];
    return c.number ? formatted(c.value) : c.text;
}

// itemChanged also comes for texts and colours set by the code; m_showing tells those from a
// user's edit.
void ProcSimEdtMemArray::cellEdited(QTableWidgetItem* item)
{
    Q_UNUSED(item)
    if (!m_showing)
        m_edited = true;
}

void ProcSimEdtMemArray::takeEditsNow()
{
    m_edited = false;
    for (int row = 0; row < memSize() && row < rowCount(); ++row) {
        const QString text = item(row, 0) ? item(row, 0)->text() : QString();
        // The edited row is not recorded, so the rows are compared. Text that differs is kept
        // unparsed; readImage() or setBase() reads it as a number later, if it can.
        if (text != cellText(row)) {
            Cell& c = m_cells[size_t(row)];
            c.number = false;
            c.text = text;
        }
    }
}

// Cells below n keep their contents. New ones take the fill value: 0 or more makes a number cell,
// -1 a text cell with the formatted value.
void ProcSimEdtMemArray::setMemSize(int n)
{
    takeEdits();
    n = qMax(0, n);
    Cell fill;
    fill.number = m_fillValue >= 0;
    fill.value = m_fillValue;
    if (!fill.number)
        fill.text = formatted(m_fillValue);
    m_cells.resize(size_t(n), fill);
    if (m_markedRow >= n) {
        m_markedRow = -1;
        m_markerMark = m_redMark = procSimMarkNone;
    }
    if (m_shownMarkedRow >= n)
        m_shownMarkedRow = -1;
    m_centreRow = m_centreRow < n ? m_centreRow : -1;
    m_ensureRow = m_ensureRow < n ? m_ensureRow : -1;

    m_showing = true;
    verticalHeader()->setUpdatesEnabled(false);
    setRowCount(n);
    const int h = fontMetrics().height() + 4;
    for (int row = 0; row < n; ++row) {
        if (!item(row, 0)) {
            QTableWidgetItem* cell = new QTableWidgetItem(cellText(row));
            cell->setForeground(m_black);
            setItem(row, 0, cell);
        }
        setRowHeight(row, h);
    }
    renewRowLabels();
    verticalHeader()->setUpdatesEnabled(true);
    m_showing = false;
    showImage();
}

void ProcSimEdtMemArray::setBase(int base)
{
    takeEdits();
    for (Cell& c : m_cells) {
        int number = 0;
        // Typed text is read before m_base changes: "17" in base 8 becomes the number 15, which is
        // then shown in the new base. Text that does not read stays as it is.
        if (!c.number && procSimReadNumber(c.text, m_base, &number)) {
            c.number = true;
            c.value = number;
            c.text.clear();
        }
    }
    m_digits = procSimByteDigits(base);
    m_base = base;
    m_changed = true;
    showImage();
    renewRowLabels();
}

QString ProcSimEdtMemArray::rowLabel(int row) const
{
    QString prefix;
    if (m_base == 16)
        prefix = QStringLiteral("0x");
    else if (m_base == 8)
        prefix = QStringLiteral("\\");
    // Labels are as long as the last row's number: in base 16, 256 rows end at ff and take 2
    // digits, 257 end at 100 and take 3, so a new size renews every label.
    const int labelDigits = QString::number(qMax(0, rowCount() - 1), m_base).size();
    return prefix + procSimFormatNumber(row, m_base, labelDigits);
}

void ProcSimEdtMemArray::renewRowLabels()
{
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem* label = new QTableWidgetItem(rowLabel(row));
        label->setIcon(row == m_shownMarkedRow ? m_accessMarker : m_emptyMarker);
        setVerticalHeaderItem(row, label);
    }
}

// Rows from count on keep their contents. A value with its top bit set is negative as an int and
// becomes a text cell, not a number.
bool ProcSimEdtMemArray::initValue(unsigned int* values, int count)
{
    takeEdits();
    if (count > memSize() || count < 0 || (count > 0 && !values))
        return false;
    for (int row = 0; row < count; ++row) {
        Cell& c = m_cells[size_t(row)];
        c.number = int(values[row]) >= 0;
        c.value = int(values[row]);
        c.text = c.number ? QString() : formatted(c.value);
    }
    m_changed = true;
    showImage();
    return true;
}

// Leaves the table alone: marker and scroll request wait for showImage(). Out of range or
// unreadable, the read fails with *value and the marker as they were.
bool ProcSimEdtMemArray::readImage(int row, int* value)
{
    if (row < 0 || row >= memSize())
        return false;
    takeEdits();
    const Cell& c = m_cells[size_t(row)];
    int number = c.value;
    if (!c.number && !procSimReadNumber(c.text, m_base, &number))
        return false;
    if (value)
        *value = number;
    moveMarker(row, procSimMarkRead);
    m_ensureRow = row;
    return true;
}

void ProcSimEdtMemArray::setValue(int row, int value)
{
    writeImage(row, value, procSimMarkKept);
    showImage();
}

bool ProcSimEdtMemArray::value(int row, int* value)
{
    if (row < 0 || row >= memSize())
        return false;
    if (readImage(row, value)) {
        showImage();
        return true;
    }
    // The marker moves to the cell that does not read.
    moveMarker(row, procSimMarkRead);
    showImage();
    return false;
}

void ProcSimEdtMemArray::setHighlighting(int row)
{
    if (row >= 0 && row < memSize())
        moveMarker(row, procSimMarkRead);
    showImage();
}

void ProcSimEdtMemArray::clearHighlighted()
{
    m_markedRow = -1;
    m_markerMark = m_redMark = procSimMarkNone;
    showImage();
}

// A marker set by the given step stays on as kept; one with another mark is removed together with
// its red. The table follows at the next showImage().
void ProcSimEdtMemArray::keepMarksOf(quint64 step)
{
    if (m_markerMark == step) {
        m_markerMark = procSimMarkKept;
        m_redMark = procSimKeepMark(m_redMark, step);
    } else {
        m_markedRow = -1;
        m_markerMark = m_redMark = procSimMarkNone;
    }
}

void ProcSimEdtMemArray::setRowShown(int row, bool marked, bool red)
{
    if (row < 0 || row >= rowCount())
        return;
    if (QTableWidgetItem* cell = item(row, 0))
        cell->setForeground(red ? m_red : m_black);
    if (QTableWidgetItem* label = verticalHeaderItem(row))
        label->setIcon(marked ? m_accessMarker : m_emptyMarker);
}

void ProcSimEdtMemArray::showImage()
{
    takeEdits();
    m_showing = true;
    if (m_changed) {
        m_changed = false;
        for (int row = 0; row < rowCount() && row < memSize(); ++row) {
            QTableWidgetItem* cell = item(row, 0);
            const QString text = cellText(row);
            if (cell && cell->text() != text)
                cell->setText(text);
        }
    }
    const bool red = m_markedRow >= 0 && m_redMark != procSimMarkNone;
    // Moving the marker from row 3 to row 7 resets row 3 and marks row 7; a change of red alone
    // repaints just the marked row. Row -1, no marker, is skipped by setRowShown().
    if (m_shownMarkedRow != m_markedRow || m_shownRed != red) {
        if (m_shownMarkedRow != m_markedRow)
            setRowShown(m_shownMarkedRow, false, false);
        setRowShown(m_markedRow, true, red);
        m_shownMarkedRow = m_markedRow;
        m_shownRed = red;
    }
    m_showing = false;
    // Scrolling lays the table out: once, to the last access, and only when it is seen.
    if (isVisible()) {
        if (m_centreRow >= 0 && item(m_centreRow, 0))
            scrollToItem(item(m_centreRow, 0), QAbstractItemView::PositionAtCenter);
        if (m_ensureRow >= 0 && item(m_ensureRow, 0))
            scrollToItem(item(m_ensureRow, 0), QAbstractItemView::EnsureVisible);
    }
    // Dropped even while hidden, so a table shown later does not scroll to an old access.
    m_centreRow = m_ensureRow = -1;
}

} // namespace nsProc
