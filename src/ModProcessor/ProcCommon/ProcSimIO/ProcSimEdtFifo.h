#ifndef PROCSIMEDTFIFO_H
#define PROCSIMEDTFIFO_H

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifoLog.h"

#include <QPixmap>
#include <QPlainTextEdit>

namespace nsProc
{

class ProcSimEdtFifoLeftMargin;

/// The contents of a FIFO, one value a line, with one position pointer that
/// every processor read and write takes and moves on. The user may type
/// anything; a line is read as a number only when the processor reads it.
/// The contents live in a log of plain lines (ProcSimIOFifoLog) that runs
/// read and write; the text follows it in showLog(). The text keeps no undo
/// history: the program's writes are no edits of the user.
class ProcSimEdtFifo : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int maxLines = ProcSimIOFifoLog::maxLines;
    static constexpr int dropLines = ProcSimIOFifoLog::dropLines;

    explicit ProcSimEdtFifo(QWidget* parent);

    void setBase(int base);
    void initValue(unsigned int* values, int count);
    /// A processor write at the pointer.
    void setValue(int value);
    /// A processor read at the pointer; false, pointer kept, for an empty or
    /// unreadable line or a pointer past the text.
    bool value(int* value);
    void rstRdWrPtr();

    /// A processor write into the log only; the text follows in showLog().
    void writeLog(int value);
    /// A processor read from the log only; false, nothing changed, when there is no value.
    bool readLog(int* value);
    /// The text brought up to date with the log: only the lines that
    /// changed; the user's selection and text cursor stay on their lines.
    void showLog();

    int rdWrPtr() const { return m_log.ptr(); }
    void setRdWrPtr(int line);
    int base() const { return m_log.base(); }
    QStringList lines() const;
    ProcSimEdtFifoLeftMargin* leftMargin() const { return m_leftMargin; }
    /// Lines dropped from the front since the list was last filled; the
    /// margin numbers the lines that are left from there on.
    int droppedLines() const { return m_shownDropped; }

    int leftMarginWidth() const;
    void leftMarginPaintEvent(QPaintEvent* event);
    void leftMarginDoubleClickEvent(QMouseEvent* event);
    /// The line under `y` (margin coordinates), -1 below the last line.
    int leftMarginLineFromPos(int y);

signals:
    /// The count of old lines dropped from the front changed: `total` since
    /// the list was last filled or cleared by the user (0: none).
    void droppedChanged(int total);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void updateLeftMarginWidth(int blockCount);
    void updateLeftMargin(QRect rect, int dy);
    void highlightCurrentLine();
    void textChanged(int position, int removed, int added);

private:
    /// A place in the text that outlives new text: its line counted over
    /// the dropped lines as well, its column, or the text's end.
    struct sPlace_t {
        int line;
        int column;
        bool atEnd;
    };

    /// The user's edits of the text into the log: the only way the text
    /// reaches the log's lines.
    void takeEdits();
    sPlace_t placeOf(int position) const;
    int positionOf(const sPlace_t& place) const;
    /// The text cursor at the places again after the text changed.
    void restoreCursor(const sPlace_t& anchor, const sPlace_t& position);

    ProcSimIOFifoLog m_log;
    int m_shownDropped = 0; ///< the log's dropped count when the text last followed it
    bool m_showing = false;
    bool m_edited = false;  ///< the user changed the text since the log last showed
    bool m_startOver = false; ///< the user's edit took all of the text away
    QPixmap m_pointerImage;
    ProcSimEdtFifoLeftMargin* m_leftMargin;
};

} // namespace nsProc

#endif // PROCSIMEDTFIFO_H
