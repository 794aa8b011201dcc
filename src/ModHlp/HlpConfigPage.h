#ifndef HLPCONFIGPAGE_H
#define HLPCONFIGPAGE_H

#include "ModConfig/ModConfigIf.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace nsModHlp
{

class HlpConfig;

/// The settings page "Help": panel location, getting started, one help page.
class HlpConfigPage : public QWidget, public nsModConfig::ModConfigPagePluginIf
{
    Q_OBJECT

public:
    explicit HlpConfigPage(QWidget* parent);

    QWidget* pageWidget() override { return this; }
    QIcon pageIcon() override;
    QString pageTitle() override;
    QString pageHelpRef() override;
    void setPrjConfigEnabled(bool enabled) override;
    bool pageIsEnabled() override;
    void setFocus(bool focus) override;
    void setDefaultConfig() override;
    bool checkConfig() override;

    void setConfig(HlpConfig* cfg);
    void config(HlpConfig* cfg);

    QComboBox* locationBox() const { return hlpIndexLocation; }
    QCheckBox* gettingStartedBox() const { return showGettingStarted; }
    QCheckBox* onePageBox() const { return showOnlyOneHelpPage; }

private:
    QComboBox* hlpIndexLocation;
    QCheckBox* showGettingStarted;
    QCheckBox* showOnlyOneHelpPage;
};

} // namespace nsModHlp

#endif // HLPCONFIGPAGE_H
