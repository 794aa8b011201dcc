/*
 * Shows a clock count and the simulated time it stands for, with a value format caption and a
 * Clear button. The constructor derives the clock period and its unit once from the frequency;
 * after that the time is computed as count times period and never stored. Adding clocks and
 * clearing both change the one count and then call redraw(), which writes both counter labels. The
 * caption is independent of the counters.
 */
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

#include "Common/MyWidgets/MyStatusBarTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace nsProc
{

ProcSimStatusBar::ProcSimStatusBar(double clockFrequencyHz, QWidget* parent)
    : QWidget(parent)
    , m_clkFreq(clockFrequencyHz == 0.0 ? 1.0 : clockFrequencyHz)
{
    // Each branch scales the period to the unit it names, so clockPeriod() is in that unit, not in
    // seconds: 50 MHz gives 20 ns. The bounds are exclusive, so exactly 1 MHz gives 1 us, not 1000
    // ns. A frequency of 0 has become 1 Hz, a period of 1000 ms.
    QString unit;
    if (m_clkFreq > 1000000.0) {
        m_clkPeriod = 1000000000.0 / m_clkFreq;
        unit = QStringLiteral("ns");
    } else if (m_clkFreq > 1000.0) {
        m_clkPeriod = 1000000.0 / m_clkFreq;
        unit = QStringLiteral("us");
    } else {
        m_clkPeriod = 1000.0 / m_clkFreq;
        unit = QStringLiteral("ms");
    }

    QHBoxLayout* bar = new QHBoxLayout(this);

    QHBoxLayout* format = new QHBoxLayout;
    format->addWidget(new MyStatusBarTitle(tr("Value format:"), this));
    m_valueFormatLabel = new QLabel(QStringLiteral("HEX"), this);
    m_valueFormatLabel->setObjectName(QStringLiteral("simValueFormat"));
    format->addWidget(m_valueFormatLabel);
    bar->addLayout(format);

    QHBoxLayout* clocks = new QHBoxLayout;
    clocks->addWidget(new MyStatusBarTitle(tr("Clock count:"), this));
    m_clkCntrLabel = new QLabel(this);
    m_clkCntrLabel->setObjectName(QStringLiteral("simClockCount"));
    clocks->addWidget(m_clkCntrLabel);
    clocks->addWidget(new QLabel(tr("clocks"), this));
    bar->addLayout(clocks);

    QHBoxLayout* time = new QHBoxLayout;
    time->addWidget(new MyStatusBarTitle(tr("Time count:"), this));
    m_timeCntrLabel = new QLabel(this);
    m_timeCntrLabel->setObjectName(QStringLiteral("simTimeCount"));
    time->addWidget(m_timeCntrLabel);
    QLabel* unitLabel = new QLabel(unit, this);
    unitLabel->setObjectName(QStringLiteral("simTimeUnit"));
    time->addWidget(unitLabel);
    bar->addLayout(time);

    QPushButton* clearButton = new QPushButton(tr("Clear"), this);
    connect(clearButton, &QPushButton::clicked, this, &ProcSimStatusBar::clear);
    bar->addWidget(clearButton);
    bar->addStretch(0);

    redraw();
}

void ProcSimStatusBar::addClkCntr(int n)
{
    m_clkCntr += n;
    redraw();
}

void ProcSimStatusBar::clear()
{
    m_clkCntr = 0;
    redraw();
}

void ProcSimStatusBar::setBase(QString text)
{
    m_valueFormatLabel->setText(text);
}

namespace
{

/// The counters change at every pause of a run. A label of a fixed size
/// only repaints itself for a new text; one that may change its size makes
/// every layout up to the main window run again. The width only grows, so
/// the bar keeps its place while the count goes on.
void setCounterText(QLabel* label, const QString& text)
{
    label->setText(text);
    const QSize need = label->sizeHint();
    // A label not yet sized has different minimum and maximum sizes, so the first call takes the
    // text's own width and later calls keep the larger one.
    const bool fixed = label->minimumSize() == label->maximumSize();
    const int width = fixed ? qMax(label->maximumWidth(), need.width()) : need.width();
    if (!fixed || width != label->maximumWidth() || need.height() != label->maximumHeight())
        label->setFixedSize(width, need.height());
}

} // namespace

void ProcSimStatusBar::redraw()
{
    setCounterText(m_clkCntrLabel, QString::number(m_clkCntr));
    // Six significant digits: 1234567 clocks of 20 ns show as 2.46913e+07.
    setCounterText(m_timeCntrLabel, QString::number(double(m_clkCntr) * m_clkPeriod, 'g', 6));
}

} // namespace nsProc
