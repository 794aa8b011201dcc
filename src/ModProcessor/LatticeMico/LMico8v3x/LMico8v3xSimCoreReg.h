#ifndef LMICO8V3XSIMCOREREG_H
#define LMICO8V3XSIMCOREREG_H

#include <QString>
#include <QWidget>

class QLabel;

namespace nsProc
{
class ProcSimEdtNumeric;
}

namespace nsLMico8v3x
{

/// The Mico8 registers in the simulator: one row per register with its name,
/// its 8-bit value and the operand text the last instruction used for it.
/// The value fields are the registers: the simulator reads and writes them.
class LMico8v3xSimCoreReg : public QWidget
{
    Q_OBJECT

public:
    LMico8v3xSimCoreReg(int count, QWidget* parent);
    ~LMico8v3xSimCoreReg() override;

    LMico8v3xSimCoreReg(const LMico8v3xSimCoreReg&) = delete;
    LMico8v3xSimCoreReg& operator=(const LMico8v3xSimCoreReg&) = delete;

    void setBase(int base);
    /// Writes and marks the register, shows `name` beside it; false for no such register.
    bool setReg(int index, QString name, int value);
    /// Reads the register and shows `name` beside it, without a change mark.
    bool reg(int index, QString name, int* value);
    /// The value and operand text written back by the simulator; marked
    /// when `highlight`, otherwise the mark stays as it is.
    void writeReg(int index, const QString& name, int value, bool highlight);
    void clearHighlighted();
    /// Every register 0, unmarked, without operand text.
    void clear();
    void resetTabOrder() {}

    int count() const { return regCount; }
    /// The row's parts, for the views' tests.
    QLabel* nameLabel(int index) const;
    QLabel* operandLabel(int index) const;
    nsProc::ProcSimEdtNumeric* valueField(int index) const;

private:
    struct Row
    {
        QLabel* name = nullptr;
        QLabel* operand = nullptr;
        nsProc::ProcSimEdtNumeric* value = nullptr;
    };

    void setupPage();
    bool valid(int index) const { return index >= 0 && index < regCount; }

    const int regCount;
    Row* rows = nullptr;
};

} // namespace nsLMico8v3x

#endif // LMICO8V3XSIMCOREREG_H
