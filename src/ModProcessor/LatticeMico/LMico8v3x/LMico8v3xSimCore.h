#ifndef LMICO8V3XSIMCORE_H
#define LMICO8V3XSIMCORE_H

#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace nsProc
{
class ProcSimEdtBit;
class ProcSimEdtNumeric;
class ProcSimScrpd;
} // namespace nsProc

namespace nsLMico8v3x
{

class LMico8v3xSimCoreReg;

/// The Mico8 processor state in the simulator: program counter with its
/// page, Carry, Zero, interrupt state, registers and scratch pad. The widgets
/// are the state: the simulator reads and writes them, and what the user
/// types or clicks there is what the next instruction sees.
class LMico8v3xSimCore : public QWidget
{
    Q_OBJECT

public:
    LMico8v3xSimCore(int regCount, int scrpdSize, int pageSize, QWidget* parent);
    ~LMico8v3xSimCore() override;

    LMico8v3xSimCore(const LMico8v3xSimCore&) = delete;
    LMico8v3xSimCore& operator=(const LMico8v3xSimCore&) = delete;

    /// 8, 10, otherwise 16: registers, scratch pad and program counter.
    void setBase(int base);
    void setCarryBit(int value);
    void setZeroBit(int value);
    bool carryBit() const;
    bool zeroBit() const;
    bool setReg(int index, QString name, int value);
    bool reg(int index, QString name, int* value);
    bool initScrpd(unsigned int* values, int count);
    bool setScrpd(int address, int value);
    bool scrpd(int address, int* value);
    // The simulator's write-back after a command or at a pause of a run:
    // only what it marks is marked, and no signal (notifyContentChanged once).
    void writeReg(int index, const QString& name, int value, bool highlight);
    void writeCarryBit(bool value, bool highlight);
    void writeZeroBit(bool value, bool highlight);
    /// show: the pad scrolls to the cell; highlight: only it is marked in the pad.
    void writeScrpd(int address, int value, bool show, bool highlight);
    void notifyContentChanged() { emit contentChanged(this); }
    void setInterrupt(nsProc::ProcSimEdtInterrupt::eInt_t state);
    nsProc::ProcSimEdtInterrupt::eInt_t interrupt() const;
    /// In-page address and the name of its memory range; no signal.
    void setPc(int address, QString pageName);
    int pc() const;
    /// Removes the change marks of flags, registers and scratch pad.
    void clearHighlighted();
    /// The processor state after a reset; program counter and page stay.
    void clear();

    // The parts, for the views' tests.
    LMico8v3xSimCoreReg* registers() const { return regView; }
    nsProc::ProcSimScrpd* scratchPad() const { return scrpdView; }
    nsProc::ProcSimEdtNumeric* pcField() const { return pcEdit; }
    QLabel* pageLabel() const { return pageName; }
    nsProc::ProcSimEdtBit* carryField() const { return carry; }
    nsProc::ProcSimEdtBit* zeroField() const { return zero; }
    nsProc::ProcSimEdtInterrupt* interruptField() const { return intState; }

signals:
    /// Carries the view itself: the dock brings it to the front.
    void contentChanged(QWidget* view);

private:
    LMico8v3xSimCoreReg* regView = nullptr;
    nsProc::ProcSimScrpd* scrpdView = nullptr;
    nsProc::ProcSimEdtNumeric* pcEdit = nullptr;
    QLabel* pageName = nullptr;
    nsProc::ProcSimEdtBit* carry = nullptr;
    nsProc::ProcSimEdtBit* zero = nullptr;
    nsProc::ProcSimEdtInterrupt* intState = nullptr;
};

} // namespace nsLMico8v3x

#endif // LMICO8V3XSIMCORE_H
