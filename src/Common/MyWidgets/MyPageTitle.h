#ifndef MYPAGETITLE_H
#define MYPAGETITLE_H

#include <QWidget>

/// A page's title: the text above an underline.
class MyPageTitle : public QWidget
{
    Q_OBJECT

public:
    MyPageTitle(QString text, QWidget* parent);
};

#endif // MYPAGETITLE_H
