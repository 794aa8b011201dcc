// The three simulator cores on an arbitrary program, no window: the input
// is read as a small program of the processor the first byte picks (every
// line labelled, operands of the right kinds), assembled by the real front
// end and back end, then simulated for a bounded number of steps with
// interrupt requests where the input asks for them.
//
// Input: <processor> <device> <form operand...>... ; every byte is used, any input is a program.

#include "FuzzProcRig.h"
#include "FuzzSupport.h"

namespace
{

const int maxLines = 64;
const int maxSteps = 64;

/// One instruction form: mnemonic and operand kinds. R register, Q register
/// in parentheses, K constant, P port, M scratch-pad address, L label,
/// F condition, E ENABLE/DISABLE, B register bank, C flag.
struct sForm_t {
    const char* mnemonic;
    const char* operands;
};

const sForm_t picoBlazeForms[] = {
    {"LOAD", "RK"},  {"LOAD", "RR"},  {"ADD", "RK"},   {"ADD", "RR"},    {"ADDC", "RK"},  {"ADDC", "RR"},
    {"SUB", "RK"},   {"SUB", "RR"},   {"SUBC", "RK"},  {"SUBC", "RR"},   {"AND", "RK"},   {"OR", "RR"},
    {"XOR", "RK"},   {"TEST", "RK"},  {"TESTC", "RR"}, {"COMP", "RK"},   {"COMPC", "RR"}, {"SL0", "R"},
    {"SL1", "R"},    {"SLX", "R"},    {"SR0", "R"},    {"SR1", "R"},     {"SRX", "R"},    {"ROL", "R"},
    {"ROR", "R"},    {"JUMP", "L"},   {"JUMP", "FL"},  {"CALL", "L"},    {"CALL", "FL"},  {"RET", ""},
    {"RET", "F"},    {"RETI", "E"},   {"INT", "E"},    {"RDPRT", "RP"},  {"RDPRT", "RQ"}, {"WRPRT", "RP"},
    {"WRPRT", "RQ"}, {"RDMEM", "RM"}, {"RDMEM", "RQ"}, {"WRMEM", "RM"},  {"WRMEM", "RQ"}, {"REGBANK", "B"},
    {"STAR", "RR"},  {"HWBUILD", "R"}, {"LOADRET", "RK"}, {"NOP", ""},
};

const sForm_t mico8Forms[] = {
    {"LOAD", "RK"},  {"LOAD", "RR"},  {"ADD", "RK"},   {"ADD", "RR"},   {"ADDC", "RK"},  {"ADDC", "RR"},
    {"SUB", "RK"},   {"SUB", "RR"},   {"SUBC", "RR"},  {"AND", "RK"},   {"OR", "RR"},    {"XOR", "RK"},
    {"TEST", "RK"},  {"COMP", "RK"},  {"COMP", "RR"},  {"ROL", "R"},    {"ROLC", "R"},   {"ROR", "R"},
    {"RORC", "R"},   {"JUMP", "L"},   {"JUMP", "FL"},  {"CALL", "L"},   {"CALL", "FL"},  {"RET", ""},
    {"RETI", ""},    {"INT", "E"},    {"CLR", "C"},    {"SET", "C"},    {"RDPRT", "RP"}, {"RDPRT", "RQ"},
    {"WRPRT", "RP"}, {"WRPRT", "RQ"}, {"RDMEM", "RM"}, {"RDMEM", "RQ"}, {"WRMEM", "RM"}, {"WRMEM", "RQ"},
    {"NOP", ""},
};

/// Reads the input byte by byte, 0 after its end.
class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size) : d(data), n(size) {}
    int next() { return at < n ? d[at++] : 0; }
    bool done() const { return at >= n; }

private:
    const uint8_t* d;
    size_t n;
    size_t at = 0;
};

QByteArray operand(char kind, Bytes& in, nsFuzz::eProc_t proc, int lines)
{
    const int v = in.next();
    const bool mico8 = proc == nsFuzz::eProcMico8;
    const QByteArray reg = mico8 ? "r" + QByteArray::number(v % 32) : "s" + QByteArray::number(v % 16, 16).toUpper();
    switch (kind) {
    case 'R': return reg;
    case 'Q': return "(" + reg + ")";
    case 'K': return QByteArray::number(v);
    case 'P': return QByteArray::number(mico8 ? v % 32 : v);
    case 'M': return QByteArray::number(v % (mico8 ? 32 : 64));
    case 'L': return "L" + QByteArray::number(v % lines);
    case 'F': { static const char* f[] = {"Z", "NZ", "C", "NC"}; return f[v % 4]; }
    case 'E': return v % 2 ? "ENABLE" : "DISABLE";
    case 'B': return v % 2 ? "B" : "A";
    case 'C': return v % 2 ? "C" : "Z";
    default: return QByteArray();
    }
}

/// The device the program's ports reach: none (the simulator adds its own
/// view per port), or a FIFO, register or memory device at a base port.
QByteArray device(int v)
{
    if (v % 4 == 0)
        return QByteArray();
    static const char* types[] = {"", "FIFO", "REG", "MEM"};
    return QByteArray("#SET IODEV::dev::EN, TRUE\n#SET IODEV::dev::SIMEN, TRUE\n#SET IODEV::dev::TYPE, ")
           + types[v % 4] + "\n#SET IODEV::dev::BASEADDR, " + QByteArray::number((v >> 2) % 16)
           + "\n#SET IODEV::dev::SIZE, " + QByteArray::number(1 + (v >> 6)) + "\n";
}

QByteArray program(Bytes& in, nsFuzz::eProc_t proc, int lines)
{
    QByteArray text = device(in.next());
    const bool mico8 = proc == nsFuzz::eProcMico8;
    const int formCount = mico8 ? int(sizeof mico8Forms / sizeof *mico8Forms)
                                : int(sizeof picoBlazeForms / sizeof *picoBlazeForms);
    for (int i = 0; i < lines; ++i) {
        const sForm_t& form = (mico8 ? mico8Forms : picoBlazeForms)[in.next() % formCount];
        text += "L" + QByteArray::number(i) + ": " + form.mnemonic;
        for (const char* k = form.operands; *k; ++k)
            text += (k == form.operands ? " " : ", ") + operand(*k, in, proc, lines);
        text += "\n";
    }
    return text;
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
