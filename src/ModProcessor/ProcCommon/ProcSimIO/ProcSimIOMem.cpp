/*
 * Shows a block of cells as one device and answers processor accesses from the cells' plain image,
 * leaving the widgets alone until showData(). chkAddr() comes first and fixes m_first, which reads
 * and writes subtract from the port address to get the cell index. noteAccess() records the last
 * access for the value row, and showData() carries that row, the marks and the cell image to the
 * widgets. setValue() and value() do the same work and show it at once.
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOMem.h"

#include "Common/EventRuns.h"

#include "ModProcessor/ProcCommon/ProcSimEdtDirection.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtMemArray.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOAddrLine.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIODirectionRule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nsProc
{

ProcSimIOMem::ProcSimIOMem(int initValue, QWidget* parent)
    : QFrame(parent)
{
    m_direction = new ProcSimEdtDirection(ProcSimEdtDirection::eDirectionIn | ProcSimEdtDirection::eDirectionOut
                                              | ProcSimEdtDirection::eDirectionInOut,
                                          this);
    m_frame.build(this, QColor(Qt::darkRed), tr("Memory"), m_direction);

    m_value = new ProcSimEdtNumeric(this);
    m_value->setReadOnly(true);
    m_access = new QLabel(QStringLiteral("@"), this);
    m_access->setContentsMargins(3, 0, 3, 0);
    m_access->setAlignment(Qt::AlignCenter);
    m_addr = new ProcSimEdtNumeric(this);
    m_addr->setReadOnly(true);

    m_size = new QComboBox(this);
    m_size->setToolTip(tr("Memory size"));
    m_size->setObjectName(QStringLiteral("ioDevMemSize"));
    m_size->setFrame(false);
    m_size->setAutoFillBackground(true);
    QPalette pal = m_size->palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(Qt::white));
    m_size->setPalette(pal);
    m_size->setContentsMargins(4, 0, 4, 0);
    const int width = m_size->fontMetrics().horizontalAdvance(QStringLiteral("Out")) + 27;
    m_size->setMinimumWidth(width);
    m_size->setMaximumWidth(width);
    for (int cells = 2; cells <= 256; cells *= 2)
        m_size->addItem(QString::number(cells).rightJustified(3, QLatin1Char(' ')), cells);

    m_expand = new QPushButton(this);
    m_expand->setFlat(true);
    m_expand->setMaximumWidth(25);
    m_expand->setObjectName(QStringLiteral("ioDevCollapseExpand"));
    m_expand->setToolTip(tr("Expand memory editor"));
    m_expand->setIcon(QIcon(QStringLiteral(":/ProcSim/img/memExpand.png")));

    m_frame.valuePart->addWidget(m_value);
    m_frame.valuePart->addWidget(m_access);
    m_frame.valuePart->addWidget(m_addr);
    m_frame.valuePart->addStretch();
    m_frame.valuePart->addWidget(m_size);
    m_frame.valuePart->addWidget(m_expand);

    m_cells = new ProcSimEdtMemArray(initValue, this);
    m_cells->hide();
    m_frame.column->addWidget(m_cells);

    connect(m_size, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ProcSimIOMem::setMemSizeFromGui);
    connect(m_expand, &QPushButton::clicked, this, &ProcSimIOMem::collapseExpandMemEditor);
    connect(m_frame.closeButton, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { closeDevice(); }));
    // Comes after the connect and after m_cells exists: the box stands at its first entry, 2, so
    // this change runs setMemSizeFromGui() and gives the cells their starting size of 16.
    m_size->setCurrentIndex(m_size->findData(16));
}

int ProcSimIOMem::firstAddr() const
{
    int first = 0;
    m_frame.addrLine->addr(&first);
    return first;
}

void ProcSimIOMem::setBase(int base)
{
    m_frame.addrLine->setBase(base);
    // Fields emptied by clear() stay empty in the new base.
    const bool valueShown = !m_value->text().isEmpty();
    const bool addrShown = !m_addr->text().isEmpty();
    m_value->setBase(base);
    m_addr->setBase(base);
    if (!valueShown)
        m_value->clear();
    if (!addrShown)
        m_addr->clear();
    m_cells->setBase(base);
}

void ProcSimIOMem::initValue(unsigned int* values, int count)
{
    m_cells->initValue(values, count);
}

// readData() ends here when the fast image read gives nothing. On failure neither the caller's
// value nor the value row is touched, so the row goes on showing the last access that worked.
bool ProcSimIOMem::readDataSlow(int addr, const QString& symbol, int* value)
{
    int read = 0;
    if (!m_cells->readImage(addr - m_first, &read))
        return false;
    if (value)
        *value = read;
    noteAccess(addr, symbol, read, eAccessRd);
    return true;
}

// The row has one mark, that of the last write: if step 42 made it, step 42 keeps it and another
// step drops it. m_changed makes showData() run even without a new access.
void ProcSimIOMem::keepMarksOf(quint64 step)
{
    m_marks.keepMarksOf(step);
    m_cells->keepMarksOf(step);
    m_changed = true;
}

void ProcSimIOMem::showData(bool pausing)
{
    Q_UNUSED(pausing)
    if (!m_changed)
        return;
    m_changed = false;
    // m_symbol only points at the caller's string, so the text is taken over now and the pointer
    // dropped before that string can go away.
    if (m_symbol) {
        m_marks.setSymbol(*m_symbol);
        m_symbol = nullptr;
    }
    m_frame.addrLine->setAddrSymbol(m_marks.symbol);
    // After clear() there is no last access, and a call made only for the marks must leave the row
    // empty.
    if (m_hasLast) {
        m_value->setValue(m_last);
        m_addr->setValue(m_lastAddr);
    }
    bool marked = false;
    if (m_marks.markToShow(&marked)) {
        m_value->setHighlightEn(marked);
        m_addr->setHighlightEn(marked);
    }
    if (m_lastAccess != eAccessNone)
        m_access->setText(m_lastAccess == eAccessWr ? QStringLiteral("wrTo") : QStringLiteral("rdFrom"));
    m_cells->showImage();
    if (!m_marks.barRed)
        m_frame.addrLine->clrHighlight();
}

void ProcSimIOMem::setValue(int addr, QString symbol, int value)
{
    m_first = firstAddr();
    writeData(addr, symbol, value, procSimMarkKept);
    // symbol is this call's own parameter and writeData() keeps its address, so this has to run
    // before returning.
    showData(false);
}

bool ProcSimIOMem::value(int addr, QString symbol, int* value)
{
    m_first = firstAddr();
    if (readData(addr, symbol, procSimMarkKept, value)) {
        showData(false);
        return true;
    }
    // The cell table marks the cell that does not read; the value row stays.
    m_marks.symbol = symbol;
    // An older access may still have its symbol waiting; without this showData() would put it over
    // the one just set.
    m_symbol = nullptr;
    m_changed = true;
    showData(false);
    int ignored = 0;
    m_cells->value(addr - m_first, &ignored);
    return false;
}

void ProcSimIOMem::setMemSize(int size)
{
    m_cells->setMemSize(size);
}

void ProcSimIOMem::setMemSizeFromGui(int index)
{
    const int cells = m_size->itemData(index).toInt();
    // An index of -1 has no item data and reads as 0, which leaves the size alone.
    if (cells > 0)
        setMemSize(cells);
}

void ProcSimIOMem::setDirection(eDirection_t direction)
{
    procSimIOSetDirection(m_direction, direction);
}

bool ProcSimIOMem::chkDirection(eDirection_t direction)
{
    return procSimIODirectionAllows(m_direction->direction(), direction);
}

void ProcSimIOMem::setBaseAddr(int addr, QString symbol)
{
    m_marks.symbol = symbol;
    m_symbol = nullptr;
    m_frame.addrLine->setAddr(addr);
    m_frame.addrLine->setAddrSymbol(symbol);
    // Read back from the bar, so m_first is what the bar reports.
    m_first = firstAddr();
}

bool ProcSimIOMem::chkAddr(int addr)
{
    // Every access is routed through here first: the run-speed accesses use
    // the first address as it was then (the user edits it only while events run).
    m_first = firstAddr();
    // With first address 32 and 16 cells, ports 32 to 47 belong to this device.
    return m_first <= addr && addr < m_first + m_cells->memSize();
}

void ProcSimIOMem::setHighlightEn(bool enabled)
{
    // This also records the mark as shown, so the next showData() does not set the same highlight
    // again.
    m_marks.setMarked(enabled);
    m_value->setHighlightEn(enabled);
    m_addr->setHighlightEn(enabled);
}

void ProcSimIOMem::clearHighlighted()
{
    setHighlightEn(false);
    m_cells->clearHighlighted();
    m_marks.barRed = false;
    m_frame.addrLine->clrHighlight();
}

void ProcSimIOMem::clear()
{
    // Accesses still waiting reach the cell table first and m_symbol is let go; only then is the
    // row emptied.
    showData(false);
    m_hasLast = false;
    m_lastAccess = eAccessNone;
    m_value->clear();
    m_addr->clear();
    m_access->setText(QStringLiteral("@"));
    clearHighlighted();
}

void ProcSimIOMem::collapseExpandMemEditor()
{
    // isHidden() gives the list's own state even while the panel around it is not on screen, where
    // isVisible() would be false.
    if (m_cells->isHidden()) {
        m_cells->show();
        m_expand->setToolTip(tr("Collapse list"));
        m_expand->setIcon(QIcon(QStringLiteral(":/ProcSim/img/memCollapse.png")));
    } else {
        m_cells->hide();
        m_expand->setToolTip(tr("Expand list"));
        m_expand->setIcon(QIcon(QStringLiteral(":/ProcSim/img/memExpand.png")));
    }
}

void ProcSimIOMem::closeDevice()
{
    // Without a hook the close button does nothing.
    if (hook)
        hook->removeIOPlugin(this);
}

} // namespace nsProc
