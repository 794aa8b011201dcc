// The three simulators RUN an arbitrary program, no window, and must end
// where single steps through the instructions' handlers end: the input is
// read as a small program of the processor the first byte picks, with a
// register, a FIFO and a memory device (each may be missing, and ports
// without a device get the simulator's own views), assembled by the real
// front end and back end. The run pauses for events every few instructions;
// at the pauses the input requests interrupts, changes the number base or
// stops the run. Then the simulator starts afresh and steps the same program
// with the same requests at the same clock counts; after every run both
// must show the same in every view, with the same messages.
//
// Input: <processor> <pace> <pauses> <runs> <3 devices> <form operand...>...,
// then the actions at the pauses; every byte is used, any input is a program.

#include "FuzzProcRig.h"
#include "FuzzSimProgram.h"
#include "FuzzSupport.h"
#include "ModProcessor/SimStepRunCompare.h"

#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimRunPace.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"

#include <QCoreApplication>
#include <QVector>

namespace
{

using namespace nsFuzz;

const int maxLines = 48;
const int maxPace = 16;   ///< instructions between two pauses
const int maxPauses = 4;  ///< pauses of one run before it is stopped
const int maxRuns = 3;

/// What the input does at a pause of a run.
enum eAction_t { eActNothing, eActInterrupt, eActBase, eActStop };

struct sEvent_t {
    qint64 clock; ///< the clock count when it happened
    int action;
    int base;
};

/// One run as it went: its events, the clock count at its end and whether
/// it ended at a stop of the input (else by a failed instruction).
struct sRun_t {
    QVector<sEvent_t> events;
    qint64 endClock = 0;
    bool stopped = false;
    QStringList state;
};

// What the targets need of the two kinds of simulator.
nsXPBlze6::XPBlze6Sim* simOf(nsXPBlze6::XPBlze6& p) { return simulatorOf(p); }
nsXPBlze6::XPBlze6Sim* simOf(nsXPBlze3::XPBlze3& p) { return simulatorOf(p); }
nsLMico8v3x::LMico8v3xSim* simOf(nsLMico8v3x::LMico8v3x& p) { return simulatorOf(p); }

QList<QWidget*> viewsOf(nsXPBlze6::XPBlze6Sim* s)
{
    return {s->coreView(), s->portView(), s->callStackView(), s->statusBar()};
}
QList<QWidget*> viewsOf(nsLMico8v3x::LMico8v3xSim* s) { return {s->core(), s->ioPanel(), s->callStack(), s->statusBar()}; }
int lineOf(nsXPBlze6::XPBlze6Sim* s) { return s->currentOpcode() ? s->currentOpcode()->srcRef.lineIndex : -1; }
int lineOf(nsLMico8v3x::LMico8v3xSim* s) { return s->current() ? s->current()->lineIndex : -1; }

template <class Sim>
QStringList stateOf(Sim* sim, const FakeMsg& msg)
{
    QStringList out = nsSimStepRun::viewState(viewsOf(sim), false);
    out << QStringLiteral("line: %1").arg(lineOf(sim));
    for (const FakeMsg::Entry& e : msg.entries)
        out << QStringLiteral("message %1: %2").arg(int(e.type)).arg(e.text);
    return out;
}

template <class Sim>
void act(Sim* sim, const sEvent_t& e)
{
    if (e.action == eActInterrupt)
        sim->simInt();
    else if (e.action == eActBase)
        sim->setBase(nsProc::ProcSimTypes::eBase_t(e.base));
}

/// The input's part at the pauses: posted before a run, it acts at the
/// run's next pause and posts itself again for the following one.
template <class Sim>
struct Pauses {
    Sim* sim;
    Bytes* in;
    sRun_t* run;
    int left;
    bool active = true;

    void post()
    {
        QMetaObject::invokeMethod(
            qApp, [this] { atPause(); }, Qt::QueuedConnection);
    }
    void atPause()
    {
        if (!active)
            return;
        const int v = in->next();
        sEvent_t e{sim->statusBar()->clockCount(), --left > 0 ? v % 4 : eActStop, (v >> 2) % 3};
        if (e.action == eActNothing) {
            post();
            return;
        }
        run->events << e;
        if (e.action == eActStop) {
            run->stopped = true;
            active = false;
            sim->simStop();
            return;
        }
        act(sim, e);
        post();
    }
};

template <class Plugin>
void run(const uint8_t* data, size_t size, eProc_t proc, const QString& extension)
{
    Bytes in(data, size);
    const int pace = 1 + in.next() % maxPace;
    const int pauses = 1 + in.next() % maxPauses;
    const int runs = 1 + in.next() % maxRuns;
    const int lines = 1 + int(size / 3) % maxLines;
    QByteArray text = device(in.next(), "reg") + device(in.next(), "fifo") + device(in.next(), "mem");
    const sForms_t forms = proc == eProcMico8    ? formsOf(mico8Forms, mico8MoreForms)
                           : proc == eProcPBlze3 ? formsOf(picoBlaze3Forms)
                                                 : formsOf(picoBlazeForms, picoBlazeMoreForms);
    text += instructions(in, proc, lines, forms);

    ProcRig<Plugin>& rig = rigOf<Plugin>();
    if (simOf(rig.plugin))
        rig.plugin.simAction(0); // off, should a run have left it on
    if (!rig.assemble({text}, extension) || !rig.plugin.simAction(0) || !simOf(rig.plugin)) {
        rig.finish();
        return;
    }

    // Runs, pausing every `pace` instructions.
    const int pollBefore = nsProc::simRunPollInterval;
    const qint64 pauseBefore = nsProc::simRunPauseAfterMs;
    nsProc::simRunPollInterval = pace;
    nsProc::simRunPauseAfterMs = 0;
    auto* sim = simOf(rig.plugin);
    rig.msg.entries.clear();
    QVector<sRun_t> done(runs);
    for (sRun_t& r : done) {
        Pauses<std::remove_pointer_t<decltype(sim)>> at{sim, &in, &r, pauses};
        at.post();
        sim->simRun();
        at.active = false;
        QCoreApplication::sendPostedEvents(); // the one still posted does nothing now
        r.endClock = sim->statusBar()->clockCount();
        r.state = stateOf(sim, rig.msg);
    }
    nsProc::simRunPollInterval = pollBefore;
    nsProc::simRunPauseAfterMs = pauseBefore;

    // The same afresh by single steps through the handlers.
    rig.plugin.simAction(0);
    if (!rig.plugin.simAction(0) || !simOf(rig.plugin))
        fail("simulator", QStringLiteral("does not start again"));
    sim = simOf(rig.plugin);
    sim->setDecodedForms(false);
    rig.msg.entries.clear();
    for (int r = 0; r < runs; ++r) {
        const sRun_t& ran = done.at(r);
        int next = 0;
        for (;;) {
            const qint64 clock = sim->statusBar()->clockCount();
            while (next < ran.events.size() && ran.events.at(next).clock == clock)
                act(sim, ran.events.at(next++));
            if (clock >= ran.endClock)
                break;
            sim->simNextInstruction();
            if (sim->statusBar()->clockCount() == clock)
                break; // failed where the run went on: the states tell
        }
        // A run that ended by itself ended at a failed instruction.
        if (!ran.stopped && sim->statusBar()->clockCount() == ran.endClock)
            sim->simNextInstruction();
        const QStringList stepped = stateOf(sim, rig.msg);
        if (stepped != ran.state)
            fail("run and steps differ",
                 QStringLiteral("after run %1 of\n%2\n%3").arg(r + 1).arg(QString::fromLatin1(text))
                     .arg(nsSimStepRun::difference(stepped, ran.state)));
    }
    rig.plugin.simAction(0); // and off again
    rig.finish();
}

} // namespace

/// libFuzzer calls this once, before its time limit per input starts.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    makeAllRigs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    initApp();
    if (size < 2)
        return 0;
    switch (data[0] % eProcCount) {
    case eProcPBlze6: run<nsXPBlze6::XPBlze6>(data + 1, size - 1, eProcPBlze6, QStringLiteral("psm")); break;
    case eProcPBlze3: run<nsXPBlze3::XPBlze3>(data + 1, size - 1, eProcPBlze3, QStringLiteral("psm")); break;
    default: run<nsLMico8v3x::LMico8v3x>(data + 1, size - 1, eProcMico8, QStringLiteral("asm")); break;
    }
    finishInput();
    return 0;
}
