#ifndef PROCSIMEDTMEMARRAY_H
#define PROCSIMEDTMEMARRAY_H

#include <QBrush>
#include <QIcon>
#include <QTableWidget>

namespace nsProc
{

/// The cells of a memory block, one row per cell, labelled with the offset
/// from the block's first address. The label of the last accessed row
/// carries a red marker.
class ProcSimEdtMemArray : public QTableWidget
{
    Q_OBJECT

public:
    ProcSimEdtMemArray(int fillValue, QWidget* parent);

    int memSize() const;
    /// Drops rows beyond n, adds rows holding the fill value.
    void setMemSize(int n);
    void setBase(int base);
    /// False, nothing written, when there are more values than cells.
    bool initValue(unsigned int* values, int count);
    /// A processor write: marks the row, red text, cell centred in the view.
    void setValue(int row, int value);
    /// A processor read: marks the row; false when the cell is no number in the base.
    bool value(int row, int* value);
    void setHighlighting(int row);
    void clearHighlighted();

    int markedRow() const { return m_markedRow; }
    int base() const { return m_base; }
    /// The label text of a row (offset in the base, with its prefix).
    QString rowLabel(int row) const;

private:
    QString formatted(int value) const;
    void renewRowLabels();

    int m_fillValue;
    int m_base = 16;
    int m_digits = 2;
    int m_markedRow = -1;
    QIcon m_accessMarker;
    QIcon m_emptyMarker;
    QBrush m_black;
    QBrush m_red;
};

} // namespace nsProc

#endif // PROCSIMEDTMEMARRAY_H
