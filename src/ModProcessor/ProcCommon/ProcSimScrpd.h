#ifndef PROCSIMSCRPD_H
#define PROCSIMSCRPD_H

#include <QScrollArea>
#include <QVector>

namespace nsProc
{

class ProcSimEdtNumeric;

/// The scratch-pad memory: one byte cell per address, eight to a row. The
/// cells are the memory: a byte the user types is what the program reads.
class ProcSimScrpd : public QScrollArea
{
    Q_OBJECT

public:
    ProcSimScrpd(int size, QWidget* parent);

    /// 8, 10 or 16 for all cells and their tool tips; any other base changes nothing.
    void setBase(int base);
    /// Loads cells 0 .. n-1; false for n outside 1 .. size (nothing loaded),
    /// otherwise whether the last value fitted into its cell.
    bool initValues(unsigned int* values, int n);
    /// Highlights only cell `addr` and stores the value; false only for a bad address.
    bool setValue(int addr, int value);
    bool value(int addr, int* value) const;
    void clearHighlighted();
    void clear();

    int size() const { return m_size; }
    ProcSimEdtNumeric* cell(int addr) const;

private:
    int m_size;
    QVector<ProcSimEdtNumeric*> m_cells;
};

} // namespace nsProc

#endif // PROCSIMSCRPD_H
