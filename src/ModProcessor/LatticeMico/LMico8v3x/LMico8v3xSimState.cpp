// The Mico8 simulator's state copy: commands execute on a plain copy of the
// processor state, taken from the views before and written back (with the
// change marks) at their end and at the pauses of a run where the views are
// due or looked at.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

#include <algorithm>

namespace nsLMico8v3x
{

using IntState = nsProc::ProcSimEdtInterrupt;

void LMico8v3xSim::loadState(bool newCommand)
{
    if (!coreView) {
        st.loaded = false;
        return;
    }
    // A value typed but not confirmed counts as confirmed (clamped and
    // shown). Not at the pauses of a run: the user may be typing meanwhile,
    // and the run reads the clamped value all the same.
    if (newCommand) {
        nsProc::ProcSimEdtNumeric::finishEdits(coreView);
        nsProc::ProcSimEdtNumeric::finishEdits(ioView);
    }
    const int regs = regLimit();
    for (int i = 0; i < 32; ++i) {
        st.reg[i] = 0;
        st.note[i] = nullptr;
        st.regWritten[i] = 0;
    }
    // Reading a register marks its row: read the values through the part that only reports.
    for (int i = 0; i < regs; ++i) {
        if (nsProc::ProcSimEdtNumeric* field = coreView->registers()->valueField(i))
            st.reg[i] = field->value() & 0xFF;
    }
    st.carry = coreView->carryBit();
    st.zero = coreView->zeroBit();
    st.carryWritten = 0;
    st.zeroWritten = 0;
    st.intState = int(coreView->interrupt());
    st.intWritten = false;
    const int pad = std::max(procConfig.scrpdSize, 0);
    st.scrpd.assign(size_t(pad), 0);
    st.scrpdWritten.assign(size_t(pad), 0);
    st.scrpdLast = -1;
    st.scrpdLastStep = 0;
    for (int a = 0; a < pad; ++a) {
        int v = 0;
        if (coreView->scrpd(a, &v))
            st.scrpd[size_t(a)] = v;
    }
    st.clkPending = 0;
    st.shownIndex = -1;
    // The view may have been cleared meanwhile (or filled by a test): it holds.
    if (callStackView && callStackView->count() != int(frames.size()))
        syncFramesFromView();
    if (ioView)
        ioView->beginAccesses();
    // The marks show what the command changed; a run's pauses keep them.
    if (newCommand) {
        coreView->clearHighlighted();
        if (ioView)
            ioView->clearHighlighted();
    }
    st.loaded = true;
}

void LMico8v3xSim::portWrite(int port, const QString& symbol, int value)
{
    if (ioView)
        ioView->writePort(port, symbol, value, st.step);
}

void LMico8v3xSim::storeWrites()
{
    // Only the last instruction's writes are marked; the earlier ones only
    // show their values.
    const quint64 step = st.step;
    bool changed = false;
    for (int i = 0; i < 32; ++i) {
        if (!st.note[i] && !st.regWritten[i])
            continue;
        const QString note = st.note[i] ? *st.note[i] : QString();
        if (st.regWritten[i]) {
            coreView->writeReg(i, note, st.reg[i], st.regWritten[i] == step);
            changed = true;
        } else {
            coreView->reg(i, note, nullptr); // read: its operand is noted
        }
    }
    if (st.carryWritten) {
        coreView->writeCarryBit(st.carry, st.carryWritten == step);
        changed = true;
    }
    if (st.zeroWritten) {
        coreView->writeZeroBit(st.zero, st.zeroWritten == step);
        changed = true;
    }
    if (st.scrpdLast >= 0) {
        for (size_t a = 0; a < st.scrpdWritten.size(); ++a) {
            if (st.scrpdWritten[a] && int(a) != st.scrpdLast)
                coreView->writeScrpd(int(a), st.scrpd[a], false, false);
        }
        // The last written cell last: the pad scrolls there, and marks it
        // when the last instruction wrote it.
        coreView->writeScrpd(st.scrpdLast, st.scrpd[size_t(st.scrpdLast)], true, st.scrpdLastStep == step);
        changed = true;
    }
    if (changed)
        coreView->notifyContentChanged();
}

void LMico8v3xSim::storeState()
{
    if (!st.loaded || !coreView)
        return;
    // Only the last instruction's writes stay marked: the marks go (unless
    // they are already the last instruction's, shown before a message),
    // then the writes go back, the last instruction's marked.
    if (st.markedStep != st.step) {
        coreView->clearHighlighted();
        if (ioView)
            ioView->keepMarksOf(st.step);
        st.markedStep = st.step;
    }
    storeWrites();
    if (ioView)
        ioView->showAccesses(pausing);
    for (int i = 0; i < 32; ++i) {
        st.regWritten[i] = 0;
        st.note[i] = nullptr;
    }
    if (st.intWritten)
        coreView->setInterrupt(IntState::eInt_t(st.intState));
    st.carryWritten = st.zeroWritten = 0;
    st.intWritten = false;
    std::fill(st.scrpdWritten.begin(), st.scrpdWritten.end(), 0);
    st.scrpdLast = -1;
    if (statusBarView) {
        while (st.clkPending > 0) {
            const int part = int(std::min<qint64>(st.clkPending, 1 << 30));
            statusBarView->addClkCntr(part);
            st.clkPending -= part;
        }
    }
    st.clkPending = 0;
    const int shown = currentIndex >= 0 ? currentIndex : st.shownIndex;
    if (shown >= 0 && shown < instrs.size()) {
        const Instr& in = instrs.at(shown);
        if (in.memRange >= 0 && in.memRange < pages.size())
            coreView->setPc(in.pageAddr, pages.at(in.memRange));
    }
    st.shownIndex = -1;
    syncCallStackView();
    st.loaded = false;
}

void LMico8v3xSim::showStateBeforeMessage()
{
    if (st.loaded) {
        storeState();
        loadState(false);
    }
}

void LMico8v3xSim::syncCallStackView()
{
    // Rows the frames still match stay as they are: only what changed since
    // the last write-back is dropped and added.
    if (!callStackView)
        return;
    framesShown = std::min(framesShown, callStackView->count());
    QVector<nsProc::ProcSimCallStack::sCallStackItem_t> items;
    for (size_t i = size_t(framesShown); i < frames.size(); ++i) {
        Frame& f = frames[i];
        if (f.labelRef) {
            f.label = *f.labelRef;
            f.labelRef = nullptr;
        }
        nsProc::ProcSimCallStack::sCallStackItem_t item;
        item.label = f.label;
        item.carry = f.carry;
        item.zero = f.zero;
        item.pc = f.pc;
        item.lineIndex = f.lineIndex;
        items.append(item);
    }
    callStackView->setEntries(framesShown, items);
    framesShown = int(frames.size());
}

void LMico8v3xSim::syncFramesFromView()
{
    // Only taking the frames out reads them: take them all and put them back.
    QVector<nsProc::ProcSimCallStack::sCallStackItem_t> items;
    nsProc::ProcSimCallStack::sCallStackItem_t item;
    while (callStackView->takeLast(&item))
        items.prepend(item);
    std::vector<Frame> known;
    known.swap(frames);
    for (int i = 0; i < items.size(); ++i) {
        callStackView->add(items[i]);
        Frame f;
        f.label = items[i].label;
        f.carry = items[i].carry;
        f.zero = items[i].zero;
        f.pc = items[i].pc;
        f.lineIndex = items[i].lineIndex;
        f.isr = size_t(i) < known.size() ? known[size_t(i)].isr : f.label == QLatin1String("ISR");
        // The calling instruction is not known for a row from outside: a return looks up its line.
        frames.push_back(std::move(f));
    }
    framesShown = int(frames.size());
}

void LMico8v3xSim::setProgram(const QVector<Instr>& program, int current, int pageCount)
{
    procConfig.pageCount = pageCount;
    buildPageNames();
    instrs = program;
    decoded = false;
    ++programEpoch;
    currentIndex = -1;
    if (current >= 0 && current < instrs.size())
        setProgramCounter(current);
}

} // namespace nsLMico8v3x
