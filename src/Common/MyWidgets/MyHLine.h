#ifndef MYHLINE_H
#define MYHLINE_H

#include <QFrame>

/// A horizontal separator line.
class MyHLine : public QFrame
{
    Q_OBJECT

public:
    explicit MyHLine(QWidget* parent);
};

#endif // MYHLINE_H
