#ifndef PROCSIMCALLSTACK_H
#define PROCSIMCALLSTACK_H

#include <QStandardItemModel>
#include <QVector>
#include <QWidget>

class QTreeView;

namespace nsProc
{

/// The simulated return-address stack: every row shows one call and keeps
/// what the simulator needs to return from it.
class ProcSimCallStack : public QWidget
{
    Q_OBJECT

public:
    struct sCallStackItem_t {
        QString label;     ///< the called label, "ISR" for an interrupt
        bool carry = false;
        bool zero = false;
        int pc = 0;        ///< address of the calling instruction
        int lineIndex = 0; ///< running line index of the calling instruction
        int bank = 0;      ///< the register bank selected (a processor with banks)
    };

    ProcSimCallStack(int depth, QWidget* parent);

    /// False, and nothing shown, when the stack already holds `depth` entries.
    bool add(sCallStackItem_t& item);
    /// The entries from row `from` on become `items` (rows past them go), as
    /// taking them and adding them one by one does: a run brings the view up
    /// to date at each of its pauses. Rows that are already what adding their
    /// entry makes stay, and the columns are fitted once.
    void setEntries(int from, const QVector<sCallStackItem_t>& items);
    /// Writes lineIndex, carry, zero and bank of the newest entry and drops it;
    /// false, nothing written, when the stack is empty.
    bool takeLast(sCallStackItem_t* item);
    int count() const;
    /// Rewrites the program counters in the new base; Level texts stay.
    void setBase(int base);

    QTreeView* view() const { return m_view; }
    const QStandardItemModel* model() const { return &m_model; }

signals:
    void contentChanged(QWidget* widget);

public slots:
    void clear();

private:
    /// The cells of row `row` showing `item`.
    QList<QStandardItem*> rowItems(int row, const sCallStackItem_t& item) const;
    /// Every column as wide as its heading and its widest cell.
    void fitColumns();
    /// Row `row` is what adding `item` as row `row` now makes, Level included.
    bool shows(int row, const sCallStackItem_t& item) const;

    int m_base = 16;
    int m_depth;
    QStandardItemModel m_model;
    QTreeView* m_view;
};

} // namespace nsProc

#endif // PROCSIMCALLSTACK_H
