#ifndef MYBUTTONCANCEL_H
#define MYBUTTONCANCEL_H

#include <QPushButton>

/// The "Cancel" button of pages and dialogs.
class MyButtonCancel : public QPushButton
{
    Q_OBJECT

public:
    explicit MyButtonCancel(QWidget* parent);
};

#endif // MYBUTTONCANCEL_H
