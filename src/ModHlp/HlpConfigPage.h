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
    /// The module's settings changed while the page is shown. Only the
    /// index location does ("Online help" shows a hidden index): the page
    /// shows the new one unless the user has changed it here.
    void updateConfig(HlpConfig* cfg);

    QComboBox* locationBox() const { return hlpIndexLocation; }
    QCheckBox* gettingStartedBox() const { return showGettingStarted; }
    QCheckBox* onePageBox() const { return showOnlyOneHelpPage; }

private:
    void showLocation(int location);

    QComboBox* hlpIndexLocation;
    /// The module's index location as the page last took it.
    int moduleLocation = -1;
    QCheckBox* showGettingStarted;
    QCheckBox* showOnlyOneHelpPage;
};

} // namespace nsModHlp

#endif // HLPCONFIGPAGE_H
