#include "ModAsmFe/AsmElements/Equ/EquListView.h"

#include <QHeaderView>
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
    if (!header) {
        header = new QTableWidgetItem;
        tableWidget->setVerticalHeaderItem(row, header);
    }
    header->setText(nameSpace + QStringLiteral("::") + name);
    auto* cell = new QTableWidgetItem(QStringLiteral("0x%1").arg(QString::number(qint64(value), 16)));
    cell->setFlags(Qt::NoItemFlags);
    tableWidget->setItem(row, 0, cell);
    tableWidget->setRowHeight(row, tableWidget->fontMetrics().height() + 4);
}

void EquListView::clear()
{
    tableWidget->setRowCount(0);
}

} // namespace nsModAsmFe
