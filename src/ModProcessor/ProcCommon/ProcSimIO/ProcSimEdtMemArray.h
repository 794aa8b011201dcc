#ifndef PROCSIMEDTMEMARRAY_H
#define PROCSIMEDTMEMARRAY_H

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOPluginIf.h"

#include <QBrush>
#include <QIcon>
#include <QTableWidget>

#include <vector>

namespace nsProc
{

/// The cells of a memory block, one row per cell, labelled with the offset
/// from the block's first address. The label of the last accessed row
/// carries a red marker. The cells live in a plain image that runs read and
/// write; the table follows it in showImage().
class ProcSimEdtMemArray : public QTableWidget
{
    Q_OBJECT

public:
    ProcSimEdtMemArray(int fillValue, QWidget* parent);

    int memSize() const { return int(m_cells.size()); }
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

    /// A processor write into the image only, its marks made by `mark`.
    void writeImage(int row, int value, ProcSimMark mark)
    {
        if (Q_UNLIKELY(unsigned(row) >= unsigned(m_cells.size())))
            return;
        takeEdits();
        m_markedRow = row;
        m_markerMark = m_redMark = mark;
        Cell& c = m_cells[size_t(row)];
        c.number = true;
        c.value = value;
        if (Q_UNLIKELY(!c.text.isNull()))
            c.text.clear();
        m_changed = true;
        m_centreRow = row;
        m_ensureRow = -1;
    }
    /// A processor read from the image only; false, nothing changed, when the
    /// row is no cell or the cell is no number in the base.
    bool readImage(int row, int* value);
    /// The same for a cell that holds a number; false, nothing changed, for
    /// any other (readImage() then decides).
    bool readImageFast(int row, int* value)
    {
        if (Q_UNLIKELY(unsigned(row) >= unsigned(m_cells.size()) || m_edited || !m_cells[size_t(row)].number))
            return false;
        *value = m_cells[size_t(row)].value;
        moveMarker(row, procSimMarkRead);
        m_ensureRow = row;
        return true;
    }
    /// Only the marks of instruction `step` stay.
    void keepMarksOf(quint64 step);
    /// The table brought up to date with the image, scrolled to the last
    /// access when it is shown.
    void showImage();

    int markedRow() const { return m_markedRow; }
    int base() const { return m_base; }
    /// The label text of a row (offset in the base, with its prefix).
    QString rowLabel(int row) const;

private slots:
    void cellEdited(QTableWidgetItem* item);

private:
    struct Cell {
        bool number = false;
        int value = 0;
        QString text; ///< the user's text when no number
    };
    QString formatted(int value) const;
    QString cellText(int row) const;
    /// The user's edits of the cells into the image.
    void takeEdits()
    {
        if (Q_UNLIKELY(m_edited))
            takeEditsNow();
    }
    void takeEditsNow();
    void moveMarker(int row, ProcSimMark mark)
    {
        if (m_markedRow != row)
            m_redMark = procSimMarkNone;
        m_markedRow = row;
        m_markerMark = mark;
    }
    void renewRowLabels();
    void setRowShown(int row, bool marked, bool red);

    int m_fillValue;
    int m_base = 16;
    int m_digits = 2;
    std::vector<Cell> m_cells;
    int m_markedRow = -1;
    ProcSimMark m_markerMark = procSimMarkNone; ///< the marker: written or read
    ProcSimMark m_redMark = procSimMarkNone;    ///< red text of the marked row
    bool m_changed = false;                     ///< cells changed since shown
    int m_shownMarkedRow = -1;
    bool m_shownRed = false;
    int m_centreRow = -1; ///< the last write since shown: centred in the view
    int m_ensureRow = -1; ///< a read after it: scrolled into view
    bool m_showing = false;
    bool m_edited = false;
    QIcon m_accessMarker;
    QIcon m_emptyMarker;
    QBrush m_black;
    QBrush m_red;
};

} // namespace nsProc

#endif // PROCSIMEDTMEMARRAY_H
