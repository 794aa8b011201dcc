/*
 * Builds a settings page for the update check and moves the interval and the time-out between its
 * widgets and a SwUpdateConfig. The constructor creates the widgets and then loads the defaults;
 * config later writes the current choices back. The release label is filled once and takes no part
 * in this exchange.
 */
#include "ModSwUpdate/SwUpdateConfigPage.h"

#include "Common/MyWidgets/MyPageTitle.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace nsModSwUpdate
{

namespace
{
QHBoxLayout* row(QVBoxLayout* layout, QLabel* caption, QWidget* field)
{
    QHBoxLayout* box = new QHBoxLayout();
    box->addWidget(caption, 1);
    box->addStretch();
    box->addWidget(field, 2);
    layout->addLayout(box);
    // Handed back so that a caller can append to the row, as the time-out does with its unit.
    return box;
}
} // namespace

SwUpdateConfigPage::SwUpdateConfigPage(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(new MyPageTitle(tr("Update check configuration"), this));

    releaseLabel = new QLabel(QCoreApplication::applicationVersion(), this);
    releaseLabel->setTextFormat(Qt::PlainText);
    row(layout, new QLabel(tr("Current release:"), this), releaseLabel);

    // Each entry carries its enum value as data because the order differs: "Never" is entry 3 but
    // stores 0.
    interval = new QComboBox(this);
    interval->addItem(tr("Daily"), int(SwUpdateConfig::eIntervalDaily));
    interval->addItem(tr("Weekly"), int(SwUpdateConfig::eIntervalWeekly));
    interval->addItem(tr("Monthly"), int(SwUpdateConfig::eIntervalMonthly));
    interval->addItem(tr("Never"), int(SwUpdateConfig::eIntervalNever));
    row(layout, new QLabel(tr("Update check interval:"), this), interval);

    timeOut = new QSpinBox(this);
    // Same limits as timeOutMin and timeOutMax in ModSwUpdate; the spin box clamps, so setting 90
    // gives 60.
    timeOut->setRange(5, 60);
    QHBoxLayout* timeOutRow = row(layout, new QLabel(tr("Update check timeout:"), this), timeOut);
    timeOutRow->addWidget(new QLabel(tr("seconds"), this), 2);

    layout->addStretch();
    // Must follow the creation of both fields, since setConfig dereferences them.
    setDefaultConfig();
}

QIcon SwUpdateConfigPage::pageIcon()
{
    return QIcon(QStringLiteral(":/ModSwUpdate/img/configPage/configPageSwUpdate.png"));
}

void SwUpdateConfigPage::setDefaultConfig()
{
    SwUpdateConfig defaults;
    setConfig(&defaults);
}

void SwUpdateConfigPage::setConfig(SwUpdateConfig* config)
{
    if (!config)
        return;
    const int index = interval->findData(config->updateCheckInterval);
    if (index < 0)
        return;
    interval->setCurrentIndex(index);
    timeOut->setValue(config->timeOut);
}

void SwUpdateConfigPage::config(SwUpdateConfig* config)
{
    if (!config)
        return;
    config->updateCheckInterval = interval->currentData().toInt();
    config->timeOut = timeOut->value();
}

} // namespace nsModSwUpdate
