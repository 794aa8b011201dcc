/*
 * Edits the enable flag and output path of the HEX target: setConfig() fills the fields from a
 * record, and config() copies them into the record it is given, with no pointer to a record kept
 * between the calls.
 */
#include "ModAsmFe/TargetHexConfigWidget.h"

#include "Common/MyWidgets/MyFileSelectOpen.h"
#include "Common/MyWidgets/MyFileSelectSave.h"
#include "ModAsmFe/TargetHexConfig.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>

namespace nsModAsmFe
{

TargetHexConfigWidget::TargetHexConfigWidget(QWidget* parent)
    : QGroupBox(tr("Hex output file"), parent), enable(new QCheckBox(this)), outputFile(new MyFileSelectSave(this))
{
    setObjectName(QStringLiteral("configWidget"));
    enable->setObjectName(QStringLiteral("en"));
    outputFile->setObjectName(QStringLiteral("outputFile"));
    outputFile->setNameFilters({tr("Hex files(*.hex)"), tr("Any files(*)")});
    outputFile->setDefaultSuffix(QStringLiteral("hex"));
    outputFile->setWindowTitle(tr("Select hex output file"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Enable:"), this), 0, 0);
    grid->addWidget(enable, 0, 1);
    grid->addWidget(new QLabel(tr("Output file:"), this), 1, 0);
    grid->addWidget(outputFile, 1, 1);
    // Only the field column stretches, so the labels keep their width when the group grows.
    grid->setColumnStretch(1, 1);
}

void TargetHexConfigWidget::setConfig(TargetHexConfig* config, QString folder)
{
    // Without a record the fields keep their last contents.
    if (!config)
        return;
    prjDir = folder;
    enable->setChecked(config->en);
    outputFile->setFile(config->outputFile, prjDir);
}

void TargetHexConfigWidget::config(TargetHexConfig* config)
{
    // A null record is ignored; otherwise both values are overwritten, edited or not.
    if (!config)
        return;
    config->en = enable->isChecked();
    // "../" steps resolved, as when the path comes back from the project file.
    config->outputFile = QDir::cleanPath(outputFile->file());
}

} // namespace nsModAsmFe
