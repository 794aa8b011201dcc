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
/// A program that writes without end keeps only the newest values: past
/// `maxLines` lines the oldest `dropLines` lines before the pointer go.
class ProcSimEdtFifo : public QPlainTextEdit
{
    Q_OBJECT

public:
    /// The most lines processor writes grow the list to.
    static constexpr int maxLines = 10000;
    /// How many of the oldest lines go at once when a write passes maxLines.
    static constexpr int dropLines = 1000;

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
    /// Lines dropped from the front since the list was last filled; the
    /// margin numbers the lines that are left from there on.
    int droppedLines() const { return m_dropped; }

    int leftMarginWidth() const;
    void leftMarginPaintEvent(QPaintEvent* event);
    void leftMarginDoubleClickEvent(QMouseEvent* event);
    /// The line under `y` (margin coordinates), -1 below the last line.
    int leftMarginLineFromPos(int y);

signals:
    /// Old lines were dropped; `total` since the list was last filled.
    void linesDropped(int total);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void updateLeftMarginWidth(int blockCount);
    void updateLeftMargin(QRect rect, int dy);
    void highlightCurrentLine();

private:
    QString formatted(int value) const;
    void appendLine(const QString& text);
    /// Drops the oldest lines before the pointer once the list passed maxLines.
    void dropOldLines();

    int m_ptr = 0;
    int m_dropped = 0;
    int m_base = 16;
    int m_digits = 2;
    QPixmap m_pointerImage;
    ProcSimEdtFifoLeftMargin* m_leftMargin;
};

} // namespace nsProc

#endif // PROCSIMEDTFIFO_H
