/*
 * Lets the user pick a processor and shows that plug-in's own settings widget below the selector.
 * The constructor collects the widgets into a stack in list order; a change of the selector then
 * switches the stack page and the selected plug-in together. Plug-in widgets report back through
 * the hook the page sets on them: a changed record is noted for its plug-in and announced by a
 * signal, and updateConfig() later refreshes just the noted ones. The plug-in list has to outlive
 * the page, since the destructor still walks it.
 */
#include "ModProcessor/ProcConfigPage.h"

#include "Common/MyWidgets/MyPageTitle.h"
#include "ModProcessor/ProcList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace nsModProcessor
{

ProcConfigPage::ProcConfigPage(ProcList* list, QWidget* parent)
    : QWidget(parent)
    , procList(list)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new MyPageTitle(tr("Processor configuration"), this));

    auto* selectorGroup = new QGroupBox(tr("Processor"), this);
    selectorGroup->setObjectName(QStringLiteral("configWidget"));
    auto* selectorRow = new QHBoxLayout(selectorGroup);
    selectorRow->addWidget(new QLabel(tr("Processor:"), selectorGroup));
    processorSelector = new QComboBox(selectorGroup);
    selectorRow->addWidget(processorSelector);
    layout->addWidget(selectorGroup);

    auto* stackGroup = new QGroupBox(tr("Processor configuration"), this);
    stackGroup->setObjectName(QStringLiteral("configWidget"));
    auto* stackLayout = new QVBoxLayout(stackGroup);
    widgetStack = new QStackedWidget(stackGroup);
    stackLayout->addWidget(widgetStack);
    layout->addWidget(stackGroup);

    // The blank page 0 pairs with "Unset", so the first plug-in gets index 1 in both the stack and
    // the selector.
    widgetStack->addWidget(new QWidget(widgetStack));
    processorSelector->addItem(tr("Unset"));
    if (procList) {
        for (ProcPluginIf* plugin : procList->plugins()) {
            ProcConfigPluginIf* configWidget = plugin->configWidget();
            QWidget* shown = nullptr;
            if (configWidget) {
                // Owner and hook are set before initWidget(), so a report made during
                // initialisation already finds its plug-in in configChanged().
                widgetOwners.insert(configWidget, plugin);
                configWidget->hook = this;
                configWidget->initWidget();
                shown = configWidget->widget();
            }
            // A processor without a widget still keeps entry and stack page together.
            widgetStack->addWidget(shown ? shown : new QWidget(widgetStack));
            processorSelector->addItem(plugin->processorName());
        }
    }

    widgetStack->setCurrentIndex(0);
    processorSelector->setCurrentIndex(0);
    // Connected last, because adding the first entry already moves the index from -1 to 0 and
    // would run the slot on a half-built page.
    connect(processorSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ProcConfigPage::selectProcessorConfigWidget);
}

ProcConfigPage::~ProcConfigPage()
{
    // Each plug-in deletes its widget here, before the stack would delete it
    // as a child; a deleted widget leaves the stack by itself.
    if (procList) {
        for (ProcPluginIf* plugin : procList->plugins())
            plugin->configWidgetClose();
    }
}

QIcon ProcConfigPage::pageIcon()
{
    return QIcon(QStringLiteral(":/ModProcessor/img/configPage/configPageProcessor.png"));
}

QString ProcConfigPage::pageHelpRef()
{
    // "Unset" matches no plug-in, so the page's own help is used then, as it is for a plug-in
    // without a widget.
    ProcPluginIf* plugin = procList ? procList->interface(processorSelector->currentText()) : nullptr;
    ProcConfigPluginIf* configWidget = plugin ? plugin->configWidget() : nullptr;
    if (configWidget)
        return configWidget->widgetHelpRef();
    return QStringLiteral("pageId://configPageProcessor");
}

void ProcConfigPage::setDefaultConfig()
{
    ProcPluginIf* plugin = procList ? procList->interface(processorSelector->currentText()) : nullptr;
    if (ProcConfigPluginIf* configWidget = plugin ? plugin->configWidget() : nullptr)
        configWidget->setDefaultConfig();
}

void ProcConfigPage::setWidgetHelpChanged()
{
    if (ModConfigPagePluginIf::hook)
        ModConfigPagePluginIf::hook->showDialogPageHelp(this);
}

void ProcConfigPage::setConfig(ProcConfig* config)
{
    if (!config)
        return;
    const int index = processorSelector->findText(config->processor, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The slot runs inside this call and updates the selected plug-in before it is used below. An
    // unchanged index emits nothing, which is why the settings are loaded explicitly. A name not
    // in the selector leaves the selection as it was.
    if (index >= 0)
        processorSelector->setCurrentIndex(index);
    if (selected)
        selected->configWidgetSetConfig();
}

ProcConfig ProcConfigPage::config() const
{
    ProcConfig result;
    result.processor = processorSelector->currentText();
    return result;
}

void ProcConfigPage::configChanged(ProcConfigPluginIf* widget)
{
    ProcPluginIf* owner = widgetOwners.value(widget);
    if (!owner)
        return;
    // Several reports from one plug-in before the next update lead to a single refresh.
    if (!changedRecords.contains(owner))
        changedRecords.append(owner);
    emit processorConfigChanged();
}

void ProcConfigPage::updateConfig()
{
    // The list is copied and emptied first, so a report that arrives during the refresh is kept
    // for the next update and does not disturb this loop.
    const QList<ProcPluginIf*> changed = changedRecords;
    changedRecords.clear();
    for (ProcPluginIf* plugin : changed)
        plugin->configWidgetUpdateConfig();
}

void ProcConfigPage::selectProcessorConfigWidget(int index)
{
    widgetStack->setCurrentIndex(index);
    selected = (index <= 0 || !procList) ? nullptr : procList->interface(processorSelector->currentText());
    setWidgetHelpChanged();
}

} // namespace nsModProcessor
