#include "ModProcessor/ProcCommon/ProcSimCallStack.h"

#include <QHBoxLayout>
#include <QTreeView>

namespace nsProc
{

namespace
{
const int keptRole = Qt::UserRole + 1;

enum eColumn_t { eColLevel = 0, eColPc = 1, eColCarry = 2, eColZero = 3, eColLabel = 4, eColCount = 5 };

/// A number as the rows show it: upper-case digits, no leading zeros.
QString numberText(int value, int base)
{
    return QString::number(value, base).toUpper();
}

QStandardItem* cellItem(const QString& text, bool centred)
{
    QStandardItem* item = new QStandardItem(text);
    item->setEditable(false);
    if (centred)
        item->setTextAlignment(Qt::AlignHCenter);
    return item;
}
} // namespace

QList<QStandardItem*> ProcSimCallStack::rowItems(int row, const sCallStackItem_t& item) const
{
    QList<QStandardItem*> items;
    QStandardItem* level = cellItem(numberText(row, m_base), true);
    level->setData(item.lineIndex, keptRole);
    QStandardItem* carry = cellItem(item.carry ? QStringLiteral("1") : QStringLiteral("0"), true);
    carry->setData(item.carry, keptRole);
    QStandardItem* zero = cellItem(item.zero ? QStringLiteral("1") : QStringLiteral("0"), true);
    zero->setData(item.zero, keptRole);
    QStandardItem* label = cellItem(item.label, false);
    label->setData(item.bank, keptRole);
    items << level << cellItem(numberText(item.pc, m_base), true) << carry << zero << label;
    return items;
}

ProcSimCallStack::ProcSimCallStack(int depth, QWidget* parent)
    : QWidget(parent)
    , m_depth(depth)
{
    QHBoxLayout* layout = new QHBoxLayout(this);
    m_view = new QTreeView(this);
    m_view->setModel(&m_model);
    m_view->setRootIsDecorated(false);
    m_view->setAlternatingRowColors(true);
    layout->addWidget(m_view);
    clear();
}

void ProcSimCallStack::clear()
{
    // An empty stack stays as it is: made anew, its header is laid out and
    // painted again (every reset of the simulator clears the stack).
    if (m_model.rowCount() == 0 && m_model.columnCount() == eColCount)
        return;
    m_model.clear();
    m_model.setColumnCount(eColCount);
    m_model.setHorizontalHeaderLabels(
        {tr("Level"), tr("Program counter"), tr("Carry flag"), tr("Zero flag"), tr("Called label")});
    // Made anew, the columns have their default width, narrower than some headings.
    fitColumns();
}

void ProcSimCallStack::fitColumns()
{
    for (int c = 0; c < eColCount; ++c)
        m_view->resizeColumnToContents(c);
}

bool ProcSimCallStack::add(sCallStackItem_t& item)
{
    const int row = m_model.rowCount();
    if (row >= m_depth)
        return false;
    m_model.appendRow(rowItems(row, item));
    fitColumns();
    emit contentChanged(this);
    return true;
}

void ProcSimCallStack::setEntries(int from, const QVector<sCallStackItem_t>& items)
{
    // The rows from `from` on were taken and their entries added again since
    // the view was last brought up to date. A row stays only when it is what
    // adding its entry now makes, Level included: a Level written in another
    // base is not. From the first row that is not, the rows are made anew
    // (cheaper for the view than rewriting cells).
    int keep = from;
    while (keep < m_model.rowCount() && keep - from < items.size() && shows(keep, items[keep - from]))
        ++keep;
    const bool changed = keep < m_model.rowCount() || keep - from < items.size();
    if (!changed)
        return;
    m_model.removeRows(keep, m_model.rowCount() - keep);
    for (int i = keep - from; i < items.size() && m_model.rowCount() < m_depth; ++i)
        m_model.appendRow(rowItems(m_model.rowCount(), items[i]));
    fitColumns();
    emit contentChanged(this);
}

bool ProcSimCallStack::shows(int row, const sCallStackItem_t& item) const
{
    return m_model.item(row, eColLevel)->data(keptRole).toInt() == item.lineIndex
           && m_model.item(row, eColLevel)->text() == numberText(row, m_base)
           && m_model.item(row, eColCarry)->data(keptRole).toBool() == item.carry
           && m_model.item(row, eColZero)->data(keptRole).toBool() == item.zero
           && m_model.item(row, eColPc)->text() == numberText(item.pc, m_base)
           && m_model.item(row, eColLabel)->text() == item.label
           && m_model.item(row, eColLabel)->data(keptRole).toInt() == item.bank;
}

bool ProcSimCallStack::takeLast(sCallStackItem_t* item)
{
    const int row = m_model.rowCount() - 1;
    if (row < 0)
        return false;
    if (item) {
        item->lineIndex = m_model.item(row, eColLevel)->data(keptRole).toInt();
        item->carry = m_model.item(row, eColCarry)->data(keptRole).toBool();
        item->zero = m_model.item(row, eColZero)->data(keptRole).toBool();
        item->bank = m_model.item(row, eColLabel)->data(keptRole).toInt();
    }
    m_model.removeRow(row);
    return true;
}

int ProcSimCallStack::count() const
{
    return m_model.rowCount();
}

void ProcSimCallStack::setBase(int base)
{
    for (int row = 0; row < m_model.rowCount(); ++row) {
        QStandardItem* pc = m_model.item(row, eColPc);
        bool ok = false;
        const int value = pc->text().toInt(&ok, m_base);
        pc->setText(numberText(ok ? value : 0, base));
    }
    m_base = base;
}

} // namespace nsProc
