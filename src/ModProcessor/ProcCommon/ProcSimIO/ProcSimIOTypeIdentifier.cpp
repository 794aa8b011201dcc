/*
 * Fills a strip of fixed width with a given colour through its own palette, and shows the stored
 * text at the cursor on mouse moves.
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOTypeIdentifier.h"

#include <QMouseEvent>
#include <QToolTip>

namespace nsProc
{

ProcSimIOTypeIdentifier::ProcSimIOTypeIdentifier(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, so plain hovering would
    // show nothing.
    setMouseTracking(true);
}

void ProcSimIOTypeIdentifier::setColor(QColor color)
{
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
}

void ProcSimIOTypeIdentifier::setToolTip(QString text)
{
    m_toolTip = text;
}

void ProcSimIOTypeIdentifier::setWidth(int width)
{
    Q_UNUSED(width)
    // Every view has the same strip; the width is not a choice.
    setMinimumWidth(5);
    setMaximumWidth(5);
}

void ProcSimIOTypeIdentifier::mouseMoveEvent(QMouseEvent* event)
{
    QToolTip::showText(event->globalPos(), m_toolTip, this);
    QWidget::mouseMoveEvent(event);
}

} // namespace nsProc
