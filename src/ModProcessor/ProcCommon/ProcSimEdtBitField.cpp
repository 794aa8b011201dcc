/*
 * Shows an integer as a row of clickable bits, where m_bits[i] stands for the bit worth 1 << i.
 * Values set from code are spread over the bits silently, while a click on one bit comes back as
 * the whole number.
 */
#include "ModProcessor/ProcCommon/ProcSimEdtBitField.h"

#include "ModProcessor/ProcCommon/ProcSimEdtBit.h"

#include <QHBoxLayout>

namespace nsProc
{

ProcSimEdtBitField::ProcSimEdtBitField(int bitCount, QWidget* parent)
    : QWidget(parent)
    , m_bitCount(qMax(0, bitCount))
{
    m_bits.resize(m_bitCount);
    for (int i = 0; i < m_bitCount; ++i) {
        m_bits[i] = new ProcSimEdtBit(this);
        connect(m_bits[i], &ProcSimEdtBit::valueChanged, this, &ProcSimEdtBitField::bitChanged);
    }
    QHBoxLayout* row = new QHBoxLayout(this);
    for (int i = m_bitCount - 1; i >= 0; --i) {
        row->addWidget(m_bits[i]);
        // Eight bits get one gap, after bit 4, splitting 7..4 from 3..0; bit 0 ends the row
        // without one.
        if (i != 0 && i % 4 == 0) {
            QWidget* gap = new QWidget(this);
            gap->setMinimumWidth(5);
            gap->setMaximumWidth(5);
            row->addWidget(gap);
        }
    }
}

void ProcSimEdtBitField::setValue(int value)
{
    // Bits beyond the field are dropped: 0x1F in four bits shows 1111.
    for (int i = 0; i < m_bitCount; ++i)
        m_bits[i]->setValue((value >> i) & 1);
}

void ProcSimEdtBitField::setHighlightEn(bool enabled)
{
    for (ProcSimEdtBit* bit : qAsConst(m_bits))
        bit->setHighlightEn(enabled);
}

void ProcSimEdtBitField::bitChanged()
{
    int value = 0;
    for (int i = 0; i < m_bitCount; ++i)
        if (m_bits[i]->value())
            value |= 1 << i;
    emit valueChanged(value);
}

} // namespace nsProc
