#ifndef MYSTATUSBARTITLE_H
#define MYSTATUSBARTITLE_H

#include <QLabel>

/// A caption in a status bar.
class MyStatusBarTitle : public QLabel
{
    Q_OBJECT

public:
    MyStatusBarTitle(QString text, QWidget* parent);
};

#endif // MYSTATUSBARTITLE_H
