// The three simulator cores on an arbitrary program, no window: the input
// is read as a small program of the processor the first byte picks (every
// line labelled, operands of the right kinds), assembled by the real front
// end and back end, then simulated for a bounded number of steps with
// interrupt requests where the input asks for them.
//
// Input: <processor> <device> <form operand...>... ; every byte is used, any input is a program.

#include "FuzzProcRig.h"
#include "FuzzSimProgram.h"
#include "FuzzSupport.h"

namespace
{

using namespace nsFuzz;

const int maxLines = 64;
const int maxSteps = 64;

QByteArray program(Bytes& in, eProc_t proc, int lines)
{
    const QByteArray text = device(in.next());
    return text + instructions(in, proc, lines, proc == eProcMico8 ? formsOf(mico8Forms) : formsOf(picoBlazeForms));
}

template <class Plugin>
void run(const uint8_t* data, size_t size, nsFuzz::eProc_t proc, const QString& extension)
{
    Bytes in(data, size);
    const int lines = 1 + int(size / 3) % maxLines;
    nsFuzz::ProcRig<Plugin>& rig = nsFuzz::rigOf<Plugin>();
    if (nsFuzz::simulatorOf(rig.plugin))
        rig.plugin.simAction(0); // off, should a run have left it on
    // simAction(0) switches the simulator on.
    auto* sim = rig.assemble({program(in, proc, lines)}, extension) && rig.plugin.simAction(0)
                    ? nsFuzz::simulatorOf(rig.plugin)
                    : nullptr;
    if (sim) {
        Bytes irq(data, size);
        for (int step = 0; step < maxSteps; ++step) {
            if (irq.done())
                irq = Bytes(data, size);
            if (irq.next() == 0xA5)
                sim->simInt();
            sim->simNextInstruction(); // a failed step leaves its message and the state as it was
        }
    }
    if (nsFuzz::simulatorOf(rig.plugin))
        rig.plugin.simAction(0); // and off again
    rig.finish();
}

} // namespace

/// libFuzzer calls this once, before its time limit per input starts.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nsFuzz::makeAllRigs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nsFuzz::initApp();
    if (size < 2)
        return 0;
    switch (data[0] % nsFuzz::eProcCount) {
    case nsFuzz::eProcPBlze6: run<nsXPBlze6::XPBlze6>(data + 1, size - 1, nsFuzz::eProcPBlze6, QStringLiteral("psm")); break;
    case nsFuzz::eProcPBlze3: run<nsXPBlze3::XPBlze3>(data + 1, size - 1, nsFuzz::eProcPBlze3, QStringLiteral("psm")); break;
    default: run<nsLMico8v3x::LMico8v3x>(data + 1, size - 1, nsFuzz::eProcMico8, QStringLiteral("asm")); break;
    }
    nsFuzz::finishInput();
    return 0;
}
