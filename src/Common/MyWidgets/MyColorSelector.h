#ifndef MYCOLORSELECTOR_H
#define MYCOLORSELECTOR_H

#include <QColor>
#include <QWidget>

/// A colour swatch; a left click lets the user choose another colour.
class MyColorSelector : public QWidget
{
    Q_OBJECT

public:
    explicit MyColorSelector(QWidget* parent);

    void setColor(QColor color);
    QColor color() const { return currentColor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor currentColor;
};

#endif // MYCOLORSELECTOR_H
