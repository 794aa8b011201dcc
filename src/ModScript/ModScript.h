#ifndef MODSCRIPT_H
#define MODSCRIPT_H

#include "ModAction/ModActionIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModScript/ModScriptIf.h"

#include <QObject>
#include <QSet>

class QScriptEngineDebugger;

namespace nsModScript
{

class ScriptEngine;

/// The script module: owns the program's one script engine, through which
/// scripts drive the modules' registered objects.
class ModScript : public QObject,
    public ModScriptHookIf,
    public ModPluginIf,
    public ModGuiPluginIf,
    public ModActionPluginIf,
    public ModMsgPluginIf
{
    Q_OBJECT

public:
    explicit ModScript(QObject* parent);
    ~ModScript() override;

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerObject(QObject* object, QString name) override;
    bool executeScript(QString script) override;

    enum eScriptRun_t { eScriptNotRead, eScriptDone, eScriptFailed };

    /// Runs a script file inside a message group of its own; a file that
    /// cannot be read is reported and not run. eScriptFailed: the script left
    /// an exception uncaught.
    eScriptRun_t executeScriptFile(QString fileName);

    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;
    void removeWidgetRequest(QWidget* widget) override { Q_UNUSED(widget) }
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override
    {
        Q_UNUSED(location) Q_UNUSED(owner) Q_UNUSED(widget)
    }

    /// True while a script runs, also inside one of its calls that runs
    /// events (a simulator run, a wait for a blocking program, a dialog).
    bool isRunning() const;

    /// True when the script debugger is attached to the engine.
    bool hasDebugger() const { return debugger != nullptr; }

    /// Whether the debugger belongs on this display: the environment variable
    /// NUBLO_SCRIPT_DEBUGGER ("1" on, anything else off) wins over the platform;
    /// headless platforms get none, so a script never stops in a window nobody sees.
    static bool debuggerWanted();

signals:
    /// A function a script connected to a signal left an exception uncaught;
    /// it was reported.
    void handlerFailed();

private:
    void registerConversions();
    /// The line of the script an uncaught exception of a connected function
    /// is reported at; 0 for none.
    int handlerErrorLine() const;
    /// An uncaught exception as it is reported, at `line` (0: none known).
    static QString exceptionText(int line, const QString& exception);
    void reportError(const QString& text);
    void registerEnumConversions(const QObject* object);

    QList<ModScriptPluginIf*> scriptPluginList;
    ScriptEngine* engine = nullptr;
    QScriptEngineDebugger* debugger = nullptr;
    QSet<int> enumTypes;
    /// The errors of connected functions being reported, outermost first.
    QStringList reportingHandlerErrors;
};

} // namespace nsModScript

#endif // MODSCRIPT_H
