/*
 * Shows a FIFO device with its last value, the kind of the last access and a list that can be
 * expanded. writeData() and readData() change only the list's log and a few plain fields;
 * showData() later carries these into the widgets. setValue() and value() do both steps in one
 * call. m_changed covers the value line and address bar, whereas the list keeps its own backlog,
 * taken over by showLog().
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"

#include "Common/EventRuns.h"

#include "ModProcessor/ProcCommon/ProcSimEdtDirection.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOAddrLine.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIODirectionRule.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nsProc
{

ProcSimIOFifo::ProcSimIOFifo(int initValue, QWidget* parent)
    : QFrame(parent)
{
    // The fill value has no use here; starting contents come through initValue().
    Q_UNUSED(initValue)
    m_direction
        = new ProcSimEdtDirection(ProcSimEdtDirection::eDirectionIn | ProcSimEdtDirection::eDirectionOut, this);
    // build() comes before the rest because it provides the layouts, close button and address bar
    // used from here on.
    m_frame.build(this, QColor(Qt::darkYellow), tr("Fifo"), m_direction);

    m_lastValue = new ProcSimEdtNumeric(this);
    m_lastValue->setReadOnly(true);
    m_access = new QLabel(this);
    m_access->setContentsMargins(3, 0, 3, 0);
    m_expand = new QPushButton(this);
    m_expand->setFlat(true);
    m_expand->setMaximumWidth(25);
    m_expand->setToolTip(tr("Expand memory editor"));
    m_expand->setIcon(QIcon(QStringLiteral(":/ProcSim/img/fifoExpand.png")));
    m_frame.valuePart->addWidget(m_lastValue);
    m_frame.valuePart->addWidget(m_access);
    m_frame.valuePart->addStretch();
    m_frame.valuePart->addWidget(m_expand);

    m_list = new ProcSimEdtFifo(this);
    // The list's hidden state is itself the record of being collapsed; there is no separate flag.
    m_list->hide();
    m_dropNote = new QLabel(this);
    m_dropNote->setContentsMargins(3, 0, 3, 0);
    m_dropNote->hide();
    m_frame.column->addWidget(m_dropNote);
    m_frame.column->addWidget(m_list);

    connect(m_expand, &QPushButton::clicked, this, &ProcSimIOFifo::collapseExpandMemEditor);
    connect(m_frame.closeButton, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { closeDevice(); }));
    connect(m_list, &ProcSimEdtFifo::droppedChanged, this, &ProcSimIOFifo::showDropNote);
}

void ProcSimIOFifo::setBase(int base)
{
    m_frame.addrLine->setBase(base);
    m_lastValue->setBase(base);
    m_list->setBase(base);
}

void ProcSimIOFifo::initValue(unsigned int* values, int count)
{
    m_list->initValue(values, count);
}

void ProcSimIOFifo::writeData(int addr, const QString& symbol, int value, quint64 step)
{
    Q_UNUSED(addr)
    m_marks.setSymbol(symbol);
    m_list->writeLog(value);
    m_last = value;
    m_hasLast = true;
    m_lastAccess = eAccessWr;
    // Ties the mark to the writing instruction, so that keepMarksOf() can later tell whether it
    // stays.
    m_marks.mark = step;
    m_changed = true;
}

bool ProcSimIOFifo::readData(int addr, const QString& symbol, quint64 step, int* value)
{
    Q_UNUSED(addr)
    Q_UNUSED(step)
    int read = 0;
    // The log is tried before any field is touched, so a failed read leaves symbol, last value and
    // access kind as they were. After a successful read the step is still not recorded, unlike in
    // writeData().
    if (!m_list->readLog(&read))
        return false;
    if (value)
        *value = read;
    m_marks.setSymbol(symbol);
    m_last = read;
    m_hasLast = true;
    m_lastAccess = eAccessRd;
    m_changed = true;
    return true;
}

void ProcSimIOFifo::keepMarksOf(quint64 step)
{
    m_marks.keepMarksOf(step);
    // Dropping a mark is a visible change too; without the flag showData() would return before it
    // updates the highlight.
    m_changed = true;
}

void ProcSimIOFifo::showData(bool pausing)
{
    // A collapsed list takes the writes of a long run at its end (or when it
    // is expanded): writing them into the text at every pause costs more
    // than the run itself.
    if (!pausing || !m_list->isHidden())
        m_list->showLog();
    // Stands after the list update on purpose: a collapsed list may still have a backlog from
    // earlier pauses when nothing else has changed.
    if (!m_changed)
        return;
    m_changed = false;
    m_frame.addrLine->setAddrSymbol(m_marks.symbol);
    if (m_hasLast)
        m_lastValue->setValue(m_last);
    bool marked = false;
    // When markToShow() returns false, the highlight of the field is left alone.
    if (m_marks.markToShow(&marked)) {
        m_lastValue->setHighlightEn(marked);
    }
    if (m_lastAccess != eAccessNone)
        m_access->setText(m_lastAccess == eAccessWr ? QStringLiteral("wr") : QStringLiteral("rd"));
    if (!m_marks.barRed)
        m_frame.addrLine->clrHighlight();
}

void ProcSimIOFifo::setValue(int addr, QString symbol, int value)
{
    // procSimMarkKept stands in the place of a step number, as this path is given no instruction
    // to tie the mark to.
    writeData(addr, symbol, value, procSimMarkKept);
    showData(false);
}

bool ProcSimIOFifo::value(int addr, QString symbol, int* value)
{
    if (!readData(addr, symbol, procSimMarkKept, value)) {
        // The failed readData() changed nothing, so the symbol is set here to let the address bar
        // name the port that was asked for.
        m_marks.symbol = symbol;
        m_changed = true;
        showData(false);
        // collapseExpandMemEditor() toggles, so without this test a list already open would be
        // closed by the failed read.
        if (m_list->isHidden())
            collapseExpandMemEditor();
        return false;
    }
    showData(false);
    return true;
}

void ProcSimIOFifo::setDirection(eDirection_t direction)
{
    procSimIOSetDirection(m_direction, direction);
}

bool ProcSimIOFifo::chkDirection(eDirection_t direction)
{
    return procSimIODirectionAllows(m_direction->direction(), direction);
}

void ProcSimIOFifo::setBaseAddr(int addr, QString symbol)
{
    m_marks.symbol = symbol;
    m_frame.addrLine->setAddr(addr);
    m_frame.addrLine->setAddrSymbol(symbol);
}

bool ProcSimIOFifo::chkAddr(int addr)
{
    // The address comes from the field in the view, so an edit there counts at the next search. A
    // FIFO answers to exactly one port.
    int own = 0;
    return m_frame.addrLine->addr(&own) && own == addr;
}

void ProcSimIOFifo::setHighlightEn(bool enabled)
{
    // Mark and field are set together so that they agree when showData() next runs.
    m_marks.setMarked(enabled);
    m_lastValue->setHighlightEn(enabled);
}

void ProcSimIOFifo::clearHighlighted()
{
    setHighlightEn(false);
    m_marks.barRed = false;
    m_frame.addrLine->clrHighlight();
}

void ProcSimIOFifo::clear()
{
    // Writes still waiting from a run are brought into the list before its pointers are reset.
    showData(false);
    m_last = 0;
    m_hasLast = true;
    // Set directly because m_changed is not raised here; m_last and m_hasLast hold the same 0, so
    // a later showData() does not bring the old value back.
    m_lastValue->setValue(0);
    m_list->rstRdWrPtr();
}

void ProcSimIOFifo::showDropNote(int total)
{
    m_dropNote->setText(total > 0 ? tr("%1 older values dropped: the list keeps at most %2 values.")
                                        .arg(total)
                                        .arg(ProcSimEdtFifo::maxLines)
                                  : QString());
    // While the list is collapsed the text is still renewed but stays hidden; expanding the list
    // shows it if lines were dropped.
    m_dropNote->setVisible(total > 0 && !m_list->isHidden());
}

void ProcSimIOFifo::collapseExpandMemEditor()
{
    // isHidden() tells of an explicit hide() only. An expanded list inside a panel that is itself
    // out of sight still counts as expanded, which isVisible() would deny.
    if (m_list->isHidden()) {
        // Up to date before it is seen: a collapsed list lags behind a run.
        m_list->showLog();
        m_list->show();
        m_dropNote->setVisible(m_list->droppedLines() > 0);
        m_expand->setToolTip(tr("Collapse list"));
        m_expand->setIcon(QIcon(QStringLiteral(":/ProcSim/img/fifoCollapse.png")));
    } else {
        m_list->hide();
        m_dropNote->hide();
        m_expand->setToolTip(tr("Expand list"));
        m_expand->setIcon(QIcon(QStringLiteral(":/ProcSim/img/fifoExpand.png")));
    }
}

void ProcSimIOFifo::closeDevice()
{
    // Without a hook there is nobody to remove the device, and the click has no effect. With one,
    // the removal may be put off until a running call has returned.
    if (hook)
        hook->removeIOPlugin(this);
}

} // namespace nsProc
