/*
 * Builds the settings form and carries values between its input fields and a configuration record.
 * showConfig fills the fields from a record and config reads them back, converting between Hz and
 * MHz and between a size and its list index. setConfig and updateConfig also hand over
 * recordShown, against which user changes are told from changes of the record.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6ConfigWidget.h"

#include "ModConfig/ModConfigIf.h"
#include "Common/Console.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Config.h"

#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace nsXPBlze6
{

namespace
{

/// One row: label, stretch, input and an optional unit.
void addRow(QVBoxLayout* layout, const QString& label, QWidget* input, const QString& unit)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label));
    row->addStretch();
    row->addWidget(input);
    if (!unit.isEmpty())
        row->addWidget(new QLabel(unit));
    layout->addLayout(row);
}

} // namespace

XPBlze6ConfigWidget::XPBlze6ConfigWidget(QWidget* parent)
    : QWidget(parent)
    , scrpdSize(new QComboBox)
    , intVector(new QSpinBox)
    , clkFreq(new QDoubleSpinBox)
    , pageSize(new QSpinBox)
{
    // The order is fixed: showConfig and config translate between these sizes and the positions 0,
    // 1 and 2.
    scrpdSize->addItems({QStringLiteral("64"), QStringLiteral("128"), QStringLiteral("256")});
    intVector->setRange(0, 4095);
    // Two decimals of a MHz make 10 kHz the finest step: 33333333 Hz shows as 33.33 and is read
    // back as 33330000 Hz.
    clkFreq->setDecimals(2);
    clkFreq->setRange(0.0, maxClkFreqMHz);
    pageSize->setRange(0, 4096);

    auto* core = new QGroupBox(tr("Processor core"));
    core->setObjectName(QStringLiteral("configWidget"));
    auto* coreLayout = new QVBoxLayout(core);
    addRow(coreLayout, tr("Scratchpad size:"), scrpdSize, QStringLiteral("Bytes"));
    addRow(coreLayout, tr("Interrupt vector address:"), intVector, QString());
    addRow(coreLayout, tr("Clock frequency:"), clkFreq, QStringLiteral("MHz"));

    auto* mem = new QGroupBox(tr("Instruction memory"));
    mem->setObjectName(QStringLiteral("configWidget"));
    auto* memLayout = new QVBoxLayout(mem);
    // The value is in instruction words; the unit label is what users know.
    addRow(memLayout, tr("Instruction memory page size:"), pageSize, tr("kB"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(core);
    layout->addWidget(mem);
    layout->addStretch();

    // This goes through setConfig, not showConfig, so that recordShown is handed over along with
    // the fields.
    XPBlze6Config dflt;
    setConfig(&dflt);
}

void XPBlze6ConfigWidget::setDefaultConfig()
{
    XPBlze6Config dflt;
    showConfig(&dflt);
}

void XPBlze6ConfigWidget::showConfig(const XPBlze6Config* cfg)
{
    if (!cfg)
        return;
    // A size other than 128 or 256 shows as 64.
    scrpdSize->setCurrentIndex(cfg->scrpdSize == 128 ? 1 : cfg->scrpdSize == 256 ? 2 : 0);
    intVector->setValue(cfg->intVectorAddr);
    clkFreq->setValue(cfg->clkFreq / 1000000.0);
    pageSize->setValue(cfg->pageSize);
    qCDebug(lcDev) << "XPBlze6ConfigWidget - intVectorAddr:" << cfg->intVectorAddr;
}

void XPBlze6ConfigWidget::setConfig(XPBlze6Config* cfg)
{
    if (cfg)
        nsModConfig::takeRecord(this, &recordShown, *cfg);
}

void XPBlze6ConfigWidget::updateConfig(const XPBlze6Config* cfg)
{
    // Only the settings with an input field are listed; pageCount and scrpdIODev have none here.
    if (cfg)
        nsModConfig::followRecord(this, &recordShown, *cfg, &XPBlze6Config::scrpdSize, &XPBlze6Config::intVectorAddr,
                                  &XPBlze6Config::clkFreq, &XPBlze6Config::pageSize);
}

void XPBlze6ConfigWidget::config(XPBlze6Config* cfg) const
{
    if (!cfg)
        return;
    const int index = scrpdSize->currentIndex();
    // Without a selection the index is -1, which gives 64 as index 0 does.
    cfg->scrpdSize = index == 1 ? 128 : index == 2 ? 256 : 64;
    cfg->intVectorAddr = intVector->value();
    // Whole Hz: 33.33 MHz times 10^6 is not exact in binary, and the project
    // key truncates.
    cfg->clkFreq = static_cast<double>(qRound64(clkFreq->value() * 1000000.0));
    cfg->pageSize = pageSize->value();
}

} // namespace nsXPBlze6
