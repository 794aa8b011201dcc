#ifndef MYWHEELGUARD_H
#define MYWHEELGUARD_H

#include <QObject>

class QWidget;

/// Keeps the mouse wheel for scrolling a page: a spin box, combo box or slider
/// on the page takes the wheel only while it has the keyboard focus, which it
/// gets by a click or Tab, never by the wheel. Without the focus the wheel
/// goes on to the page, so a field that scrolls under the pointer keeps its
/// value.
class MyWheelGuard : public QObject
{
    Q_OBJECT

public:
    /// Guards the spin boxes, combo boxes and sliders that are below `page`
    /// now. Guarding a page again takes in fields added since.
    static void guard(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MyWheelGuard(QWidget* page);
};

#endif // MYWHEELGUARD_H
