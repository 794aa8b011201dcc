#ifndef FUZZSIMPROGRAM_H
#define FUZZSIMPROGRAM_H

// Any input read as a small program of one processor (every line labelled,
// operands of the right kinds), for the simulator targets.

#include "FuzzProcRig.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace nsFuzz
{

/// One instruction form: mnemonic and operand kinds. R register, Q register
/// in parentheses, K constant, P port, O port of a constant write (0 to 15),
/// M scratch-pad address, L label,
/// F condition, E ENABLE/DISABLE, B register bank, C flag.
struct sForm_t {
    const char* mnemonic;
    const char* operands;
};

/// The forms a program is made of: a table, and maybe a second one after it.
struct sForms_t {
    const sForm_t* forms;
    int count;
    const sForm_t* more = nullptr;
    int moreCount = 0;

    const sForm_t& at(int v) const
    {
        const int i = v % (count + moreCount);
        return i < count ? forms[i] : more[i - count];
    }
};

inline const sForm_t picoBlazeForms[] = {
    {"LOAD", "RK"},  {"LOAD", "RR"},  {"ADD", "RK"},   {"ADD", "RR"},    {"ADDC", "RK"},  {"ADDC", "RR"},
    {"SUB", "RK"},   {"SUB", "RR"},   {"SUBC", "RK"},  {"SUBC", "RR"},   {"AND", "RK"},   {"OR", "RR"},
    {"XOR", "RK"},   {"TEST", "RK"},  {"TESTC", "RR"}, {"COMP", "RK"},   {"COMPC", "RR"}, {"SL0", "R"},
    {"SL1", "R"},    {"SLX", "R"},    {"SR0", "R"},    {"SR1", "R"},     {"SRX", "R"},    {"ROL", "R"},
    {"ROR", "R"},    {"JUMP", "L"},   {"JUMP", "FL"},  {"CALL", "L"},    {"CALL", "FL"},  {"RET", ""},
    {"RET", "F"},    {"RETI", "E"},   {"INT", "E"},    {"RDPRT", "RP"},  {"RDPRT", "RQ"}, {"WRPRT", "RP"},
    {"WRPRT", "RQ"}, {"RDMEM", "RM"}, {"RDMEM", "RQ"}, {"WRMEM", "RM"},  {"WRMEM", "RQ"}, {"REGBANK", "B"},
    {"STAR", "RR"},  {"HWBUILD", "R"}, {"LOADRET", "RK"}, {"NOP", ""},
};

/// The remaining PicoBlaze forms: jumps and calls through two registers,
/// constant port writes, the constant forms of STAR, COMPC and TESTC, the
/// rotations through Carry, the other register and constant forms.
inline const sForm_t picoBlazeMoreForms[] = {
    {"JUMP", "QQ"},  {"CALL", "QQ"},  {"WRPRT", "KO"}, {"STAR", "RK"},  {"COMPC", "RK"}, {"TESTC", "RK"},
    {"ROLC", "R"},   {"RORC", "R"},   {"AND", "RR"},   {"OR", "RK"},    {"XOR", "RR"},   {"TEST", "RR"},
    {"COMP", "RR"},
};

/// The PicoBlaze 3 forms: no banks, HWBUILD, LOADRET, COMPC, TESTC, branches
/// through registers or writes of a constant. The write of a register to a
/// port stands twice, in place of the PicoBlaze 6's write of a constant, so
/// that programs of both processors write to ports about as often.
inline const sForm_t picoBlaze3Forms[] = {
    {"LOAD", "RK"},  {"LOAD", "RR"},  {"ADD", "RK"},   {"ADD", "RR"},    {"ADDC", "RK"},  {"ADDC", "RR"},
    {"SUB", "RK"},   {"SUB", "RR"},   {"SUBC", "RK"},  {"SUBC", "RR"},   {"AND", "RK"},   {"AND", "RR"},
    {"OR", "RK"},    {"OR", "RR"},    {"XOR", "RK"},   {"XOR", "RR"},    {"TEST", "RK"},  {"TEST", "RR"},
    {"COMP", "RK"},  {"COMP", "RR"},  {"SL0", "R"},    {"SL1", "R"},     {"SLX", "R"},    {"SR0", "R"},
    {"SR1", "R"},    {"SRX", "R"},    {"ROL", "R"},    {"ROR", "R"},     {"ROLC", "R"},   {"RORC", "R"},
    {"JUMP", "L"},   {"JUMP", "FL"},  {"CALL", "L"},   {"CALL", "FL"},   {"RET", ""},     {"RET", "F"},
    {"RETI", "E"},   {"INT", "E"},    {"RDPRT", "RP"}, {"RDPRT", "RQ"},  {"WRPRT", "RP"}, {"WRPRT", "RQ"},
    {"RDMEM", "RM"}, {"RDMEM", "RQ"}, {"WRMEM", "RM"}, {"WRMEM", "RQ"},  {"NOP", ""},     {"WRPRT", "RP"},
};

inline const sForm_t mico8Forms[] = {
    {"LOAD", "RK"},  {"LOAD", "RR"},  {"ADD", "RK"},   {"ADD", "RR"},   {"ADDC", "RK"},  {"ADDC", "RR"},
    {"SUB", "RK"},   {"SUB", "RR"},   {"SUBC", "RR"},  {"AND", "RK"},   {"OR", "RR"},    {"XOR", "RK"},
    {"TEST", "RK"},  {"COMP", "RK"},  {"COMP", "RR"},  {"ROL", "R"},    {"ROLC", "R"},   {"ROR", "R"},
    {"RORC", "R"},   {"JUMP", "L"},   {"JUMP", "FL"},  {"CALL", "L"},   {"CALL", "FL"},  {"RET", ""},
    {"RETI", ""},    {"INT", "E"},    {"CLR", "C"},    {"SET", "C"},    {"RDPRT", "RP"}, {"RDPRT", "RQ"},
    {"WRPRT", "RP"}, {"WRPRT", "RQ"}, {"RDMEM", "RM"}, {"RDMEM", "RQ"}, {"WRMEM", "RM"}, {"WRMEM", "RQ"},
    {"NOP", ""},
};

/// The remaining Mico8 forms: the other constant and register forms,
/// rotations from a second register.
inline const sForm_t mico8MoreForms[] = {
    {"SUBC", "RK"}, {"AND", "RR"}, {"OR", "RK"}, {"XOR", "RR"}, {"TEST", "RR"}, {"RORC", "RR"}, {"ROLC", "RR"},
};

template <size_t n>
constexpr sForms_t formsOf(const sForm_t (&forms)[n])
{
    return {forms, int(n)};
}

template <size_t n, size_t m>
constexpr sForms_t formsOf(const sForm_t (&forms)[n], const sForm_t (&more)[m])
{
    return {forms, int(n), more, int(m)};
}

/// Reads the input byte by byte, 0 after its end.
class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size) : d(data), n(size) {}
    int next() { return at < n ? d[at++] : 0; }
    bool done() const { return at >= n; }
    /// Bytes read so far (reads past the end not counted).
    size_t used() const { return at; }
    size_t left() const { return n - at; }

private:
    const uint8_t* d;
    size_t n;
    size_t at = 0;
};

inline QByteArray operand(char kind, Bytes& in, eProc_t proc, int lines)
{
    const int v = in.next();
    const bool mico8 = proc == eProcMico8;
    const QByteArray reg = mico8 ? "r" + QByteArray::number(v % 32) : "s" + QByteArray::number(v % 16, 16).toUpper();
    switch (kind) {
    case 'R': return reg;
    case 'Q': return "(" + reg + ")";
    case 'K': return QByteArray::number(v);
    // A PicoBlaze port: mostly one of the first 16, where the devices lie,
    // so that writes meet a device, or each other in the FIFO the simulator
    // makes for a port without one, more often than among all 256.
    case 'P': return QByteArray::number(mico8 ? v % 32 : v < 128 ? v % 16 : v);
    case 'O': return QByteArray::number(v % 16);
    case 'M': return QByteArray::number(v % (mico8 ? 32 : 64));
    case 'L': return "L" + QByteArray::number(v % lines);
    case 'F': { static const char* f[] = {"Z", "NZ", "C", "NC"}; return f[v % 4]; }
    case 'E': return v % 2 ? "ENABLE" : "DISABLE";
    case 'B': return v % 2 ? "B" : "A";
    case 'C': return v % 2 ? "C" : "Z";
    default: return QByteArray();
    }
}

/// The device `name` the program's ports reach: none (the simulator adds its
/// own view per port), or a FIFO, register or memory device at a base port.
inline QByteArray device(int v, const QByteArray& name = "dev")
{
    if (v % 4 == 0)
        return QByteArray();
    static const char* types[] = {"", "FIFO", "REG", "MEM"};
    const QByteArray set = "#SET IODEV::" + name + "::";
    return set + "EN, TRUE\n" + set + "SIMEN, TRUE\n" + set + "TYPE, " + types[v % 4] + "\n" + set + "BASEADDR, "
           + QByteArray::number((v >> 2) % 16) + "\n" + set + "SIZE, " + QByteArray::number(1 + (v >> 6)) + "\n";
}

/// One instruction line of the forms with its label; labels of operands are "L<n>", n below `lines`.
inline QByteArray instruction(Bytes& in, eProc_t proc, int lines, sForms_t forms, const QByteArray& label)
{
    const sForm_t& form = forms.at(in.next());
    QByteArray text = label + ": " + form.mnemonic;
    for (const char* k = form.operands; *k; ++k)
        text += (k == form.operands ? " " : ", ") + operand(*k, in, proc, lines);
    return text + "\n";
}

/// `lines` instructions of the forms, each labelled "L<n>".
inline QByteArray instructions(Bytes& in, eProc_t proc, int lines, sForms_t forms)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += instruction(in, proc, lines, forms, "L" + QByteArray::number(i));
    return text;
}

/// An interrupt routine of up to 8 instructions (labels "I<n>", branches into
/// the program's "L<n>" lines as well), ending in a return from interrupt,
/// and the jump to it at the interrupt vector: the last address of the first
/// page for the PicoBlaze processors, address 0 for the Mico8, where the
/// routine's jump is then the first line of the text and the program starts
/// at address 1. `program` is the program's text, put where it belongs.
inline QByteArray withInterruptRoutine(Bytes& in, eProc_t proc, int lines, sForms_t forms, const QByteArray& program)
{
    const int count = 1 + in.next() % 8;
    QByteArray routine = "#ORG ADDR, 0x3F0\n";
    for (int i = 0; i + 1 < count; ++i)
        routine += instruction(in, proc, lines, forms, "I" + QByteArray::number(i));
    const bool mico8 = proc == eProcMico8;
    routine += "I" + QByteArray::number(count - 1) + ": RETI"
               + (mico8 ? QByteArray() : in.next() % 2 ? QByteArray(" ENABLE") : QByteArray(" DISABLE")) + "\n";
    if (mico8)
        return "IV: JUMP I0\n" + program + routine;
    return program + routine + "#ORG ADDR, 0x3FF\nIV: JUMP I0\n";
}

} // namespace nsFuzz

#endif // FUZZSIMPROGRAM_H
