#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOReg8Bit.h"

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
    connect(m_frame.closeButton, &QPushButton::clicked, this, &ProcSimIOReg8Bit::closeDevice);
}

void ProcSimIOReg8Bit::setBase(int base)
{
    m_frame.addrLine->setBase(base);
    m_value->setBase(base);
}

void ProcSimIOReg8Bit::initValue(unsigned int* values, int count)
{
    if (count > 0 && values)
        updateValue(int(values[0]));
}

void ProcSimIOReg8Bit::updateValue(int value)
{
    m_value->setValue(value);
    m_bits->setValue(value);
}

void ProcSimIOReg8Bit::setValue(int addr, QString symbol, int value)
{
    updateValue(value);
    m_frame.addrLine->setAddr(addr);
    m_frame.addrLine->setAddrSymbol(symbol);
    setHighlightEn(true);
}

bool ProcSimIOReg8Bit::value(int addr, QString symbol, int* value)
{
    m_frame.addrLine->setAddr(addr);
    m_frame.addrLine->setAddrSymbol(symbol);
    if (value)
        *value = m_value->value();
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
    m_frame.addrLine->setAddr(addr);
    m_frame.addrLine->setAddrSymbol(symbol);
}

bool ProcSimIOReg8Bit::chkAddr(int addr)
{
    int own = 0;
    return m_frame.addrLine->addr(&own) && own == addr;
}

void ProcSimIOReg8Bit::setHighlightEn(bool enabled)
{
    m_value->setHighlightEn(enabled);
    m_bits->setHighlightEn(enabled);
}

void ProcSimIOReg8Bit::clearHighlighted()
{
    setHighlightEn(false);
    m_frame.addrLine->clrHighlight();
}

void ProcSimIOReg8Bit::clear()
{
    updateValue(0);
    clearHighlighted();
}

void ProcSimIOReg8Bit::closeDevice()
{
    if (hook)
        hook->removeIOPlugin(this);
}

} // namespace nsProc
