#ifndef FUZZPROCRIG_H
#define FUZZPROCRIG_H

// The real assembler front end with one real processor plug-in bound, as the
// processor module binds it, for the targets that assemble and simulate.

#include "FuzzSupport.h"
#include "ModAsmFe/AsmFeRunFixture.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3x.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Sim.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3SimCtrl.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCtrl.h"

#include <QVBoxLayout>

namespace nsFuzz
{

/// The three processors; a target picks one from a byte of its input.
enum eProc_t { eProcPBlze6 = 0, eProcPBlze3 = 1, eProcMico8 = 2, eProcCount = 3 };

/// The editor as a simulator sees it: breakpoints, the text cursor and the
/// start pointer as a target sets them, and the line marked as current.
/// Like the real editor, it reports breakpoint changes from the first toggle on.
class SimEditor : public nsAsmFeTest::MenuEditor
{
public:
    using MenuEditor::setLineHighlighted;
    QMap<QString, QList<int>> simBreakpoints() override { return breakpoints; }
    bool simBreakpointsChanged() override { return toggled; }
    bool cursorLine(QString* path, int* line) override
    {
        if (cursorPath.isEmpty())
            return false;
        *path = cursorPath;
        *line = cursor;
        return true;
    }
    bool simStartPointer(QString* path, int* line) override
    {
        if (startPath.isEmpty())
            return false;
        *path = startPath;
        *line = start;
        return true;
    }
    void setLineHighlighted(QString path, int line) override { mark = path + QLatin1Char('#') + QString::number(line); }
    void clearLineHighlited() override { mark.clear(); }

    /// Sets the breakpoint on the line of the file, or removes it.
    void toggleBreakpoint(const QString& path, int line)
    {
        QList<int>& lines = breakpoints[path];
        if (!lines.removeOne(line))
            lines << line;
        if (lines.isEmpty())
            breakpoints.remove(path);
        toggled = true;
    }
    /// As a new project leaves it.
    void forgetSimState()
    {
        breakpoints.clear();
        toggled = false;
        cursorPath.clear();
        startPath.clear();
        mark.clear();
    }

    QMap<QString, QList<int>> breakpoints;
    bool toggled = false;
    QString cursorPath; ///< empty: no text page with a cursor
    int cursor = 0;
    QString startPath;  ///< empty: no start pointer
    int start = 0;
    QString mark;       ///< "path#line" of the line marked as current, empty for none
};

/// A GUI service that shows what it is given, all in one window, as the
/// frame's docks do: views behave as shown views (a list that is opened
/// lays out and scrolls at once).
class ShownGui : public FakeGui
{
public:
    ShownGui()
    {
        window.resize(900, 1200);
        new QVBoxLayout(&window);
        window.show();
    }
    void addWidget(ModGuiPluginIf* owner, eLocation_t location, QWidget* widget, QString name) override
    {
        FakeGui::addWidget(owner, location, widget, name);
        if (widget && !widget->parent()) {
            window.layout()->addWidget(widget);
            widget->show();
        }
    }
    void removeWidget(QWidget* widget) override
    {
        FakeGui::removeWidget(widget);
        if (widget && widget->parentWidget() == &window) {
            window.layout()->removeWidget(widget);
            widget->hide();
            widget->setParent(nullptr);
        }
    }

    QWidget window;
};

/// A front end wired to fakes with the plug-in `Plugin` bound; the sources
/// of a run are files in the project folder.
template <class Plugin>
class ProcRig : public nsAsmFeTest::RunFixture
{
public:
    ProcRig()
    {
        plugin.modInit();
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(&plugin));
        shownGui.registerPlugin(static_cast<ModGuiPluginIf*>(&plugin));
        simEditor.registerPlugin(static_cast<ModEditorPluginIf*>(&plugin));
        prj.registerPlugin(static_cast<ModPrjPluginIfInterMod*>(&plugin));
        mod->registerPlugin(static_cast<ModAsmFePluginIfBackend*>(&plugin));
        plugin.modInitIntermod();
        // Opening the project sets up the editor support (thousands of
        // patterns) and is done once; every input starts from the state of
        // the project after its runs were cleared (finish()).
        open({});
        mod->prjClose();
    }
    ~ProcRig()
    {
        plugin.modExitIntermod();
        mod->unregisterPlugin(static_cast<ModAsmFePluginIfBackend*>(&plugin));
        prj.unregisterPlugin(static_cast<ModPrjPluginIfInterMod*>(&plugin));
        simEditor.unregisterPlugin(static_cast<ModEditorPluginIf*>(&plugin));
        shownGui.unregisterPlugin(static_cast<ModGuiPluginIf*>(&plugin));
        msg.unregisterPlugin(static_cast<ModMsgPluginIf*>(&plugin));
        plugin.modExit();
    }
    ProcRig(const ProcRig&) = delete;
    ProcRig& operator=(const ProcRig&) = delete;

    /// One run without output files over the texts, one file each; true when assembled.
    bool assemble(const QList<QByteArray>& texts, const QString& extension)
    {
        QStringList files;
        for (int i = 0; i < texts.size(); ++i) {
            files << dir.path() + QStringLiteral("/prj/f%1.%2").arg(i).arg(extension);
            writeFile(files.last(), texts.at(i));
        }
        sources.srcFiles = files;
        mod->assemble(nsModAsmFe::ModAsmFe::eAssembleEventNone);
        return mod->isAssembled();
    }
    /// Ends an input: the run's results, messages and word list are freed
    /// before the input ends, so that libFuzzer sees as many frees as
    /// allocations and takes no input for a possible leak (each suspicion
    /// costs a scan of the whole heap).
    void finish()
    {
        mod->prjClose();
        msg.forget();
        editor.completionWords.clear();
        simEditor.completionWords.clear();
        simEditor.forgetSimState();
    }

    /// The editor and the GUI the plug-in and its simulator talk to.
    SimEditor simEditor;
    ShownGui shownGui;
    Plugin plugin;
};

/// The simulator of a plug-in while it is enabled; null when it is not.
inline nsXPBlze6::XPBlze6Sim* simulatorOf(nsXPBlze6::XPBlze6& p) { return p.simCtrl() ? p.simCtrl()->sim() : nullptr; }
inline nsXPBlze6::XPBlze6Sim* simulatorOf(nsXPBlze3::XPBlze3& p) { return p.simCtrl() ? p.simCtrl()->sim() : nullptr; }
inline nsLMico8v3x::LMico8v3xSim* simulatorOf(nsLMico8v3x::LMico8v3x& p) { return p.simulator(); }

/// One rig per processor for the whole process: making the front end and the
/// plug-in's views costs far more than a run, and every run starts afresh
/// (the project is opened again over the new files).
template <class Plugin>
ProcRig<Plugin>& rigOf()
{
    static ProcRig<Plugin>* rig = new ProcRig<Plugin>;
    return *rig;
}

/// Makes the application and one rig per processor before libFuzzer's time
/// limit per input starts, as their set-up takes longer than any run.
inline void makeAllRigs()
{
    initApp();
    rigOf<nsXPBlze6::XPBlze6>();
    rigOf<nsXPBlze3::XPBlze3>();
    rigOf<nsLMico8v3x::LMico8v3x>();
}

} // namespace nsFuzz

#endif // FUZZPROCRIG_H
