/*
 * Builds the processor core view and gives the simulator access to the state held in its editors.
 * Registers and scratch pad live in two child views, while the program counter, flags, interrupt
 * state and optional hardware build value have editors of their own. Calls are forwarded to these
 * widgets in two styles: stepping setters that also emit contentChanged, and plain ones for run
 * mode that leave the signal to the caller. No second copy of the values is kept here, so a read
 * returns what the editor holds at that moment.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"

#include "ModProcessor/ProcCommon/ProcSimEdtBit.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimScrpd.h"
#include "ModProcessor/ProcCommon/ProcSimViews.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCoreReg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nsXPBlze6
{

namespace
{
QFrame* hLine(QWidget* parent)
{
    QFrame* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    return line;
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    QLabel* label = new QLabel(text, parent);
    // A changed copy of the font has to be set back, because font() gives no write access to the
    // label's own.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}
} // namespace

// Stacks the rows from top to bottom: program counter, flags, registers, scratch pad. The widgets
// are created with this as parent, but Qt moves them to the widget that owns the layout once they
// are part of it.
XPBlze6SimCore::XPBlze6SimCore(int scrpdSize, int pcMax, QWidget* parent, bool banked)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(nsProc::procSimScrolledContent(this));
    layout->addWidget(hLine(this));

    QHBoxLayout* pcRow = new QHBoxLayout;
    pcRow->setSizeConstraint(QLayout::SetMinimumSize);
    pcRow->addWidget(boldLabel(tr("PC:"), this));
    m_pc = new nsProc::ProcSimEdtNumeric(this);
    m_pc->setRange(0, pcMax);
    // Disabling blocks typing only; setPc can still change the number.
    m_pc->setEnabled(false);
    pcRow->addWidget(m_pc);
    m_page = new QLabel(this);
    pcRow->addWidget(m_page);
    pcRow->addStretch();
    // Without banks m_hwbld stays null, so every later use has to test it first.
    if (banked) {
        pcRow->addWidget(boldLabel(tr("HWBuild:"), this));
        m_hwbld = new nsProc::ProcSimEdtNumeric(this);
        m_hwbld->setRange(0, 255);
        m_hwbld->setValue(0);
        pcRow->addWidget(m_hwbld);
        pcRow->addStretch();
    }
    layout->addLayout(pcRow);
    layout->addWidget(hLine(this));

    QHBoxLayout* flagRow = new QHBoxLayout;
    flagRow->setContentsMargins(0, 0, 0, 0);
    flagRow->addWidget(boldLabel(tr("Carry"), this));
    m_carry = new nsProc::ProcSimEdtBit(this);
    m_carry->setValue(0);
    flagRow->addWidget(m_carry);
    flagRow->addWidget(boldLabel(tr("Zero"), this));
    m_zero = new nsProc::ProcSimEdtBit(this);
    m_zero->setValue(0);
    flagRow->addWidget(m_zero);
    flagRow->addWidget(boldLabel(tr("Int"), this));
    m_int = new nsProc::ProcSimEdtInterrupt(this);
    m_int->setValue(nsProc::ProcSimEdtInterrupt::eIntDisabled);
    flagRow->addWidget(m_int);
    flagRow->addStretch();
    layout->addLayout(flagRow);
    layout->addWidget(hLine(this));

    m_reg = new XPBlze6SimCoreReg(this, banked);
    layout->addWidget(m_reg);
    layout->addWidget(hLine(this));

    m_scrpd = new nsProc::ProcSimScrpd(scrpdSize, this);
    layout->addWidget(m_scrpd);
    // The stretch takes up spare height and keeps the rows together at the top.
    layout->addStretch();

    // Hexadecimal is the starting base, applied once all the numeric views exist.
    m_pc->setBase(16);
    if (m_hwbld)
        m_hwbld->setBase(16);
    m_reg->setBase(16);
    m_scrpd->setBase(16);
    emit contentChanged(this);
}

// Deleting a child detaches it from its Qt parent, so these three are not deleted twice; the
// remaining widgets go with the parent.
XPBlze6SimCore::~XPBlze6SimCore()
{
    delete m_reg;
    delete m_scrpd;
    delete m_pc;
}

void XPBlze6SimCore::setBase(int base)
{
    m_reg->setBase(base);
    m_scrpd->setBase(base);
    m_pc->setBase(base);
    if (m_hwbld)
        m_hwbld->setBase(base);
    emit contentChanged(this);
}

void XPBlze6SimCore::setCarryBit(int value)
{
    // Any nonzero value sets the flag, so 5 counts as 1, and the write is highlighted.
    writeCarryBit(value != 0, true);
    emit contentChanged(this);
}

bool XPBlze6SimCore::carryBit() const
{
    return m_carry->value();
}

void XPBlze6SimCore::setZeroBit(int value)
{
    writeZeroBit(value != 0, true);
    emit contentChanged(this);
}

bool XPBlze6SimCore::zeroBit() const
{
    return m_zero->value();
}

bool XPBlze6SimCore::setBank(int bank)
{
    emit contentChanged(this);
    return m_reg->setBank(bank);
}

void XPBlze6SimCore::toggleBank()
{
    // Unlike setBank, this emits no contentChanged from here.
    m_reg->toggleBank();
}

bool XPBlze6SimCore::setReg(int index, QString note, int value)
{
    emit contentChanged(this);
    return m_reg->setReg(index, note, value);
}

bool XPBlze6SimCore::reg(int index, QString note, int* value)
{
    return m_reg->reg(index, note, value);
}

bool XPBlze6SimCore::initScrpd(unsigned int* values, int count)
{
    return m_scrpd->initValues(values, count);
}

bool XPBlze6SimCore::setScrpd(int address, int value)
{
    emit contentChanged(this);
    return m_scrpd->setValue(address, value);
}

bool XPBlze6SimCore::scrpd(int address, int* value)
{
    return m_scrpd->value(address, value);
}

void XPBlze6SimCore::setInterrupt(nsProc::ProcSimEdtInterrupt::eInt_t state)
{
    emit contentChanged(this);
    m_int->setValue(state);
}

nsProc::ProcSimEdtInterrupt::eInt_t XPBlze6SimCore::interrupt() const
{
    return m_int->value();
}

// Returns false and leaves *value untouched when the view was built without the field. A null
// pointer is accepted, which lets a caller ask only whether the field exists.
bool XPBlze6SimCore::hwbld(int* value)
{
    if (!m_hwbld)
        return false;
    if (value)
        *value = m_hwbld->value();
    return true;
}

// Number and page text are set together, and contentChanged is not emitted here.
void XPBlze6SimCore::setPc(int address, QString page)
{
    m_pc->setValue(address);
    m_page->setText(page);
}

// Covers flags, registers and scratch pad; values stay as they are.
void XPBlze6SimCore::clearHighlighted()
{
    m_carry->setHighlightEn(false);
    m_zero->setHighlightEn(false);
    m_reg->clearHighlighted();
    m_scrpd->clearHighlighted();
}

// Resets flags, registers, scratch pad and interrupt state. The program counter, the hardware
// build value and the number base are not touched.
void XPBlze6SimCore::clear()
{
    setZeroBit(0);
    setCarryBit(0);
    // Has to follow the two flag resets, since those setters switch the highlight on.
    clearHighlighted();
    m_reg->clear();
    m_scrpd->clear();
    emit contentChanged(this);
    m_int->setValue(nsProc::ProcSimEdtInterrupt::eIntDisabled);
}

int XPBlze6SimCore::bank() const
{
    return m_reg->bank();
}

// The bank is passed explicitly, whereas reg() takes only an index.
int XPBlze6SimCore::regValue(int bank, int index) const
{
    return m_reg->regValue(bank, index);
}

void XPBlze6SimCore::setRegValue(int bank, int index, int value, bool highlight)
{
    m_reg->setRegValue(bank, index, value, highlight);
}

QString XPBlze6SimCore::regNote(int bank, int index) const
{
    return m_reg->regNote(bank, index);
}

void XPBlze6SimCore::setRegNote(int bank, int index, const QString& note)
{
    m_reg->setRegNote(bank, index, note);
}

bool XPBlze6SimCore::selectBank(int bank)
{
    return m_reg->setBank(bank);
}

// Shared by setCarryBit, which adds the highlight and the signal, and by run mode, which chooses
// the highlight itself.
void XPBlze6SimCore::writeCarryBit(bool value, bool highlight)
{
    m_carry->write(value, highlight);
}

void XPBlze6SimCore::writeZeroBit(bool value, bool highlight)
{
    m_zero->write(value, highlight);
}

void XPBlze6SimCore::writeInterrupt(nsProc::ProcSimEdtInterrupt::eInt_t state)
{
    m_int->setValue(state);
}

int XPBlze6SimCore::scrpdSize() const
{
    return m_scrpd->size();
}

} // namespace nsXPBlze6
