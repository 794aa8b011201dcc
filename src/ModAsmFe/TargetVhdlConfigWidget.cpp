#include "ModAsmFe/TargetVhdlConfigWidget.h"

#include "Common/MyWidgets/MyFileSelectOpen.h"
#include "ModAsmFe/TargetVhdlConfig.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace nsModAsmFe
{

TargetVhdlConfigWidget::TargetVhdlConfigWidget(QWidget* parent)
    : QGroupBox(tr("VHDL output file"), parent),
      enable(new QCheckBox(this)),
      entityName(new QLineEdit(this)),
      templateFile(new MyFileSelectOpen(this)),
      outputFile(new MyFileSelectOpen(this))
{
    setObjectName(QStringLiteral("configWidget"));
    enable->setObjectName(QStringLiteral("en"));
    entityName->setObjectName(QStringLiteral("entityName"));
    templateFile->setObjectName(QStringLiteral("templateFile"));
    outputFile->setObjectName(QStringLiteral("outputFile"));
    const QStringList filters{tr("vhdl files(*.vhd)"), tr("Any files(*)")};
    templateFile->setNameFilters(filters);
    templateFile->setDefaultSuffix(QStringLiteral("vhd"));
    templateFile->setWindowTitle(tr("Select vhdl template file"));
    outputFile->setNameFilters(filters);
    outputFile->setDefaultSuffix(QStringLiteral("vhd"));
    outputFile->setWindowTitle(tr("Select vhdl output file"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Enable:"), this), 0, 0);
    grid->addWidget(enable, 0, 1);
    grid->addWidget(new QLabel(tr("Entity name:"), this), 1, 0);
    grid->addWidget(entityName, 1, 1);
    grid->addWidget(new QLabel(tr("Template file:"), this), 2, 0);
    grid->addWidget(templateFile, 2, 1);
    grid->addWidget(new QLabel(tr("Output file:"), this), 3, 0);
    grid->addWidget(outputFile, 3, 1);
    grid->setColumnStretch(1, 1);
}

void TargetVhdlConfigWidget::setConfig(TargetVhdlConfig* config, QString folder)
{
    if (!config)
        return;
    prjDir = folder;
    enable->setChecked(config->en);
    entityName->setText(config->entityName);
    templateFile->setFile(config->templateFile, prjDir);
    outputFile->setFile(config->outputFile, prjDir);
}

void TargetVhdlConfigWidget::config(TargetVhdlConfig* config)
{
    if (!config)
        return;
    config->en = enable->isChecked();
    config->entityName = entityName->text();
    // "../" steps resolved, as when the path comes back from the project file.
    config->templateFile = QDir::cleanPath(templateFile->file());
    config->outputFile = QDir::cleanPath(outputFile->file());
}

} // namespace nsModAsmFe
