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
}

int ProcSimEdtMemArray::memSize() const
{
    return rowCount();
}

QString ProcSimEdtMemArray::formatted(int value) const
{
    return procSimFormatNumber(value, m_base, m_digits);
}

void ProcSimEdtMemArray::setMemSize(int n)
{
    n = qMax(0, n);
    verticalHeader()->setUpdatesEnabled(false);
    setRowCount(n);
    if (m_markedRow >= n)
        m_markedRow = -1;
    const int h = fontMetrics().height() + 4;
    for (int row = 0; row < n; ++row) {
        if (!item(row, 0)) {
            QTableWidgetItem* cell = new QTableWidgetItem(formatted(m_fillValue));
            cell->setForeground(m_black);
            setItem(row, 0, cell);
        }
        setRowHeight(row, h);
    }
    renewRowLabels();
    verticalHeader()->setUpdatesEnabled(true);
}

void ProcSimEdtMemArray::setBase(int base)
{
    const int digits = procSimByteDigits(base);
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem* cell = item(row, 0);
        int number = 0;
        if (cell && procSimReadNumber(cell->text(), m_base, &number))
            cell->setText(procSimFormatNumber(number, base, digits));
    }
    m_digits = digits;
    m_base = base;
    renewRowLabels();
}

QString ProcSimEdtMemArray::rowLabel(int row) const
{
    QString prefix;
    if (m_base == 16)
        prefix = QStringLiteral("0x");
    else if (m_base == 8)
        prefix = QStringLiteral("\\");
    const int labelDigits = QString::number(qMax(0, rowCount() - 1), m_base).size();
    return prefix + procSimFormatNumber(row, m_base, labelDigits);
}

void ProcSimEdtMemArray::renewRowLabels()
{
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem* label = new QTableWidgetItem(rowLabel(row));
        label->setIcon(row == m_markedRow ? m_accessMarker : m_emptyMarker);
        setVerticalHeaderItem(row, label);
    }
}

bool ProcSimEdtMemArray::initValue(unsigned int* values, int count)
{
    if (count > rowCount() || count < 0 || (count > 0 && !values))
        return false;
    for (int row = 0; row < count; ++row)
        item(row, 0)->setText(formatted(int(values[row])));
    return true;
}

void ProcSimEdtMemArray::setValue(int row, int value)
{
    if (row < 0 || row >= rowCount())
        return;
    setHighlighting(row);
    QTableWidgetItem* cell = item(row, 0);
    cell->setText(formatted(value));
    cell->setForeground(m_red);
    scrollToItem(cell, QAbstractItemView::PositionAtCenter);
}

bool ProcSimEdtMemArray::value(int row, int* value)
{
    if (row < 0 || row >= rowCount())
        return false;
    setHighlighting(row);
    QTableWidgetItem* cell = item(row, 0);
    int number = 0;
    if (!procSimReadNumber(cell->text(), m_base, &number))
        return false;
    if (value)
        *value = number;
    scrollToItem(cell, QAbstractItemView::EnsureVisible);
    return true;
}

void ProcSimEdtMemArray::setHighlighting(int row)
{
    if (m_markedRow >= 0 && m_markedRow != row && m_markedRow < rowCount()) {
        item(m_markedRow, 0)->setForeground(m_black);
        verticalHeaderItem(m_markedRow)->setIcon(m_emptyMarker);
    }
    if (row >= 0 && row < rowCount()) {
        verticalHeaderItem(row)->setIcon(m_accessMarker);
        m_markedRow = row;
    }
}

void ProcSimEdtMemArray::clearHighlighted()
{
    if (m_markedRow >= 0 && m_markedRow < rowCount()) {
        item(m_markedRow, 0)->setForeground(m_black);
        verticalHeaderItem(m_markedRow)->setIcon(m_emptyMarker);
    }
    m_markedRow = -1;
}

} // namespace nsProc
