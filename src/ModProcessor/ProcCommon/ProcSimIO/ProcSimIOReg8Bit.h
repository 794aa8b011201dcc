#ifndef PROCSIMIOREG8BIT_H
#define PROCSIMIOREG8BIT_H

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOPluginIf.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOViewFrame.h"

#include <QFrame>

namespace nsProc
{

class ProcSimEdtBitField;
class ProcSimEdtDirection;
class ProcSimEdtNumeric;

/// An 8-bit port register: a number field and its bits, kept in step.
class ProcSimIOReg8Bit : public QFrame, public ProcSimIOPluginIf
{
    Q_OBJECT

public:
    explicit ProcSimIOReg8Bit(QWidget* parent);

    QWidget* ioDevWidget() override { return this; }
    void setName(QString name) override { Q_UNUSED(name) }
    void setBase(int base) override;
    void initValue(unsigned int* values, int count) override;
    void setValue(int addr, QString symbol, int value) override;
    /// Never fails: the register gives whatever its field holds.
    bool value(int addr, QString symbol, int* value) override;
    void setMemSize(int size) override { Q_UNUSED(size) }
    void setDirection(eDirection_t direction) override;
    bool chkDirection(eDirection_t direction) override;
    void setBaseAddr(int addr, QString symbol) override;
    bool chkAddr(int addr) override;
    void setHighlightEn(bool enabled) override;
    void clearHighlighted() override;
    void clear() override;
    bool readData(int addr, const QString& symbol, quint64 step, int* value) override;
    void writeData(int addr, const QString& symbol, int value, quint64 step) override;
    void keepMarksOf(quint64 step) override;
    void showData(bool pausing) override;

    const ProcSimIOViewFrame& frame() const { return m_frame; }
    ProcSimEdtNumeric* valueField() const { return m_value; }
    ProcSimEdtBitField* bitField() const { return m_bits; }
    ProcSimEdtDirection* directionBox() const { return m_direction; }

private slots:
    void updateValue(int value);
    /// The close button: the panel removes the view later, outside this signal.
    void closeDevice();

private:
    /// The value field's value: read again only when its text changed
    /// (typed by the user, confirmed or not, or set from outside).
    int fieldValue();

    ProcSimIOViewFrame m_frame;
    ProcSimEdtNumeric* m_value;
    ProcSimEdtBitField* m_bits;
    ProcSimEdtDirection* m_direction;

    // The contents; the view shows them after showData().
    int m_data = 0;
    int m_bitsData = 0;
    ProcSimAccessMarks m_marks;
    int m_accessAddr = -1;      ///< the port of the last access, -1 none since shown
    bool m_valueChanged = false; ///< written since shown
    bool m_accessed = false;     ///< accessed since shown
    QString m_fieldText; ///< the value field's text when m_data was last read from it or shown
};

} // namespace nsProc

#endif // PROCSIMIOREG8BIT_H
