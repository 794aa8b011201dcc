#ifndef FUZZSIMUSER_H
#define FUZZSIMUSER_H

// The user of a simulator, for the simulator run target: what the user does
// between and during commands (interrupt requests, number base, FIFO lists
// opened, typed into, cleared, their pointer moved, breakpoints, the text
// cursor), and everything the views and the editor show.

#include "FuzzProcRig.h"
#include "FuzzSimProgram.h"
#include "ModProcessor/SimStepRunCompare.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIODevices.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTextCursor>

namespace nsFuzz
{

// What the target needs of the two kinds of simulator.
inline nsXPBlze6::XPBlze6Sim* simOf(nsXPBlze6::XPBlze6& p) { return simulatorOf(p); }
inline nsXPBlze6::XPBlze6Sim* simOf(nsXPBlze3::XPBlze3& p) { return simulatorOf(p); }
inline nsLMico8v3x::LMico8v3xSim* simOf(nsLMico8v3x::LMico8v3x& p) { return simulatorOf(p); }

inline QList<QWidget*> viewsOf(nsXPBlze6::XPBlze6Sim* s)
{
    return {s->coreView(), s->portView(), s->callStackView(), s->statusBar()};
}
inline QList<QWidget*> viewsOf(nsLMico8v3x::LMico8v3xSim* s)
{
    return {s->core(), s->ioPanel(), s->callStack(), s->statusBar()};
}
inline nsProc::ProcSimIO* portsOf(nsXPBlze6::XPBlze6Sim* s) { return s->portView(); }
inline nsProc::ProcSimIO* portsOf(nsLMico8v3x::LMico8v3xSim* s) { return s->ioPanel(); }
/// What a reset leaves of the core view as a new one has it: no marks, bank A.
inline void resetCoreView(nsXPBlze6::XPBlze6Sim* s)
{
    s->coreView()->clearHighlighted();
    s->coreView()->selectBank(0);
}
inline void resetCoreView(nsLMico8v3x::LMico8v3xSim* s) { s->core()->clearHighlighted(); }
inline int callDepth(nsXPBlze6::XPBlze6Sim* s) { return s->callStackView() ? s->callStackView()->count() : 0; }
inline int callDepth(nsLMico8v3x::LMico8v3xSim* s) { return s->callStack() ? s->callStack()->count() : 0; }
/// The running line index of the current instruction, -1 for none.
inline int lineOf(nsXPBlze6::XPBlze6Sim* s) { return s->currentOpcode() ? s->currentOpcode()->srcRef.lineIndex : -1; }
inline int lineOf(nsLMico8v3x::LMico8v3xSim* s) { return s->current() ? s->current()->lineIndex : -1; }
inline bool onCall(nsXPBlze6::XPBlze6Sim* s)
{
    return s->currentOpcode() && s->currentOpcode()->opcode == nsModAsmFe::Opcode::CALL;
}
inline bool onCall(nsLMico8v3x::LMico8v3xSim* s) { return s->current() && s->current()->kind == nsModAsmFe::Opcode::CALL; }

template <class Sim>
QList<nsProc::ProcSimIOFifo*> fifosOf(Sim* sim)
{
    nsProc::ProcSimIO* ports = portsOf(sim);
    return ports ? ports->findChildren<nsProc::ProcSimIOFifo*>() : QList<nsProc::ProcSimIOFifo*>();
}

/// One action of the user, read from the input once and done again, the
/// same, when the program is stepped.
struct sAction_t {
    enum eKind_t {
        eExpand,     ///< a FIFO list opened or closed
        eType,       ///< lines typed into a FIFO list, opened first, at its end or over all of it
        eClear,      ///< a FIFO list emptied (select all, delete), opened first
        ePointer,    ///< a FIFO's pointer moved by a double click in its margin, the list opened first
        eBase,       ///< another number base
        eBreakpoint, ///< a breakpoint toggled
        eCursor,     ///< the text cursor moved (past the last line: into a file of no project)
        eInterrupt,  ///< the interrupt request toggled
        eUserCount,
        // At pauses of a run only:
        eNothing = eUserCount,
        eStop,
        eReset
    };
    int kind = eNothing;
    int arg = 0;
    bool replace = false;
    QString text;
};

/// Reads the rest of an action of kind `kind`: its argument, and for typing
/// <form> <value>... (bit 0 of the form: over all of the text; bit 7:
/// decimal; then up to 5 lines, each a number, an empty line or "zz").
inline sAction_t readAction(Bytes& in, int kind)
{
    sAction_t a;
    a.kind = kind;
    if (kind == sAction_t::eInterrupt || kind >= sAction_t::eUserCount)
        return a;
    a.arg = in.next();
    if (kind != sAction_t::eType)
        return a;
    const int form = in.next();
    a.replace = form & 1;
    const int base = form & 0x80 ? 10 : 16;
    QStringList lines;
    for (int n = (form >> 1) % 6; n > 0; --n) {
        const int v = in.next();
        lines << (v >= 0xF8 ? QStringLiteral("zz") : v >= 0xF0 ? QString() : QString::number(v, base).toUpper());
    }
    a.text = lines.join(QLatin1Char('\n'));
    return a;
}

/// What the user does at a pause of a run: <kind> and the action's bytes.
/// Kind 0, also past the input's end, lets the run go on; 1 stops it, 2
/// resets the processor, then the user's actions.
inline sAction_t readPauseAction(Bytes& in)
{
    static const int order[] = {sAction_t::eNothing, sAction_t::eStop, sAction_t::eReset};
    const int v = in.next() % (3 + sAction_t::eUserCount);
    return readAction(in, v < 3 ? order[v] : v - 3);
}

/// Where the user acts: the editor, the source file and its line count, and
/// the FIFO lists the user emptied since the views last showed the state.
struct sUser_t {
    SimEditor* editor;
    QString path;
    int lines;
    QSet<nsProc::ProcSimEdtFifo*> cleared;
    bool baseChanged = false; ///< the user chose a number base since the simulator last started afresh
};

/// Does the action; stop and reset end the command in progress.
template <class Sim>
void apply(Sim* sim, sUser_t& user, const sAction_t& a)
{
    switch (a.kind) {
    case sAction_t::eInterrupt: sim->simInt(); return;
    case sAction_t::eBase:
        sim->setBase(nsProc::ProcSimTypes::eBase_t(a.arg % 3));
        user.baseChanged = true;
        return;
    case sAction_t::eBreakpoint: user.editor->toggleBreakpoint(user.path, a.arg % user.lines); return;
    case sAction_t::eCursor: {
        const int line = a.arg % (user.lines + 1);
        user.editor->cursorPath = line < user.lines ? user.path : user.path + QStringLiteral(".elsewhere.psm");
        user.editor->cursor = line;
        return;
    }
    case sAction_t::eStop: sim->simStop(); return;
    case sAction_t::eReset: sim->simRst(); return;
    case sAction_t::eNothing: return;
    default: break;
    }
    const QList<nsProc::ProcSimIOFifo*> fifos = fifosOf(sim);
    if (fifos.isEmpty())
        return;
    nsProc::ProcSimIOFifo* fifo = fifos.at(a.arg % fifos.size());
    nsProc::ProcSimEdtFifo* list = fifo->listEditor();
    // The user clicks on what the window shows: a view the run added since
    // the last pause is shown first (its layout shows it by a queued call).
    QCoreApplication::sendPostedEvents(fifo, 0);
    if (a.kind == sAction_t::eExpand || list->isHidden())
        fifo->expandButton()->click();
    if (a.kind == sAction_t::eExpand)
        return;
    if (a.kind == sAction_t::ePointer) {
        list->setRdWrPtr(a.arg / fifos.size() % list->blockCount());
        return;
    }
    QTextCursor c = list->textCursor();
    if (a.kind == sAction_t::eClear || a.replace)
        c.select(QTextCursor::Document);
    else
        c.movePosition(QTextCursor::End);
    if (a.kind == sAction_t::eClear) {
        c.removeSelectedText();
        user.cleared.insert(list);
    } else {
        c.insertText(a.text);
        user.cleared.remove(list);
    }
    list->setTextCursor(c);
}

/// Everything the views show, the line the editor marks as current, each
/// FIFO's pointer, numbering and note, and the messages. At a pause of a run
/// the views show the state but not what waits for the run's end: closed
/// FIFO lists and the editor's mark.
template <class Sim>
QStringList stateOf(Sim* sim, const sUser_t& user, const FakeMsg& msg, bool atPause)
{
    QStringList out = nsSimStepRun::viewState(viewsOf(sim), false, [atPause](QWidget* w) {
        return atPause && w->isHidden();
    });
    for (nsProc::ProcSimIOFifo* fifo : fifosOf(sim)) {
        const nsProc::ProcSimEdtFifo* list = fifo->listEditor();
        QString s = QStringLiteral("fifo: pointer %1").arg(list->rdWrPtr());
        if (!atPause || !list->isHidden())
            s += QStringLiteral(", numbered from %1, list %2, note %3")
                     .arg(list->droppedLines())
                     .arg(list->isHidden() ? QStringLiteral("closed") : QStringLiteral("open"))
                     .arg(fifo->dropNote()->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"));
        out << s;
    }
    // Without a current instruction the editor keeps the line it marked
    // last: the run's start or the last instruction stepped to.
    const int line = lineOf(sim);
    out << QStringLiteral("line: %1").arg(line);
    if (!atPause && line >= 0)
        out << QStringLiteral("mark: ") + user.editor->mark;
    for (const FakeMsg::Entry& e : msg.entries)
        out << QStringLiteral("message %1: %2").arg(int(e.type)).arg(e.text);
    return out;
}

/// A list the user emptied numbers its lines from 0 again and drops its
/// note on dropped values, until the program fills it past its bound anew.
template <class Sim>
void checkCleared(Sim* sim, sUser_t& user)
{
    for (nsProc::ProcSimIOFifo* fifo : fifosOf(sim)) {
        nsProc::ProcSimEdtFifo* list = fifo->listEditor();
        if (!user.cleared.remove(list))
            continue;
        if (list->blockCount() > nsProc::ProcSimEdtFifo::maxLines - nsProc::ProcSimEdtFifo::dropLines)
            continue;
        if (list->droppedLines() != 0 || !fifo->dropNote()->isHidden())
            fail("FIFO list emptied by the user",
                 QStringLiteral("%1 lines numbered from %2, note %3 \"%4\"")
                     .arg(list->blockCount())
                     .arg(list->droppedLines())
                     .arg(fifo->dropNote()->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"))
                     .arg(fifo->dropNote()->text()));
    }
    user.cleared.clear();
}

/// Brings a simulator that stays enabled from input to input (each program
/// taken in by the reload after its assembly run) to the state of one just
/// enabled for its program: the processor reset, nothing marked, bank A, clock count
/// 0, number base 16, the port panel holding the program's devices alone, as
/// declared (the programs name no scratch-pad device), every instruction by
/// its decoded form. `base`: the base may have changed since the last time.
template <class Sim>
void afresh(Sim* sim, nsModAsmFe::IODevList* devices, bool base)
{
    sim->setDecodedForms(true);
    sim->simRst();
    resetCoreView(sim);
    nsProc::ProcSimIO* ports = portsOf(sim);
    ports->removeIOPlugins();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (base) // the views take a new base slowly (their validators are made anew)
        sim->setBase(nsProc::ProcSimTypes::eBaseHex);
    for (nsModAsmFe::IODev* dev = devices ? devices->first() : nullptr; dev; dev = dev->next) {
        auto kind = nsProc::ProcSimIO::eDevTypeReg8Bit;
        auto direction = nsProc::ProcSimIOPluginIf::eDirectionInOut;
        if (dev->simEn && nsProc::ioDevPanelKind(*dev, &kind, &direction) == nsProc::eIODevOk)
            nsProc::addIODevToPanel(ports, *dev, kind, direction);
    }
    sim->statusBar()->clear();
}

/// Ends an input, the simulator kept (null: none) in base 16: what the input made is
/// freed within it, its port views and call stack rows as well as the run's
/// records (ProcRig::finish), so that libFuzzer sees as many frees as
/// allocations. The simulator keeps no record of the run between inputs:
/// the next assembly run's reload gives it the new program.
template <class Sim, class Plugin>
void endInput(Sim* sim, ProcRig<Plugin>& rig, sUser_t& user)
{
    if (sim && sim->hasProgram()) {
        sim->simRst();
        portsOf(sim)->removeIOPlugins();
        if (user.baseChanged)
            sim->setBase(nsProc::ProcSimTypes::eBaseHex);
    }
    user.baseChanged = false;
    rig.finish();
}

} // namespace nsFuzz

#endif // FUZZSIMUSER_H
