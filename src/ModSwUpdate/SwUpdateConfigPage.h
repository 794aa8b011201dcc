#ifndef SWUPDATECONFIGPAGE_H
#define SWUPDATECONFIGPAGE_H

#include "ModConfig/ModConfigIf.h"
#include "ModSwUpdate/SwUpdateConfig.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;

namespace nsModSwUpdate
{

/// The settings page "Updates": the current release, the check interval and the time-out.
class SwUpdateConfigPage : public QWidget, public nsModConfig::ModConfigPagePluginIf
{
    Q_OBJECT

public:
    explicit SwUpdateConfigPage(QWidget* parent = nullptr);

    QWidget* pageWidget() override { return this; }
    QIcon pageIcon() override;
    QString pageTitle() override { return QStringLiteral("Updates"); }
    QString pageHelpRef() override { return QStringLiteral("pageId://configPageSwUpdate"); }
    void setPrjConfigEnabled(bool enabled) override { Q_UNUSED(enabled) }
    bool pageIsEnabled() override { return true; }
    using QWidget::setFocus;
    void setFocus(bool focus) override { Q_UNUSED(focus) }
    void setDefaultConfig() override;
    bool checkConfig() override { return true; }

    /// An interval no entry offers leaves both fields as they are.
    void setConfig(SwUpdateConfig* config);
    void config(SwUpdateConfig* config);

private:
    QLabel* releaseLabel;
    QComboBox* interval;
    QSpinBox* timeOut;
};

} // namespace nsModSwUpdate

#endif // SWUPDATECONFIGPAGE_H
