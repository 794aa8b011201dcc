#ifndef PROCSIMIO_H
#define PROCSIMIO_H

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOPluginIf.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace nsProc
{

/// The "Processor ports" panel: registers, FIFOs and memory blocks, and the
/// routing of every port access to the oldest device that answers to the
/// port and the direction. An access that finds none creates a device.
class ProcSimIO : public QWidget, public ProcSimIOHookIf
{
    Q_OBJECT

public:
    enum eDevType_t { eDevTypeReg8Bit = 0, eDevTypeFifo = 1, eDevTypeMem = 2 };

    explicit ProcSimIO(QWidget* parent);

    /// A new view on top of the column and at the end of the device list;
    /// null for an unknown kind.
    ProcSimIOPluginIf* addIOPlugin(eDevType_t kind, ProcSimIOPluginIf::eDirection_t direction, int initValue);
    /// A processor write; an output FIFO is created when no device takes it.
    void setValue(int port, QString symbol, int value);
    /// A processor read; with no device an input register is created and the result is false.
    bool value(int port, QString symbol, int* value);
    /// Whether a read at `port` finds a device; creates the input register when not.
    bool chkIOPluginToRd(int port, QString symbol);
    /// The device that a read (eDirectionIn) or write (eDirectionOut) at `port` would
    /// use now, null when the access would create one. Changes nothing; the answer
    /// holds until events are processed (only the user changes addresses and directions).
    ProcSimIOPluginIf* ioPluginFor(int port, ProcSimIOPluginIf::eDirection_t access);
    void setBase(int base);
    void clear();
    void clearHighlighted();

    void removeIOPlugin(ProcSimIOPluginIf* device) override;

    /// The devices, oldest first.
    QVector<ProcSimIOPluginIf*> ioPlugins() const { return m_devices; }
    QComboBox* kindChooser() const { return m_kind; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeAllButton() const { return m_removeAll; }
    QScrollArea* scrollArea() const { return m_scroll; }
    /// The inner column the views stand in, newest on top.
    QVBoxLayout* column() const { return m_column; }

    static QColor kindColor(eDevType_t kind);

signals:
    void contentChanged(QWidget* widget);

public slots:
    ProcSimIOPluginIf* addIOPluginFromMenu();
    void removeIOPlugins();

private:
    QComboBox* m_kind;
    QPushButton* m_add;
    QPushButton* m_removeAll;
    QScrollArea* m_scroll;
    QWidget* m_inner;
    QVBoxLayout* m_column;
    QVector<ProcSimIOPluginIf*> m_devices;
    int m_base = 16;
};

} // namespace nsProc

#endif // PROCSIMIO_H
