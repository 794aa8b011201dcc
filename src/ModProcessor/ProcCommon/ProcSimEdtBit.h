#ifndef PROCSIMEDTBIT_H
#define PROCSIMEDTBIT_H

#include <QLabel>

namespace nsProc
{

/// One bit shown as "0" or "1"; a click with any mouse button toggles it.
class ProcSimEdtBit : public QLabel
{
    Q_OBJECT

public:
    explicit ProcSimEdtBit(QWidget* parent);

    void setValue(int value);
    bool value() const;
    void setHighlightEn(bool enabled);
    /// The bit as an instruction writes it: marked when `mark`, otherwise
    /// the mark stays as it is.
    void write(bool value, bool mark);

signals:
    /// Only a user's click announces a change; setValue() stays silent.
    void valueChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_highlight = -1; ///< as last set: 1 red, 0 black, -1 not set yet
};

} // namespace nsProc

#endif // PROCSIMEDTBIT_H
