/*
 * Builds a form for the proxy settings and copies values between its widgets and a NetworkConfig.
 * setConfig() fills the widgets and config() reads them back, so an edit reaches the record only
 * when the caller asks for it. ModNetwork does so when the dialog is applied, passing itself as
 * the record.
 */
#include "ModNetwork/NetworkConfigPage.h"

#include "Common/MyWidgets/MyPageTitle.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace nsModNetwork
{

namespace
{
void addRow(QVBoxLayout* layout, const QString& caption, QWidget* field, QWidget* parent)
{
    QHBoxLayout* row = new QHBoxLayout();
    row->addWidget(new QLabel(caption, parent));
    row->addWidget(field);
    layout->addLayout(row);
}
} // namespace

NetworkConfigPage::NetworkConfigPage(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(new MyPageTitle(tr("Network configuration"), this));

    QGroupBox* group = new QGroupBox(tr("Proxy"), this);
    group->setObjectName(QStringLiteral("configWidget"));
    QVBoxLayout* groupLayout = new QVBoxLayout(group);

    proxyType = new QComboBox(group);
    // Each entry carries its enumerator as item data, which setConfig() searches and config()
    // returns, so neither relies on the entry's position.
    proxyType->addItem(tr("No Proxy"), int(NetworkConfig::eProxyTypeNoProxy));
    proxyType->addItem(tr("Default Proxy"), int(NetworkConfig::eProxyTypeDefaultProxy));
    proxyType->addItem(tr("Socks 5 Proxy"), int(NetworkConfig::eProxyTypeSocks5Proxy));
    proxyType->addItem(tr("HTTP Proxy (recommendet)"), int(NetworkConfig::eProxyTypeHttpProxy));
    proxyType->addItem(tr("HTTP Caching Proxy"), int(NetworkConfig::eProxyTypeHttpCachingProxy));
    proxyType->addItem(tr("FTP Caching Proxy"), int(NetworkConfig::eProxyTypeFtpCachingProxy));
    hostName = new QLineEdit(group);
    port = new QSpinBox(group);
    // Set before the value: a new spin box ends at 99 and would cut 8080 down to that.
    port->setRange(0, 65535);
    port->setValue(8080);
    userName = new QLineEdit(group);
    password = new QLineEdit(group);
    password->setEchoMode(QLineEdit::Password);

    addRow(groupLayout, tr("Type:"), proxyType, group);
    addRow(groupLayout, tr("Host name:"), hostName, group);
    addRow(groupLayout, tr("Port:"), port, group);
    addRow(groupLayout, tr("User name:"), userName, group);
    addRow(groupLayout, tr("Password:"), password, group);

    layout->addWidget(group);
    layout->addStretch();
}

QIcon NetworkConfigPage::pageIcon()
{
    return QIcon(QStringLiteral(":/ModNetwork/img/configPage/configPageNetwork.png"));
}

void NetworkConfigPage::setDefaultConfig()
{
    NetworkConfig defaults;
    setConfig(&defaults);
}

void NetworkConfigPage::setConfig(NetworkConfig* config)
{
    if (!config)
        return;
    // An unknown type, say 9, gives index -1 and leaves the selection alone; on a new page that is
    // the first entry, so config() then writes 0 in place of 9.
    const int index = proxyType->findData(config->proxyType);
    if (index >= 0)
        proxyType->setCurrentIndex(index);
    // The spin box clamps to its range: a stored 70000 shows as 65535, and config() returns that.
    port->setValue(config->port);
    hostName->setText(config->hostName);
    userName->setText(config->userName);
    password->setText(config->password);
}

void NetworkConfigPage::config(NetworkConfig* config)
{
    if (!config)
        return;
    config->proxyType = proxyType->currentData().toInt();
    config->port = port->value();
    config->hostName = hostName->text();
    config->userName = userName->text();
    config->password = password->text();
}

} // namespace nsModNetwork
