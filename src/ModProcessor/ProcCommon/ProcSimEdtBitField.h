#ifndef PROCSIMEDTBITFIELD_H
#define PROCSIMEDTBITFIELD_H

#include <QVector>
#include <QWidget>

namespace nsProc
{

class ProcSimEdtBit;

/// A row of bits, most significant on the left, in groups of four.
class ProcSimEdtBitField : public QWidget
{
    Q_OBJECT

public:
    ProcSimEdtBitField(int bitCount, QWidget* parent);

    void setValue(int value);
    void setHighlightEn(bool enabled);

signals:
    void valueChanged(int value);

private slots:
    void bitChanged();

private:
    int m_bitCount;
    QVector<ProcSimEdtBit*> m_bits; ///< element i is bit i; children of the field
};

} // namespace nsProc

#endif // PROCSIMEDTBITFIELD_H
