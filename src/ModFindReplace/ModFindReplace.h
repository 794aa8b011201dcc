#ifndef MODFINDREPLACE_H
#define MODFINDREPLACE_H

#include "ModAction/ModActionIf.h"
#include "ModFindReplace/FindReplaceActions.h"
#include "ModFindReplace/FindReplaceWidget.h"
#include "ModFindReplace/ModFindReplaceIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModPluginIf.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace nsModFindReplace
{

/// One find bar for the whole program. Searchable widgets register with their
/// plug-in, which does the searching; the bar follows the central widget.
class ModFindReplace : public QObject,
    public ModFindReplaceHookIf,
    public ModPluginIf,
    public ModGuiPluginIf,
    public ModActionPluginIf
{
    Q_OBJECT

public:
    struct sWidgetParameter_t {
        ModFindReplacePluginIf* plugin;
        bool replaceEn;
        bool wholeWordsEn;
    };

    explicit ModFindReplace(QObject* parent);
    ~ModFindReplace() override;

    // ModPluginIf
    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override;
    void modInitIntermod() override;
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override;
    void modExit() override;

    // ModFindReplaceHookIf
    void registerPluginWidget(ModFindReplacePluginIf* plugin, QWidget* widget, int flags) override;
    void unregisterPluginWidget(QWidget* widget) override;
    QString findString() override;
    QString replaceString() override;
    bool isCaseSensitive() override;
    bool isWholeWords() override;

    // ModActionPluginIf
    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    // ModGuiPluginIf
    void removeWidgetRequest(QWidget* widget) override { Q_UNUSED(widget) }
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override;

    FindReplaceWidget* findReplaceWidget() const { return bar; }
    FindReplaceActions* findReplaceActions() const { return actions; }
    ModFindReplacePluginIf* currentSearchPlugin() const { return currentPlugin; }
    QList<ModFindReplacePluginIf*> plugins() const { return pluginList; }

private slots:
    void handleAction(nsModFindReplace::FindReplaceActions::eAction_t action);
    void setConfigChanged();
    void closeWidget();
    void findNext();
    void findPrev();
    void replace();
    void replaceAll();

private:
    ModGuiHookIf* gui() const { return ModGuiPluginIf::hook; }
    QWidget* centerWidget() const;
    /// Enables the actions and shows or hides the bar for the central widget.
    void setActionsEn(QWidget* widget);
    void initWidget(FindReplaceWidget::eMode_t mode);
    /// The plug-in of the central widget, when it is registered.
    ModFindReplacePluginIf* centerPlugin() const;

    QList<ModFindReplacePluginIf*> pluginList;
    FindReplaceActions* actions = nullptr;
    QHash<QWidget*, sWidgetParameter_t> widgetTable;
    ModFindReplacePluginIf* currentPlugin = nullptr;
    bool paramChanged = false;
    QPointer<FindReplaceWidget> bar;  ///< the GUI area it sits in may delete it with the window
};

} // namespace nsModFindReplace

#endif // MODFINDREPLACE_H
