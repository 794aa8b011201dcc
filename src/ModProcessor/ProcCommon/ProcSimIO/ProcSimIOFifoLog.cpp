/*
 * Keeps a FIFO's lines and moves the pointer over them for each write and each successful read,
 * without touching a widget. write() and read() add an empty line when the text would end at the
 * pointer, and the filling methods leave at least one line. Changes are noted in m_firstChanged as
 * line plus m_dropped, so dropping old lines does not shift it.
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifoLog.h"

#include "ModProcessor/ProcCommon/ProcSimNumber.h"

#include <algorithm>

namespace nsProc
{

QString ProcSimIOFifoLog::text(int line) const
{
    const Line& l = m_lines[size_t(line)];
    return l.number ? procSimFormatNumber(l.value, m_base, m_digits) : l.text;
}

QString ProcSimIOFifoLog::joined(int from) const
{
    QString out;
    out.reserve((count() - from) * (m_digits + 1));
    for (int i = from; i < count(); ++i) {
        if (i > from)
            out += QLatin1Char('\n');
        out += text(i);
    }
    return out;
}

void ProcSimIOFifoLog::setLines(const QStringList& lines)
{
    m_lines.clear();
    for (const QString& text : lines) {
        Line l;
        l.text = text;
        m_lines.push_back(std::move(l));
    }
    if (m_lines.empty())
        m_lines.emplace_back();
    m_firstChanged = m_dropped;
}

void ProcSimIOFifoLog::fill(const unsigned int* values, int count)
{
    m_lines.clear();
    for (int i = 0; values && i < count; ++i) {
        Line l;
        // A value with the top bit set is negative as int and is kept as formatted text, not as a
        // number.
        l.number = int(values[i]) >= 0;
        l.value = int(values[i]);
        if (!l.number)
            l.text = procSimFormatNumber(l.value, m_base, m_digits);
        m_lines.push_back(std::move(l));
    }
    if (m_lines.empty())
        m_lines.emplace_back();
    m_dropped = 0;
    m_firstChanged = 0;
}

void ProcSimIOFifoLog::setBase(int base)
{
    // The text must be read in the old base, so m_base changes only after the loop: 10 typed in
    // base 16 becomes the number 16.
    for (Line& l : m_lines) {
        int number = 0;
        if (!l.number && !l.text.isEmpty() && procSimReadNumber(l.text, m_base, &number)) {
            l.number = true;
            l.value = number;
            l.text.clear();
        }
    }
    m_base = base;
    m_digits = procSimByteDigits(base);
    m_firstChanged = m_dropped;
}

void ProcSimIOFifoLog::write(int value)
{
    const bool append = m_ptr >= count();
    if (append)
        m_lines.emplace_back();
    const int line = append ? count() - 1 : m_ptr;
    Line& l = m_lines[size_t(line)];
    l.number = true;
    l.value = value;
    l.text.clear();
    changed(line);
    ++m_ptr;
    // Writing the last line adds an empty one after it: the first write to a new log gives count 2
    // and pointer 1.
    if (line == count() - 1) {
        m_lines.emplace_back();
        changed(line + 1);
        dropOldLines();
    }
}

bool ProcSimIOFifoLog::read(int* value)
{
    if (m_ptr < 0 || m_ptr >= count())
        return false;
    const Line& l = m_lines[size_t(m_ptr)];
    int number = l.value;
    if (!l.number && (l.text.isEmpty() || !procSimReadNumber(l.text, m_base, &number)))
        return false;
    if (value)
        *value = number;
    ++m_ptr;
    if (m_ptr == count()) {
        m_lines.emplace_back();
        changed(m_ptr);
    }
    return true;
}

void ProcSimIOFifoLog::dropOldLines()
{
    if (count() <= maxLines)
        return;
    // Only values the pointer has passed go, so no read sees a difference.
    const int n = std::min(dropLines, m_ptr);
    if (n <= 0)
        return;
    // 10001 lines with the pointer at 10000 become 9001 with it at 9000; pointer plus dropped
    // count stays the same.
    m_lines.erase(m_lines.begin(), m_lines.begin() + n);
    m_ptr -= n;
    m_dropped += n;
}

} // namespace nsProc
