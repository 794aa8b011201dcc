/*
 * Shows the settings of one HDL output target in a form and reads them back. setConfig() copies a
 * record into the fields, config() copies the fields into a record, and neither keeps a pointer to
 * it. Edits therefore stay in the fields until a caller fetches them with config().
 */
#include "ModAsmFe/TargetHdlConfigWidget.h"

#include "Common/MyWidgets/MyFileSelectOpen.h"
#include "Common/MyWidgets/MyFileSelectSave.h"
#include "ModAsmFe/TargetConfig.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace nsModAsmFe
{

// The fields are created with this group as parent, so Qt deletes them along with it.
TargetHdlConfigWidget::TargetHdlConfigWidget(const sTexts_t& texts, QWidget* parent)
    : QGroupBox(texts.title, parent),
      enable(new QCheckBox(this)),
      entityName(new QLineEdit(this)),
      templateFile(new MyFileSelectOpen(this)),
      outputFile(new MyFileSelectSave(this))
{
    setObjectName(QStringLiteral("configWidget"));
    enable->setObjectName(QStringLiteral("en"));
    entityName->setObjectName(QStringLiteral("entityName"));
    templateFile->setObjectName(QStringLiteral("templateFile"));
    outputFile->setObjectName(QStringLiteral("outputFile"));
    // Template and output share the filters and the suffix, as both are files of the same
    // language.
    templateFile->setNameFilters(texts.nameFilters);
    templateFile->setDefaultSuffix(texts.defaultSuffix);
    templateFile->setWindowTitle(texts.templateDialogTitle);
    outputFile->setNameFilters(texts.nameFilters);
    outputFile->setDefaultSuffix(texts.defaultSuffix);
    outputFile->setWindowTitle(texts.outputDialogTitle);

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

void TargetHdlConfigWidget::setConfig(TargetHdlConfig* config, QString folder)
{
    // A null record leaves the fields and the remembered folder as they were.
    if (!config)
        return;
    prjDir = folder;
    enable->setChecked(config->en);
    entityName->setText(config->entityName);
    templateFile->setFile(config->templateFile, prjDir);
    outputFile->setFile(config->outputFile, prjDir);
}

void TargetHdlConfigWidget::config(TargetHdlConfig* config)
{
    if (!config)
        return;
    config->en = enable->isChecked();
    config->entityName = entityName->text();
    // "../" steps resolved, as when the path comes back from the project file.
    config->templateFile = QDir::cleanPath(templateFile->file());
    // An empty path stays empty here, while "/prj/hdl/../out.vhd" becomes "/prj/out.vhd".
    config->outputFile = QDir::cleanPath(outputFile->file());
}

} // namespace nsModAsmFe
