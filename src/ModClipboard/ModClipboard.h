#ifndef MODCLIPBOARD_H
#define MODCLIPBOARD_H

#include "ModClipboard/ModClipboardIf.h"
#include "ModPluginIf.h"

#include <QObject>

class QMainWindow;

namespace nsModClipboard
{

class ModClipboard : public QObject,
    public ModClipboardHookIf,
    public ModPluginIf
{
    Q_OBJECT

public:
    explicit ModClipboard(QMainWindow* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void setFeatureEnable(eClipboardFeature_t features, bool enable) override { Q_UNUSED(features) Q_UNUSED(enable) }
    void registerPluginWidget(ModClipboardPluginIf* plugin, QWidget* widget) override { Q_UNUSED(plugin) Q_UNUSED(widget) }
    void unregisterPluginWidget(QWidget* widget) override { Q_UNUSED(widget) }

private:
    QList<ModClipboardPluginIf*> clipboardPluginList;
};

} // namespace nsModClipboard

#endif // MODCLIPBOARD_H
