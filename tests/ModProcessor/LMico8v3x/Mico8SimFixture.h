#ifndef MICO8SIMFIXTURE_H
#define MICO8SIMFIXTURE_H

// The Mico8 plug-in bound to a real assembler front end, with an editor that
// answers the simulator's questions as the test sets them.
#include "../../ModAsmFe/AsmFeRunFixture.h"

#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3x.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QTreeView>

namespace nsMico8SimTest
{

/// Start pointer, cursor and breakpoints set by the test; highlights recorded.
class SimEditor : public FakeEditor
{
public:
    bool cursorLine(QString* path, int* line) override
    {
        if (!cursorSet)
            return false;
        *path = cursorPath;
        *line = cursorAt;
        return true;
    }
    using FakeEditor::setLineHighlighted;
    void clearLineHighlited() override { highlighted.clear(); }
    void setLineHighlighted(QString path, int line) override
    {
        highlighted = QFileInfo(path).fileName() + QStringLiteral("#") + QString::number(line);
    }
    QMap<QString, QList<int>> simBreakpoints() override { return marks; }
    /// Reports a change once after the test set marksChanged.
    bool simBreakpointsChanged() override
    {
        const bool changed = marksChanged;
        marksChanged = false;
        return changed;
    }
    bool simStartPointer(QString* path, int* line) override
    {
        if (!startSet)
            return false;
        *path = startPath;
        *line = startAt;
        return true;
    }
    void simEn(bool running) override { simRunning = running; }

    bool cursorSet = false;
    QString cursorPath;
    int cursorAt = 0;
    bool startSet = false;
    QString startPath;
    int startAt = 0;
    QMap<QString, QList<int>> marks;
    bool marksChanged = false;
    QString highlighted;
    bool simRunning = false;
};

class Mico8Sim : public nsAsmFeTest::RunFixture
{
public:
    Mico8Sim()
    {
        plugin.modInit();
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(&plugin));
        gui.registerPlugin(static_cast<ModGuiPluginIf*>(&plugin));
        simEditor.registerPlugin(static_cast<ModEditorPluginIf*>(&plugin));
        mod->registerPlugin(static_cast<ModAsmFePluginIfBackend*>(&plugin));
        plugin.modInitIntermod();
    }
    ~Mico8Sim()
    {
        plugin.modExitIntermod();
        mod->unregisterPlugin(static_cast<ModAsmFePluginIfBackend*>(&plugin));
        simEditor.unregisterPlugin(static_cast<ModEditorPluginIf*>(&plugin));
        gui.unregisterPlugin(static_cast<ModGuiPluginIf*>(&plugin));
        msg.unregisterPlugin(static_cast<ModMsgPluginIf*>(&plugin));
        plugin.modExit();
    }

    /// Assembles main.psm with the text; the plug-in hears of it as from the front end.
    bool assemble(const QByteArray& text)
    {
        if (!opened) {
            open({write(QStringLiteral("main.psm"), text)});
            opened = true;
        } else {
            write(QStringLiteral("main.psm"), text);
        }
        msg.entries.clear();
        mod->assemble(nsModAsmFe::ModAsmFe::eAssembleEventNone);
        return mod->isAssembled();
    }
    QString mainPath() const { return dir.path() + QStringLiteral("/prj/main.psm"); }
    /// The editor's cursor on line `line` (0-based) of main.psm.
    void placeCursor(int line)
    {
        simEditor.cursorSet = true;
        simEditor.cursorPath = mainPath();
        simEditor.cursorAt = line;
    }

    QAction* action(int command) const
    {
        for (QAction* a : plugin.simActions()->menuActions())
            if (a->data().isValid() && a->data().toInt() == command)
                return a;
        return nullptr;
    }
    /// The enabled commands, in command order.
    QList<int> enabled() const
    {
        QList<int> out;
        for (int c = 0; c <= 11; ++c)
            if (action(c)->isEnabled())
                out << c;
        return out;
    }
    void trigger(int command) { action(command)->trigger(); }
    nsLMico8v3x::LMico8v3xSim* sim() const { return plugin.simulator(); }
    /// Assembles the program and enables the simulator, messages cleared; false
    /// when the simulator did not start.
    bool start(const QByteArray& text)
    {
        if (!assemble(text))
            return false;
        trigger(0);
        msg.entries.clear();
        return sim() != nullptr;
    }
    /// The simulator's call-stack rows, the cells of a row joined by '|'.
    QStringList callStackRows() const
    {
        QStringList out;
        QAbstractItemModel* m = sim()->callStack()->findChild<QTreeView*>()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join('|');
        }
        return out;
    }
    /// The widgets placed by the simulator.
    QList<QWidget*> simWidgets() const
    {
        QList<QWidget*> out;
        for (auto it = gui.widgets.constBegin(); it != gui.widgets.constEnd(); ++it)
            if (it.value().owner != static_cast<ModGuiPluginIf*>(mod))
                out << it.key();
        return out;
    }

    QStringList texts() const
    {
        QStringList out;
        for (const FakeMsg::Entry& e : msg.entries)
            if (e.type != ModMsgHookIf::eMsgTypeInfo)
                out << e.text;
        return out;
    }

    nsLMico8v3x::LMico8v3x plugin;
    SimEditor simEditor;
    bool opened = false;
};

/// A small program: interrupt routine at 0, main from 1 (line 2), a subroutine.
const QByteArray program = "isr:    RETI\n"             // line 0, address 0
                           "; main program\n"           // line 1
                           "start:  LOAD r1, 200\n"     // line 2, address 1
                           "        CALL subr\n"        // line 3, address 2
                           "        JUMP start\n"       // line 4, address 3
                           "subr:   ADD r1, 1\n"        // line 5, address 4
                           "        RET\n";             // line 6, address 5

} // namespace nsMico8SimTest

#endif // MICO8SIMFIXTURE_H
