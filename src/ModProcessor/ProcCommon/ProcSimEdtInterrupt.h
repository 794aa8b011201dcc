#ifndef PROCSIMEDTINTERRUPT_H
#define PROCSIMEDTINTERRUPT_H

#include <QWidget>

class QLabel;

namespace nsProc
{

/// The interrupt state as a coloured square. The user can only request an
/// interrupt (enabled -> requested) or withdraw the request; the simulators
/// poll value() and set every other state.
class ProcSimEdtInterrupt : public QWidget
{
    Q_OBJECT

public:
    enum eInt_t : int { eIntEnabled = 0, eIntDisabled = 1, eIntRequested = 2, eIntInService = 3 };

    explicit ProcSimEdtInterrupt(QWidget* parent);

    /// Stores any value; only 0 to 3 repaint the square.
    void setValue(eInt_t value);
    eInt_t value() const { return m_state; }

    static QColor stateColor(eInt_t state);

protected:
    bool event(QEvent* event) override;

private:
    QLabel* m_square;
    eInt_t m_state = eIntDisabled;
};

} // namespace nsProc

#endif // PROCSIMEDTINTERRUPT_H
