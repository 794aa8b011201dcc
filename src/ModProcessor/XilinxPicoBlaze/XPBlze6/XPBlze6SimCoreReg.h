#ifndef XPBLZE6SIMCOREREG_H
#define XPBLZE6SIMCOREREG_H

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QStackedWidget;

namespace nsProc
{
class ProcSimEdtNumeric;
}

namespace nsXPBlze6
{

/// One register row: name, value and how the last instruction named it.
struct sRegItem_t {
    QLabel* nameLabel = nullptr;
    QLabel* noteLabel = nullptr;
    nsProc::ProcSimEdtNumeric* value = nullptr;
};

/// The two banks of sixteen registers. The bank selector is the processor's
/// bank-select state: the selected item decides which bank every access uses.
class XPBlze6SimCoreReg : public QWidget
{
    Q_OBJECT

public:
    enum eRegBankSel_t { eRegBankA = 0, eRegBankB = 1 };

    /// Without `banked` only bank A exists for the user: no "Bank:" selector.
    explicit XPBlze6SimCoreReg(QWidget* parent, bool banked = true);

    /// In the selected bank; false for an index outside 0 to 15.
    bool setReg(int index, QString note, int value);
    bool reg(int index, QString note, int* value);
    bool setBank(int bank);
    void toggleBank();
    void setBase(int base);
    void clearHighlighted();
    void clear();

    /// The selected bank, 0 (A) or 1 (B).
    int bank() const;

    // Plain access to one row of either bank, without notes or highlight
    // side effects beyond what is named; the run mode copies the state with these.
    int regValue(int bank, int index) const;
    /// Writes the value; highlights the row when asked.
    void setRegValue(int bank, int index, int value, bool highlight);
    QString regNote(int bank, int index) const;
    void setRegNote(int bank, int index, const QString& note);

    const sRegItem_t& row(int bank, int index) const { return m_rows[bank & 1][index & 15]; }
    QComboBox* bankSelector() const { return m_bankSel; }
    QStackedWidget* bankPages() const { return m_stack; }

private:
    QWidget* setupBank(eRegBankSel_t bank);
    static bool validIndex(int index) { return index >= 0 && index < regCnt; }

    static const int regCnt = 16;
    QComboBox* m_bankSel;
    sRegItem_t m_rows[2][regCnt];
    QStackedWidget* m_stack;
};

} // namespace nsXPBlze6

#endif // XPBLZE6SIMCOREREG_H
