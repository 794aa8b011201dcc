/*
 * Settings page for the Mico8 that shows five members of an LMico8v3xConfig record in input fields
 * and writes them back on request. The constructor builds the fields in two groups and then hands
 * over a default record. showConfig and config are the two directions of the same conversion,
 * including hertz to megahertz, and have to be changed together. setConfig and updateConfig pass
 * incoming records to the shared nsModConfig helpers along with recordShown.
 */
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfigWidget.h"

#include "ModConfig/ModConfigIf.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xAsmBe.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfig.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace nsLMico8v3x
{

namespace
{

/// One row: label, stretch, field and, unless empty, the unit.
void addRow(QVBoxLayout* box, const QString& label, QWidget* field, const QString& unit)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label));
    row->addStretch();
    row->addWidget(field);
    if (!unit.isEmpty())
        row->addWidget(new QLabel(unit));
    // Adding the row to a layout that already belongs to a group box gives the row and its widgets
    // their parent, so nothing has to be deleted by hand.
    box->addLayout(row);
}

QGroupBox* newGroup(const QString& title, QVBoxLayout** box)
{
    // The layout comes back through box, ready for addRow; the group gets its parent when the
    // caller adds it to the page.
    auto* group = new QGroupBox(title);
    group->setObjectName(QStringLiteral("configWidget"));
    *box = new QVBoxLayout(group);
    return group;
}

} // namespace

LMico8v3xConfigWidget::LMico8v3xConfigWidget(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);

    QVBoxLayout* coreBox = nullptr;
    layout->addWidget(newGroup(tr("Processor core"), &coreBox));

    regCount = new QComboBox;
    regCount->setObjectName(QStringLiteral("regCount"));
    // 16 must stay the first entry and 32 the second, since showConfig and config work with the
    // index.
    regCount->addItem(QStringLiteral("16"), 16);
    regCount->addItem(QStringLiteral("32"), 32);
    addRow(coreBox, tr("Register count:"), regCount, QString());

    scrpdSize = new QDoubleSpinBox;
    scrpdSize->setObjectName(QStringLiteral("scrpdSize"));
    scrpdSize->setRange(LMico8v3xAsmBe::scrpdSizeMin, LMico8v3xAsmBe::scrpdSizeMax);
    addRow(coreBox, tr("Internal scratchpad size:"), scrpdSize, QStringLiteral("Bytes"));

    clkFreq = new QDoubleSpinBox;
    clkFreq->setObjectName(QStringLiteral("clkFreq"));
    clkFreq->setDecimals(2);
    clkFreq->setRange(0, clkFreqMaxMHz);
    addRow(coreBox, tr("Clock frequency:"), clkFreq, QStringLiteral("MHz"));

    instrClkCnt = new QSpinBox;
    instrClkCnt->setObjectName(QStringLiteral("instrClkCnt"));
    instrClkCnt->setRange(0, 10000);
    addRow(coreBox, tr("Instruction clock cycle count:"), instrClkCnt, QStringLiteral("Clock cycles"));

    QVBoxLayout* memBox = nullptr;
    layout->addWidget(newGroup(tr("Instruction memory"), &memBox));

    pageSize = new QSpinBox;
    pageSize->setObjectName(QStringLiteral("pageSize"));
    pageSize->setRange(0, 4096);
    pageSize->setValue(1024);
    addRow(memBox, tr("Instruction memory page size:"), pageSize, tr("kB"));

    layout->addStretch();

    // The record's own initialisers supply the starting values, and the fields all exist by now.
    const LMico8v3xConfig fresh;
    setConfig(&fresh);
}

void LMico8v3xConfigWidget::setDefaultConfig()
{
    const LMico8v3xConfig fresh;
    showConfig(&fresh);
}

void LMico8v3xConfigWidget::showConfig(const LMico8v3xConfig* config)
{
    if (!config)
        return;
    // Any count other than 16 is shown as 32.
    regCount->setCurrentIndex(config->regCount == 16 ? 0 : 1);
    scrpdSize->setValue(config->scrpdSize);
    // The field keeps two decimals, so 33333333 Hz is shown as 33.33 and read back as 33330000 Hz.
    clkFreq->setValue(config->clkFreq / 1000000.0);
    instrClkCnt->setValue(config->instrClkCnt);
    pageSize->setValue(config->pageSize);
}

void LMico8v3xConfigWidget::setConfig(const LMico8v3xConfig* record)
{
    if (record)
        nsModConfig::takeRecord(this, &recordShown, *record);
}

void LMico8v3xConfigWidget::updateConfig(const LMico8v3xConfig* record)
{
    // The listed members are the five that have a field on this page.
    if (record)
        nsModConfig::followRecord(this, &recordShown, *record, &LMico8v3xConfig::regCount,
                                  &LMico8v3xConfig::scrpdSize, &LMico8v3xConfig::clkFreq,
                                  &LMico8v3xConfig::instrClkCnt, &LMico8v3xConfig::pageSize);
}

void LMico8v3xConfigWidget::config(LMico8v3xConfig* config) const
{
    if (!config)
        return;
    // Only the members with a field are written; the others, such as pageCount and intVectorAddr,
    // keep the caller's values.
    config->regCount = regCount->currentIndex() == 0 ? 16 : 32;
    // The field's bounds keep the size well inside an int.
    config->scrpdSize = int(std::trunc(scrpdSize->value()));
    // The field holds two decimals: round away the binary error of the product.
    config->clkFreq = std::round(clkFreq->value() * 100.0) * 10000.0;
    config->instrClkCnt = instrClkCnt->value();
    config->pageSize = pageSize->value();
}

} // namespace nsLMico8v3x
