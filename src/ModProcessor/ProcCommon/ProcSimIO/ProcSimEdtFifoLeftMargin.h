#ifndef PROCSIMEDTFIFOLEFTMARGIN_H
#define PROCSIMEDTFIFOLEFTMARGIN_H

#include <QWidget>

namespace nsProc
{

class ProcSimEdtFifo;

/// Line numbers and the position pointer of a FIFO; the editor paints it.
class ProcSimEdtFifoLeftMargin : public QWidget
{
    Q_OBJECT

public:
    explicit ProcSimEdtFifoLeftMargin(ProcSimEdtFifo* editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ProcSimEdtFifo* m_editor;
};

} // namespace nsProc

#endif // PROCSIMEDTFIFOLEFTMARGIN_H
