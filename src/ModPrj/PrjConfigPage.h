/*
 * Declares a settings page that is both a widget and a plugin of the configuration module. The
 * module drives it through the overrides, while setConfig and config exchange the data with a
 * PrjConfig that stays the caller's; the page keeps no pointer to it.
 */
#ifndef PRJCONFIGPAGE_H
#define PRJCONFIGPAGE_H

#include "ModConfig/ModConfigIf.h"

#include <QWidget>

class QLineEdit;
class QTextEdit;

namespace nsModPrj
{

class PrjConfig;

/// The settings page "Info": title, version and comment of the project.
class PrjConfigPage : public QWidget, public nsModConfig::ModConfigPagePluginIf
{
    Q_OBJECT

public:
    explicit PrjConfigPage(QWidget* parent);

    QWidget* pageWidget() override { return this; }
    QIcon pageIcon() override;
    QString pageTitle() override;
    QString pageHelpRef() override;
    void setPrjConfigEnabled(bool enabled) override;
    bool pageIsEnabled() override;
    void setFocus(bool focus) override;
    void setDefaultConfig() override;
    bool checkConfig() override;

    void setConfig(PrjConfig* config);
    void config(PrjConfig* config);

private:
    // Children of the page, so Qt deletes them with it.
    QLineEdit* versionEdit;
    QLineEdit* titleEdit;
    QTextEdit* commentEdit;
};

} // namespace nsModPrj

#endif // PRJCONFIGPAGE_H
