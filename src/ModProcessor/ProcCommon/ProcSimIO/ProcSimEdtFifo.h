#ifndef PROCSIMEDTFIFO_H
#define PROCSIMEDTFIFO_H

#include <QPixmap>
#include <QPlainTextEdit>

namespace nsProc
{

class ProcSimEdtFifoLeftMargin;

/// The contents of a FIFO, one value a line, with one position pointer that
/// every processor read and write takes and moves on. The user may type
/// anything; a line is read as a number only when the processor reads it.
class ProcSimEdtFifo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ProcSimEdtFifo(QWidget* parent);

    void setBase(int base);
    void initValue(unsigned int* values, int count);
    /// A processor write at the pointer.
    void setValue(int value);
    /// A processor read at the pointer; false, pointer kept, for an empty or
    /// unreadable line or a pointer past the text.
    bool value(int* value);
    void rstRdWrPtr();

    int rdWrPtr() const { return m_ptr; }
    void setRdWrPtr(int line);
    int base() const { return m_base; }
    QStringList lines() const;
    ProcSimEdtFifoLeftMargin* leftMargin() const { return m_leftMargin; }

    int leftMarginWidth() const;
    void leftMarginPaintEvent(QPaintEvent* event);
    void leftMarginDoubleClickEvent(QMouseEvent* event);
    /// The line under `y` (margin coordinates), -1 below the last line.
    int leftMarginLineFromPos(int y);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void updateLeftMarginWidth(int blockCount);
    void updateLeftMargin(QRect rect, int dy);
    void highlightCurrentLine();

private:
    QString formatted(int value) const;
    void appendLine(const QString& text);

    int m_ptr = 0;
    int m_base = 16;
    int m_digits = 2;
    QPixmap m_pointerImage;
    ProcSimEdtFifoLeftMargin* m_leftMargin;
};

} // namespace nsProc

#endif // PROCSIMEDTFIFO_H
