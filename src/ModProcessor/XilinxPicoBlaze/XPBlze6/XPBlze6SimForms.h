#ifndef XPBLZE6SIMFORMS_H
#define XPBLZE6SIMFORMS_H

// What the PicoBlaze executors' forms share: the threaded executor
// (XPBlze6SimExec.cpp) and the slots of large programs (XPBlze6SimSlots.cpp)
// read and write registers, flags and the call stack through these, so both
// leave the same state.

#include "ModProcessor/ProcCommon/ProcSimCond.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimAlu.h"

namespace nsXPBlze6
{

namespace nsXPBlze6Forms
{

/// The registers of a bank with their notes and write marks.
using sBank_t = XPBlze6SimState::sRegBank_t*;

Q_ALWAYS_INLINE sBank_t bankOf(XPBlze6SimState& st, int b)
{
    return &st.regs[b];
}

Q_ALWAYS_INLINE sBank_t bankOf(XPBlze6SimState& st)
{
    return bankOf(st, st.bank);
}

Q_ALWAYS_INLINE int readReg(sBank_t b, int i, const QString* note)
{
    b->note[i] = note;
    return b->value[i];
}

Q_ALWAYS_INLINE void writeReg(sBank_t b, int i, int value, const QString* note, unsigned step)
{
    b->value[i] = value & 0xFF;
    b->step[i] = step;
    b->note[i] = note;
}

Q_ALWAYS_INLINE void setFlags(XPBlze6SimState& st, bool carry, bool zero, unsigned step)
{
    st.carry = carry;
    st.carryStep = step;
    st.zero = zero;
    st.zeroStep = step;
}

/// sX and op read in this order (each names its row), then sX written.
Q_ALWAYS_INLINE void execAlu(XPBlze6SimState& st, sBank_t b, const XPBlze6SimDecoded& d, int kind, bool regOp,
                             bool chainZero, unsigned step)
{
    const int x = readReg(b, d.x, d.note.op0);
    const int y = regOp ? readReg(b, d.y, d.note.op1) : d.k;
    int r = 0;
    bool carry = false;
    bool zero = false;
    aluOp(kind, x, y, st.carry, st.zero, chainZero, &r, &carry, &zero);
    if (aluWritesReg(kind))
        writeReg(b, d.x, r, d.note.op0, step);
    setFlags(st, carry, zero, step);
}

Q_ALWAYS_INLINE void execShift(XPBlze6SimState& st, sBank_t b, const XPBlze6SimDecoded& d, int kind, unsigned step)
{
    int r = 0;
    bool carry = false;
    shiftOp(kind, readReg(b, d.x, d.note.op0), st.carry, &r, &carry);
    writeReg(b, d.x, r, d.note.op0, step);
    setFlags(st, carry, (r & 0xFF) == 0, step);
}

Q_ALWAYS_INLINE bool holds(const XPBlze6SimState& st, int cond)
{
    return nsProc::simCondHolds(cond, st.carry, st.zero);
}

// The forms that may go through their record's handler return false for
// that, with nothing changed: the handler reports what is wrong.

Q_ALWAYS_INLINE void execLoad(sBank_t b, const XPBlze6SimDecoded& d, bool regOp, unsigned step)
{
    writeReg(b, d.x, regOp ? readReg(b, d.y, d.note.op1) : d.k, d.note.op0, step);
}

/// INT: k the new interrupt state.
Q_ALWAYS_INLINE void execInt(XPBlze6SimState& st, const XPBlze6SimDecoded& d)
{
    st.interrupt = d.k;
    st.intWritten = true;
}

/// The scratch-pad address of RDMEM and WRMEM: register y or constant k; -1 outside the pad.
Q_ALWAYS_INLINE int scrpdAddress(const XPBlze6SimState& st, sBank_t b, const XPBlze6SimDecoded& d, bool viaReg)
{
    const int address = viaReg ? b->value[d.y] : d.k;
    return address < 0 || size_t(address) >= st.scrpd.size() ? -1 : address;
}

Q_ALWAYS_INLINE bool execRdMem(XPBlze6SimState& st, sBank_t b, const XPBlze6SimDecoded& d, bool viaReg, unsigned step)
{
    const int address = scrpdAddress(st, b, d, viaReg);
    if (address < 0)
        return false;
    if (viaReg)
        b->note[d.y] = d.note.op1;
    writeReg(b, d.x, st.scrpd[size_t(address)], d.note.op0, step);
    return true;
}

Q_ALWAYS_INLINE bool execWrMem(XPBlze6SimState& st, sBank_t b, const XPBlze6SimDecoded& d, bool viaReg, unsigned step)
{
    const int address = scrpdAddress(st, b, d, viaReg);
    if (address < 0)
        return false;
    const int a = readReg(b, d.x, d.note.op0);
    if (viaReg)
        b->note[d.y] = d.note.op1;
    st.scrpd[size_t(address)] = a & 0xFF;
    st.scrpdWritten[size_t(address)] = 1;
    st.scrpdLastWritten = address;
    st.scrpdStep = step;
    return true;
}

Q_ALWAYS_INLINE void execWrPrt(nsProc::ProcSimIO* io, sBank_t b, const XPBlze6SimDecoded& d, bool viaReg, unsigned step)
{
    const int value = readReg(b, d.x, d.note.op0);
    const int port = viaReg ? readReg(b, d.y, d.note.op1) : d.k;
    if (io)
        io->writePort(port, *d.note.op1, value & 0xFF, step);
}

/// OUTPUTK: the value's eight bits in x, the port k.
Q_ALWAYS_INLINE void execWrPrtKK(nsProc::ProcSimIO* io, const XPBlze6SimDecoded& d, unsigned step)
{
    if (io)
        io->writePort(d.k, *d.note.op1, d.x, step);
}

/// A read that adds a device or finds no value goes through the handler.
Q_ALWAYS_INLINE bool execRdPrt(nsProc::ProcSimIO* io, sBank_t b, const XPBlze6SimDecoded& d, bool viaReg, unsigned step)
{
    const int port = viaReg ? b->value[d.y] : d.k;
    int value = 0;
    if (!io || !io->readPort(port, *d.note.op1, step, &value))
        return false;
    if (viaReg)
        b->note[d.y] = d.note.op1;
    writeReg(b, d.x, value, d.note.op0, step);
    return true;
}

/// STAR: the other bank takes the value; the selected bank stays selected.
Q_ALWAYS_INLINE void execStar(XPBlze6SimState& st, sBank_t b, const XPBlze6SimDecoded& d, bool viaReg, unsigned step)
{
    const int v = viaReg ? readReg(b, d.y, d.note.op1) : d.k;
    writeReg(bankOf(st, st.bank ^ 1), d.x, v, d.note.op0, step);
}

/// REGBANK: k the bank selected.
Q_ALWAYS_INLINE void execRegBank(XPBlze6SimState& st, const XPBlze6SimDecoded& d)
{
    st.bank = d.k;
    st.bankWritten = true;
}

Q_ALWAYS_INLINE bool execHwBuild(XPBlze6SimState& st, sBank_t b, const XPBlze6SimDecoded& d, unsigned step)
{
    if (!st.hasHwbld)
        return false;
    const sAluOut_t out = hwbuildOp(st.hwbld);
    writeReg(b, d.x, out.r, d.note.op0, step);
    setFlags(st, out.carry, out.zero, step);
    return true;
}

} // namespace nsXPBlze6Forms

/// The forms whose work is one call of those above, listed once for the
/// executor and the slots: FORM(name, work) goes on to the next record,
/// FALLIBLE(name, work) goes through the record's handler when its work
/// returns false. The work reads st, bank, io, d and step where it is expanded.
#define XPBLZE6_ONE_CALL_FORMS(FORM, FALLIBLE)                                                                         \
    FORM(loadR, execLoad(bank, *d, true, step))                                                                        \
    FORM(loadK, execLoad(bank, *d, false, step))                                                                       \
    FORM(intr, execInt(st, *d))                                                                                        \
    /* Scratch pad and ports, each through a register or at a constant. */                                           \
    FALLIBLE(rdMemR, execRdMem(st, bank, *d, true, step))                                                              \
    FALLIBLE(rdMemK, execRdMem(st, bank, *d, false, step))                                                             \
    FALLIBLE(wrMemR, execWrMem(st, bank, *d, true, step))                                                              \
    FALLIBLE(wrMemK, execWrMem(st, bank, *d, false, step))                                                             \
    FORM(wrPrtR, execWrPrt(io, bank, *d, true, step))                                                                  \
    FORM(wrPrtK, execWrPrt(io, bank, *d, false, step))                                                                 \
    FORM(wrPrtKK, execWrPrtKK(io, *d, step))                                                                           \
    FALLIBLE(rdPrtR, execRdPrt(io, bank, *d, true, step))                                                              \
    FALLIBLE(rdPrtK, execRdPrt(io, bank, *d, false, step))                                                             \
    /* The other register bank, hardware build. */                                                                    \
    FORM(starR, execStar(st, bank, *d, true, step))                                                                    \
    FORM(starK, execStar(st, bank, *d, false, step))                                                                   \
    FALLIBLE(hwBuild, execHwBuild(st, bank, *d, step))

Q_ALWAYS_INLINE const XPBlze6Sim::sStackEntry_t* XPBlze6Sim::decodedTopFrame() const
{
    // A frame of this decoding is one of the current list: the executor
    // decodes a new list before it goes on.
    if (m_depth == 0)
        return nullptr;
    const sStackEntry_t& top = m_stack[size_t(m_depth - 1)];
    return top.progGen == m_progGen && top.callerIndex >= 0 ? &top : nullptr;
}

Q_ALWAYS_INLINE void XPBlze6Sim::popDecodedFrame()
{
    --m_depth;
    if (m_stackShown > m_depth)
        m_stackShown = m_depth;
}

Q_ALWAYS_INLINE const XPBlze6SimDecoded* XPBlze6Sim::returnBehindCaller()
{
    const sStackEntry_t* top = decodedTopFrame();
    const XPBlze6SimDecoded* behind = top ? top->behind : nullptr;
    if (behind)
        popDecodedFrame();
    return behind;
}

Q_ALWAYS_INLINE int XPBlze6Sim::branchRefTarget(const XPBlze6SimDecoded* d, bool isCall)
{
    // In the shared range the user picks the page: the handler asks. k
    // holds the record's range.
    nsXPBlze6Forms::sBank_t b = nsXPBlze6Forms::bankOf(m_st);
    const int sx = b->value[d->x];
    const int sy = b->value[d->y];
    const int to = indexOfAddr(d->k, sx * 256 + sy);
    if (to < 0 || (isCall && stackDepth() >= callStackDepth()))
        return -1;
    b->note[d->x] = d->note.op0;
    b->note[d->y] = d->note.op1;
    if (isCall) {
        // Its label names both registers with their values, made when shown.
        sStackEntry_t& entry = pushDecodedCall(d);
        entry.value = sx;
        entry.value2 = sy;
    }
    return to;
}

Q_ALWAYS_INLINE XPBlze6Sim::sStackEntry_t& XPBlze6Sim::pushDecodedCall(const XPBlze6SimDecoded* d)
{
    // Only what the return needs: the rest waits for a look (settleFrame).
    sStackEntry_t& entry = m_stack[size_t(m_depth++)];
    entry.callerIndex = int(d - m_prog.data());
    entry.progGen = m_progGen;
    entry.behind = d->hasNext ? d + 1 : nullptr;
    entry.item.carry = m_st.carry;
    entry.item.zero = m_st.zero;
    entry.item.bank = m_st.bank;
    entry.pending = true;
    return entry;
}

} // namespace nsXPBlze6

#endif // XPBLZE6SIMFORMS_H
