#ifndef MYFIELDTITLE_H
#define MYFIELDTITLE_H

#include <QLabel>

/// The caption in front of an input field.
class MyFieldTitle : public QLabel
{
    Q_OBJECT

public:
    MyFieldTitle(QString text, QWidget* parent);
};

#endif // MYFIELDTITLE_H
