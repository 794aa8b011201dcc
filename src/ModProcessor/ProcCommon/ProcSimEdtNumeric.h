#ifndef PROCSIMEDTNUMERIC_H
#define PROCSIMEDTNUMERIC_H

#include <QLineEdit>

namespace nsProc
{

/// An integer in base 8, 10 or 16, zero-padded to the digits of the maximum.
/// The simulators keep their state in these fields: what the user types is
/// what the simulated program reads next.
class ProcSimEdtNumeric : public QLineEdit
{
    Q_OBJECT

public:
    explicit ProcSimEdtNumeric(QWidget* parent);

    /// Only stores the bounds; the text length follows at the next setBase().
    void setRange(int min, int max);
    /// Any base but 8 and 10 is taken as 16.
    void setBase(int base);
    /// False, and the text stays, for a value outside the range. A field
    /// that shows the value already, not edited, is left as it is (the
    /// simulators write every field back at every pause of a run).
    bool setValue(int value);
    /// The text read in the current base and clamped to the range, also while
    /// an edit is not confirmed yet; 0 (clamped) when it does not read.
    int value() const;
    /// Ends an edit the user has not confirmed (a tool button takes no focus),
    /// as Return would: the field then shows the value that value() gives.
    void finishEdit();
    /// finishEdit() for every field of a view.
    static void finishEdits(QWidget* view);
    void setHighlightEn(bool enabled);
    /// The value as an instruction writes it: marked when `mark`, otherwise
    /// the mark stays as it is.
    void write(int value, bool mark)
    {
        setValue(value);
        if (mark)
            setHighlightEn(true);
    }

    int base() const { return m_base; }
    /// The value as this field writes it: digits of the base, padded, upper case.
    QString valueText(int value) const;

signals:
    /// Only after a user's edit, with the clamped value.
    void valueChanged(int value);

private slots:
    void chkValueAfterEdit();

private:
    int m_base = 16;
    int m_min = 0;
    int m_max = 255;
    int m_highlight = -1; ///< as last set: 1 red, 0 black, -1 not set yet
};

} // namespace nsProc

#endif // PROCSIMEDTNUMERIC_H
