#ifndef PROCSIMIOMEM_H
#define PROCSIMIOMEM_H

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOPluginIf.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtMemArray.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOViewFrame.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;

namespace nsProc
{

class ProcSimEdtDirection;
class ProcSimEdtNumeric;

/// A block of cells at consecutive ports, from the first address in the
/// address bar on; its value row shows the last access.
class ProcSimIOMem : public QFrame, public ProcSimIOPluginIf
{
    Q_OBJECT

public:
    /// `initValue` fills every new cell.
    ProcSimIOMem(int initValue, QWidget* parent);

    QWidget* ioDevWidget() override { return this; }
    void setName(QString name) override { Q_UNUSED(name) }
    void setBase(int base) override;
    void initValue(unsigned int* values, int count) override;
    void setValue(int addr, QString symbol, int value) override;
    bool value(int addr, QString symbol, int* value) override;
    /// The number of cells; the size box keeps its entry.
    void setMemSize(int size) override;
    void setDirection(eDirection_t direction) override;
    bool chkDirection(eDirection_t direction) override;
    void setBaseAddr(int addr, QString symbol) override;
    bool chkAddr(int addr) override;
    void setHighlightEn(bool enabled) override;
    void clearHighlighted() override;
    /// Empties the value row; the cells keep their values.
    void clear() override;
    bool readData(int addr, const QString& symbol, quint64 step, int* value) override
    {
        Q_UNUSED(step)
        int read = 0;
        if (Q_UNLIKELY(!m_cells->readImageFast(addr - m_first, &read)))
            return readDataSlow(addr, symbol, value);
        if (value)
            *value = read;
        noteAccess(addr, symbol, read, eAccessRd);
        return true;
    }
    void writeData(int addr, const QString& symbol, int value, quint64 step) override
    {
        noteAccess(addr, symbol, value, eAccessWr);
        m_marks.mark = step;
        m_cells->writeImage(addr - m_first, value, step);
    }
    void keepMarksOf(quint64 step) override;
    void showData(bool pausing) override;

    const ProcSimIOViewFrame& frame() const { return m_frame; }
    ProcSimEdtNumeric* valueField() const { return m_value; }
    QLabel* accessLabel() const { return m_access; }
    ProcSimEdtNumeric* addrField() const { return m_addr; }
    QComboBox* sizeBox() const { return m_size; }
    QPushButton* expandButton() const { return m_expand; }
    ProcSimEdtDirection* directionBox() const { return m_direction; }
    ProcSimEdtMemArray* cells() const { return m_cells; }

private slots:
    void setMemSizeFromGui(int index);
    void collapseExpandMemEditor();
    /// The close button: the panel removes the view later, outside this signal.
    void closeDevice();

private:
    int firstAddr() const;

    ProcSimIOViewFrame m_frame;
    ProcSimEdtNumeric* m_value;
    QLabel* m_access;
    ProcSimEdtNumeric* m_addr;
    QComboBox* m_size;
    QPushButton* m_expand;
    ProcSimEdtDirection* m_direction;
    ProcSimEdtMemArray* m_cells;

    // The value row beside the cells' image; the view shows it after showData().
    enum eAccess_t { eAccessNone, eAccessWr, eAccessRd };
    /// The value row's part of an access. The symbol is an operand text of
    /// the simulator's program, which lives at least until the view is shown.
    void noteAccess(int addr, const QString& symbol, int value, eAccess_t access)
    {
        m_symbol = &symbol;
        m_last = value;
        m_lastAddr = addr;
        m_hasLast = true;
        m_lastAccess = access;
        m_changed = true;
    }
    bool readDataSlow(int addr, const QString& symbol, int* value);
    int m_first = 0;  ///< the first address as the last routing read it
    int m_last = 0;
    int m_lastAddr = 0;
    bool m_hasLast = false;
    eAccess_t m_lastAccess = eAccessNone;
    ProcSimAccessMarks m_marks;
    const QString* m_symbol = nullptr; ///< the symbol of the last access, until shown
    bool m_changed = false;
};

} // namespace nsProc

#endif // PROCSIMIOMEM_H
