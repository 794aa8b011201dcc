#ifndef MODCONFIGIF_H
#define MODCONFIGIF_H

#include <QIcon>
#include <QString>

class QWidget;
class ModConfigPluginIf;

namespace nsModConfig
{

class ModConfigPagePluginIf;

/// What the settings dialog offers to its pages.
class ModConfigPageHookIf
{
public:
    virtual ~ModConfigPageHookIf() {}
    virtual void showDialogPageHelp(ModConfigPagePluginIf* page) = 0;
};

/// One page of the settings dialog.
class ModConfigPagePluginIf
{
public:
    virtual ~ModConfigPagePluginIf() {}
    virtual QWidget* pageWidget() = 0;
    virtual QIcon pageIcon() = 0;
    virtual QString pageTitle() = 0;
    virtual QString pageHelpRef() = 0;
    virtual void setPrjConfigEnabled(bool enabled) = 0;
    virtual bool pageIsEnabled() = 0;
    virtual void setFocus(bool focus) = 0;
    virtual void setDefaultConfig() = 0;
    virtual bool checkConfig() = 0;
    ModConfigPageHookIf* hook = nullptr;
};

} // namespace nsModConfig

/// The settings dialog service.
class ModConfigHookIf
{
public:
    virtual ~ModConfigHookIf() {}

    virtual void registerPlugin(ModConfigPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModConfigPluginIf* plugin) = 0;
    virtual void openDialog() = 0;
    virtual void openDialog(QString pageTitle) = 0;
    virtual void closeDialog(bool apply) = 0;
    virtual bool selectDialogPageByTitle(QString pageTitle) = 0;
};

/// A module that contributes pages to the settings dialog.
class ModConfigPluginIf
{
public:
    virtual ~ModConfigPluginIf() {}
    virtual int configPageCnt() = 0;
    virtual nsModConfig::ModConfigPagePluginIf* configPage(int index) = 0;
    virtual void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) = 0;
    virtual bool configPageCloseRequest() = 0;
    virtual void configPageClose(bool apply) = 0;
    virtual void configPagesClosed(bool apply) = 0;
    ModConfigHookIf* hook = nullptr;
};

/// Defaults for a module with one page.
class ModConfigPluginIfDflt : public ModConfigPluginIf
{
public:
    int configPageCnt() override { return 1; }
    nsModConfig::ModConfigPagePluginIf* configPage(int) override { return nullptr; }
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf*) override {}
    bool configPageCloseRequest() override { return true; }
    void configPageClose(bool) override {}
    void configPagesClosed(bool) override {}
};

#endif // MODCONFIGIF_H
