/*
 * Shows one 8-bit port as a number field and a bit field and keeps its value as plain data for
 * runs. writeData() and readData() leave the widgets unchanged; showData() brings value, address,
 * symbol and mark to them in one go. The other way, an edit in either field reaches m_data through
 * updateValue(), and fieldValue() also checks the number field's text before a read. m_accessed
 * says that something waits to be shown, m_valueChanged that a written value does.
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOReg8Bit.h"

#include "Common/EventRuns.h"

#include "ModProcessor/ProcCommon/ProcSimEdtBitField.h"
#include "ModProcessor/ProcCommon/ProcSimEdtDirection.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOAddrLine.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIODirectionRule.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace nsProc
{

ProcSimIOReg8Bit::ProcSimIOReg8Bit(QWidget* parent)
    : QFrame(parent)
{
    m_direction = new ProcSimEdtDirection(ProcSimEdtDirection::eDirectionIn | ProcSimEdtDirection::eDirectionOut
                                              | ProcSimEdtDirection::eDirectionInOut,
                                          this);
    m_frame.build(this, QColor(Qt::darkGreen), tr("Register"), m_direction);

    m_value = new ProcSimEdtNumeric(this);
    m_value->setToolTip(tr("Value"));
    m_bits = new ProcSimEdtBitField(8, this);
    m_bits->setToolTip(tr("Value bit field"));
    m_frame.valuePart->addWidget(m_value);
    m_frame.valuePart->addWidget(m_bits);
    m_frame.valuePart->addStretch();

    connect(m_value, &ProcSimEdtNumeric::valueChanged, this, &ProcSimIOReg8Bit::updateValue);
    connect(m_bits, &ProcSimEdtBitField::valueChanged, this, &ProcSimIOReg8Bit::updateValue);
    connect(m_frame.closeButton, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { closeDevice(); }));
}

void ProcSimIOReg8Bit::setBase(int base)
{
    m_frame.addrLine->setBase(base);
    m_value->setBase(base);
}

void ProcSimIOReg8Bit::initValue(unsigned int* values, int count)
{
    // Only the first value counts; a null array or a count of 0 leaves the register as it is.
    if (count > 0 && values)
        updateValue(int(values[0]));
}

void ProcSimIOReg8Bit::updateValue(int value)
{
    // Both fields take it: from the user's edit of either, or from the program.
    m_value->setValue(value);
    m_bits->setValue(value);
    // Read back from the field, so m_data is the number the field holds, while m_bitsData keeps
    // the value as given.
    m_data = m_value->value();
    m_fieldText = m_value->text();
    m_bitsData = value;
}

int ProcSimIOReg8Bit::fieldValue()
{
    // A write not shown yet is newer than the field.
    if (!m_valueChanged) {
        const QString text = m_value->text();
        // Compares buffers, not characters, so it costs little on each read. m_fieldText holds on
        // to the old buffer, so new text cannot turn up at the same address; equal text in another
        // buffer only costs one more value() call.
        if (!text.isSharedWith(m_fieldText)) {
            m_fieldText = text;
            m_data = m_value->value();
        }
    }
    return m_data;
}

// Returns true in every case, as a register has a value at all times. A read leaves the mark as it
// is, so step is not needed.
bool ProcSimIOReg8Bit::readData(int addr, const QString& symbol, quint64 step, int* value)
{
    Q_UNUSED(step)
    const int current = fieldValue();
    if (value)
        *value = current;
    m_marks.setSymbol(symbol);
    m_accessAddr = addr;
    m_accessed = true;
    return true;
}

// A write of 300 goes into m_bitsData but leaves m_data, so reads go on giving the former number.
void ProcSimIOReg8Bit::writeData(int addr, const QString& symbol, int value, quint64 step)
{
    // A value outside the field's range leaves the field; the bits take the low 8 bits.
    if (value >= 0 && value <= 255)
        m_data = value;
    m_bitsData = value;
    m_marks.setSymbol(symbol);
    m_accessAddr = addr;
    m_marks.mark = step;
    m_valueChanged = true;
    m_accessed = true;
}

void ProcSimIOReg8Bit::keepMarksOf(quint64 step)
{
    m_marks.keepMarksOf(step);
    m_accessed = true;
}

void ProcSimIOReg8Bit::showData(bool pausing)
{
    Q_UNUSED(pausing)
    if (!m_accessed)
        return;
    m_accessed = false;
    if (m_valueChanged) {
        m_valueChanged = false;
        m_value->setValue(m_data);
        m_bits->setValue(m_bitsData);
        // Taking the text just set spares fieldValue() a reread on the next access.
        m_fieldText = m_value->text();
    }
    if (m_accessAddr >= 0)
        m_frame.addrLine->setAddr(m_accessAddr);
    // No address waits any more: a later call for the marks alone leaves the address field as it
    // is.
    m_accessAddr = -1;
    m_frame.addrLine->setAddrSymbol(m_marks.symbol);
    bool marked = false;
    if (m_marks.markToShow(&marked)) {
        m_value->setHighlightEn(marked);
        m_bits->setHighlightEn(marked);
    }
    if (!m_marks.barRed)
        m_frame.addrLine->clrHighlight();
}

void ProcSimIOReg8Bit::setValue(int addr, QString symbol, int value)
{
    writeData(addr, symbol, value, procSimMarkKept);
    showData(false);
}

bool ProcSimIOReg8Bit::value(int addr, QString symbol, int* value)
{
    readData(addr, symbol, procSimMarkKept, value);
    showData(false);
    return true;
}

void ProcSimIOReg8Bit::setDirection(eDirection_t direction)
{
    procSimIOSetDirection(m_direction, direction);
}

bool ProcSimIOReg8Bit::chkDirection(eDirection_t direction)
{
    return procSimIODirectionAllows(m_direction->direction(), direction);
}

void ProcSimIOReg8Bit::setBaseAddr(int addr, QString symbol)
{
    m_marks.symbol = symbol;
    m_frame.addrLine->setAddr(addr);
    m_frame.addrLine->setAddrSymbol(symbol);
}

bool ProcSimIOReg8Bit::chkAddr(int addr)
{
    int own = 0;
    // own is compared only when the address bar gives an address; the register answers to this one
    // port.
    return m_frame.addrLine->addr(&own) && own == addr;
}

void ProcSimIOReg8Bit::setHighlightEn(bool enabled)
{
    m_marks.setMarked(enabled);
    m_value->setHighlightEn(enabled);
    m_bits->setHighlightEn(enabled);
}

void ProcSimIOReg8Bit::clearHighlighted()
{
    setHighlightEn(false);
    m_marks.barRed = false;
    m_frame.addrLine->clrHighlight();
}

void ProcSimIOReg8Bit::clear()
{
    // Leaves no write waiting, so fieldValue() looks at the field again and a later showData()
    // does not bring back the old access.
    showData(false);
    updateValue(0);
    clearHighlighted();
}

void ProcSimIOReg8Bit::closeDevice()
{
    if (hook)
        hook->removeIOPlugin(this);
}

} // namespace nsProc
