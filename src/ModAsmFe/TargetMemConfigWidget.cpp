/*
 * Edits the MEM target's enable flag, output path and gap stuffing option: setConfig() loads the
 * three fields from a record, and config() stores their current state in the record it is given.
 */
#include "ModAsmFe/TargetMemConfigWidget.h"

#include "Common/MyWidgets/MyFileSelectOpen.h"
#include "Common/MyWidgets/MyFileSelectSave.h"
#include "ModAsmFe/TargetMemConfig.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>

namespace nsModAsmFe
{

TargetMemConfigWidget::TargetMemConfigWidget(QWidget* parent)
    : QGroupBox(tr("Mem output file"), parent),
      enable(new QCheckBox(this)),
      outputFile(new MyFileSelectSave(this)),
      gapStuffing(new QCheckBox(this))
{
    setObjectName(QStringLiteral("configWidget"));
    enable->setObjectName(QStringLiteral("en"));
    outputFile->setObjectName(QStringLiteral("outputFile"));
    gapStuffing->setObjectName(QStringLiteral("gapStuffingEn"));
    outputFile->setNameFilters({tr("Mem files(*.mem)"), tr("Any files(*)")});
    outputFile->setDefaultSuffix(QStringLiteral("mem"));
    outputFile->setWindowTitle(tr("Select mem target file"));

    // Constructed with the group as parent, the grid becomes its layout at once, without a
    // setLayout() call.
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Enable:"), this), 0, 0);
    grid->addWidget(enable, 0, 1);
    grid->addWidget(new QLabel(tr("Output file:"), this), 1, 0);
    grid->addWidget(outputFile, 1, 1);
    grid->addWidget(new QLabel(tr("Gap stuffing enable:"), this), 2, 0);
    grid->addWidget(gapStuffing, 2, 1);
    grid->setColumnStretch(1, 1);
}

void TargetMemConfigWidget::setConfig(TargetMemConfig* config, QString folder)
{
    if (!config)
        return;
    prjDir = folder;
    enable->setChecked(config->en);
    outputFile->setFile(config->outputFile, prjDir);
    gapStuffing->setChecked(config->gapStuffingEn);
}

// Overwrites all three values, so setConfig() has to come first: the check boxes start unchecked,
// and storing them unloaded would turn off the gap stuffing that a new record has on.
void TargetMemConfigWidget::config(TargetMemConfig* config)
{
    if (!config)
        return;
    config->en = enable->isChecked();
    // "../" steps resolved, as when the path comes back from the project file.
    config->outputFile = QDir::cleanPath(outputFile->file());
    config->gapStuffingEn = gapStuffing->isChecked();
}

} // namespace nsModAsmFe
