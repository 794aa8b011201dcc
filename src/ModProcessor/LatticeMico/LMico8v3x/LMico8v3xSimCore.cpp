/*
 * Builds the view that holds the processor state in its own widgets and passes every read and
 * write on to them, so no value is kept a second time. Writes come in two kinds. The set calls for
 * flags, registers and scratch pad emit contentChanged, and those for the flags mark the field
 * too. The write calls emit nothing here and leave the mark to a parameter, so a caller can write
 * many values and then call notifyContentChanged once. The calls use the widgets without a null
 * check, which holds because the constructor creates them all.
 */
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"

#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimEdtBit.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimScrpd.h"
#include "ModProcessor/ProcCommon/ProcSimViews.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nsLMico8v3x
{

namespace
{

QFrame* newLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    return line;
}

} // namespace

// Creates every field with this view as parent; adding the rows to the layout then moves the
// widgets under the scrolled content, as Qt layouts do. Registers and scratch pad size themselves
// from regCount and scrpdSize.
LMico8v3xSimCore::LMico8v3xSimCore(int regCount, int scrpdSize, int pageSize, QWidget* parent) : QWidget(parent)
{
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    // Takes the font by reference, which is fine only because the lambda is not used after the
    // constructor.
    auto caption = [this, &bold](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setFont(bold);
        return label;
    };

    auto* layout = new QVBoxLayout(nsProc::procSimScrolledContent(this));
    layout->addWidget(newLine(this));

    auto* pcRow = new QHBoxLayout;
    pcRow->setSizeConstraint(QLayout::SetMinimumSize);
    pcEdit = new nsProc::ProcSimEdtNumeric(this);
    // Disabled for the user only: setPc still changes the value from code.
    pcEdit->setEnabled(false);
    pcEdit->setRange(0, pageSize);
    pageName = new QLabel(this);
    pcRow->addWidget(caption(QStringLiteral("PC:")));
    pcRow->addWidget(pcEdit);
    pcRow->addWidget(pageName);
    pcRow->addStretch();
    layout->addLayout(pcRow);
    layout->addWidget(newLine(this));

    auto* flagRow = new QHBoxLayout;
    flagRow->setContentsMargins(0, 0, 0, 0);
    carry = new nsProc::ProcSimEdtBit(this);
    zero = new nsProc::ProcSimEdtBit(this);
    intState = new nsProc::ProcSimEdtInterrupt(this);
    // The same starting state that clear() goes back to.
    intState->setValue(nsProc::ProcSimEdtInterrupt::eIntDisabled);
    flagRow->addWidget(caption(QStringLiteral("Carry")));
    flagRow->addWidget(carry);
    flagRow->addWidget(caption(QStringLiteral("Zero")));
    flagRow->addWidget(zero);
    flagRow->addWidget(caption(QStringLiteral("Int")));
    flagRow->addWidget(intState);
    flagRow->addStretch();
    layout->addLayout(flagRow);
    layout->addWidget(newLine(this));

    regView = new LMico8v3xSimCoreReg(regCount, this);
    layout->addWidget(regView);
    layout->addWidget(newLine(this));

    scrpdView = new nsProc::ProcSimScrpd(scrpdSize, this);
    layout->addWidget(scrpdView);
    layout->addStretch();

    // Base 16 is also what setBase falls back to, so a new view agrees with a later reset to
    // hexadecimal.
    regView->setBase(16);
    scrpdView->setBase(16);
    pcEdit->setBase(16);
    emit contentChanged(this);
}

// Deleting child widgets by hand is allowed: a QObject takes itself off its parent's list, so the
// base destructor does not meet these three again. The remaining widgets go with their parent.
LMico8v3xSimCore::~LMico8v3xSimCore()
{
    delete regView;
    delete scrpdView;
    delete pcEdit;
}

void LMico8v3xSimCore::setBase(int base)
{
    // Any other number ends as 16, for example 2 or 0, so the fields below get no base but 8, 10
    // or 16.
    if (base != 8 && base != 10)
        base = 16;
    regView->setBase(base);
    scrpdView->setBase(base);
    pcEdit->setBase(base);
    emit contentChanged(this);
}

// The mark is set on every call, even when the new value equals the old one; writeCarryBit lets
// the caller choose.
void LMico8v3xSimCore::setCarryBit(int value)
{
    carry->setValue(value);
    carry->setHighlightEn(true);
    emit contentChanged(this);
}

void LMico8v3xSimCore::setZeroBit(int value)
{
    zero->setValue(value);
    zero->setHighlightEn(true);
    emit contentChanged(this);
}

bool LMico8v3xSimCore::carryBit() const
{
    return carry->value();
}

bool LMico8v3xSimCore::zeroBit() const
{
    return zero->value();
}

bool LMico8v3xSimCore::setReg(int index, QString name, int value)
{
    emit contentChanged(this);
    return regView->setReg(index, name, value);
}

// Not a plain read: the name is shown beside the register, which is why the method is not const.
bool LMico8v3xSimCore::reg(int index, QString name, int* value)
{
    return regView->reg(index, name, value);
}

bool LMico8v3xSimCore::initScrpd(unsigned int* values, int count)
{
    // Refused before values is looked at. With a pad of 32 cells, counts 1 to 32 pass, while 0 and
    // 33 return false.
    if (count < 1 || count > scrpdView->size())
        return false;
    return scrpdView->initValues(values, count);
}

bool LMico8v3xSimCore::setScrpd(int address, int value)
{
    emit contentChanged(this);
    return scrpdView->setValue(address, value);
}

void LMico8v3xSimCore::writeReg(int index, const QString& name, int value, bool highlight)
{
    regView->writeReg(index, name, value, highlight);
}

void LMico8v3xSimCore::writeCarryBit(bool value, bool highlight)
{
    carry->write(value, highlight);
}

void LMico8v3xSimCore::writeZeroBit(bool value, bool highlight)
{
    zero->write(value, highlight);
}

void LMico8v3xSimCore::writeScrpd(int address, int value, bool show, bool highlight)
{
    // An address without a cell is ignored silently, as the method has no result to report it.
    nsProc::ProcSimEdtNumeric* cell = scrpdView->cell(address);
    if (!cell)
        return;
    // The pad's own setValue does the write here, and show is not looked at on this path.
    if (highlight) {
        scrpdView->setValue(address, value);
        return;
    }
    // Written straight to the cell, past the pad's setValue, so that an unmarked write stays apart
    // from the marked one above.
    cell->setValue(value);
    if (show)
        scrpdView->ensureWidgetVisible(cell, 50, 50);
}

bool LMico8v3xSimCore::scrpd(int address, int* value)
{
    return scrpdView->value(address, value);
}

void LMico8v3xSimCore::setInterrupt(nsProc::ProcSimEdtInterrupt::eInt_t state)
{
    emit contentChanged(this);
    intState->setValue(state);
}

nsProc::ProcSimEdtInterrupt::eInt_t LMico8v3xSimCore::interrupt() const
{
    return intState->value();
}

void LMico8v3xSimCore::setPc(int address, QString page)
{
    pcEdit->setValue(address);
    pageName->setText(page);
}

int LMico8v3xSimCore::pc() const
{
    return pcEdit->value();
}

// Only marks go; the values stay. Program counter and interrupt state are not touched.
void LMico8v3xSimCore::clearHighlighted()
{
    carry->setHighlightEn(false);
    zero->setHighlightEn(false);
    regView->clearHighlighted();
    scrpdView->clearHighlighted();
}

void LMico8v3xSimCore::clear()
{
    setZeroBit(0);
    setCarryBit(0);
    // Must follow the two setters, since they mark what they write: a Carry of 1 becomes 0 and
    // marked, and only this line takes the mark off.
    carry->setHighlightEn(false);
    zero->setHighlightEn(false);
    regView->clearHighlighted();
    scrpdView->clearHighlighted();
    regView->clear();
    scrpdView->clear();
    emit contentChanged(this);
    intState->setValue(nsProc::ProcSimEdtInterrupt::eIntDisabled);
}

} // namespace nsLMico8v3x
