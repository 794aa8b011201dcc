#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3ConfigWidget.h"

#include "ModConfig/ModConfigIf.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Config.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzeAsmBeCommon.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace nsXPBlze3
{

namespace
{

/// One row: label, stretch, input and unit.
void addRow(QVBoxLayout* layout, const QString& label, QWidget* input, const QString& unit)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label));
    row->addStretch();
    row->addWidget(input);
    row->addWidget(new QLabel(unit));
    layout->addLayout(row);
}

} // namespace

XPBlze3ConfigWidget::XPBlze3ConfigWidget(QWidget* parent)
    : QWidget(parent)
    , clkFreq(new QDoubleSpinBox)
    , pageSize(new QSpinBox)
{
    clkFreq->setObjectName(QStringLiteral("clkFreq"));
    clkFreq->setDecimals(2);
    // Bounded by what the project key holds (whole Hz in a signed 32-bit integer).
    clkFreq->setRange(0.0, nsXPBlze::maxClkFreqMHz);
    pageSize->setObjectName(QStringLiteral("pageSize"));
    pageSize->setRange(0, 4096);

    auto* core = new QGroupBox(tr("Processor core"));
    core->setObjectName(QStringLiteral("configWidget"));
    auto* coreLayout = new QVBoxLayout(core);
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

    XPBlze3Config dflt;
    setConfig(&dflt);
}

void XPBlze3ConfigWidget::setDefaultConfig()
{
    XPBlze3Config dflt;
    showConfig(&dflt);
}

void XPBlze3ConfigWidget::showConfig(const XPBlze3Config* cfg)
{
    if (!cfg)
        return;
    clkFreq->setValue(cfg->clkFreq / 1000000.0);
    pageSize->setValue(cfg->pageSize);
}

void XPBlze3ConfigWidget::setConfig(XPBlze3Config* cfg)
{
    if (cfg)
        nsModConfig::takeRecord(this, &recordShown, *cfg);
}

void XPBlze3ConfigWidget::updateConfig(const XPBlze3Config* cfg)
{
    if (cfg)
        nsModConfig::followRecord(this, &recordShown, *cfg, &XPBlze3Config::clkFreq, &XPBlze3Config::pageSize);
}

void XPBlze3ConfigWidget::config(XPBlze3Config* cfg) const
{
    if (!cfg)
        return;
    // Whole Hz: 33.33 MHz times 10^6 is not exact in binary, and the project
    // key truncates.
    cfg->clkFreq = static_cast<double>(qRound64(clkFreq->value() * 1000000.0));
    cfg->pageSize = pageSize->value();
}

} // namespace nsXPBlze3
