/*
 * Builds the assembler settings page and moves values between its widgets and a settings record.
 * setConfig() fills the widgets from a record and config() writes them back into one; in between,
 * edits live in the widgets alone. The behaviour boxes carry their setting as item data, so the
 * order of entries is independent of the stored numbers. The output file part is passed on to the
 * target mapper in both directions.
 */
#include "ModAsmFe/AsmFeConfigPage.h"

#include "Common/MyWidgets/MyPageTitle.h"
#include "ModAsmFe/AsmFeCharsets.h"
#include "ModAsmFe/AsmFeConfig.h"
#include "ModAsmFe/TargetMapperConfigWidget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace nsModAsmFe
{

// An empty path makes QDir stand for the working directory, which is what setDefaultConfig()
// passes on until setConfig() supplies a folder.
AsmFeConfigPage::AsmFeConfigPage(QWidget* parent)
    : QWidget(parent), prjDir(QString())
{
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(new MyPageTitle(tr("Assembler configuration"), this));

    auto* charsetGroup = new QGroupBox(tr("Character set"), this);
    // All three groups carry this object name, so a search by it matches each of them.
    charsetGroup->setObjectName(QStringLiteral("configWidget"));
    auto* charsetLayout = new QFormLayout(charsetGroup);
    charset = new QComboBox(charsetGroup);
    charset->setObjectName(QStringLiteral("defaultCharset"));
    charset->addItems(AsmFeCharsets::names());
    charsetLayout->addRow(tr("Default character set:"), charset);
    layout->addWidget(charsetGroup);

    auto* behaviorGroup = new QGroupBox(tr("Assembler behavior"), this);
    behaviorGroup->setObjectName(QStringLiteral("configWidget"));
    auto* behaviorLayout = new QFormLayout(behaviorGroup);
    behaviorCharset = behaviorBox(QStringLiteral("behaviorCharset"),
                                  {tr("Don't use default charset"), tr("Warn by using default charset"),
                                   tr("Use default charset without warning")},
                                  {0, 1, 2});
    behaviorEqu = behaviorBox(QStringLiteral("behaviorEqu"),
                              {tr("Don't overwrite equations"), tr("Warn by overwriting equations"),
                               tr("Overwrite equation without warning")},
                              {0, 1, 2});
    behaviorSet = behaviorBox(QStringLiteral("behaviorSet"),
                              {tr("Don't overwrite settings"), tr("Warn by overwriting settings"),
                               tr("Overwrite settings without warning")},
                              {0, 1, 2});
    // The data runs backwards here: the first entry stores 2 (no check) and the last stores 0
    // (error). Saving the entry's position instead of its data would swap these two.
    behaviorChkIntVector = behaviorBox(QStringLiteral("behaviorChkIntVector"),
                                       {tr("Don't check interrupt vector"), tr("Warn if not defined by assembler code"),
                                        tr("Error if not defined by assembler code")},
                                       {2, 1, 0});
    behaviorLayout->addRow(tr("Default charset behavior:"), behaviorCharset);
    behaviorLayout->addRow(tr("Equations overwrite behavior:"), behaviorEqu);
    behaviorLayout->addRow(tr("Settings overwrite behavior:"), behaviorSet);
    behaviorLayout->addRow(tr("Check interrupt vector behavior:"), behaviorChkIntVector);
    layout->addWidget(behaviorGroup);

    auto* outputGroup = new QGroupBox(tr("Output file configuration"), this);
    outputGroup->setObjectName(QStringLiteral("configWidget"));
    auto* outputLayout = new QVBoxLayout(outputGroup);
    targetMapper = new TargetMapperConfigWidget(outputGroup);
    outputLayout->addWidget(targetMapper);
    layout->addWidget(outputGroup);

    // Takes up spare height, so the groups stay together at the top of a tall page.
    layout->addStretch();
}

// Pairs texts and values by position; if one list is longer, its surplus entries are dropped.
QComboBox* AsmFeConfigPage::behaviorBox(const QString& objectName, const QStringList& texts, const QList<int>& values)
{
    auto* box = new QComboBox(this);
    box->setObjectName(objectName);
    for (int i = 0; i < texts.size() && i < values.size(); ++i)
        box->addItem(texts.at(i), values.at(i));
    return box;
}

QIcon AsmFeConfigPage::pageIcon()
{
    return QIcon(QStringLiteral(":/ModAsmFe/img/configPage/configPageAssembler.png"));
}

QString AsmFeConfigPage::pageTitle()
{
    return QStringLiteral("Assembler");
}

QString AsmFeConfigPage::pageHelpRef()
{
    return QStringLiteral("pageId://configPageAsmFe");
}

void AsmFeConfigPage::setPrjConfigEnabled(bool enabled)
{
    setEnabled(enabled);
}

// Qt also reports a widget as disabled when its parent is, so this can be false without a
// setPrjConfigEnabled(false).
bool AsmFeConfigPage::pageIsEnabled()
{
    return isEnabled();
}

// Ignores the request. Through this type the name also hides QWidget::setFocus().
void AsmFeConfigPage::setFocus(bool)
{
}

void AsmFeConfigPage::setDefaultConfig()
{
    // A newly constructed record supplies the defaults, so they are defined in AsmFeConfig alone;
    // the project folder stays as it was.
    AsmFeConfig defaults;
    setConfig(&defaults, prjDir);
}

// Selects by stored value, not position. A value no entry carries, such as 7, leaves the selection
// alone, and config() then returns the entry that was showing before.
void AsmFeConfigPage::selectByData(QComboBox* box, int value)
{
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

// Matches by name or codec through AsmFeCharsets::indexOf(). An empty name finds nothing and adds
// nothing, so the selection stays.
void AsmFeConfigPage::selectCharset(const QString& name)
{
    QStringList items;
    for (int i = 0; i < charset->count(); ++i)
        items << charset->itemText(i);
    int index = AsmFeCharsets::indexOf(items, name);
    if (index < 0 && !name.isEmpty()) {
        // A charset from the project file that this Qt does not list: show
        // it as it is, so applying the page keeps it.
        charset->addItem(name);
        // The new entry is last. A later call with the same name finds it, so it is added only
        // once.
        index = charset->count() - 1;
    }
    if (index >= 0)
        charset->setCurrentIndex(index);
}

void AsmFeConfigPage::setConfig(AsmFeConfig* config, QDir folder)
{
    // The folder is taken over even when there is no record to show.
    prjDir = folder;
    if (!config)
        return;
    selectCharset(config->defaultCharset);
    selectByData(behaviorCharset, config->behaviorCharset);
    selectByData(behaviorEqu, config->behaviorEqu);
    selectByData(behaviorSet, config->behaviorSet);
    selectByData(behaviorChkIntVector, config->behaviorChkIntVector);
    // A project opened by a relative name has the folder "."; the fields need it absolute.
    targetMapper->setConfig(config, prjDir.absolutePath());
}

void AsmFeConfigPage::config(AsmFeConfig* config)
{
    if (!config)
        return;
    // Writes the list's spelling, not the one loaded: a record with "utf-8" comes back as "UTF-8"
    // if the list holds that.
    config->defaultCharset = charset->currentText();
    // The item data is the setting; for the interrupt vector box it differs from the index.
    config->behaviorCharset = behaviorCharset->currentData().toInt();
    config->behaviorEqu = behaviorEqu->currentData().toInt();
    config->behaviorSet = behaviorSet->currentData().toInt();
    config->behaviorChkIntVector = behaviorChkIntVector->currentData().toInt();
    targetMapper->config(config);
}

} // namespace nsModAsmFe
