#include "Common/MyWidgets/MyWheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

MyWheelGuard::MyWheelGuard(QWidget* page)
    : QObject(page)
{
}

void MyWheelGuard::guard(QWidget* page)
{
    if (!page)
        return;
    MyWheelGuard* guard = page->findChild<MyWheelGuard*>(QString(), Qt::FindDirectChildrenOnly);
    if (!guard)
        guard = new MyWheelGuard(page);
    for (QWidget* field : page->findChildren<QWidget*>()) {
        // A scroll bar is a slider too, but it scrolls without the focus.
        const bool slider = qobject_cast<QAbstractSlider*>(field) && !qobject_cast<QScrollBar*>(field);
        if (!slider && !qobject_cast<QAbstractSpinBox*>(field) && !qobject_cast<QComboBox*>(field))
            continue;
        // With the wheel focus a field would take the focus, and then the
        // wheel, as soon as the wheel turns over it.
        field->setFocusPolicy(Qt::StrongFocus);
        field->installEventFilter(guard);
    }
}

bool MyWheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        QWidget* field = qobject_cast<QWidget*>(watched);
        if (field && !field->hasFocus()) {
            // Unaccepted, the wheel goes on to the widgets the field lies in.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
