#ifndef PROCSIMIOPLUGINIF_H
#define PROCSIMIOPLUGINIF_H

#include <QString>
#include <QtGlobal>

class QWidget;

namespace nsProc
{

/// A change mark of a device view (red text, the memory's row marker): none,
/// the number of the instruction that made it, or kept (made outside the
/// last instruction, it stays until the marks are cleared).
typedef quint64 ProcSimMark;
const ProcSimMark procSimMarkNone = 0;
const ProcSimMark procSimMarkKept = ~quint64(0);
/// The memory's row marker after a read: no rule keeps it for the last instruction.
const ProcSimMark procSimMarkRead = ~quint64(0) - 1;
/// What stays of a mark when only the marks of instruction `step` stay.
inline ProcSimMark procSimKeepMark(ProcSimMark mark, quint64 step)
{
    return mark == step ? procSimMarkKept : procSimMarkNone;
}

/// What every device view notes of its accesses between the times it is
/// shown: the port's symbol, the change mark of its value fields, and whether
/// the address bar is still red (until the marks are first cleared).
struct ProcSimAccessMarks {
    QString symbol;
    ProcSimMark mark = procSimMarkNone;
    bool shownMark = false; ///< the mark the value fields show
    bool barRed = true;

    void setSymbol(const QString& s)
    {
        if (!symbol.isSharedWith(s)) // mostly the same operand text
            symbol = s;
    }
    void keepMarksOf(quint64 step)
    {
        mark = procSimKeepMark(mark, step);
        barRed = false;
    }
    /// A mark set or cleared outside a run, shown at once.
    void setMarked(bool on)
    {
        mark = on ? procSimMarkKept : procSimMarkNone;
        shownMark = on;
    }
    /// Whether the value fields must show another mark; `marked` which.
    bool markToShow(bool* marked)
    {
        *marked = mark != procSimMarkNone;
        if (*marked == shownMark)
            return false;
        shownMark = *marked;
        return true;
    }
};

class ProcSimIOPluginIf;

/// The port panel's service to its device views.
class ProcSimIOHookIf
{
public:
    virtual ~ProcSimIOHookIf() {}
    /// A view's close button: the panel drops the view (never inside the view's own signal).
    virtual void removeIOPlugin(ProcSimIOPluginIf* device) = 0;
};

/// One device view of the port panel: register, FIFO or memory block.
class ProcSimIOPluginIf
{
public:
    /// The direction as the processor sees it; note that the direction box
    /// numbers its entries as mask bits instead (1 In, 2 Out, 4 IO).
    enum eDirection_t { eDirectionIn = 0, eDirectionOut = 1, eDirectionInOut = 2 };

    virtual ~ProcSimIOPluginIf() {}

    virtual QWidget* ioDevWidget() = 0;
    virtual void setName(QString name) = 0;
    virtual void setBase(int base) = 0;
    virtual void initValue(unsigned int* values, int count) = 0;
    /// A processor write.
    virtual void setValue(int addr, QString symbol, int value) = 0;
    /// A processor read; false when the device has no value to give.
    virtual bool value(int addr, QString symbol, int* value) = 0;
    virtual void setMemSize(int size) = 0;
    virtual void setDirection(eDirection_t direction) = 0;
    virtual bool chkDirection(eDirection_t direction) = 0;
    virtual void setBaseAddr(int addr, QString symbol) = 0;
    virtual bool chkAddr(int addr) = 0;
    virtual void setHighlightEn(bool enabled) = 0;
    virtual void clearHighlighted() = 0;
    /// A processor reset: shown values go back, the device stays.
    virtual void clear() = 0;

    // Run speed: a command reads and writes the device's contents as plain
    // data, and the view shows them after showData(), at the command's end
    // and at each pause of a run. The marks carry the number `step` of the
    // instruction that made them. What the user edits in the view counts from
    // the next access on.
    /// A processor read; false, nothing changed, when the device has no
    /// value to give (the read through value() then says why).
    virtual bool readData(int addr, const QString& symbol, quint64 step, int* value) = 0;
    /// A processor write.
    virtual void writeData(int addr, const QString& symbol, int value, quint64 step) = 0;
    /// Only the marks made by instruction `step` stay; the address bar turns black.
    virtual void keepMarksOf(quint64 step) = 0;
    /// The view brought up to date with the data. pausing: a run only
    /// pauses; what nobody sees (a collapsed list) may wait for its end.
    virtual void showData(bool pausing) = 0;

    ProcSimIOHookIf* hook = nullptr;
};

} // namespace nsProc

#endif // PROCSIMIOPLUGINIF_H
