/*
 * Shows a block of memory as a scrollable grid of number fields, eight to a row, with a bold
 * hexadecimal heading per row. The fields themselves hold the contents; there is no second copy
 * here. m_cells is filled once in the constructor, and its index is the address that the other
 * methods use.
 */
#include "ModProcessor/ProcCommon/ProcSimScrpd.h"

#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nsProc
{

namespace
{
void closeRow(QVBoxLayout* column, QHBoxLayout* row, bool last)
{
    row->addStretch(0);
    row->setSpacing(0);
    if (last)
        row->setContentsMargins(0, 0, 0, 0);
    else
        row->setContentsMargins(1, 0, 1, 0);
    column->addLayout(row);
}
} // namespace

ProcSimScrpd::ProcSimScrpd(int size, QWidget* parent)
    : QScrollArea(parent)
    , m_size(qMax(0, size))
{
    QWidget* inner = new QWidget(this);
    QVBoxLayout* column = new QVBoxLayout;
    m_cells.resize(m_size);

    QFont headingFont;
    headingFont.setBold(true);
    QHBoxLayout* row = nullptr;
    for (int i = 0; i < m_size; ++i) {
        // A new row begins at the addresses 0, 8, 16 and so on. The previous one is finished
        // first: address 8 closes the row of 0 to 7 and gets the heading 0x08.
        if (i % 8 == 0) {
            if (row)
                closeRow(column, row, false);
            row = new QHBoxLayout;
            QLabel* heading = new QLabel(QStringLiteral("0x%1").arg(i, 2, 16, QLatin1Char('0')), inner);
            heading->setFont(headingFont);
            heading->setContentsMargins(0, 0, 2, 0);
            row->addWidget(heading, 0);
        }
        ProcSimEdtNumeric* cell = new ProcSimEdtNumeric(inner);
        cell->setToolTip(tr("Address") + QStringLiteral(": ") + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        cell->setBase(16);
        row->addWidget(cell, 1);
        m_cells[i] = cell;
    }
    // The last row is closed here, full or not; with a size of 0 there is none.
    if (row)
        closeRow(column, row, true);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    inner->setLayout(column);

    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // inner has its layout before this call, because QScrollArea would not show a widget that gets
    // its layout later.
    setWidget(inner);
    setContentsMargins(0, 0, 0, 0);
}

ProcSimEdtNumeric* ProcSimScrpd::cell(int addr) const
{
    return addr >= 0 && addr < m_size ? m_cells[addr] : nullptr;
}

// Switches the cells and their tips together; for a base other than 8, 10 or 16 both stay as they
// are. Address 10 gets 0x0A in base 16 and \12 in base 8, since only the digits are put in upper
// case.
void ProcSimScrpd::setBase(int base)
{
    QString prefix = tr("Address");
    if (base == 10)
        prefix += QStringLiteral(": ");
    else if (base == 16)
        prefix += QStringLiteral(": 0x");
    else if (base == 8)
        prefix += QStringLiteral(": \\");
    else
        return;
    for (int i = 0; i < m_size; ++i) {
        m_cells[i]->setToolTip(prefix + QStringLiteral("%1").arg(i, 2, base, QLatin1Char('0')).toUpper());
        m_cells[i]->setBase(base);
    }
}

bool ProcSimScrpd::initValues(unsigned int* values, int n)
{
    // A count beyond the cells is refused as a whole, before the first cell changes.
    if (n < 1 || n > m_size || !values)
        return false;
    bool stored = false;
    for (int i = 0; i < n; ++i)
        stored = values[i] <= 255u && m_cells[i]->setValue(int(values[i]));
    return stored;
}

bool ProcSimScrpd::setValue(int addr, int value)
{
    ProcSimEdtNumeric* target = cell(addr);
    if (!target)
        return false;
    // Clearing first leaves the cell set last as the only one marked by this method.
    clearHighlighted();
    target->setHighlightEn(true);
    ensureWidgetVisible(target, 50, 50);
    target->setValue(value);
    return true;
}

bool ProcSimScrpd::value(int addr, int* value) const
{
    ProcSimEdtNumeric* source = cell(addr);
    if (!source)
        return false;
    if (value)
        *value = source->value();
    return true;
}

void ProcSimScrpd::clearHighlighted()
{
    for (ProcSimEdtNumeric* c : qAsConst(m_cells))
        c->setHighlightEn(false);
}

void ProcSimScrpd::clear()
{
    for (ProcSimEdtNumeric* c : qAsConst(m_cells)) {
        c->setHighlightEn(false);
        c->setValue(0);
    }
}

} // namespace nsProc
