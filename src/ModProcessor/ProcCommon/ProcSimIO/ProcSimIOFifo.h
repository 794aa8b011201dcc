#ifndef PROCSIMIOFIFO_H
#define PROCSIMIOFIFO_H

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOPluginIf.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOViewFrame.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace nsProc
{

class ProcSimEdtDirection;
class ProcSimEdtFifo;
class ProcSimEdtNumeric;

/// A port FIFO: the user fills an input FIFO with what the program will
/// read, and finds in an output FIFO what it wrote, in order.
class ProcSimIOFifo : public QFrame, public ProcSimIOPluginIf
{
    Q_OBJECT

public:
    /// `initValue` is not used: a FIFO starts empty.
    ProcSimIOFifo(int initValue, QWidget* parent);

    QWidget* ioDevWidget() override { return this; }
    void setName(QString name) override { Q_UNUSED(name) }
    void setBase(int base) override;
    void initValue(unsigned int* values, int count) override;
    void setValue(int addr, QString symbol, int value) override;
    /// False when there is no value at the pointer; the list is then shown.
    bool value(int addr, QString symbol, int* value) override;
    void setMemSize(int size) override { Q_UNUSED(size) }
    /// A FIFO has no "IO" entry: 2 leaves the box as it is.
    void setDirection(eDirection_t direction) override;
    bool chkDirection(eDirection_t direction) override;
    void setBaseAddr(int addr, QString symbol) override;
    bool chkAddr(int addr) override;
    void setHighlightEn(bool enabled) override;
    void clearHighlighted() override;
    void clear() override;
    bool readData(int addr, const QString& symbol, quint64 step, int* value) override;
    void writeData(int addr, const QString& symbol, int value, quint64 step) override;
    void keepMarksOf(quint64 step) override;
    void showData(bool pausing) override;

    const ProcSimIOViewFrame& frame() const { return m_frame; }
    ProcSimEdtNumeric* lastValueField() const { return m_lastValue; }
    QLabel* accessLabel() const { return m_access; }
    QPushButton* expandButton() const { return m_expand; }
    ProcSimEdtDirection* directionBox() const { return m_direction; }
    ProcSimEdtFifo* listEditor() const { return m_list; }
    /// Above the list once old values were dropped: how many.
    QLabel* dropNote() const { return m_dropNote; }

private slots:
    void collapseExpandMemEditor();
    /// The close button: the panel removes the view later, outside this signal.
    void closeDevice();
    void showDropNote(int total);

private:
    ProcSimIOViewFrame m_frame;
    ProcSimEdtNumeric* m_lastValue;
    QLabel* m_access;
    QPushButton* m_expand;
    ProcSimEdtDirection* m_direction;
    ProcSimEdtFifo* m_list;
    QLabel* m_dropNote;

    // The contents beside the list's log; the view shows them after showData().
    enum eAccess_t { eAccessNone, eAccessWr, eAccessRd };
    int m_last = 0;
    bool m_hasLast = false;
    eAccess_t m_lastAccess = eAccessNone;
    ProcSimAccessMarks m_marks;
    bool m_changed = false; ///< accessed since shown
};

} // namespace nsProc

#endif // PROCSIMIOFIFO_H
