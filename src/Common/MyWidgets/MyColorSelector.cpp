/*
 * Paints a widget in one colour and replaces that colour through a modal dialog. A click passes
 * the current colour to the dialog, and a valid answer goes through setColor(), which stores it
 * and schedules the repaint.
 */
#include "Common/MyWidgets/MyColorSelector.h"

#include "Common/DialogProvider.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

MyColorSelector::MyColorSelector(QWidget* parent)
    : QWidget(parent), currentColor(Qt::red)
{
    setObjectName(QStringLiteral("colorSelector"));
    // A plain QWidget has no size hint, so a layout could otherwise squeeze it to nothing.
    setMinimumSize(10, 10);
    setCursor(Qt::PointingHandCursor);
}

void MyColorSelector::setColor(QColor color)
{
    currentColor = color;
    update();
}

void MyColorSelector::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), currentColor);
}

void MyColorSelector::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt's colour dialogs share the custom colours program-wide, so each left click overwrites
    // slot 0.
    QColorDialog::setCustomColor(0, currentColor);
    // The dialog's loop runs events: the selector may go meanwhile.
    const QPointer<MyColorSelector> self(this);
    const QColor chosen = DialogProvider::instance()->getColor(currentColor, this, tr("Select color"));
    // An invalid colour means the dialog was cancelled.
    if (self && chosen.isValid())
        setColor(chosen);
}
