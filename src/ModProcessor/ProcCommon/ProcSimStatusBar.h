#ifndef PROCSIMSTATUSBAR_H
#define PROCSIMSTATUSBAR_H

#include <QWidget>

class QLabel;

namespace nsProc
{

/// Value format, clock cycles and simulated time of a simulator.
class ProcSimStatusBar : public QWidget
{
    Q_OBJECT

public:
    ProcSimStatusBar(double clockFrequencyHz, QWidget* parent);

    void addClkCntr(int n);
    /// The value format caption: "OCT", "DEC" or "HEX".
    void setBase(QString text);

    qint64 clockCount() const { return m_clkCntr; }
    double clockPeriod() const { return m_clkPeriod; }

public slots:
    void clear();

private:
    void redraw();

    double m_clkFreq;
    double m_clkPeriod;
    // A run passes 2^31 cycles within a minute, so the count is 64 bits wide.
    qint64 m_clkCntr = 0;
    QLabel* m_clkCntrLabel;
    QLabel* m_timeCntrLabel;
    QLabel* m_valueFormatLabel;
};

} // namespace nsProc

#endif // PROCSIMSTATUSBAR_H
