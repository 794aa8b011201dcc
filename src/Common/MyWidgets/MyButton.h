#ifndef MYBUTTON_H
#define MYBUTTON_H

#include <QPushButton>

/// A push button with the program's look.
class MyButton : public QPushButton
{
    Q_OBJECT

public:
    MyButton(QString text, QWidget* parent);
};

#endif // MYBUTTON_H
