/*
 * Combines three roles in one object: the clipboard service for plug-ins, the supplier of the Edit
 * actions, and a listener for focus changes in the GUI. A trigger travels from the action group to
 * handleAction and on to the plug-in found in widgetTable.
 */
#ifndef MODCLIPBOARD_H
#define MODCLIPBOARD_H

#include "ModAction/ModActionIf.h"
#include "ModClipboard/ClipboardActions.h"
#include "ModClipboard/ModClipboardIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModPluginIf.h"

#include <QHash>
#include <QObject>

class QMainWindow;

namespace nsModClipboard
{

/// Owns Cut, Copy and Paste and routes them to the plug-in that serves the
/// widget current in the centre area.
class ModClipboard : public QObject,
    public ModClipboardHookIf,
    public ModPluginIf,
    public ModGuiPluginIf,
    public ModActionPluginIf
{
    Q_OBJECT

public:
    // The window becomes the QObject parent and deletes this object along with itself if it still
    // exists then.
    explicit ModClipboard(QMainWindow* parent);
    ~ModClipboard() override;

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override;
    void modInitIntermod() override {}
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override;

    // Takes one bit or several joined with |, cast back to the enum type.
    void setFeatureEnable(eClipboardFeature_t features, bool enable) override;
    void registerPluginWidget(ModClipboardPluginIf* plugin, QWidget* widget) override;
    void unregisterPluginWidget(QWidget* widget) override;

    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    void removeWidgetRequest(QWidget* widget) override;
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override;

    /// The action group (null outside modInit..modExit).
    ClipboardActions* clipboardActions() const { return actions; }

private slots:
    void handleAction(nsModClipboard::ClipboardActions::eAction_t action);

private:
    QList<ModClipboardPluginIf*> clipboardPluginList;
    ClipboardActions* actions = nullptr;
    // Holds at most one plug-in per widget, and neither a null widget nor a null plug-in; both
    // pointers are borrowed.
    QHash<QWidget*, ModClipboardPluginIf*> widgetTable;
};

} // namespace nsModClipboard

#endif // MODCLIPBOARD_H
