/*
 * Keeps one number moving between a project setting, a member and a spin box, and logs the calls
 * that move it. rdCfg() loads the member from the project, configWidgetSetConfig() shows it,
 * configWidgetFetchConfig() takes the edited number back and wrCfg() stores it. The page exists
 * from the first configWidget() call until configWidgetClose(), and the simulator actions from
 * modInit() until modExit(). Both are held by pointers that turn null on deletion, which is how
 * the other methods tell whether they are there.
 */
#ifndef STANDINPROCESSOR_H
#define STANDINPROCESSOR_H

// A processor plug-in for tests of the processor module: it answers with the
// name it is given, writes every call into a shared log and keeps one
// setting (a number) in its record, its project key and its settings widget.

#include "ModProcessor/ModProcessorIf.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeActions/XPBlzeActionsSim.h"

#include <QPointer>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

// One object is both the plug-in interface and the widget itself, so deleting it ends both. The
// log belongs to the caller and must outlive the calls made here.
class StandInConfigWidget : public QWidget, public nsModProcessor::ProcConfigPluginIf
{
public:
    StandInConfigWidget(const QString& n, QStringList* l) : tag(n), log(l)
    {
        auto* layout = new QVBoxLayout(this);
        field = new QSpinBox(this);
        // The range comes before the value because a spin box clamps to its range, 0 to 99 unless
        // set. A setting of 500 would otherwise show as 99 and be fetched back as 99.
        field->setRange(0, 1000);
        field->setValue(defaultValue);
        layout->addWidget(field);
    }
    void initWidget() override { *log << tag + ":initWidget"; }
    QWidget* widget() override { return this; }
    QString widgetHelpRef() override { return QStringLiteral("pageId://configPage") + tag; }
    void setDefaultConfig() override
    {
        *log << tag + ":setDefaultConfig";
        // Only the field changes. With a setting of 12, the field shows 7 while the plug-in keeps
        // 12 until configWidgetFetchConfig(); configWidgetUpdateConfig() before that brings 12
        // back.
        field->setValue(defaultValue);
    }

    static const int defaultValue = 7;
    QString tag;
    QStringList* log;
    QSpinBox* field;
};

class StandInProcessor : public nsModProcessor::ProcPluginIf
{
public:
    /// `tag` names the plug-in in the log and in its project key.
    StandInProcessor(const QString& name, const QString& t, QStringList* l) : procName(name), tag(t), log(l) {}
    ~StandInProcessor() override
    {
        // Either pointer may already be null, after configWidgetClose(), modExit() or a parent
        // widget's destruction; deleting null does nothing.
        delete cfgWidget;
        delete simActions;
    }

    QString processorName() override { return procName; }
    void modInit() override
    {
        *log << tag + QStringLiteral(":modInit(%1)").arg(hooksSet());
        // Like a real processor: a new group each time, there before the action service asks.
        simActions = new nsXPBlze::XPBlzeActionsSim;
    }
    void modInitIntermod() override { *log << tag + QStringLiteral(":modInitIntermod(%1)").arg(hooksSet()); }
    void modExitIntermod() override { *log << tag + QStringLiteral(":modExitIntermod(%1)").arg(hooksSet()); }
    void modExit() override
    {
        *log << tag + QStringLiteral(":modExit(%1)").arg(hooksSet());
        delete simActions;
    }

    nsModProcessor::ProcConfigPluginIf* configWidget() override
    {
        // A new page starts at the default, not at the current setting, until
        // configWidgetSetConfig() is called.
        if (!cfgWidget) {
            *log << tag + ":configWidget created";
            cfgWidget = new StandInConfigWidget(tag, log);
        }
        return cfgWidget;
    }
    void configWidgetSetConfig() override
    {
        *log << tag + ":configWidgetSetConfig";
        if (cfgWidget)
            cfgWidget->field->setValue(value);
    }
    void configWidgetFetchConfig() override
    {
        *log << tag + ":configWidgetFetchConfig";
        if (cfgWidget)
            value = cfgWidget->field->value();
    }
    void configWidgetUpdateConfig() override
    {
        *log << tag + ":configWidgetUpdateConfig";
        if (cfgWidget)
            cfgWidget->field->setValue(value);
    }
    bool configWidgetCloseRequest() override
    {
        *log << tag + ":configWidgetCloseRequest";
        return agreeToClose;
    }
    void configWidgetClose() override
    {
        *log << tag + ":configWidgetClose";
        delete cfgWidget;
    }
    void rdCfg() override
    {
        *log << tag + ":rdCfg";
        // Without a project service the setting keeps its last number; wrCfg() then stores
        // nothing.
        if (ModPrjPluginIfInterMod::hook)
            value = ModPrjPluginIfInterMod::hook->value(tag + "/value", StandInConfigWidget::defaultValue);
    }
    void wrCfg() override
    {
        *log << tag + ":wrCfg";
        if (ModPrjPluginIfInterMod::hook)
            ModPrjPluginIfInterMod::hook->setValue(tag + "/value", value);
    }

    // ModGuiPluginIf
    void removeWidgetRequest(QWidget*) override {}
    void setFocus(ModGuiHookIf::eLocation_t, ModGuiPluginIf*, QWidget*) override {}
    // ModActionPluginIf
    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override
    {
        // The list is empty for other action classes, and also before modInit() and after
        // modExit(), when there is no group to ask.
        if (actionClass != ModActionHookIf::eActionClassSimulator || !simActions)
            return {};
        return simActions->menuActions();
    }
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override
    {
        if (actionClass != ModActionHookIf::eActionClassSimulator || !simActions)
            return {};
        return simActions->toolBarActions();
    }
    // ModAsmFePluginIfBackend
    QString processorDefine() override { return QStringLiteral("PROC::") + tag.toUpper(); }
    QHash<QString, int>* regNames() override { return nullptr; }
    QHash<QString, int>* regBankNames() override { return nullptr; }
    bool assembleStage1() override { return true; }
    bool assembleStage2() override { return true; }
    void setAssembled(bool) override {}
    int beConfig() override { return 1024; }

    /// How many of the seven service pointers are set.
    int hooksSet() const
    {
        // Each comparison adds 0 or 1, so the log reads "a:modInit(7)" with all services bound and
        // "a:modInit(0)" with none.
        return int(ModMsgPluginIf::hook != nullptr) + int(ModGuiPluginIf::hook != nullptr)
            + int(ModEditorPluginIf::hook != nullptr) + int(ModActionPluginIf::hook != nullptr)
            + int(ModAsmFePluginIfBackend::hook != nullptr) + int(ModCfgAppPluginIfInterMod::hook != nullptr)
            + int(ModPrjPluginIfInterMod::hook != nullptr);
    }

    QString procName;
    // With the tag "a", the project key is "a/value" and the processor define "PROC::A". Plug-ins
    // sharing a log or project need different tags to stay apart.
    QString tag;
    QStringList* log;
    QPointer<StandInConfigWidget> cfgWidget;
    QPointer<nsXPBlze::XPBlzeActionsSim> simActions;
    int value = StandInConfigWidget::defaultValue;
    // The answer to configWidgetCloseRequest(); set it to false to have the page refuse.
    bool agreeToClose = true;
};

#endif // STANDINPROCESSOR_H
