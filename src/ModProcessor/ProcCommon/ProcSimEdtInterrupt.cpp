/*
 * Draws an interrupt state as a filled label and turns a click into a change between enabled and
 * requested. Callers and clicks both go through setValue(), which stores the state and repaints
 * the square.
 */
#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace nsProc
{

ProcSimEdtInterrupt::ProcSimEdtInterrupt(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    m_square = new QLabel(this);
    m_square->setCursor(Qt::PointingHandCursor);
    m_square->setToolTip(tr("If interrupt is enabled click to change status."));
    layout->addWidget(m_square);
    setValue(eIntDisabled);
}

QColor ProcSimEdtInterrupt::stateColor(eInt_t state)
{
    switch (state) {
    case eIntEnabled:
        return QColor(0x00, 0xFF, 0x00);
    case eIntDisabled:
        return QColor(128, 128, 128);
    case eIntRequested:
        return QColor(0x00, 0x80, 0x00);
    case eIntInService:
        return QColor(0x80, 0x00, 0x00);
    }
    return QColor();
}

void ProcSimEdtInterrupt::setValue(eInt_t value)
{
    m_state = value;
    const QColor color = stateColor(value);
    if (!color.isValid())
        return;
    QPixmap square(10, m_square->fontMetrics().height());
    square.fill(color);
    m_square->setPixmap(square);
}

bool ProcSimEdtInterrupt::event(QEvent* event)
{
    // The label leaves mouse presses unhandled, so Qt passes them on to this widget; a press on
    // the square and one on the margin around it count alike.
    if (event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton) {
            if (m_state == eIntEnabled)
                setValue(eIntRequested);
            else if (m_state == eIntRequested)
                setValue(eIntEnabled);
            // Accepted in the disabled and in-service states too: a press there changes nothing
            // and does not reach the parent widget.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace nsProc
