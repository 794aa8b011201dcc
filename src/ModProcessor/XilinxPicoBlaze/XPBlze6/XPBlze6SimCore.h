#ifndef XPBLZE6SIMCORE_H
#define XPBLZE6SIMCORE_H

#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"

#include <QWidget>

class QLabel;

namespace nsProc
{
class ProcSimEdtBit;
class ProcSimEdtNumeric;
class ProcSimScrpd;
} // namespace nsProc

namespace nsXPBlze6
{

class XPBlze6SimCoreReg;

/// The "Processor core" view of the PicoBlaze 6 simulator. Its editors are
/// the processor state: what the user types between two steps is what the
/// next instruction sees.
class XPBlze6SimCore : public QWidget
{
    Q_OBJECT

public:
    /// Scratch-pad size and the top of the program-counter range (the page
    /// size). Without `banked` there is one register set, no "Bank:" selector
    /// and no "HWBuild:" field (the PicoBlaze 3 core).
    XPBlze6SimCore(int scrpdSize, int pcMax, QWidget* parent, bool banked = true);
    ~XPBlze6SimCore() override;

    void setBase(int base);
    void setCarryBit(int value);
    bool carryBit() const;
    void setZeroBit(int value);
    bool zeroBit() const;
    bool setBank(int bank);
    void toggleBank();
    bool setReg(int index, QString note, int value);
    bool reg(int index, QString note, int* value);
    bool initScrpd(unsigned int* values, int count);
    bool setScrpd(int address, int value);
    bool scrpd(int address, int* value);
    void setInterrupt(nsProc::ProcSimEdtInterrupt::eInt_t state);
    nsProc::ProcSimEdtInterrupt::eInt_t interrupt() const;
    bool hwbld(int* value);
    void setPc(int address, QString page);
    void clearHighlighted();
    void clear();

    // Plain access for the run mode: no signal, highlight only where asked.
    int bank() const;
    int regValue(int bank, int index) const;
    void setRegValue(int bank, int index, int value, bool highlight);
    QString regNote(int bank, int index) const;
    void setRegNote(int bank, int index, const QString& note);
    /// Selects the bank without a signal; false for anything but 0 and 1.
    bool selectBank(int bank);
    void writeCarryBit(bool value, bool highlight);
    void writeZeroBit(bool value, bool highlight);
    void writeInterrupt(nsProc::ProcSimEdtInterrupt::eInt_t state);
    int scrpdSize() const;
    /// Announces changes written through the plain setters (one signal for many).
    void notifyContentChanged() { emit contentChanged(this); }

    XPBlze6SimCoreReg* regView() const { return m_reg; }
    nsProc::ProcSimScrpd* scrpdView() const { return m_scrpd; }
    nsProc::ProcSimEdtNumeric* pcEditor() const { return m_pc; }
    nsProc::ProcSimEdtNumeric* hwbldEditor() const { return m_hwbld; }
    QLabel* pageLabel() const { return m_page; }
    nsProc::ProcSimEdtBit* carryEditor() const { return m_carry; }
    nsProc::ProcSimEdtBit* zeroEditor() const { return m_zero; }
    nsProc::ProcSimEdtInterrupt* interruptEditor() const { return m_int; }

signals:
    void contentChanged(QWidget* widget);

private:
    XPBlze6SimCoreReg* m_reg;
    nsProc::ProcSimScrpd* m_scrpd;
    nsProc::ProcSimEdtNumeric* m_pc;
    nsProc::ProcSimEdtNumeric* m_hwbld = nullptr;
    QLabel* m_page;
    nsProc::ProcSimEdtBit* m_carry;
    nsProc::ProcSimEdtBit* m_zero;
    nsProc::ProcSimEdtInterrupt* m_int;
};

} // namespace nsXPBlze6

#endif // XPBLZE6SIMCORE_H
