#ifndef PROCSIMIOFIFOLOG_H
#define PROCSIMIOFIFOLOG_H

#include <QString>
#include <QStringList>

#include <deque>

namespace nsProc
{

/// The lines of a FIFO as plain data, with the position pointer that every
/// processor read and write takes and moves on. Runs read and write it
/// without the list editor; the editor shows it when a run pauses. A line is
/// a number (shown in the current base) or text as the user typed it.
/// A program that writes without end keeps only the newest values: past
/// maxLines lines the oldest dropLines lines before the pointer go.
class ProcSimIOFifoLog
{
public:
    /// The most lines processor writes grow the list to.
    static constexpr int maxLines = 10000;
    /// How many of the oldest lines go at once when a write passes maxLines.
    static constexpr int dropLines = 1000;
    /// No line changed since the list was last shown.
    static constexpr int noChange = 0x7FFFFFFF;

    ProcSimIOFifoLog() { m_lines.emplace_back(); }

    int count() const { return int(m_lines.size()); }
    /// Line `line` as the editor shows it.
    QString text(int line) const;
    /// Lines `from` to the end, one per text line.
    QString joined(int from) const;
    int ptr() const { return m_ptr; }
    void setPtr(int line) { m_ptr = line; }
    int base() const { return m_base; }
    /// Lines dropped from the front since the list was last filled.
    int dropped() const { return m_dropped; }

    /// The user's text, line by line; the pointer and the dropped count stay.
    void setLines(const QStringList& lines);
    /// The lines are numbered from 0 again: nothing counts as dropped.
    void startOver()
    {
        m_dropped = 0;
        m_firstChanged = 0;
    }
    /// The values, one a line; the pointer stays, nothing counts as dropped.
    void fill(const unsigned int* values, int count);
    /// Lines that read as numbers in the old base are written in the new one.
    void setBase(int base);
    /// A processor write at the pointer.
    void write(int value);
    /// A processor read at the pointer; false, nothing changed, for an empty
    /// or unreadable line or a pointer past the text.
    bool read(int* value);

    /// The first line (counted over the dropped ones as well) that may differ
    /// from what the editor shows; noChange when none.
    int firstChanged() const { return m_firstChanged; }
    void setShown() { m_firstChanged = noChange; }

private:
    struct Line {
        bool number = false;
        int value = 0;
        QString text; ///< the user's text when no number
    };
    void changed(int line)
    {
        if (m_dropped + line < m_firstChanged)
            m_firstChanged = m_dropped + line;
    }
    void dropOldLines();

    std::deque<Line> m_lines;
    int m_ptr = 0;
    int m_dropped = 0;
    int m_base = 16;
    int m_digits = 2;
    int m_firstChanged = 0;
};

} // namespace nsProc

#endif // PROCSIMIOFIFOLOG_H
