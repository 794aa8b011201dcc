/*
 * Builds the page of output settings and moves them between the widgets and the four target
 * records of an AsmFeConfig. The file settings are handed to one group widget per target, while
 * the write events are handled here as a matrix of check boxes, four targets by three events.
 * eventFlags() returns pointers to a record's flags in the column order of that matrix, so loading
 * and storing run the same loops and differ only in the direction of the copy.
 */
#include "ModAsmFe/TargetMapperConfigWidget.h"

#include "Common/MyWidgets/MySectionTitle.h"
#include "ModAsmFe/AsmFeConfig.h"
#include "ModAsmFe/TargetHexConfig.h"
#include "ModAsmFe/TargetHexConfigWidget.h"
#include "ModAsmFe/TargetMemConfig.h"
#include "ModAsmFe/TargetMemConfigWidget.h"
#include "ModAsmFe/TargetVerilogConfig.h"
#include "ModAsmFe/TargetVerilogConfigWidget.h"
#include "ModAsmFe/TargetVhdlConfig.h"
#include "ModAsmFe/TargetVhdlConfigWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace nsModAsmFe
{

namespace
{

/// The three event flags of one target, in matrix column order.
struct sEventFlags_t {
    bool* flags[3];
};

// The cases follow the order of eTarget_t: 0 is VHDL, 1 Verilog, 2 HEX, and every other index
// falls to MEM, so a new target needs its own case here.
TargetConfig* targetOf(AsmFeConfig* c, int target)
{
    switch (target) {
    case 0:
        return c->targetVhdl;
    case 1:
        return c->targetVerilog;
    case 2:
        return c->targetHex;
    default:
        return c->targetMem;
    }
}

// Collects addresses rather than values, so that config() can write through them. The target
// record must exist, since its members are addressed here. For target 2, entry 1 points to
// writeFileEventBut2 of targetHex.
sEventFlags_t eventFlags(AsmFeConfig* c, int target)
{
    TargetConfig* t = targetOf(c, target);
    return {{&t->writeFileEventBut1, &t->writeFileEventBut2, &t->writeFileEventSave}};
}

} // namespace

TargetMapperConfigWidget::TargetMapperConfigWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* eventBox = new QGroupBox(tr("File write events"), this);
    eventBox->setObjectName(QStringLiteral("configWidget"));
    auto* eventLayout = new QVBoxLayout(eventBox);
    // This call also fills events, which setConfig() and config() dereference later.
    eventLayout->addWidget(eventConfigWidget());
    layout->addWidget(eventBox);

    vhdl = new TargetVhdlConfigWidget(this);
    verilog = new TargetVerilogConfigWidget(this);
    hex = new TargetHexConfigWidget(this);
    mem = new TargetMemConfigWidget(this);
    layout->addWidget(vhdl);
    layout->addWidget(verilog);
    layout->addWidget(hex);
    layout->addWidget(mem);
}

QWidget* TargetMapperConfigWidget::eventConfigWidget()
{
    // Both name tables follow their enum's order and are joined into the object name, so
    // events[2][1] is called "hexBut2".
    static const char* const targetNames[eTargetCnt] = {"vhdl", "verilog", "hex", "mem"};
    static const char* const eventNames[eEventCnt] = {"But1", "But2", "Save"};

    auto* widget = new QWidget(this);
    auto* grid = new QGridLayout(widget);
    grid->addWidget(new MySectionTitle(tr("Events:"), widget), 0, 0);
    grid->addWidget(new MySectionTitle(tr("Button 1"), widget), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new MySectionTitle(tr("Button 2"), widget), 0, 2, Qt::AlignHCenter);
    grid->addWidget(new MySectionTitle(tr("After saving"), widget), 0, 3, Qt::AlignHCenter);
    const QString rowLabels[eTargetCnt] = {tr("Write VHDL files:"), tr("Write verilog files:"), tr("Write hex files:"),
                                           tr("Write mem files:")};
    for (int t = 0; t < eTargetCnt; ++t) {
        grid->addWidget(new QLabel(rowLabels[t], widget), t + 1, 0);
        for (int e = 0; e < eEventCnt; ++e) {
            events[t][e] = new QCheckBox(widget);
            events[t][e]->setObjectName(QString::fromLatin1(targetNames[t]) + QString::fromLatin1(eventNames[e]));
            // Row 0 holds the headings and column 0 the labels, hence the + 1 on both indexes.
            grid->addWidget(events[t][e], t + 1, e + 1, Qt::AlignHCenter);
        }
    }
    return widget;
}

void TargetMapperConfigWidget::setConfig(AsmFeConfig* config, QString prjDir)
{
    if (!config)
        return;
    vhdl->setConfig(config->targetVhdl, prjDir);
    verilog->setConfig(config->targetVerilog, prjDir);
    hex->setConfig(config->targetHex, prjDir);
    mem->setConfig(config->targetMem, prjDir);
    for (int t = 0; t < eTargetCnt; ++t) {
        const sEventFlags_t flags = eventFlags(config, t);
        for (int e = 0; e < eEventCnt; ++e)
            events[t][e]->setChecked(*flags.flags[e]);
    }
}

void TargetMapperConfigWidget::config(AsmFeConfig* config)
{
    if (!config)
        return;
    vhdl->config(config->targetVhdl);
    verilog->config(config->targetVerilog);
    hex->config(config->targetHex);
    mem->config(config->targetMem);
    for (int t = 0; t < eTargetCnt; ++t) {
        // The const covers only the pointers in the struct; the flags they point to can still be
        // written.
        const sEventFlags_t flags = eventFlags(config, t);
        for (int e = 0; e < eEventCnt; ++e)
            *flags.flags[e] = events[t][e]->isChecked();
    }
}

} // namespace nsModAsmFe
