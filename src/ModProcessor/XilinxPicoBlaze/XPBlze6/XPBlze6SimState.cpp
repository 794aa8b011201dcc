/*
 * Lets instructions run on a plain copy of the processor state and carries the results back into
 * the views. loadState fills m_st from m_core and sets m_stateOut; storeState writes back what was
 * marked as written, then clears the marks. While m_stateOut is set, pushes and pops leave the
 * call stack view alone, and storeState brings it up to date. Call stack entries may stay pending,
 * holding just an index into the decoded tables, until settleFrame fills them in for display or
 * for a pop.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimScrpd.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace nsXPBlze6
{

void XPBlze6Sim::loadState()
{
    m_stateOut = true;
    XPBlze6SimState& st = m_st;
    st.bankWritten = st.intWritten = false;
    st.step = 1;
    st.carryStep = st.zeroStep = 0;
    st.clkPending = 0;
    if (m_io)
        m_io->beginAccesses();
    st.scrpdLastWritten = -1;
    m_pcShownRange = -1;
    if (!m_core)
        return;
    st.bank = m_core->bank();
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < 16; ++i) {
            // The mask keeps the copy within 0 to 255, so 0x1FF would arrive as 0xFF.
            st.regs[b].value[i] = m_core->regValue(b, i) & 0xFF;
            st.regs[b].note[i] = nullptr;
            st.regs[b].step[i] = 0;
        }
    st.carry = m_core->carryBit();
    st.zero = m_core->zeroBit();
    st.interrupt = m_core->interrupt();
    st.hasHwbld = m_core->hwbld(&st.hwbld);
    const int size = m_core->scrpdSize();
    st.scrpd.assign(size_t(size), 0);
    st.scrpdWritten.assign(size_t(size), 0);
    for (int i = 0; i < size; ++i)
        m_core->scrpd(i, &st.scrpd[size_t(i)]);
}

void XPBlze6Sim::storeState()
{
    m_stateOut = false;
    ++m_stateWrites;
    XPBlze6SimState& st = m_st;
    if (m_core) {
        bool changed = false;
        // The variant's rule: only the last instruction's writes stay marked.
        const bool all = !m_lastStepHighlight;
        // Old marks must go before the writes below set new ones, or the new ones would be cleared
        // too.
        if (m_lastStepHighlight && st.executedSinceCopy()) {
            m_core->clearHighlighted();
            if (m_io)
                m_io->keepMarksOf(st.step);
        }
        if (st.bankWritten) {
            m_core->selectBank(st.bank);
            changed = true;
        }
        for (int b = 0; b < 2; ++b)
            for (int i = 0; i < 16; ++i) {
                // A step of 0 means not written, so the core keeps its value. Under the
                // last-instruction rule, with st.step at 4, a register written by instruction 3 is
                // stored unmarked and one written by instruction 4 is stored marked.
                if (st.regs[b].step[i]) {
                    m_core->setRegValue(b, i, st.regs[b].value[i], all || st.regs[b].step[i] == st.step);
                    changed = true;
                }
                // Tested apart from the step, because an instruction can name a register without
                // writing it. A note alone does not count as a content change.
                if (st.regs[b].note[i])
                    m_core->setRegNote(b, i, *st.regs[b].note[i]);
            }
        if (st.carryStep) {
            m_core->writeCarryBit(st.carry, all || st.carryStep == st.step);
            changed = true;
        }
        if (st.zeroStep) {
            m_core->writeZeroBit(st.zero, all || st.zeroStep == st.step);
            changed = true;
        }
        if (st.intWritten) {
            m_core->writeInterrupt(nsProc::ProcSimEdtInterrupt::eInt_t(st.interrupt));
            changed = true;
        }
        if (st.scrpdLastWritten >= 0) {
            nsProc::ProcSimScrpd* pad = m_core->scrpdView();
            // The last written cell is left out here and follows below. After writes to cells 3, 7
            // and 3 again, this loop stores cell 7 and the code below stores cell 3.
            for (size_t i = 0; i < st.scrpdWritten.size(); ++i)
                if (st.scrpdWritten[i] && int(i) != st.scrpdLastWritten)
                    pad->cell(int(i))->setValue(st.scrpd[i]);
            // Like a write through the view: only the last cell written stays marked.
            if (all || st.scrpdStep == st.step)
                pad->setValue(st.scrpdLastWritten, st.scrpd[size_t(st.scrpdLastWritten)]);
            else
                pad->cell(st.scrpdLastWritten)->setValue(st.scrpd[size_t(st.scrpdLastWritten)]);
            changed = true;
        }
        if (m_pcShownRange >= 0 && m_pcShownRange < m_pageNames.size())
            m_core->setPc(m_pcShownAddr, m_pageNames.at(m_pcShownRange));
        m_pcShownRange = -1;
        if (changed)
            m_core->notifyContentChanged();
    }
    syncCallStackView();
    if (m_status) {
        // The counter takes an int while the pending cycles are 64 bits wide, so large amounts go
        // in parts: 5000000000 becomes 2147483647, 2147483647 and 705032706.
        while (st.clkPending > 0) {
            const int part = int(qMin<qint64>(st.clkPending, std::numeric_limits<int>::max()));
            m_status->addClkCntr(part);
            st.clkPending -= part;
        }
    }
    if (m_io)
        m_io->showAccesses(m_pausing);

    // Dropping the marks keeps a later write-back from repeating these writes or counting the
    // cycles twice.
    st.clkPending = 0;
    st.carryStep = st.zeroStep = 0;
    st.bankWritten = st.intWritten = false;
    st.scrpdLastWritten = -1;
    std::fill(st.scrpdWritten.begin(), st.scrpdWritten.end(), 0);
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < 16; ++i) {
            st.regs[b].step[i] = 0;
            st.regs[b].note[i] = nullptr;
        }
}

// Sends just the entries from m_stackShown upwards, as the view already holds those below. With 5
// shown, two pops lower m_stackShown to 3; a push then makes the depth 4, and entry 3 alone is
// sent.
void XPBlze6Sim::syncCallStackView()
{
    if (!m_callStackView)
        return;
    QVector<nsProc::ProcSimCallStack::sCallStackItem_t> items;
    for (int i = m_stackShown; i < stackDepth(); ++i) {
        sStackEntry_t& entry = m_stack[size_t(i)];
        settleFrame(entry);
        // The label text is built the first time an entry is shown. Clearing the pointer
        // afterwards keeps the finished text and avoids a later read through it.
        if (entry.label) {
            entry.item.label = entry.label2 ? doubleRefText(*entry.label, entry.value, *entry.label2, entry.value2)
                                            : *entry.label;
            entry.label = nullptr;
        }
        items.append(entry.item);
    }
    m_callStackView->setEntries(m_stackShown, items);
    m_stackShown = stackDepth();
}

// Returns false on a full stack and changes nothing.
bool XPBlze6Sim::callStackPush(nsProc::ProcSimCallStack::sCallStackItem_t item, nsModAsmFe::Opcode* caller)
{
    if (stackDepth() >= callStackDepth())
        return false;
    // The index lookup counts only if the decoded program belongs to the current instruction list
    // and epoch. Otherwise the entry gets index -1 and no following record.
    const bool decoded = m_progList == opcodeList() && m_progListEpoch == m_listEpoch;
    const int index = decoded ? m_recordIndex.value(caller, -1) : -1;
    sStackEntry_t& entry = m_stack[size_t(m_depth++)];
    // Popping merely lowers the depth, so the slot may still hold an old entry, including its
    // pending flag and labels.
    entry = sStackEntry_t();
    entry.callerIndex = index;
    entry.progGen = m_progGen;
    entry.behind = index >= 0 && m_prog[size_t(index)].hasNext ? &m_prog[size_t(index) + 1] : nullptr;
    entry.item = std::move(item);
    entry.caller = caller;
    entry.listEpoch = m_listEpoch;
    if (!m_stateOut)
        syncCallStackView();
    return true;
}

bool XPBlze6Sim::callStackPop(nsProc::ProcSimCallStack::sCallStackItem_t* item, nsModAsmFe::Opcode** caller)
{
    if (m_depth == 0)
        return false;
    sStackEntry_t& entry = m_stack[size_t(m_depth - 1)];
    // Settling has to come before the reads below, since a pending entry does not yet have its pc,
    // line index and caller.
    settleFrame(entry);
    if (item)
        *item = std::move(entry.item);
    // The caller pointer is handed out only while the instruction list is the one it was taken
    // from; after a change of epoch the result is null.
    if (caller)
        *caller = entry.listEpoch == m_listEpoch ? entry.caller : nullptr;
    --m_depth;
    // Without this, a new entry pushed into the freed slot would count as already shown.
    if (m_stackShown > stackDepth())
        m_stackShown = stackDepth();
    if (!m_stateOut)
        syncCallStackView();
    return true;
}

// Completes a pending entry from the tables at callerIndex and does nothing for one already
// settled. It takes over the label pointers only; syncCallStackView makes the text from them.
void XPBlze6Sim::settleFrame(sStackEntry_t& entry)
{
    if (!entry.pending)
        return;
    // Its generation's tables are still there: a new decoding settles every entry first.
    const size_t index = size_t(entry.callerIndex);
    const sCallSite_t& site = m_callSites[index];
    entry.item.pc = site.pc;
    entry.item.lineIndex = site.lineIndex;
    entry.caller = m_records[index];
    entry.listEpoch = m_progListEpoch;
    entry.label = site.label;
    entry.label2 = site.label2;
    entry.pending = false;
}

void XPBlze6Sim::callStackClear()
{
    m_depth = 0;
    m_stackShown = 0;
    if (m_callStackView)
        m_callStackView->clear();
}

} // namespace nsXPBlze6
