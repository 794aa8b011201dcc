/*
 * Edits a HlpConfig through two check boxes and a combo box. setConfig loads the widgets, config
 * writes them back, and updateConfig merges a location changed elsewhere with the one shown. For
 * that merge moduleLocation remembers the location last taken from the module.
 */
#include "ModHlp/HlpConfigPage.h"

#include "Common/MyWidgets/MyPageTitle.h"
#include "ModHlp/HlpConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nsModHlp
{

HlpConfigPage::HlpConfigPage(QWidget* parent)
    : QWidget(parent),
      hlpIndexLocation(new QComboBox(this)),
      showGettingStarted(new QCheckBox(this)),
      showOnlyOneHelpPage(new QCheckBox(this))
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(new MyPageTitle(tr("Help configuration"), this));

    QGridLayout* grid = new QGridLayout();
    grid->addWidget(new QLabel(tr("Show getting started information:"), this), 1, 0);
    grid->addWidget(showGettingStarted, 1, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Show only one help page:"), this), 2, 0);
    grid->addWidget(showOnlyOneHelpPage, 2, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Help content/index widget location:"), this), 3, 0);
    grid->addWidget(hlpIndexLocation, 3, 1, 1, 2);
    layout->addLayout(grid);
    layout->addStretch();

    // Each entry carries its enum value as item data, so lookups don't depend on entry order or
    // translated text. The first entry added becomes current, so the page shows Disabled until a
    // location is loaded.
    hlpIndexLocation->addItem(tr("Disabled"), int(HlpConfig::eHlpIndexLocationDisabled));
    hlpIndexLocation->addItem(tr("Left side"), int(HlpConfig::eHlpIndexLocationLeft));
    hlpIndexLocation->addItem(tr("Right side"), int(HlpConfig::eHlpIndexLocationRight));
}

QIcon HlpConfigPage::pageIcon()
{
    return QIcon(QStringLiteral(":/ModHlp/img/configPage/configPageHelp.png"));
}

QString HlpConfigPage::pageTitle()
{
    return QStringLiteral("Help");
}

QString HlpConfigPage::pageHelpRef()
{
    return QStringLiteral("pageId://configPageHelp");
}

void HlpConfigPage::setPrjConfigEnabled(bool enabled)
{
    Q_UNUSED(enabled)
}

bool HlpConfigPage::pageIsEnabled()
{
    return true;
}

void HlpConfigPage::setFocus(bool focus)
{
    Q_UNUSED(focus)
}

void HlpConfigPage::setDefaultConfig()
{
    HlpConfig defaults;
    // The defaults are the user's choice: the module's location stays the base.
    const int base = moduleLocation;
    setConfig(&defaults);
    // setConfig has just set moduleLocation to the default. With the module at 1 and the default
    // 2, restoring 1 lets a later updateConfig see the 2 as an edit.
    moduleLocation = base;
}

bool HlpConfigPage::checkConfig()
{
    return true;
}

void HlpConfigPage::setConfig(HlpConfig* cfg)
{
    showGettingStarted->setChecked(cfg->showGettingStarted);
    showOnlyOneHelpPage->setChecked(cfg->showOnlyOneHelpPage);
    showLocation(int(cfg->hlpIndexLocation));
    // Read back from the combo box, not from cfg, so that the base matches the entry shown even
    // when the location is unknown.
    moduleLocation = hlpIndexLocation->currentData().toInt();
}

void HlpConfigPage::updateConfig(HlpConfig* cfg)
{
    // Must be read before showLocation below replaces the entry the user sees.
    const int shown = hlpIndexLocation->currentData().toInt();
    const int base = moduleLocation;
    showLocation(int(cfg->hlpIndexLocation));
    moduleLocation = hlpIndexLocation->currentData().toInt();
    // If the page showed 1, the base was 2 and the module now has 0, this calls mergedValue(1, 2,
    // 0).
    showLocation(nsModConfig::mergedValue(shown, base, moduleLocation));
}

void HlpConfigPage::showLocation(int location)
{
    // An unknown location keeps the current entry.
    const int i = hlpIndexLocation->findData(location);
    if (i >= 0)
        hlpIndexLocation->setCurrentIndex(i);
}

void HlpConfigPage::config(HlpConfig* cfg)
{
    cfg->showOnlyOneHelpPage = showOnlyOneHelpPage->isChecked();
    cfg->showGettingStarted = showGettingStarted->isChecked();
    cfg->hlpIndexLocation = HlpConfig::eHlpIndexLocation_t(hlpIndexLocation->currentData().toInt());
}

} // namespace nsModHlp
