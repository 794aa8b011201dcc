#ifndef LMICO8V3XSIMINLINE_H
#define LMICO8V3XSIMINLINE_H

// The Mico8 simulator's operand access for the handlers and the executor.
#include "ModAsmFe/AsmElements/Arg.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

namespace nsLMico8v3x
{

using nsModAsmFe::Arg;

// --- Fast paths ----------------------------------------------------------
// Every instruction goes through these, so they are inline here and take only
// the common case; anything else goes to the checked versions below, which
// report the fault.

inline bool LMico8v3xSim::checkReg(const Operand& arg)
{
    if (Q_LIKELY(unsigned(arg.iValue) < unsigned(regLimit())))
        return true;
    return checkRegChecked(arg);
}

inline bool LMico8v3xSim::getValueLabel(const Operand& arg, int* target)
{
    if (Q_LIKELY(arg.type == Arg::label && arg.target >= 0)) {
        *target = arg.target;
        return true;
    }
    return getValueLabelChecked(arg, target);
}

inline void LMico8v3xSim::readReg(const Operand& arg, int* value)
{
    const int i = arg.iValue;
    *value = st.reg[i];
    st.note[i] = &arg.dispName;
}

inline void LMico8v3xSim::writeReg(const Operand& arg, int value)
{
    const int i = arg.iValue;
    st.reg[i] = value & 0xFF;
    st.regWritten[i] = st.step;
    st.note[i] = &arg.dispName;
}

inline bool LMico8v3xSim::getValueReg(const Operand& arg, int* value)
{
    if (Q_LIKELY(arg.type == Arg::reg && unsigned(arg.iValue) < unsigned(regLimit()))) {
        readReg(arg, value);
        return true;
    }
    return getValueRegChecked(arg, value);
}

inline bool LMico8v3xSim::getValueRegNum(const Operand& arg, int* value)
{
    if (arg.type == Arg::numeric) {
        *value = arg.iValue;
        return true;
    }
    if (Q_LIKELY(arg.type == Arg::reg && unsigned(arg.iValue) < unsigned(regLimit()))) {
        readReg(arg, value);
        return true;
    }
    return getValueRegNumChecked(arg, value);
}

inline bool LMico8v3xSim::setValueReg(const Operand& arg, int value)
{
    if (Q_LIKELY(arg.type == Arg::reg && unsigned(arg.iValue) < unsigned(regLimit()))) {
        writeReg(arg, value);
        return true;
    }
    return setValueRegChecked(arg, value);
}

inline void LMico8v3xSim::addClocks()
{
    st.clkPending += procConfig.instrClkCnt;
}

inline bool LMico8v3xSim::advance(int index)
{
    if (Q_LIKELY(unsigned(index) < unsigned(instrs.size()))) {
        const Instr& in = instrs.constData()[index];
        if (Q_LIKELY(unsigned(in.memRange) < unsigned(pages.size()))) {
            currentIndex = index;
            curLineIndex = in.lineIndex;
            addClocks();
            return true;
        }
    }
    // Past the end or no page name: the internal error; the cycles count all the same.
    advanceTo(index);
    addClocks();
    return true;
}

} // namespace nsLMico8v3x

#endif // LMICO8V3XSIMINLINE_H
