/*
 * Declares a form that holds proxy settings in its widgets while they are edited. A caller loads a
 * NetworkConfig with setConfig() and collects the result with config() before deleting the page.
 */
#ifndef NETWORKCONFIGPAGE_H
#define NETWORKCONFIGPAGE_H

#include "ModConfig/ModConfigIf.h"
#include "ModNetwork/NetworkConfig.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace nsModNetwork
{

/// The settings page "Network": proxy type, host, port, user and password.
class NetworkConfigPage : public QWidget, public nsModConfig::ModConfigPagePluginIf
{
    Q_OBJECT

public:
    explicit NetworkConfigPage(QWidget* parent = nullptr);

    QWidget* pageWidget() override { return this; }
    QIcon pageIcon() override;
    QString pageTitle() override { return QStringLiteral("Network"); }
    QString pageHelpRef() override { return QStringLiteral("pageId://configPageNetwork"); }
    void setPrjConfigEnabled(bool enabled) override { Q_UNUSED(enabled) }
    bool pageIsEnabled() override { return true; }
    using QWidget::setFocus;
    void setFocus(bool focus) override { Q_UNUSED(focus) }
    void setDefaultConfig() override;
    bool checkConfig() override { return true; }

    void setConfig(NetworkConfig* config);
    // Overwrites all five fields of the record; a null pointer is ignored.
    void config(NetworkConfig* config);

private:
    // Descendants of the page through its group box, so Qt deletes them together with it.
    QComboBox* proxyType;
    QSpinBox* port;
    QLineEdit* hostName;
    QLineEdit* userName;
    QLineEdit* password;
};

} // namespace nsModNetwork

#endif // NETWORKCONFIGPAGE_H
