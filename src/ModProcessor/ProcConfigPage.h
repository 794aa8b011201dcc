#ifndef PROCCONFIGPAGE_H
#define PROCCONFIGPAGE_H

#include "ModConfig/ModConfigIf.h"
#include "ModProcessor/ModProcessorIf.h"
#include "ModProcessor/ProcConfig.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QComboBox;
class QStackedWidget;

namespace nsModProcessor
{

class ProcList;

/// The settings page "Processor": a selector with "Unset" and every processor,
/// and below it the chosen processor's own settings widget. Entry i of the
/// selector and page i of the stack belong together.
class ProcConfigPage : public QWidget, public ProcConfigHookIf, public nsModConfig::ModConfigPagePluginIf
{
    Q_OBJECT

public:
    /// Takes every plug-in's settings widget into the stack; `list` is not owned.
    ProcConfigPage(ProcList* list, QWidget* parent);
    /// Every plug-in deletes its settings widget, so the next page gets fresh ones.
    ~ProcConfigPage() override;

    // ModConfigPagePluginIf
    QWidget* pageWidget() override { return this; }
    QIcon pageIcon() override;
    QString pageTitle() override { return QStringLiteral("Processor"); }
    QString pageHelpRef() override;
    void setPrjConfigEnabled(bool enabled) override { setEnabled(enabled); }
    bool pageIsEnabled() override { return isEnabled(); }
    using QWidget::setFocus;
    void setFocus(bool focus) override { Q_UNUSED(focus) }
    void setDefaultConfig() override;
    bool checkConfig() override { return true; }

    // ProcConfigHookIf
    void setWidgetHelpChanged() override;
    void configChanged(ProcConfigPluginIf* widget) override;

    /// Selects the entry named by the record (if there is one) and loads the
    /// selected processor's settings into its widget.
    void setConfig(ProcConfig* config);
    /// The selector's text: a processor name or "Unset".
    ProcConfig config() const;
    /// Records reported changed while the page is shown: the widget of each
    /// processor that reported shows the values the user has not changed
    /// there. The other widgets keep what they show; their records may be
    /// left from an earlier project.
    void updateConfig();

    /// The processor whose widget is shown; null while "Unset" is selected.
    ProcPluginIf* selectedProcessor() const { return selected; }

signals:
    /// A processor's settings widget reports a change of its record.
    void processorConfigChanged();

private slots:
    void selectProcessorConfigWidget(int index);

private:
    ProcList* procList;
    QComboBox* processorSelector;
    QStackedWidget* widgetStack;
    ProcPluginIf* selected = nullptr;
    /// Each processor's settings widget, as the page took it.
    QHash<ProcConfigPluginIf*, ProcPluginIf*> widgetOwners;
    /// The processors that reported a changed record since the last update.
    QList<ProcPluginIf*> changedRecords;
};

} // namespace nsModProcessor

#endif // PROCCONFIGPAGE_H
