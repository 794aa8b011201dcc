/*
 * Shows constants in a table with a single column, where the row title carries the name and the
 * cell carries the value. addItem() adds one row with the usual table calls, while addItems() adds
 * many and holds back the change signals until the end. Both must build title, cell and height
 * alike, or rows would look different depending on how they arrived.
 */
#include "ModAsmFe/AsmElements/Equ/EquListView.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nsModAsmFe
{

EquListView::EquListView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(tr("<strong>Note:</strong><p>This list will be updated after each run of the assembler.</p>"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    tableWidget = new QTableWidget(0, 1, this);
    tableWidget->setContentsMargins(0, 0, 0, 0);
    tableWidget->horizontalHeader()->hide();
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    tableWidget->setAlternatingRowColors(true);
    QHeaderView* rowHeader = tableWidget->verticalHeader();
    // Fixed rows cannot be dragged to another height, so the heights set by the add methods stay.
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowHeader->setSectionsMovable(false);
    rowHeader->setAlternatingRowColors(true);
    rowHeader->setFrameShadow(QFrame::Plain);
    rowHeader->setFrameShape(QFrame::NoFrame);
    layout->addWidget(tableWidget);
}

void EquListView::addItem(QString nameSpace, QString name, int value)
{
    const int row = tableWidget->rowCount();
    tableWidget->insertRow(row);
    QTableWidgetItem* header = tableWidget->verticalHeaderItem(row);
    // A newly inserted row has no title item until one is set.
    if (!header) {
        header = new QTableWidgetItem;
        tableWidget->setVerticalHeaderItem(row, header);
    }
    // An empty namespace still gets the separator, giving "::name", unlike EquList::nameList(),
    // which then shows the bare name.
    header->setText(nameSpace + QStringLiteral("::") + name);
    // Hexadecimal without padding: 255 is shown as 0xff and 10 as 0xa.
    auto* cell = new QTableWidgetItem(QStringLiteral("0x%1").arg(QString::number(qint64(value), 16)));
    // Without flags the cell can be neither edited nor selected.
    cell->setFlags(Qt::NoItemFlags);
    tableWidget->setItem(row, 0, cell);
    tableWidget->setRowHeight(row, tableWidget->fontMetrics().height() + 4);
}

void EquListView::addItems(const QVector<sRow_t>& rows)
{
    // With no rows, `last` below would lie before `first` and the signals would announce an
    // invalid range.
    if (rows.isEmpty())
        return;
    // New rows come with their height: a row resized after it was made moves
    // every row below it, so the table would reposition all rows per row.
    const int height = tableWidget->fontMetrics().height() + 4;
    tableWidget->verticalHeader()->setDefaultSectionSize(height);
    // Existing rows stay: with three rows present and two new ones, the new ones get indexes 3 and
    // 4.
    const int first = tableWidget->rowCount();
    tableWidget->setRowCount(first + rows.size());
    for (int i = 0; i < rows.size(); ++i)
        tableWidget->setRowHeight(first + i, height);
    // The titles and cells are set with the model quiet and announced once for
    // all rows: each single announcement lays the header out again.
    QAbstractItemModel* model = tableWidget->model();
    {
        // The blocker must end with this block, otherwise it would swallow the two signals emitted
        // on the same model below.
        const QSignalBlocker quiet(model);
        for (int i = 0; i < rows.size(); ++i) {
            const sRow_t& r = rows.at(i);
            tableWidget->setVerticalHeaderItem(first + i,
                                               new QTableWidgetItem(r.nameSpace + QStringLiteral("::") + r.name));
            auto* cell = new QTableWidgetItem(QStringLiteral("0x%1").arg(QString::number(qint64(r.value), 16)));
            cell->setFlags(Qt::NoItemFlags);
            tableWidget->setItem(first + i, 0, cell);
        }
    }
    const int last = first + rows.size() - 1;
    // Titles and cells were set silently, so the view learns of them through these two signals;
    // leaving either out could keep old content on screen.
    emit model->headerDataChanged(Qt::Vertical, first, last);
    emit model->dataChanged(model->index(first, 0), model->index(last, 0));
}

void EquListView::clear()
{
    // Removing the rows also deletes their titles and cells; the column and the header settings
    // remain.
    tableWidget->setRowCount(0);
}

} // namespace nsModAsmFe
