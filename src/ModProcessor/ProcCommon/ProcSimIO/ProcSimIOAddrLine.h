#ifndef PROCSIMIOADDRLINE_H
#define PROCSIMIOADDRLINE_H

#include <QWidget>

class QLabel;

namespace nsProc
{

class ProcSimEdtNumeric;

/// The address bar of a device view: port address and its symbolic name.
/// Red until the first highlight clearing, so a new device stands out.
class ProcSimIOAddrLine : public QWidget
{
    Q_OBJECT

public:
    explicit ProcSimIOAddrLine(QWidget* parent);

    /// Outside 0..255 the field keeps its value.
    void setAddr(int addr);
    void setAddrSymbol(QString symbol);
    bool addr(int* addr) const;
    void clrHighlight();
    void setBase(int base);

    ProcSimEdtNumeric* addrField() const { return m_addr; }
    QString addrSymbol() const;

private:
    void setBackground(QColor color);

    ProcSimEdtNumeric* m_addr;
    QLabel* m_symbol;
};

} // namespace nsProc

#endif // PROCSIMIOADDRLINE_H
