/*
 * Lays out one row per register and keeps the row's widgets in an array whose index is the
 * register number. Calls that name a register check the index first, so a wrong one changes
 * nothing and gives false, null or no effect. The calls for the whole set walk the array from 0 to
 * regCount. No signal is sent from here; LMico8v3xSimCore does that for its callers.
 */
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"

#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nsLMico8v3x
{

// A negative count becomes 0 and gives an empty view; converted to size_t for the array it would
// be a huge number. regCount has to be set before setupPage, which sizes the array and the loop by
// it.
LMico8v3xSimCoreReg::LMico8v3xSimCoreReg(int count, QWidget* parent) : QWidget(parent), regCount(qMax(0, count))
{
    setupPage();
}

LMico8v3xSimCoreReg::~LMico8v3xSimCoreReg()
{
    // Only the array is owned here. The labels and fields in it are children of the container and
    // go with it.
    delete[] rows;
}

void LMico8v3xSimCoreReg::setupPage()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* container = new QWidget(this);
    container->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(container);
    auto* box = new QVBoxLayout(container);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);

    rows = new Row[size_t(regCount)];

    // One width for every name, so all value fields stand in one column.
    const QString widest = QStringLiteral("r%1").arg(regCount - 1) + QChar(2);
    QFont bold = container->font();
    bold.setWeight(QFont::Bold);
    // The wider of the plain and the bold text is taken. With 32 registers the name measured is
    // r31, the highest index and so one with the most digits.
    const int nameWidth =
        qMax(container->fontMetrics().horizontalAdvance(widest), QFontMetrics(bold).horizontalAdvance(widest));

    for (int i = 0; i < regCount; ++i) {
        Row& row = rows[i];
        row.name = new QLabel(QStringLiteral("r%1").arg(i), container);
        row.name->setFont(bold);
        row.name->setMinimumWidth(nameWidth);
        row.name->setMaximumWidth(nameWidth);
        row.value = new nsProc::ProcSimEdtNumeric(container);
        row.operand = new QLabel(container);
        row.operand->setContentsMargins(3, 0, 0, 0);
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(row.name);
        line->addWidget(row.value);
        line->addWidget(row.operand);
        // Takes up the spare width, so the row stays packed to the left.
        line->addStretch();
        box->addLayout(line);
    }
}

// Passes the base on unchecked; LMico8v3xSimCore::setBase has already reduced it to 8, 10 or 16.
void LMico8v3xSimCoreReg::setBase(int base)
{
    for (int i = 0; i < regCount; ++i)
        rows[i].value->setBase(base);
}

bool LMico8v3xSimCoreReg::setReg(int index, QString name, int value)
{
    if (!valid(index))
        return false;
    Row& row = rows[index];
    row.value->setValue(value);
    row.value->setHighlightEn(true);
    row.operand->setText(name);
    return true;
}

void LMico8v3xSimCoreReg::writeReg(int index, const QString& name, int value, bool highlight)
{
    if (!valid(index))
        return;
    Row& row = rows[index];
    row.value->write(value, highlight);
    row.operand->setText(name);
}

bool LMico8v3xSimCoreReg::reg(int index, QString name, int* value)
{
    if (!valid(index))
        return false;
    Row& row = rows[index];
    row.operand->setText(name);
    // A null value is allowed: then only the operand text changes. For a wrong index the caller's
    // variable keeps what it had.
    if (value)
        *value = row.value->value();
    return true;
}

void LMico8v3xSimCoreReg::clearHighlighted()
{
    for (int i = 0; i < regCount; ++i)
        rows[i].value->setHighlightEn(false);
}

// The name labels stay, as they belong to the row and not to the state.
void LMico8v3xSimCoreReg::clear()
{
    for (int i = 0; i < regCount; ++i) {
        rows[i].value->setHighlightEn(false);
        rows[i].value->setValue(0);
        rows[i].operand->clear();
    }
}

QLabel* LMico8v3xSimCoreReg::nameLabel(int index) const
{
    return valid(index) ? rows[index].name : nullptr;
}

QLabel* LMico8v3xSimCoreReg::operandLabel(int index) const
{
    return valid(index) ? rows[index].operand : nullptr;
}

// Null for a wrong index, so a caller has to test the result before using it.
nsProc::ProcSimEdtNumeric* LMico8v3xSimCoreReg::valueField(int index) const
{
    return valid(index) ? rows[index].value : nullptr;
}

} // namespace nsLMico8v3x
