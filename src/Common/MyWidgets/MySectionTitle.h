#ifndef MYSECTIONTITLE_H
#define MYSECTIONTITLE_H

#include <QLabel>

/// A section caption on a page, styled by the window's style sheet.
class MySectionTitle : public QLabel
{
    Q_OBJECT

public:
    MySectionTitle(QString text, QWidget* parent);
};

#endif // MYSECTIONTITLE_H
